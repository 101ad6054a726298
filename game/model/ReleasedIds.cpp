/*
 * Builds named lists of ids and names from a content pack, then compares them with a ledger or
 * merges them into it. Check and Record both start from Families, so a list added there is covered
 * by both. Check gathers lines of text and changes neither argument, while Record returns an
 * extended copy. Both read ledger keys through ParseId, so they agree on which keys count as ids.
 */
#include "game/model/ReleasedIds.h"

#include "game/model/Content.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>

namespace ReleasedIds {

namespace {
	template <class T>
	Family Of(std::string name, const Registry<T>& registry)
	{
		Family family{std::move(name), {}};
		for(const T* definition : registry.All())
			family.entries.emplace_back(definition->id, definition->name);
		return family;
	}

	std::optional<int> ParseId(const std::string& key)
	{
		int id = 0;
		const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
		// The whole key must be the number: "12" gives 12, while "12a" stops short of the end and
		// is refused, as is a value too large for int.
		if(error != std::errc() || end != key.data() + key.size() || key.empty())
			return std::nullopt;
		return id;
	}

	std::string Quoted(const std::string& text)
	{
		return "\"" + text + "\"";
	}
}



std::vector<Family> Families(const Content& content)
{
	// Heroes and enemies share one registry and one id space; the ledger
	// keeps them apart as their files do.
	std::set<int> heroIds;
	// This list alone decides who is a hero. The entries come from the units, so every other unit
	// lands among the enemies.
	for(const Adventurer* hero : content.globals.adventurers)
		heroIds.insert(hero->id);
	Family heroes{"heroes", {}};
	Family enemies{"enemies", {}};
	for(const Adventurer* unit : content.units.All())
		(heroIds.count(unit->id) ? heroes : enemies).entries.emplace_back(unit->id, unit->name);

	// These names are the ledger's keys. Renaming one makes Check report the old key as unknown
	// and Record start a fresh list beside it.
	return {
		Of("items", content.items),
		std::move(heroes),
		std::move(enemies),
		Of("playerLevels", content.playerLevels),
		Of("vipLevels", content.vipLevels),
		Of("stages", content.stages),
		Of("defenseStages", content.defenseStages),
		Of("enemyGroups", content.enemyGroups),
		Of("traits", content.traits),
		Of("combatDice", content.combatDice),
		Of("gachaItems", content.gachaItems),
		Of("shopItems", content.shopItems),
		Of("shops", content.shops),
		Of("rewardCards", content.rewardCards),
		Of("dailyRewards", content.dailyRewards),
		Of("dailyTasks", content.dailyTasks),
		Of("achievements", content.achievements),
		Of("tutorials", content.tutorials),
		Of("languages", content.languages),
	};
}



std::vector<std::string> Check(const Content& content, const nlohmann::ordered_json& ledger, const std::string& where)
{
	std::vector<std::string> problems;
	// Stops here because the walk below would take an array's indexes for list names.
	if(!ledger.is_object()) {
		problems.push_back(where + ": expected an object of lists");
		return problems;
	}
	const std::vector<Family> families = Families(content);
	for(const auto& [name, released] : ledger.items())
		if(std::none_of(families.begin(), families.end(), [&name](const Family& family) { return family.name == name; }))
			problems.push_back(where + ": " + Quoted(name) + " is no list that saves refer to");

	for(const Family& family : families) {
		const std::string at = where + ": " + family.name + ": ";
		for(const auto& [id, name] : family.entries)
			if(id < 1)
				problems.push_back(at + "id " + std::to_string(id) + " (" + Quoted(name) + ") is below 1: saves write 0 "
					"for none, so ids in this list start at 1");

		// A list absent from the ledger is no problem, but its ids have already been checked
		// against 1 above.
		const auto released = ledger.find(family.name);
		if(released == ledger.end())
			continue;
		if(!released->is_object()) {
			problems.push_back(at + "expected an object of ids and names");
			continue;
		}
		std::map<int, std::string> byId;
		std::map<std::string, int> byName;
		for(const auto& [id, name] : family.entries) {
			// emplace keeps the first of equal keys. With ids 3 and 5 both named "Potion", byName
			// gives 3, yet a released 5 is not reported as moved because the match by id is tested
			// first.
			byId.emplace(id, name);
			byName.emplace(name, id);
		}
		for(const auto& [key, value] : released->items()) {
			const std::optional<int> id = ParseId(key);
			if(!id || !value.is_string()) {
				problems.push_back(at + Quoted(key) + ": expected an id and the name it was released with");
				continue;
			}
			const std::string& name = value.get_ref<const std::string&>();
			const auto now = byId.find(*id);
			const auto moved = byName.find(name);
			const std::string releasedAs = "id " + key + " was released as " + Quoted(name);
			if(now != byId.end() && now->second == name)
				continue;
			// Take "7": "Sword". If the pack has 7 as "Axe" and 9 as "Sword", both this line and
			// the next are reported; with only 9 as "Sword", just the move; with neither id nor
			// name, just the loss.
			if(now != byId.end())
				problems.push_back(at + releasedAs + " and now names " + Quoted(now->second) + ": saves holding "
					+ key + " would read it as " + Quoted(now->second));
			if(moved != byName.end() && moved->second != *id)
				problems.push_back(at + releasedAs + ", which is now id " + std::to_string(moved->second)
					+ ": saves holding " + key + " would lose it; ids never change once released");
			else if(now == byId.end())
				problems.push_back(at + releasedAs + " and the pack no longer has it: saves holding " + key
					+ " would lose it");
		}
	}
	return problems;
}



nlohmann::ordered_json Record(const Content& content, const nlohmann::ordered_json& ledger)
{
	nlohmann::ordered_json result = ledger.is_object() ? ledger : nlohmann::ordered_json::object();
	for(const Family& family : Families(content)) {
		// ordered_json holds its members in a vector, so this reference is good only until another
		// key is added to result.
		nlohmann::ordered_json& released = result[family.name];
		if(!released.is_object())
			released = nlohmann::ordered_json::object();
		// Sorting by number puts 2 before 10, which the text keys would not. The original key text
		// travels along and is written back unchanged.
		std::map<int, std::pair<std::string, nlohmann::ordered_json>> sorted;
		std::vector<std::pair<std::string, nlohmann::ordered_json>> unreadable;
		for(const auto& [key, value] : released.items()) {
			if(const std::optional<int> id = ParseId(key))
				sorted.emplace(*id, std::pair{key, value});
			else
				unreadable.emplace_back(key, value);
		}
		// An id already present keeps its released name even if the pack now uses another, so
		// Check can still report the difference.
		for(const auto& [id, name] : family.entries)
			if(!sorted.count(id))
				sorted.emplace(id, std::pair{std::to_string(id), nlohmann::ordered_json(name)});
		nlohmann::ordered_json rebuilt = nlohmann::ordered_json::object();
		for(const auto& [id, entry] : sorted)
			rebuilt[entry.first] = entry.second;
		// Keys that are no ids follow the numbered ones in their old order, left for Check to
		// report.
		for(const auto& [key, value] : unreadable)
			rebuilt[key] = value;
		released = std::move(rebuilt);
	}
	return result;
}

} // namespace ReleasedIds
