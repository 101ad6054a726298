#include "game/model/SaveGame.h"

#include "engine/core/Behaviour.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/model/Adventurer.h"
#include "game/model/Catalog.h"
#include "game/model/CollectionItem.h"
#include "game/model/CombatDie.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/model/ModelContext.h"
#include "game/model/PlayerData.h"
#include "game/model/PlayerRecords.h"
#include "game/model/PlayerState.h"
#include "game/model/PopupType.h"
#include "game/model/SaveBindings.h"
#include "game/model/SaveFile.h"
#include "game/model/SaveNotice.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/Trait.h"
#include "game/model/Tutorial.h"
#include "game/model/UnitInstance.h"
#include "game/model/Version.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>

namespace {
	namespace files = engine::files;
	using Path = std::filesystem::path;

	// Files.

	// Where a file that did not load is kept: beside it, under its name and
	// the local time, never over another kept file.
	Path AsideName(const Path& file, std::uint64_t now)
	{
		const engine::DateParts t = engine::PartsFromTicks(now);
		const std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute,
			t.second);
		Path aside = file;
		aside += ".damaged-" + stamp;
		for(int copy = 2; files::Exists(aside); ++copy) {
			aside = file;
			aside += ".damaged-" + stamp + "-" + std::to_string(copy);
		}
		return aside;
	}

	// The records of bytes read, or why they do not make a save this build
	// can load; the members this build does not know are added to the list.
	engine::nrbf::Result<PlayerData> DecodeSave(const files::ReadOutcome& read, std::vector<std::string>& unknown)
	{
		using Outcome = engine::nrbf::Result<PlayerData>;
		if(!read)
			return Outcome::Failure(read.error);
		auto records = SaveFile::Decode(read.bytes, &unknown);
		if(records && !Version::Parse(records->buildNumber))
			return Outcome::Failure("the build number \"" + records->buildNumber + "\" is not a version");
		return records;
	}

	SaveNotice NoticeFor(files::WriteProblem problem)
	{
		switch(problem) {
		case files::WriteProblem::NoSpace:
			return SaveNotice::NoSpace;
		case files::WriteProblem::NotWritable:
			return SaveNotice::NotWritable;
		default:
			return SaveNotice::NotWritten;
		}
	}
}



namespace saving {
	// The members the tables map with functions of their own.

	// The hero definition behind a team member, when it has one.
	const Adventurer* HeroOf(const StageUnitTracker* member)
	{
		return member && member->unitInstance ? member->unitInstance->unit : nullptr;
	}

	// Only team members with a hero are written.
	bool HasHero(const std::shared_ptr<StageUnitTracker>& member)
	{
		return HeroOf(member.get()) != nullptr;
	}

	void WriteBuildNumber(const PlayerState&, PlayerData& record, Conversion&)
	{
		record.buildNumber = GAME_VERSION;
	}

	// A build number that is no version passes no gate.
	void ReadBuildNumber(const PlayerData& record, PlayerState&, Conversion& conversion)
	{
		conversion.version = Version::Parse(record.buildNumber).value_or(Version{});
	}

	void WriteCurrentDefenseStage(const PlayerState& state, PlayerData& record, Conversion&)
	{
		record.currentDefenseStageID = IdOf(state.currentStage ? state.currentStage->defenseStage : nullptr);
	}

	// The boss's name, by its place among the boss's names.
	void WriteBossName(const EnemyGroupTracker& tracker, EnemyGroupTrackerData& record, Conversion&)
	{
		if(tracker.bossName && tracker.enemyGroup && tracker.enemyGroup->boss) {
			const auto& names = tracker.enemyGroup->boss->enemyNames;
			const auto found = std::find(names.begin(), names.end(), tracker.bossName);
			if(found != names.end())
				record.enemyBossName = static_cast<int>(found - names.begin());
		}
	}

	void ReadBossName(const EnemyGroupTrackerData& record, EnemyGroupTracker& tracker, Conversion&)
	{
		if(tracker.enemyGroup && tracker.enemyGroup->boss) {
			const auto& names = tracker.enemyGroup->boss->enemyNames;
			if(record.enemyBossName >= 0 && record.enemyBossName < static_cast<int>(names.size()))
				tracker.bossName = names[static_cast<size_t>(record.enemyBossName)];
		}
	}

	void WriteBattlesCompleted(const EnemyGroupTracker& tracker, EnemyGroupTrackerData& record, Conversion&)
	{
		record.battlesCompleted = tracker.battlesCompleted;
	}

	// The count indexes the group's battles: keep it inside them.
	void ReadBattlesCompleted(const EnemyGroupTrackerData& record, EnemyGroupTracker& tracker, Conversion& conversion)
	{
		const int battles = tracker.enemyGroup ? static_cast<int>(tracker.enemyGroup->battles.size()) : INT_MAX;
		tracker.battlesCompleted = Bounded(record.battlesCompleted, std::optional<int>(0), std::optional<int>(battles),
			conversion);
	}

	void WriteStatModifier(const EnemyGroupTracker& tracker, EnemyGroupTrackerData& record, Conversion&)
	{
		record.statModifier = tracker.stage ? tracker.stage->GetEnemyGroupStat(tracker.enemyStatInt) : 0.f;
	}

	void WriteUnitId(const StageUnitTracker& member, StageUnitData& record, Conversion&)
	{
		record.unitID = IdOf(HeroOf(&member));
	}

	void ReadUnitId(const StageUnitData& record, StageUnitTracker& member, Conversion& conversion)
	{
		engine::Log::Info("LOADING STAGE UNIT TRACKER");
		member.unitInstance = conversion.records.GetUnitInstance(record.unitID);
		if(!member.unitInstance && record.unitID != 0)
			++conversion.dropped;
	}

	void WriteSlots(const StageUnitTracker& member, StageUnitData& record, Conversion&)
	{
		for(size_t slot = 0; slot < member.battleItems.size() && slot < record.battleItemIds.size(); ++slot)
			record.battleItemIds[slot] = IdOf(member.battleItems[slot]);
	}

	void ReadSlots(const StageUnitData& record, StageUnitTracker& member, Conversion& conversion)
	{
		for(size_t slot = 0; slot < member.battleItems.size() && slot < record.battleItemIds.size(); ++slot)
			if(const int id = record.battleItemIds[slot])
				member.battleItems[slot] = conversion.Note(conversion.catalog.GetBattleItem(id), id);
	}

	void WriteAttemptStage(const StageAttempt& attempt, StageAttemptData& record, Conversion&)
	{
		record.stageID = IdOf(attempt.stage);
	}

	void ReadAttemptStage(const StageAttemptData& record, StageAttempt& attempt, Conversion& conversion)
	{
		if(record.defenseStage)
			attempt.stage = conversion.Note(conversion.catalog.GetDefenseStage(record.stageID), record.stageID);
		else
			attempt.stage = conversion.Note(conversion.catalog.GetStage(record.stageID), record.stageID);
	}

	void WriteIsDefense(const StageAttempt& attempt, StageAttemptData& record, Conversion&)
	{
		record.defenseStage = dynamic_cast<const DefenseStage*>(attempt.stage) != nullptr;
	}

	// Whether the run could be played on is worked out again when it is.
	void WriteValid(const StageAttempt& attempt, StageAttemptData& record, Conversion&)
	{
		record.valid = attempt.valid;
	}

	void WriteArmoryUnit(const StageAttempt& attempt, StageAttemptData& record, Conversion&)
	{
		record.currentArmoryUnit = IdOf(HeroOf(attempt.currentArmoryUnit.get()));
	}

	void ReadArmoryUnit(const StageAttemptData& record, StageAttempt& attempt, Conversion&)
	{
		for(const auto& member : attempt.stageUnitTrackers)
			if(const Adventurer* hero = HeroOf(member.get()); hero && hero->id == record.currentArmoryUnit)
				attempt.currentArmoryUnit = member;
	}


	// Each record's table with its bindings.
	template <class Record>
	struct Tag {};

	// A record's bindings, made once on the first walk of any kind, and the
	// walk over them in the table's order.
#define SAVE_BINDING_TYPE(type, name, value, ...) decltype(__VA_ARGS__) name;
#define SAVE_BINDING_VALUE(type, name, value, ...) __VA_ARGS__,
#define SAVE_VISIT_BINDING(type, name, value, ...) visit(#name, &ThisRecord::name, bindings.name);
#define SAVE_BINDINGS(Name, TABLE) \
	struct Name##Bindings { \
		TABLE(SAVE_BINDING_TYPE) \
	}; \
	inline const Name##Bindings& BindingsOf(Tag<Name>) \
	{ \
		static const Name##Bindings bindings{TABLE(SAVE_BINDING_VALUE)}; \
		return bindings; \
	} \
	template <class Visit> \
	void VisitBindings(Tag<Name>, Visit&& visit) \
	{ \
		using ThisRecord = Name; \
		const Name##Bindings& bindings = BindingsOf(Tag<Name>{}); \
		TABLE(SAVE_VISIT_BINDING) \
	}

	SAVE_BINDINGS(ItemData, ITEM_DATA)
	SAVE_BINDINGS(UnitData, UNIT_DATA)
	SAVE_BINDINGS(CollectionItemData, COLLECTION_ITEM_DATA)
	SAVE_BINDINGS(QuestData, QUEST_DATA)
	SAVE_BINDINGS(GachaItemData, GACHA_ITEM_DATA)
	SAVE_BINDINGS(ShopItemData, SHOP_ITEM_DATA)
	SAVE_BINDINGS(ShopData, SHOP_DATA)
	SAVE_BINDINGS(RewardCardTrackerData, REWARD_CARD_TRACKER_DATA)
	SAVE_BINDINGS(DailyRewardsTrackerData, DAILY_REWARDS_TRACKER_DATA)
	SAVE_BINDINGS(DefenseStageInstanceData, DEFENSE_STAGE_INSTANCE_DATA)
	SAVE_BINDINGS(EnemyGroupTrackerData, ENEMY_GROUP_TRACKER_DATA)
	SAVE_BINDINGS(DropRewardData, DROP_REWARD_DATA)
	SAVE_BINDINGS(StageUnitData, STAGE_UNIT_DATA)
	SAVE_BINDINGS(EnemyTraitData, ENEMY_TRAIT_DATA)
	SAVE_BINDINGS(StageAttemptData, STAGE_ATTEMPT_DATA)
	SAVE_BINDINGS(PlayerData, PLAYER_DATA)

#undef SAVE_BINDINGS
#undef SAVE_VISIT_BINDING
#undef SAVE_BINDING_VALUE
#undef SAVE_BINDING_TYPE


	// What a record needs beyond its members.

	// An offer without its defense stage is no offer: its ids are all written as 0.
	template <class Live>
	bool WritesMembers(const Live&)
	{
		return true;
	}

	bool WritesMembers(const DefenseStageInstance& instance)
	{
		return instance.defenseStage != nullptr;
	}

	template <class Data, class Live>
	void AfterRead(const Data&, Live&, Conversion&)
	{
	}

	// A defense run plays on the map its offer borrows, while its groups
	// belong to the defense stage; the groups take their stage and enemy
	// levels from the run.
	void AfterRead(const StageAttemptData&, StageAttempt& attempt, Conversion&)
	{
		if(attempt.defenseStageInstance)
			attempt.stage = attempt.defenseStageInstance->stage;
		const Stage* groupStage = attempt.defenseStageInstance ? attempt.defenseStageInstance->defenseStage
			: attempt.stage;
		auto place = [groupStage](EnemyGroupTracker& tracker) {
			tracker.stage = groupStage;
			if(groupStage) {
				tracker.enemyLevel = groupStage->enemyLevel;
				tracker.enemyEvoLevel = groupStage->enemyEvoLevel;
			}
		};
		for(const auto& tracker : attempt.enemyGroupTrackers)
			place(*tracker);
		if(attempt.currentEnemyGroup)
			place(*attempt.currentEnemyGroup);
	}


	template <class Data, class Live>
	void WriteRecord(const Live& live, Data& record, Conversion& conversion)
	{
		if(!WritesMembers(live))
			return;
		VisitBindings(Tag<Data>{}, [&](const char*, auto member, const auto& binding) {
			binding.Write(live, record, member, conversion);
		});
	}

	template <class Data, class Live>
	void ReadRecord(const Data& record, Live& live, Conversion& conversion)
	{
		Conversion::Step step{conversion.where};
		conversion.where = &step;
		VisitBindings(Tag<Data>{}, [&](const char* name, auto member, const auto& binding) {
			if(binding.gate.Passes(conversion.version)) {
				step.name = name;
				binding.Read(record, member, live, conversion);
			}
		});
		conversion.where = step.outer;
		AfterRead(record, live, conversion);
	}

	// Everything a load fills, back to how a new player has it, so that a
	// second load (a developer tool) replaces the state instead of adding the
	// stored entries to it a second time.
	void ResetLoaded(PlayerState& state)
	{
		VisitBindings(Tag<PlayerData>{}, [&state](const char*, auto, const auto& binding) { binding.Reset(state); });
	}
}






SaveGame::SaveGame(ModelContext& context, const Catalog& catalog, const PlayerRecords& records)
	: context(context), state(context.state), catalog(catalog), records(records)
{
}



std::filesystem::path SaveGame::SaveGameName() const
{
	return FileNames().file;
}



std::filesystem::path SaveGame::BackupSaveName() const
{
	return FileNames().backup;
}



const SaveGame::Names& SaveGame::FileNames() const
{
	const Path& folder = context.environment.dataFolder;
	if(!names || names->folder.native() != folder.native())
		names = Names{folder, folder / "playerInfo.dat", folder / "playerInfo.dat.bak"};
	return *names;
}



void SaveGame::InvokeSave(engine::Behaviour& host)
{
	// Bursts of changes write the file once. Real time, so that a paused
	// battle still saves.
	host.CancelInvoke("Save");
	host.Invoke("Save", 0.01f, [this]() { Save(); }, engine::TimeMode::Unscaled);
}



bool SaveGame::Save()
{
	if(!held.empty()) {
		engine::Log::Debug("Not saving: {}", held);
		return false;
	}
	engine::Log::Info("SAVING");
	const std::vector<std::uint8_t> bytes = SaveFile::Encode(MakePlayerData());
	if(bytes.empty()) {
		engine::Log::Error("The save could not be encoded; the file on the device is left as it was");
		return false;
	}
	const Path file = SaveGameName();
	std::error_code folderError;
	std::filesystem::create_directories(file.parent_path(), folderError);
	if(folderError)
		engine::Log::Error("The data folder {} cannot be made: {}", file.parent_path().string(), folderError.message());
	files::WriteError error;
	if(!files::WriteAtomic(file, bytes, error, [this, &file]() { KeepBackup(file); })) {
		if(!failing) {
			engine::Log::Error("Progress cannot be saved to {}: {}. The last save there stays as it was; every "
				"later save tries again", file.string(), error.message);
			failing = true;
			Tell(NoticeFor(error.problem));
		}
		else
			engine::Log::Warning("Progress still cannot be saved to {}: {}", file.string(), error.message);
		return false;
	}
	if(failing)
		engine::Log::Info("Progress is saved again to {}", file.string());
	failing = false;
	knownFile = files::StampOf(file);
	return true;
}



void SaveGame::KeepBackup(const Path& file)
{
	const std::optional<files::FileStamp> stamp = files::StampOf(file);
	if(!stamp)
		return;
	if(stamp != knownFile) {
		// Changed behind the game's back since this run loaded or wrote it:
		// only a file that loads becomes the backup. Another is kept aside,
		// so that it neither takes the backup's place nor is lost.
		std::vector<std::string> unknown;
		if(const auto old = DecodeSave(files::Read(file, SaveFile::maxFileBytes), unknown); !old) {
			const Path aside = AsideName(file, context.Now());
			engine::Log::Warning("The save on the device no longer reads ({}); kept as {}", old.Error(), aside.string());
			files::Move(file, aside);
			return;
		}
	}
	files::KeepCopy(file, BackupSaveName());
}



bool SaveGame::Failing() const
{
	return failing;
}



const std::string& SaveGame::HeldBecause() const
{
	return held;
}



std::string SaveGame::NewerBuild(const PlayerData& records, const std::vector<std::string>& unknownMembers)
{
	std::string reason;
	const std::optional<Version> build = Version::Parse(records.buildNumber);
	static const Version thisBuild = *Version::Parse(GAME_VERSION);
	if(build && *build > thisBuild)
		reason = fmt::format("build {} is newer than this build, {}", records.buildNumber, GAME_VERSION);
	if(!unknownMembers.empty()) {
		std::string members;
		for(size_t i = 0; i < unknownMembers.size() && i < 3; ++i) {
			if(i)
				members += ", ";
			members += unknownMembers[i];
		}
		if(unknownMembers.size() > 3)
			members += fmt::format(" and {} more", unknownMembers.size() - 3);
		if(!reason.empty())
			reason += "; ";
		reason += fmt::format("it holds members this build does not know: {}", members);
	}
	return reason;
}



void SaveGame::Hold(std::string reason, SaveNotice notice)
{
	engine::Log::Error("{}; nothing is saved while the game runs, so that it is never written over", reason);
	if(held.empty())
		held = std::move(reason);
	Tell(notice);
}



void SaveGame::Tell(SaveNotice notice)
{
	// One thing at a time: what is waiting to be told stays the news.
	if(state.saveNotice == SaveNotice::None)
		state.saveNotice = notice;
	state.popupQueue.Add(PopupType::SaveNotice);
	EventManager::QueueSaveNotice();
}



void SaveGame::Load()
{
	state.saveLoadProblem.clear();
	state.loadDroppedIds = 0;
	knownFile.reset();
	held.clear();
	failing = false;
	const Names& names = FileNames();
	const Path& file = names.file;

	bool loaded = false;
	for(const Path* tried : {&file, &names.backup}) {
		const Path& candidate = *tried;
		// The read tells a missing file itself; a read that fails otherwise
		// is of a file only if the folder has one there.
		const files::ReadOutcome read = files::Read(candidate, SaveFile::maxFileBytes);
		if(read.status == files::ReadStatus::Missing || (!read && !files::Exists(candidate))) {
			if(tried == &file)
				engine::Log::Info("File does not exist!");
			continue;
		}
		if(tried == &file)
			engine::Log::Info("File exists!");
		else
			engine::Log::Warning("Loading the backup save {}", candidate.string());
		if(read.status == files::ReadStatus::Unreadable) {
			// No sign of damage: the file may well be whole. It stays where it is.
			Hold(fmt::format("The save {} is there but cannot be read ({}); it is left where it is", candidate.string(),
				read.error), SaveNotice::Unreadable);
			continue;
		}
		std::vector<std::string> unknown;
		const auto stored = DecodeSave(read, unknown);
		engine::Log::Info("File closed");
		if(stored) {
			state.loadDroppedIds = ApplyPlayerData(*stored);
			if(state.loadDroppedIds > 0)
				engine::Log::Warning("{} stored ids are no longer in the game's data and were dropped", state.loadDroppedIds);
			if(const std::string newer = NewerBuild(*stored, unknown); !newer.empty())
				Hold(fmt::format("The save {} comes from a newer build ({}); this build plays what it knows of it",
					candidate.string(), newer), SaveNotice::Newer);
			else if(tried == &file)
				// The stamp of the very bytes just loaded.
				knownFile = read.stamp;
			engine::Log::Info("File Loaded!");
			loaded = true;
			break;
		}
		const Path aside = AsideName(candidate, context.Now());
		files::Move(candidate, aside);
		const std::string problem = fmt::format("{} could not be loaded ({}); it is kept as {}",
			candidate.filename().string(), stored.Error(), aside.filename().string());
		engine::Log::Error(problem);
		if(!state.saveLoadProblem.empty())
			state.saveLoadProblem += "\n";
		state.saveLoadProblem += problem;
	}
	if(!state.saveLoadProblem.empty())
		Tell(SaveNotice::Damaged);
	if(!loaded && !state.saveLoadProblem.empty())
		engine::Log::Warning("No save could be loaded; starting a new player");
	engine::Log::Info("Loading done!");
	EventManager::QuantityUpdated();
}



bool SaveGame::DeleteSave()
{
	// The backup goes too, or the next start would bring the deleted save back.
	const Path file = SaveGameName();
	if(files::Exists(file)) {
		engine::Log::Info("Found file! And deleting it!");
		files::Remove(file);
	}
	else
		engine::Log::Info("No file to delete!");
	files::Remove(BackupSaveName());
	if(files::Exists(file) || files::Exists(BackupSaveName()))
		return false;
	// No file is left to protect from being written over.
	knownFile.reset();
	held.clear();
	return true;
}



void SaveGame::ResetState()
{
	saving::ResetLoaded(state);
}



PlayerData SaveGame::MakePlayerData() const
{
	saving::Conversion conversion(catalog, records);
	PlayerData data;
	saving::WriteRecord(state, data, conversion);
	return data;
}



int SaveGame::ApplyPlayerData(const PlayerData& data)
{
	saving::ResetLoaded(state);
	saving::Conversion conversion(catalog, records);
	saving::ReadRecord(data, state, conversion);
	state.loadClamped = std::move(conversion.clamped);
	return conversion.dropped;
}
