/*
 * Sells upgrades for one hero against the player's wallet. LevelUp finds its price through
 * LevelUpPrice, while Evolve reads the evolution table itself and also serves as the unlock. In
 * both, every test comes before the first payment and every payment before the change to the hero.
 * Nothing is stored here: all state lives in the game and hero passed in.
 */
#include "game/roster/HeroProgress.h"

#include "engine/platform/Log.h"
#include "game/model/Adventurer.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/UnitInstance.h"

#include <algorithm>
#include <cmath>

const LevelUpCost* HeroProgress::LevelUpPrice(const GameController& game, int level)
{
	const std::vector<LevelUpCost>& table = game.globals->levelUpCosts;
	// Levels count from 1 and entries from 0: with 9 entries, level 1 reads entry 0, level 9 reads
	// entry 8, and levels 0 and 10 have no price.
	if(level < 1 || level > static_cast<int>(table.size()))
		return nullptr;
	return &table[static_cast<size_t>(level - 1)];
}



HeroProgress::LevelUpResult HeroProgress::LevelUp(GameController& game, UnitInstance& hero)
{
	if(!hero.unit || !hero.unlocked)
		return LevelUpResult::Locked;
	// Without a player level this cap is skipped. Where both caps are equal, this one answers
	// first.
	if(game.playerLevel && hero.level >= game.playerLevel->maxHeroLevel)
		return LevelUpResult::AtPlayerCap;
	if(hero.level >= game.globals->maxHeroLevel)
		return LevelUpResult::AtMaxLevel;
	const LevelUpCost* price = LevelUpPrice(game, hero.level);
	if(!price)
		return LevelUpResult::NoPrice;
	if(!game.CheckCurrencyCost(price->goldCost)) {
		engine::Log::Info("Not enough Gold!");
		return LevelUpResult::NeedGold;
	}
	if(!game.CheckCurrencyCost(price->xpCost)) {
		engine::Log::Info("Not enough Unit XP!");
		return LevelUpResult::NeedExperience;
	}
	// A copy: paying raises the wallet's events, and nothing they do may
	// change what is paid second.
	const LevelUpCost paid = *price;
	game.RemoveCurrency(paid.goldCost);
	game.RemoveCurrency(paid.xpCost);
	hero.LevelUp();
	return LevelUpResult::LeveledUp;
}



HeroProgress::EvolveResult HeroProgress::Evolve(GameController& game, UnitInstance& hero)
{
	const UnitShard* shards = hero.unit ? hero.unit->shardType : nullptr;
	if(!shards)
		return EvolveResult::NoPrice;
	if(!hero.unlocked) {
		// The unlock is tested as the evolution is: the control that asks for
		// it is not the only guard of a wallet that must not go below zero.
		if(!hero.CanBeUnlocked())
			return EvolveResult::NotEnoughShards;
		game.RemoveItemQuantity(shards, game.GetUnitUnlockRequirementCount(hero));
		hero.Unlock();
		return EvolveResult::Unlocked;
	}
	if(hero.evoLevel >= Globals::EvolutionLevels)
		return EvolveResult::AtMaxEvolution;
	const std::vector<EvoCost>& table = game.globals->evoCosts;
	// The current evolution is the index of the next step's price: a hero at evolution 0 pays
	// entry 0.
	if(hero.evoLevel < 0 || hero.evoLevel >= static_cast<int>(table.size()))
		return EvolveResult::NoPrice;
	const int price = table[static_cast<size_t>(hero.evoLevel)].shardQuantity;
	if(!game.CheckItemCost(shards, price))
		return EvolveResult::NotEnoughShards;
	game.RemoveItemQuantity(shards, price);
	hero.Evolve();
	return EvolveResult::Evolved;
}



float HeroProgress::ShardProgress(int owned, int needed)
{
	// Tested before the division, which a zero would break. Otherwise 30 of 40 gives 0.75, 50 of
	// 40 gives 1, and a count in debt gives 0.
	if(needed <= 0)
		return 1.f;
	const float share = static_cast<float>(owned) / static_cast<float>(needed);
	return std::clamp(share, 0.f, 1.f);
}
