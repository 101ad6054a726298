// The save: "playerInfo.dat" in the data folder, and the previous good file
// beside it as "playerInfo.dat.bak".
//
// A save never writes over the only good copy: the file is replaced
// atomically (temporary file, sync, rename), and just before that the old
// file becomes the backup. A file that cannot be read is never written over
// either: it is moved aside under a dated name, the backup is tried, and the
// problem is kept (saveLoadProblem) for the Home screen to show. Only when
// neither loads does the player start anew, with the unreadable files still
// kept aside.
#pragma once

#include <filesystem>

namespace engine {
class Behaviour;
}
class Catalog;
class PlayerRecords;
struct ModelContext;
struct PlayerData;
struct PlayerState;

class SaveGame {
public:
	SaveGame(ModelContext& context, const Catalog& catalog, const PlayerRecords& records);

	std::filesystem::path SaveGameName() const;
	std::filesystem::path BackupSaveName() const;
	// A save soon, on the host's timer: a burst of requests writes the file
	// once, with the state as it is then.
	void InvokeSave(engine::Behaviour& host);
	void Save();
	void Load();
	// Removes the file and its backup; the state in memory stays.
	void DeleteSave();

	// The save records of the state now; and the state from records read,
	// after resetting everything a load fills. Returns the stored ids that
	// the design data no longer has (dropped).
	PlayerData MakePlayerData() const;
	int ApplyPlayerData(const PlayerData& playerData);

private:
	ModelContext& context;
	PlayerState& state;
	const Catalog& catalog;
	const PlayerRecords& records;
};
