// The ids players' saves and preferences hold, kept as they were released.
//
// A save refers to definitions by id (items of every kind, heroes, levels,
// stages, quests, chests, shops, tutorials, ...) and the stored language is a
// language id, so an id that changes after a build has shipped silently
// turns every existing save's reference into another definition or into
// nothing. The pack therefore carries a ledger of the ids released,
// content/released-ids.json: for each list that saves refer to, every id with
// the name of its definition. Nothing in the ledger ever changes; new
// definitions are added to it when a build ships (`contenttool record-ids`).
// There is no tool that renumbers ids.
//
// The ledger is read only by the tools; the game never loads it.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

class Content;

namespace ReleasedIds {

// The ledger's file name in a content folder.
inline constexpr const char* fileName = "released-ids.json";

// One list that saves refer to: its name in the ledger and every definition's
// id and name, in file order.
struct Family {
	std::string name;
	std::vector<std::pair<int, std::string>> entries;
};
std::vector<Family> Families(const Content& content);

// The ledger's problems with the pack, one line each: a released id the pack
// no longer has, a released id that now names another definition, a
// released definition that moved to another id, and an id below 1 in a list
// saves refer to (a save writes 0 for "none"). `where` starts each line.
std::vector<std::string> Check(const Content& content, const nlohmann::ordered_json& ledger,
	const std::string& where);

// The ledger with every id of the pack it does not hold yet added; what it
// holds is kept as it is. Lists are kept in id order.
nlohmann::ordered_json Record(const Content& content, const nlohmann::ordered_json& ledger);

} // namespace ReleasedIds
