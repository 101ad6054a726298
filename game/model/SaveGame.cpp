#include "game/model/SaveGame.h"

#include "engine/core/Behaviour.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/economy/EconomyTrackers.h"
#include "game/model/Adventurer.h"
#include "game/model/Catalog.h"
#include "game/model/CollectionItem.h"
#include "game/model/CombatDie.h"
#include "game/model/EconomyRecords.h"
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
#include "game/model/SaveFile.h"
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

	template <class T>
	int IdOf(const T* definition)
	{
		return definition ? definition->id : 0;
	}

	// Counts stored ids that the design data no longer has. An id of 0 is the
	// file's way of saying "none" and is not counted.
	class Drops {
	public:
		template <class T>
		const T* Note(const T* found, int id)
		{
			if(!found && id != 0)
				++count;
			return found;
		}

		int count = 0;
	};


	// Writing.

	std::vector<std::shared_ptr<ItemData>> ItemList(const std::vector<std::shared_ptr<ItemQuantity>>& list)
	{
		std::vector<std::shared_ptr<ItemData>> result;
		for(const auto& entry : list)
			if(entry)
				result.push_back(std::make_shared<ItemData>(ItemData{IdOf(entry->item), entry->quantity}));
		return result;
	}

	std::vector<std::shared_ptr<QuestData>> QuestList(const std::vector<std::shared_ptr<QuestTracker>>& list)
	{
		std::vector<std::shared_ptr<QuestData>> result;
		for(const auto& tracker : list)
			if(tracker) {
				auto data = std::make_shared<QuestData>();
				data->questId = IdOf(tracker->quest);
				data->quantity = tracker->Quantity();
				data->rewardClaimed = tracker->RewardClaimed();
				result.push_back(data);
			}
		return result;
	}

	std::shared_ptr<DefenseStageInstanceData> DefenseData(const DefenseStageInstance& instance)
	{
		auto data = std::make_shared<DefenseStageInstanceData>();
		if(instance.defenseStage) {
			data->defenseStageId = instance.defenseStage->id;
			data->stageId = IdOf(instance.stage);
			data->conditionId = IdOf(instance.condition);
		}
		return data;
	}

	std::shared_ptr<EnemyGroupTrackerData> GroupData(const EnemyGroupTracker& tracker)
	{
		auto data = std::make_shared<EnemyGroupTrackerData>();
		data->enemyGroupID = IdOf(tracker.enemyGroup);
		if(tracker.bossName && tracker.enemyGroup && tracker.enemyGroup->boss) {
			const auto& names = tracker.enemyGroup->boss->enemyNames;
			const auto found = std::find(names.begin(), names.end(), tracker.bossName);
			if(found != names.end())
				data->enemyBossName = static_cast<int>(found - names.begin());
		}
		data->battlesCompleted = tracker.battlesCompleted;
		data->statModifier = tracker.stage ? tracker.stage->GetEnemyGroupStat(tracker.enemyStatInt) : 0.f;
		data->statModifierInt = tracker.enemyStatInt;
		return data;
	}

	// The hero definition behind a team member, when it has one.
	const Adventurer* HeroOf(const StageUnitTracker* member)
	{
		return member && member->unitInstance ? member->unitInstance->unit : nullptr;
	}

	std::shared_ptr<StageAttemptData> AttemptData(const StageAttempt& attempt)
	{
		auto data = std::make_shared<StageAttemptData>();
		data->valid = attempt.valid;
		data->defenseStage = dynamic_cast<const DefenseStage*>(attempt.stage) != nullptr;
		data->stageID = IdOf(attempt.stage);

		std::map<const EnemyGroupTracker*, std::shared_ptr<EnemyGroupTrackerData>> made;
		for(const auto& tracker : attempt.enemyGroupTrackers)
			if(tracker) {
				auto record = GroupData(*tracker);
				made[tracker.get()] = record;
				data->enemyGroupTrackers.push_back(record);
			}
		if(const auto& current = attempt.currentEnemyGroup) {
			const auto found = made.find(current.get());
			data->currentEnemyGroup = found != made.end() ? found->second : GroupData(*current);
		}
		if(attempt.defenseStageInstance)
			data->defenseStageInstance = DefenseData(*attempt.defenseStageInstance);
		data->combatTokens = attempt.combatTokens;
		data->revivesUsed = attempt.revivesUsed;
		data->teamDefeated = attempt.teamDefeated;
		data->showArmory = attempt.showArmory;
		for(const DropReward* dropReward : attempt.dropRewards)
			if(dropReward)
				data->dropRewards.push_back(std::make_shared<DropRewardData>(DropRewardData{dropReward->id}));
		for(const auto& member : attempt.stageUnitTrackers)
			if(const Adventurer* hero = HeroOf(member.get())) {
				auto unit = std::make_shared<StageUnitData>();
				unit->unitID = hero->id;
				for(size_t slot = 0; slot < member->battleItems.size() && slot < unit->battleItemIds.size(); ++slot)
					unit->battleItemIds[slot] = IdOf(member->battleItems[slot]);
				data->stageUnitTrackers.push_back(unit);
			}
		data->currentArmoryUnit = IdOf(HeroOf(attempt.currentArmoryUnit.get()));
		return data;
	}


	// Reading.

	// Everything a load fills, back to how a new controller has it, so that a
	// second load (a developer tool) replaces the state instead of adding the
	// stored entries to it a second time.
	void ResetLoadedState(PlayerState& controller)
	{
		controller.playerLevel = nullptr;
		controller.vipLevel = nullptr;
		controller.currentStage = nullptr;
		controller.pveEnergyLastGenerated = 0;
		controller.dailyTasksGenerated = 0;
		controller.starterPackTimer = 0;
		controller.starterPackShowed = false;
		controller.starterPackPurchased = false;
		controller.ratingRequestTimer = 0;
		controller.defenseAttemptsRefreshed = 0;
		controller.currentCombatDie = nullptr;
		controller.adsWatched = 0;
		controller.challengeModifier = 1.f;
		controller.defenseRefreshesUsed = 0;
		controller.defenseStagesCompleted = 0;
		controller.lastRefreshTime = 0;
		controller.ratedApp = false;
		controller.dailyRewardsTracker.reset();
		controller.dailyRewardCollected = false;
		controller.battleItems.clear();
		controller.itemShards.clear();
		controller.unitShards.clear();
		controller.currencies.clear();
		controller.unitInstances.clear();
		controller.combatDice.clear();
		controller.collectionItems.clear();
		controller.dailyTasks.clear();
		controller.achievements.clear();
		controller.activeQuests.clear();
		controller.gachaItemTrackers.clear();
		controller.shopTrackers.clear();
		controller.rewardCardTrackers.clear();
		controller.completedTutorials.clear();
		controller.currentDefenseStageInstance.reset();
		controller.stageAttempt.reset();
	}

	std::shared_ptr<DefenseStageInstance> MakeDefenseInstance(const Catalog& catalog,
		const DefenseStageInstanceData& data, Drops& drops)
	{
		auto instance = std::make_shared<DefenseStageInstance>();
		instance->defenseStage = drops.Note(catalog.GetDefenseStage(data.defenseStageId), data.defenseStageId);
		instance->stage = drops.Note(catalog.GetStage(data.stageId), data.stageId);
		instance->condition = drops.Note(catalog.GetEnemyTrait(data.conditionId), data.conditionId);
		return instance;
	}

	std::shared_ptr<EnemyGroupTracker> MakeGroupTracker(const Catalog& catalog,
		const EnemyGroupTrackerData& data, const Stage* stage, Drops& drops)
	{
		auto tracker = std::make_shared<EnemyGroupTracker>();
		tracker->stage = stage;
		tracker->enemyGroup = drops.Note(catalog.GetEnemyGroup(data.enemyGroupID), data.enemyGroupID);
		if(stage) {
			tracker->enemyLevel = stage->enemyLevel;
			tracker->enemyEvoLevel = stage->enemyEvoLevel;
		}
		// The count indexes the group's battles: keep it inside them.
		int battles = tracker->enemyGroup ? static_cast<int>(tracker->enemyGroup->battles.size()) : INT_MAX;
		tracker->battlesCompleted = std::clamp(data.battlesCompleted, 0, battles);
		tracker->enemyStatInt = data.statModifierInt;
		if(tracker->enemyGroup && tracker->enemyGroup->boss) {
			const auto& names = tracker->enemyGroup->boss->enemyNames;
			if(data.enemyBossName >= 0 && data.enemyBossName < static_cast<int>(names.size()))
				tracker->bossName = names[data.enemyBossName];
		}
		return tracker;
	}

	std::shared_ptr<StageAttempt> MakeStageAttempt(const Catalog& catalog, const PlayerRecords& records,
		const StageAttemptData& data, Drops& drops)
	{
		auto attempt = std::make_shared<StageAttempt>();
		if(data.defenseStage)
			attempt->stage = drops.Note(catalog.GetDefenseStage(data.stageID), data.stageID);
		else
			attempt->stage = drops.Note(catalog.GetStage(data.stageID), data.stageID);
		attempt->combatTokens = data.combatTokens;
		attempt->teamDefeated = data.teamDefeated;
		attempt->revivesUsed = data.revivesUsed;
		attempt->showArmory = data.showArmory;
		attempt->maxHeroDeaths = 0;

		for(const auto& unit : data.stageUnitTrackers) {
			if(!unit)
				continue;
			engine::Log::Info("LOADING STAGE UNIT TRACKER");
			auto member = std::make_shared<StageUnitTracker>();
			member->unitInstance = records.GetUnitInstance(unit->unitID);
			if(!member->unitInstance && unit->unitID != 0)
				++drops.count;
			for(size_t slot = 0; slot < member->battleItems.size() && slot < unit->battleItemIds.size(); ++slot)
				if(const int id = unit->battleItemIds[slot])
					member->battleItems[slot] = drops.Note(catalog.GetBattleItem(id), id);
			attempt->stageUnitTrackers.push_back(member);
		}
		for(const auto& member : attempt->stageUnitTrackers)
			if(const Adventurer* hero = HeroOf(member.get()); hero && hero->id == data.currentArmoryUnit)
				attempt->currentArmoryUnit = member;

		for(const auto& dropReward : data.dropRewards)
			if(dropReward)
				if(const DropReward* found = drops.Note(catalog.GetDropReward(dropReward->dropRewardID),
						dropReward->dropRewardID))
					attempt->dropRewards.push_back(found);

		if(data.defenseStageInstance) {
			attempt->defenseStageInstance = MakeDefenseInstance(catalog, *data.defenseStageInstance, drops);
			attempt->stage = attempt->defenseStageInstance->stage;
		}
		// The groups of a defense run belong to the defense stage, not to the
		// map it borrows.
		const Stage* groupStage = attempt->defenseStageInstance ? attempt->defenseStageInstance->defenseStage
			: attempt->stage;
		for(const auto& record : data.enemyGroupTrackers) {
			if(!record)
				continue;
			auto tracker = MakeGroupTracker(catalog, *record, groupStage, drops);
			attempt->enemyGroupTrackers.push_back(tracker);
			if(record == data.currentEnemyGroup)
				attempt->currentEnemyGroup = tracker;
		}
		if(data.currentEnemyGroup && !attempt->currentEnemyGroup)
			attempt->currentEnemyGroup = MakeGroupTracker(catalog, *data.currentEnemyGroup, groupStage, drops);
		return attempt;
	}

	// Appends an entry per record whose item the lookup finds.
	template <class Lookup>
	void LoadItems(const std::vector<std::shared_ptr<ItemData>>& records, std::vector<std::shared_ptr<ItemQuantity>>& list,
		Lookup lookup, Drops& drops)
	{
		for(const auto& record : records)
			if(record)
				if(const Item* item = drops.Note(lookup(record->id), record->id))
					list.push_back(std::make_shared<ItemQuantity>(item, record->quantity));
	}

	template <class Lookup>
	void LoadQuests(const std::vector<std::shared_ptr<QuestData>>& records, std::vector<std::shared_ptr<QuestTracker>>& list,
		std::vector<std::shared_ptr<QuestTracker>>& activeQuests, Lookup lookup, Drops& drops)
	{
		for(const auto& record : records) {
			if(!record)
				continue;
			auto tracker = std::make_shared<QuestTracker>();
			tracker->quest = drops.Note(lookup(record->questId), record->questId);
			if(!tracker->quest)
				continue;
			tracker->SetQuantity(record->quantity);
			tracker->SetRewardClaimed(record->rewardClaimed);
			list.push_back(tracker);
			activeQuests.push_back(tracker);
		}
	}

	bool Passes(const Version& stored, const char* gate)
	{
		return stored >= *Version::Parse(gate);
	}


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

	// Makes the file the backup without rewriting its bytes: a second name
	// for it, renamed over the old backup in one step.
	bool MakeBackup(const Path& file, const Path& backup)
	{
		Path staged = backup;
		staged += ".tmp";
		std::error_code error;
		std::filesystem::remove(staged, error);
		std::filesystem::create_hard_link(file, staged, error);
		if(error) {
			// A file system without links: a plain copy will do.
			error.clear();
			std::filesystem::copy_file(file, staged, std::filesystem::copy_options::overwrite_existing, error);
		}
		if(error) {
			engine::Log::Warning("The save could not be copied to {}: {}", staged.string(), error.message());
			return false;
		}
		return files::Move(staged, backup);
	}

	// The records of a file, or why they do not make a save this build can load.
	engine::nrbf::Result<PlayerData> ReadSave(const Path& file)
	{
		using Outcome = engine::nrbf::Result<PlayerData>;
		const auto bytes = files::ReadAll(file, SaveFile::maxFileBytes);
		if(!bytes)
			return Outcome::Failure("the file could not be read");
		auto records = SaveFile::Decode(*bytes);
		if(records && !Version::Parse(records->buildNumber))
			return Outcome::Failure("the build number \"" + records->buildNumber + "\" is not a version");
		return records;
	}
}



SaveGame::SaveGame(ModelContext& context, const Catalog& catalog, const PlayerRecords& records)
	: context(context), state(context.state), catalog(catalog), records(records)
{
}



std::filesystem::path SaveGame::SaveGameName() const
{
	return context.environment.dataFolder / "playerInfo.dat";
}



std::filesystem::path SaveGame::BackupSaveName() const
{
	return context.environment.dataFolder / "playerInfo.dat.bak";
}



void SaveGame::InvokeSave(engine::Behaviour& host)
{
	// Bursts of changes write the file once. Real time, so that a paused
	// battle still saves.
	host.CancelInvoke("Save");
	host.Invoke("Save", 0.01f, [this]() { Save(); }, engine::TimeMode::Unscaled);
}



void SaveGame::Save()
{
	engine::Log::Info("SAVING");
	const std::vector<std::uint8_t> bytes = SaveFile::Encode(MakePlayerData());
	if(bytes.empty()) {
		engine::Log::Error("The save could not be encoded; the file on the device is left as it was");
		return;
	}
	const Path file = SaveGameName();
	if(files::Exists(file)) {
		// The file now on the device becomes the backup; one that no longer
		// reads (damaged behind the game's back) is kept aside instead, so
		// that it neither takes the backup's place nor is lost.
		if(const auto old = ReadSave(file); old)
			MakeBackup(file, BackupSaveName());
		else {
			const Path aside = AsideName(file, context.Now());
			engine::Log::Warning("The save on the device no longer reads ({}); kept as {}", old.Error(), aside.string());
			files::Move(file, aside);
		}
	}
	if(!files::WriteAtomic(file, bytes))
		engine::Log::Error("Saving failed; the last save on the device is still in place");
}



void SaveGame::Load()
{
	state.saveLoadProblem.clear();
	state.loadDroppedIds = 0;
	const Path file = SaveGameName();
	const Path backup = BackupSaveName();
	if(!files::Exists(file))
		engine::Log::Info("File does not exist!");

	bool loaded = false;
	for(const Path& candidate : {file, backup}) {
		if(!files::Exists(candidate))
			continue;
		if(candidate == file)
			engine::Log::Info("File exists!");
		else
			engine::Log::Warning("Loading the backup save {}", candidate.string());
		const auto stored = ReadSave(candidate);
		engine::Log::Info("File closed");
		if(stored) {
			state.loadDroppedIds = ApplyPlayerData(*stored);
			if(state.loadDroppedIds > 0)
				engine::Log::Warning("{} stored ids are no longer in the game's data and were dropped", state.loadDroppedIds);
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
	if(!loaded && !state.saveLoadProblem.empty())
		engine::Log::Warning("No save could be loaded; starting a new player");
	engine::Log::Info("Loading done!");
	EventManager::QuantityUpdated();
}



void SaveGame::DeleteSave()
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
}



PlayerData SaveGame::MakePlayerData() const
{
	PlayerData data;
	data.buildNumber = GAME_VERSION;
	data.playerLevel = IdOf(state.playerLevel);
	data.vipLevel = IdOf(state.vipLevel);
	data.currentStageID = IdOf(state.currentStage);
	data.currentDefenseStageID = IdOf(state.currentStage ? state.currentStage->defenseStage : nullptr);
	data.currentCombatDie = IdOf(state.currentCombatDie);
	data.adsWatched = state.adsWatched;
	data.defenseStagesCompleted = state.defenseStagesCompleted;
	data.defenseRefreshesUsed = state.defenseRefreshesUsed;
	data.challengeModifier = state.challengeModifier;
	for(const CombatDie* die : state.combatDice)
		if(die)
			data.combatDice.push_back(die->id);
	for(const auto& entry : state.collectionItems)
		if(entry)
			data.collectionItems.push_back(std::make_shared<CollectionItemData>(
				CollectionItemData{IdOf(entry->item), entry->itemLevel, entry->itemsCollected}));
	data.battleItems = ItemList(state.battleItems);
	data.currencies = ItemList(state.currencies);
	data.itemShards = ItemList(state.itemShards);
	data.unitShards = ItemList(state.unitShards);
	for(const auto& hero : state.unitInstances)
		if(hero)
			data.units.push_back(std::make_shared<UnitData>(UnitData{IdOf(hero->unit), hero->level, hero->evoLevel,
				hero->unlocked}));
	data.dailyTasks = QuestList(state.dailyTasks);
	data.achievements = QuestList(state.achievements);
	for(const auto& tracker : state.gachaItemTrackers)
		if(tracker)
			data.gachaItems.push_back(std::make_shared<GachaItemData>(
				GachaItemData{IdOf(tracker->gachaItem), tracker->lastFreePull}));
	for(const auto& tracker : state.shopTrackers) {
		if(!tracker)
			continue;
		auto shop = std::make_shared<ShopData>();
		shop->shopId = IdOf(tracker->shop);
		shop->lastRefresh = tracker->lastRefresh;
		for(const auto& offer : tracker->shopItemTrackers)
			if(offer)
				shop->shopItems.push_back(std::make_shared<ShopItemData>(
					ShopItemData{IdOf(offer->shopItem), offer->purchased, 0}));
		data.shops.push_back(shop);
	}
	for(const auto& tracker : state.rewardCardTrackers)
		if(tracker)
			data.rewardCardTrackers.push_back(std::make_shared<RewardCardTrackerData>(
				RewardCardTrackerData{tracker->rewardsLeft, IdOf(tracker->rewardCard), tracker->lastRewardTime}));
	for(const Tutorial* tutorial : state.completedTutorials)
		if(tutorial)
			data.completedTutorials.push_back(tutorial->id);
	if(state.dailyRewardsTracker)
		data.dailyRewardTracker = std::make_shared<DailyRewardsTrackerData>(
			DailyRewardsTrackerData{IdOf(state.dailyRewardsTracker->dailyRewards), state.dailyRewardsTracker->currentDay});
	data.dailyRewardCollected = state.dailyRewardCollected;
	if(state.currentDefenseStageInstance)
		data.defenseStageInstance = DefenseData(*state.currentDefenseStageInstance);
	if(state.stageAttempt)
		data.stageAttempt = AttemptData(*state.stageAttempt);
	data.lootLastCollected = 0;
	data.pveEnergyLastGenerated = state.pveEnergyLastGenerated;
	data.dailyTasksGenerated = state.dailyTasksGenerated;
	data.starterPackTimer = state.starterPackTimer;
	data.defensesRefreshedTimer = state.defenseAttemptsRefreshed;
	data.ratingRequestTimer = state.ratingRequestTimer;
	data.lastRefreshTime = state.lastRefreshTime;
	data.starterPackShowed = state.starterPackShowed;
	data.starterPackPurchased = state.starterPackPurchased;
	data.ratedApp = state.ratedApp;
	return data;
}



int SaveGame::ApplyPlayerData(const PlayerData& data)
{
	ResetLoadedState(state);
	Drops drops;
	// A build number that is no version passes no gate.
	const Version version = Version::Parse(data.buildNumber).value_or(Version{});

	state.playerLevel = drops.Note(catalog.GetPlayerLevel(data.playerLevel), data.playerLevel);
	state.vipLevel = drops.Note(catalog.GetVipLevel(data.vipLevel), data.vipLevel);
	state.currentStage = drops.Note(catalog.GetStage(data.currentStageID), data.currentStageID);
	state.pveEnergyLastGenerated = data.pveEnergyLastGenerated;
	state.dailyTasksGenerated = data.dailyTasksGenerated;

	// Fields an older build did not write yet keep their new-player values.
	if(version > *Version::Parse("0.2.0")) {
		state.starterPackTimer = data.starterPackTimer;
		state.starterPackShowed = data.starterPackShowed;
		state.starterPackPurchased = data.starterPackPurchased;
	}
	if(Passes(version, "1.0.7"))
		state.ratingRequestTimer = data.ratingRequestTimer;
	state.defenseAttemptsRefreshed = data.defensesRefreshedTimer;
	state.currentCombatDie = drops.Note(catalog.GetCombatDie(data.currentCombatDie), data.currentCombatDie);
	state.adsWatched = data.adsWatched;
	if(Passes(version, "0.3.0"))
		state.challengeModifier = data.challengeModifier;
	if(Passes(version, "0.9.2")) {
		state.defenseRefreshesUsed = data.defenseRefreshesUsed;
		state.defenseStagesCompleted = data.defenseStagesCompleted;
	}
	if(Passes(version, "1.0.12"))
		state.lastRefreshTime = data.lastRefreshTime;
	if(Passes(version, "1.0.13"))
		state.ratedApp = data.ratedApp;
	if(Passes(version, "1.1.0")) {
		if(const auto& record = data.dailyRewardTracker)
			if(const DailyRewards* set = drops.Note(catalog.GetDailyRewards(record->dailyRewardsID), record->dailyRewardsID)) {
				state.dailyRewardsTracker = std::make_shared<DailyRewardsTracker>(set);
				// The day indexes the set's rewards.
				state.dailyRewardsTracker->currentDay = std::max(record->currentDay, 0);
			}
		state.dailyRewardCollected = data.dailyRewardCollected;
	}

	LoadItems(data.battleItems, state.battleItems, [this](int id) { return catalog.GetBattleItem(id); }, drops);
	LoadItems(data.itemShards, state.itemShards, [this](int id) { return catalog.GetItemShard(id); }, drops);
	LoadItems(data.unitShards, state.unitShards, [this](int id) { return catalog.GetUnitShard(id); }, drops);
	LoadItems(data.currencies, state.currencies, [this](int id) { return catalog.GetCurrency(id); }, drops);

	for(const auto& record : data.units) {
		if(!record)
			continue;
		const Adventurer* unit = drops.Note(catalog.GetAdventurer(record->id), record->id);
		if(!unit)
			continue;
		auto hero = std::make_shared<UnitInstance>();
		hero->unit = unit;
		// Level and evolution index the growth tables: keep them inside.
		hero->level = std::max(record->level, 1);
		hero->evoLevel = std::clamp(record->evoLevel, 1, Globals::EvolutionLevels);
		hero->unlocked = record->unlocked;
		state.unitInstances.push_back(hero);
	}
	for(int id : data.combatDice)
		if(const CombatDie* die = drops.Note(catalog.GetCombatDie(id), id))
			state.combatDice.push_back(die);
	for(const auto& record : data.collectionItems)
		if(record)
			if(const BattleItem* item = drops.Note(catalog.GetBattleItem(record->itemId), record->itemId))
				state.collectionItems.push_back(std::make_shared<CollectionItem>(item, record->itemLevel, record->itemsCollected));

	LoadQuests(data.dailyTasks, state.dailyTasks, state.activeQuests, [this](int id) { return catalog.GetDailyTask(id); }, drops);
	if(Passes(version, "0.9.1")) {
		engine::Log::Info("Load Achievements!");
		LoadQuests(data.achievements, state.achievements, state.activeQuests,
			[this](int id) -> const Quest* { return catalog.GetAchievement(id); }, drops);
	}

	for(const auto& record : data.gachaItems)
		if(record)
			if(const GachaItem* chest = drops.Note(catalog.GetGachaItem(record->gachaItemId), record->gachaItemId)) {
				auto tracker = std::make_shared<GachaItemTracker>();
				tracker->gachaItem = chest;
				tracker->lastFreePull = record->lastFreePull;
				state.gachaItemTrackers.push_back(tracker);
			}
	for(const auto& record : data.shops) {
		if(!record)
			continue;
		auto tracker = std::make_shared<ShopTracker>();
		tracker->shop = drops.Note(catalog.GetShop(record->shopId), record->shopId);
		tracker->lastRefresh = record->lastRefresh;
		for(const auto& offer : record->shopItems)
			if(offer)
				if(const ShopItem* item = drops.Note(catalog.GetShopItem(offer->shopItemId), offer->shopItemId)) {
					auto offerTracker = std::make_shared<ShopItemTracker>();
					offerTracker->shopItem = item;
					offerTracker->purchased = offer->purchased;
					tracker->shopItemTrackers.push_back(offerTracker);
				}
		if(tracker->shop)
			state.shopTrackers.push_back(tracker);
	}
	for(const auto& record : data.rewardCardTrackers)
		if(record)
			if(const RewardCard* card = drops.Note(catalog.GetRewardCard(record->rewardCardId), record->rewardCardId)) {
				auto tracker = std::make_shared<RewardCardTracker>(card);
				tracker->rewardsLeft = record->rewardsLeft;
				tracker->lastRewardTime = record->lastRewardTime;
				state.rewardCardTrackers.push_back(tracker);
			}
	for(int id : data.completedTutorials)
		if(const Tutorial* tutorial = drops.Note(catalog.GetTutorial(id), id))
			state.completedTutorials.push_back(tutorial);

	if(data.defenseStageInstance)
		state.currentDefenseStageInstance = MakeDefenseInstance(catalog, *data.defenseStageInstance, drops);
	if(data.stageAttempt)
		state.stageAttempt = MakeStageAttempt(catalog, records, *data.stageAttempt, drops);
	else
		engine::Log::Info("NO DATA STAGE ATTEMPT");
	return drops.count;
}
