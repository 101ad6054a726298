// A small content pack written inline, for tests of the player's model that
// must not move when the real pack is tuned: two heroes, a few items of each
// kind, two stages with a defense stage, one of each economy record, three
// tutorials. A test may load it as it is or with a file edited.
//
// The save files of tests/game/model/fixtures were written on this pack: add
// to it freely, but change or remove nothing it holds, or those files no
// longer load as they were written.
#pragma once

#include "game/model/Content.h"

#include <map>
#include <memory>
#include <string>

namespace test {

class SmallPack {
public:
	// The pack's files by name, to edit before loading.
	static std::map<std::string, std::string> Files();
	// The files loaded through the game's content loader; a pack that does not
	// load fails the test and gives none.
	static std::unique_ptr<const Content> Load(const std::map<std::string, std::string>& files);
	// The pack as it is, loaded once per test program.
	static const Content& Default();
};

} // namespace test
