#include "game/model/ProgressionSimulator.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/CollectionItem.h"
#include "game/model/EconomyRecords.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/model/ProbabilityController.h"
#include "game/model/Rarity.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {
	// One opening: a reward from each of the chest's tables, granted.
	void OpenChest(GameController& game, const GachaItem& chest, engine::Random& random)
	{
		const std::array<const ProbabilityList*, 3> tables = {chest.leftReward, chest.centerReward, chest.rightReward};
		for(const ProbabilityList* table : tables)
			if(table)
				if(const ProbabilityReward* drawn = ProbabilityController::GetGachaReward(table, random); drawn && drawn->item)
					game.AddItemQuantity(Reward(drawn));
	}

	void Wipe(GameController& game)
	{
		for(const auto* list : {&game.battleItems, &game.currencies, &game.unitShards, &game.itemShards})
			for(const std::shared_ptr<ItemQuantity>& entry : *list)
				if(entry && entry->item)
					game.SetItemQuantity(entry->item, 0);
		for(const std::shared_ptr<CollectionItem>& record : game.collectionItems)
			if(record)
				record->SetItemLevel(0);
	}

	// The stage's level and evolution, kept inside what the hero tables hold:
	// a stage's enemies may stand above the heroes' cap, and an evolution
	// outside 1 to 7 would index past the growth factors.
	void SetHeroes(GameController& game, const Stage& stage)
	{
		const int maxLevel = std::max(game.globals->maxHeroLevel, 1);
		const int level = std::clamp(stage.enemyLevel, 1, maxLevel);
		const int evolution = std::clamp(stage.enemyEvoLevel, 1, Globals::EvolutionLevels);
		if(level != stage.enemyLevel || evolution != stage.enemyEvoLevel)
			engine::Log::Warning("Stage {} asks for heroes at level {} evolution {}; set to level {} evolution {}",
				stage.id, stage.enemyLevel, stage.enemyEvoLevel, level, evolution);
		for(const std::shared_ptr<UnitInstance>& hero : game.unitInstances)
			if(hero && hero->unlocked) {
				hero->SetUnitLevel(level);
				hero->SetEvoLevel(evolution);
			}
	}

	void RaisePlayer(GameController& game, int enemyLevel)
	{
		// Each rise takes one step of the chain, so the chain's length bounds
		// the loop whatever the stage asks for.
		for(int i = 0; i < enemyLevel; ++i) {
			const PlayerLevel* level = game.playerLevel;
			if(!level || level->level >= enemyLevel || !level->nextLevel)
				return;
			game.PlayerLevelUp();
			if(game.playerLevel == level)
				return;
		}
	}

	void UpgradeCollection(GameController& game)
	{
		for(const std::shared_ptr<CollectionItem>& record : game.collectionItems) {
			if(!record || !record->item || !record->item->rarity)
				continue;
			// Each upgrade climbs one rung of a finite ladder.
			const size_t rungs = record->item->rarity->itemUpgrades.size();
			for(size_t step = 0; step <= rungs; ++step) {
				const std::optional<ItemQuantity> cost = record->ItemCost();
				if(!cost || !game.CheckItemCost(*cost))
					break;
				game.RemoveItemQuantity(*cost);
				record->UpgradeItem();
			}
		}
	}

	// Opens one chest per key held, spending the key; keys the chests give
	// are opened too, up to the cap. Whatever is left is discarded.
	int OpenHeldKeys(GameController& game, const Currency* key, engine::Random& random, bool& capped)
	{
		if(!key)
			return 0;
		const GachaItem* chest = ProgressionSimulator::ChestOpenedWith(*game.globals, key);
		int opened = 0;
		if(chest) {
			while(game.GetItemQuantity(key) > 0 && opened < ProgressionSimulator::maxKeyChests) {
				game.RemoveCurrency(key, 1);
				OpenChest(game, *chest, random);
				++opened;
			}
			if(game.GetItemQuantity(key) > 0) {
				capped = true;
				engine::Log::Warning("{} chests opened with {} and it still gives keys; the {} left are discarded",
					opened, key->name, game.GetItemQuantity(key));
			}
		}
		else if(game.GetItemQuantity(key) > 0)
			engine::Log::Warning("No chest opens with {}; the keys are discarded", key->name);
		game.SetItemQuantity(key, 0);
		return opened;
	}
}



int ProgressionSimulator::ExpectedPremiumChests(int stageId)
{
	// Past stage 100 the table expects none; held keys are still opened.
	struct Row {
		int lastStage;
		int chests;
	};
	static constexpr Row table[] = {
		{1, 0}, {10, 1}, {20, 2}, {30, 4}, {40, 7}, {50, 11}, {60, 16}, {70, 26}, {80, 39}, {90, 58}, {100, 87}};
	for(const Row& row : table)
		if(stageId <= row.lastStage)
			return row.chests;
	return 0;
}



const GachaItem* ProgressionSimulator::ChestOpenedWith(const Globals& globals, const Currency* key)
{
	if(!key)
		return nullptr;
	for(const GachaItem* chest : globals.gachaItems)
		if(chest && chest->keyCost.currency == key)
			return chest;
	return nullptr;
}



void ProgressionSimulator::GenerateStageRewards(GameController& game, const Stage& stage, engine::Random& random)
{
	// The draw a run of the stage makes for each enemy beaten.
	StageAttempt run;
	run.stage = &stage;
	for(int enemy = 0; enemy < stage.TotalEnemies(); ++enemy) {
		const DropReward* container = run.GetDropReward(random);
		if(!container || !container->probabilityList)
			continue;
		if(const ProbabilityReward* reward = ProbabilityController::GetGachaReward(container->probabilityList, random);
				reward && reward->item)
			game.AddItemQuantity(Reward(reward));
	}
}



ProgressionSimulator::Result ProgressionSimulator::LevelToStage(GameController& game, engine::Random& random)
{
	Result result;
	const Stage* stage = game.currentStage;
	if(!stage || !game.globals)
		return result;
	result.ran = true;
	const Globals& globals = *game.globals;

	Wipe(game);
	SetHeroes(game, *stage);
	RaisePlayer(game, stage->enemyLevel);
	if(stage->id < 2)
		return result;

	const int premium = ExpectedPremiumChests(stage->id);
	const int basic = 3 * premium;
	engine::Log::Info("Expected Basic Chests = {}", basic);
	if(const GachaItem* chest = ChestOpenedWith(globals, globals.basicChestKey))
		for(; result.basicChests < basic; ++result.basicChests)
			OpenChest(game, *chest, random);
	engine::Log::Info("Expected Premium Chests = {}", premium);
	if(const GachaItem* chest = ChestOpenedWith(globals, globals.premiumChestKey))
		for(; result.premiumChests < premium; ++result.premiumChests)
			OpenChest(game, *chest, random);

	// Stage ids rise in play order, so these are the stages played up to the
	// current one, whatever gaps the ids leave.
	for(const Stage* played : globals.stages) {
		if(!played || played->id > stage->id)
			break;
		GenerateStageRewards(game, *played, random);
		if(played->stageRewards)
			for(const Reward& reward : played->stageRewards->rewards)
				game.AddItemQuantity(reward);
		++result.stagesGranted;
	}

	UpgradeCollection(game);
	result.basicKeyChests = OpenHeldKeys(game, globals.basicChestKey, random, result.keyChestsCapped);
	result.premiumKeyChests = OpenHeldKeys(game, globals.premiumChestKey, random, result.keyChestsCapped);
	return result;
}
