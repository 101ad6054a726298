/*
 * Turns a described battle into the attempt and settings that a combat starts from. MakeAttempt
 * builds a tracker for each hero, opens the stage or the defense offer, then points the attempt at
 * the chosen group and battle. Its result is what Settings takes over, while Into passes the
 * content's own part on to CombatSettings.
 */
#include "game/combat/PackRun.h"

#include "game/combat/BattleContent.h"
#include "game/combat/CombatController.h"
#include "game/model/Content.h"
#include "game/model/DefenseStageInstance.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/Item.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"

#include <algorithm>

std::shared_ptr<StageAttempt> PackRun::MakeAttempt(const Content& content, std::string* error) const
{
	// Each failure returns null and fills the error text if the caller gave one, so the pointer
	// alone tells success.
	auto fail = [error](std::string reason) -> std::shared_ptr<StageAttempt> {
		if(error)
			*error = std::move(reason);
		return nullptr;
	};
	if(!stage)
		return fail("no stage");
	const std::vector<const ItemType*>& slots = content.globals.itemTypes;
	std::vector<std::shared_ptr<StageUnitTracker>> team;
	for(const Hero& hero : heroes)
	{
		if(!hero.unit)
			return fail("a hero without a definition");
		auto instance = std::make_shared<UnitInstance>(hero.unit, hero.level, hero.evoLevel);
		instance->globals = &content.globals;
		auto tracker = std::make_shared<StageUnitTracker>(std::move(instance));
		for(const BattleItem* item : hero.items)
		{
			// An item's slot is the index of its type in the globals' list: the third type goes to
			// battleItems[2]. A null item gets the end position and so fails below.
			const auto slot = item ? std::find(slots.begin(), slots.end(), item->itemType) : slots.end();
			if(slot == slots.end() || slot - slots.begin() >= static_cast<std::ptrdiff_t>(tracker->battleItems.size()))
				return fail("item " + (item ? item->name : std::string("none")) + " has no equipment slot");
			// Two items of the same type share a slot, so the later one replaces the earlier.
			tracker->battleItems[static_cast<size_t>(slot - slots.begin())] = item;
		}
		team.push_back(std::move(tracker));
	}

	std::shared_ptr<StageAttempt> attempt;
	if(defenseStage)
	{
		auto offer = std::make_shared<DefenseStageInstance>();
		offer->defenseStage = defenseStage;
		offer->stage = stage;
		offer->condition = condition;
		attempt = std::make_shared<StageAttempt>(offer, team);
	}
	else
		attempt = std::make_shared<StageAttempt>(stage, team);
	// The index is 0-based: with three trackers, 0 to 2 pass.
	if(group < 0 || group >= static_cast<int>(attempt->enemyGroupTrackers.size()))
		return fail("stage " + std::to_string(stage->id) + " has " + std::to_string(attempt->enemyGroupTrackers.size())
			+ " enemy groups");
	attempt->currentEnemyGroup = attempt->enemyGroupTrackers[static_cast<size_t>(group)];
	const EnemyGroup* enemies = attempt->currentEnemyGroup->enemyGroup;
	// A tracker without a group counts as zero battles, so every battle index is refused.
	const int battles = enemies ? static_cast<int>(enemies->battles.size()) : 0;
	if(battle < 0 || battle >= battles)
		return fail("group " + std::to_string(group + 1) + " has " + std::to_string(battles) + " battles");
	// The index doubles as the number of battles already done: starting at battle 2 marks battles
	// 0 and 1 as completed.
	attempt->currentEnemyGroup->SetBattlesCompleted(battle);
	// Lost until the battle reports a win, as a run's battle is.
	attempt->teamDefeated = true;
	return attempt;
}

BattleSettings PackRun::Settings(const Content& content, std::shared_ptr<StageAttempt> attempt) const
{
	BattleSettings settings;
	settings.globals = &content.globals;
	settings.stageAttempt = std::move(attempt);
	// The run's own die wins over the content's starting dice.
	settings.currentCombatDie = combatDie ? combatDie : content.globals.startingDice;
	settings.challengeModifier = challengeModifier;
	settings.casterUnit = BattleContent::Of(content).casterUnit;
	const Content* pack = &content;
	std::map<const BattleItem*, int> levels = itemLevels;
	// The levels are captured by copy, so the callback still works once this PackRun is gone. The
	// content is held by pointer and must outlive the callback.
	settings.itemLevelBonus = [pack, levels](const BattleItem* item) {
		const auto found = levels.find(item);
		// An item with no listed level counts as level 1, which gives a factor of 1.
		return ItemLevelBonus(*pack, found == levels.end() ? 1 : found->second);
	};
	return settings;
}

void PackRun::Into(const Content& content, CombatSettings& settings) const
{
	BattleContent::Of(content).Into(settings);
}

float PackRun::ItemLevelBonus(const Content& content, int itemLevel)
{
	if(itemLevel <= 1)
		return 1.f;
	// The bonus grows linearly from level 2: with a stat bonus of 0.1, level 3 gives 1 + 0.1 * 2 =
	// 1.2.
	return 1.f + content.globals.itemLevelStatBonus * static_cast<float>(itemLevel - 1);
}
