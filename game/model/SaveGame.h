// The save: "playerInfo.dat" in the data folder, and the previous good file
// beside it as "playerInfo.dat.bak".
//
// A save never writes over the only good copy: the new file is written whole
// and synced beside the old one, and only then does the old file become the
// backup and the new one take its place, so a save that fails (a full disk, a
// folder that may not be written) leaves both files as they were. It is tried
// again at the next save and at quitting, and the player is told once, until
// a save succeeds again.
//
// Loading tells damage from the rest. A file that does not decode is moved
// aside under a dated name and the backup is tried; one that is there but may
// not be read is left where it is; one from a newer build is loaded for what
// this build knows. In the last two cases nothing is saved while the game
// runs, so neither file is ever written over. Each case is told to the player
// once (saveNotice).
#pragma once

#include "engine/platform/Files.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Behaviour;
}
class Catalog;
class PlayerRecords;
struct ModelContext;
struct PlayerData;
struct PlayerState;
enum class SaveNotice;

class SaveGame {
public:
	SaveGame(ModelContext& context, const Catalog& catalog, const PlayerRecords& records);

	std::filesystem::path SaveGameName() const;
	std::filesystem::path BackupSaveName() const;
	// A save soon, on the host's timer: a burst of requests writes the file
	// once, with the state as it is then.
	void InvokeSave(engine::Behaviour& host);
	// Writes the state now. False when it was not written: saves are held, or
	// the device refused it.
	bool Save();
	void Load();
	// The last save failed: the device lacks changes the state has.
	bool Failing() const;
	// Why nothing is saved while the game runs; empty when saves are written.
	const std::string& HeldBecause() const;

	// Why records come from a build newer than this one (a higher build
	// number, or members this build does not know); empty when they do not.
	static std::string NewerBuild(const PlayerData& records, const std::vector<std::string>& unknownMembers);
	// Removes the file and its backup; the state in memory stays. True when
	// neither is left; saves held to protect a file are then written again.
	bool DeleteSave();
	// Everything a load fills, back to a new player's.
	void ResetState();

	// The save records of the state now; and the state from records read,
	// after resetting everything a load fills. Returns the stored ids that
	// the design data no longer has (dropped).
	PlayerData MakePlayerData() const;
	int ApplyPlayerData(const PlayerData& playerData);

private:
	// The file's and the backup's names in the data folder.
	struct Names {
		std::filesystem::path folder;
		std::filesystem::path file;
		std::filesystem::path backup;
	};

	const Names& FileNames() const;
	// Just before a new file replaces the old one: the old one becomes the backup.
	void KeepBackup(const std::filesystem::path& file);
	void Hold(std::string reason, SaveNotice notice);
	void Tell(SaveNotice notice);

	ModelContext& context;
	PlayerState& state;
	const Catalog& catalog;
	const PlayerRecords& records;
	// The main file as this run last loaded or wrote it: a file that still has
	// this stamp is known to load and becomes the backup without being read.
	std::optional<engine::files::FileStamp> knownFile;
	// Made again when the data folder is another.
	mutable std::optional<Names> names;
	std::string held;
	bool failing = false;
};
