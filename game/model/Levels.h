// Player levels and VIP levels. Each kind forms a chain through nextLevel
// (the order of the lists in Globals does not define it); the load checks
// make sure no chain loops, since a level-up walks it.
#pragma once

#include "game/model/EconomyRecords.h"
#include "game/model/ValueRecords.h"

#include <string>
#include <vector>

class LocaleText;

class PlayerLevel {
public:
	// Identity, and the number shown.
	int id = 0;
	std::string name;
	int level = 0;

	// Hero level cap and energy cap while the player is at this level.
	int maxHeroLevel = 0;
	int maxEnergy = 0;
	int xpRequirement = 0;
	// Player experience paid when the player rises to this level.
	Cost unlockRequirement;
	// The level above; none at the top.
	const PlayerLevel* nextLevel = nullptr;
	// Granted on reaching the level, and the lines the level-up popup lists
	// as newly unlocked.
	std::vector<Reward> unlockRewards;
	std::vector<const LocaleText*> unlockLocales;
};


class VIPLevel {
public:
	// Identity.
	int id = 0;
	std::string name;
	const LocaleText* vipName = nullptr;

	// VIP points the wallet must hold; they are not spent.
	Cost unlockRequirements;
	// Extra share of gold rewards.
	float goldBonus = 0.f;
	// Revives per stage run, energy purchases, paid defense refreshes per day.
	int maxRevives = 1;
	int maxEnergyRefreshes = 3;
	int maxDefenseRefreshes = 0;
	std::vector<Reward> unlockRewards;
	std::vector<RewardCardBonus> rewardCardBonuses;
	// Free in-stage armory refreshes, and the combat tokens a revive adds.
	int armoryRefreshes = 0;
	int reviveTokens = 0;
	const VIPLevel* nextLevel = nullptr;
};
