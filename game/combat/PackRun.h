// A stage run made without a game, for the battle runner and the tests: the
// heroes with their levels and equipment, at one battle of one enemy group of
// a campaign stage or of a defense offer (the defense stage's levels and
// multipliers, the offer's condition), with the player's dice set and the
// levels of the items. What it builds is what the battle screen builds from
// the game's run: the same set-up, the same caster unit and dice effects.
#pragma once

#include "game/combat/BattleSetup.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Adventurer;
class BattleItem;
class CombatDie;
class Content;
class DefenseStage;
class Stage;
class StageAttempt;
class Trait;
struct CombatSettings;

struct PackRun {
	struct Hero {
		const Adventurer* unit = nullptr;
		int level = 1;
		int evoLevel = 1;
		// Worn in the slot of each item's type.
		std::vector<const BattleItem*> items;
	};

	// The run with its current battle, as the Campaign starts it; none with
	// the reason when the stage, the group or the battle is not there.
	std::shared_ptr<StageAttempt> MakeAttempt(const Content& content, std::string* error = nullptr) const;
	// The battle's settings for that run; the referee's settings get the
	// dice's effects.
	BattleSettings Settings(const Content& content, std::shared_ptr<StageAttempt> attempt) const;
	void Into(const Content& content, CombatSettings& settings) const;
	// The level bonus an item of that level gives: 1 up to level 1, then
	// itemLevelStatBonus more for each level.
	static float ItemLevelBonus(const Content& content, int itemLevel);

	const Stage* stage = nullptr;
	// Set for a defense run of stage.
	const DefenseStage* defenseStage = nullptr;
	// A defense offer's condition; a campaign run has its stage's.
	const Trait* condition = nullptr;
	// Counted from 0.
	int group = 0;
	int battle = 0;
	std::vector<Hero> heroes;
	// The player's levels of the items; 1 for any not listed.
	std::map<const BattleItem*, int> itemLevels;
	// None: the pack's starting dice.
	const CombatDie* combatDie = nullptr;
	float challengeModifier = 1.f;
};
