// The save file's bytes: a PlayerData graph in the platform formatter's
// binary format (MS-NRBF), each record class under its bare name with its
// members in declared order, written under the game's own library name.
//
// Decoding trusts nothing: the file comes from the player's device. Anything
// that is not a PlayerData graph of these classes and member types is refused
// with a message saying where. A member the file lacks keeps its default, so
// a file from a build that had fewer members still loads; members the game
// does not know are ignored. What the records mean (the build number, the
// ids) is for the loading code to judge.
#pragma once

#include "engine/serial/Result.h"
#include "engine/serial/Value.h"
#include "game/model/PlayerData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SaveFile {
public:
	// The class library the records are written under. It stays the same
	// from build to build, so that every build reads the others' files.
	static constexpr std::string_view libraryName = "DiceGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
	// No save comes near this (a player with everything is some ten
	// kilobytes); a larger file is not read at all.
	static constexpr std::size_t maxFileBytes = 16u << 20;
	// Nor near this many records (a record the file refers to from several
	// places is made once for each): a file that would make more is refused
	// before it takes the memory.
	static constexpr std::size_t maxRecords = 1u << 16;

	// The file's bytes for the records, written straight from them, byte for
	// byte what the value model's writer makes of ToValue.
	static std::vector<std::uint8_t> Encode(const PlayerData& playerData);
	// The records of a file, or why it is not a save. With a list, the paths
	// of the members the file holds that this build does not know are added
	// to it (a newer build wrote them).
	static engine::nrbf::Result<PlayerData> Decode(std::span<const std::uint8_t> bytes,
		std::vector<std::string>* unknownMembers = nullptr);

	// The records of a file as this game and the platform's formatter lay it
	// out, read straight from its bytes; none for any other file, which Decode
	// reads through the value model to say what is wrong with it. Whatever
	// this reads, the value model reads the same.
	static std::optional<PlayerData> ReadInPlace(std::span<const std::uint8_t> bytes,
		std::vector<std::string>* unknownMembers = nullptr);

	// The same through the format's value model.
	static std::shared_ptr<engine::nrbf::ClassObject> ToValue(const PlayerData& playerData);
	static engine::nrbf::Result<PlayerData> FromValue(const engine::nrbf::ClassObject& root,
		std::vector<std::string>* unknownMembers = nullptr);
};
