/*
 * Turns the game's current run into settings, and settings into a ready battle state. FromGame
 * gathers pointers into the game and its content, so both must outlive the settings and the battle
 * built from them. Build copies the outside values first, then places the two sides, collects
 * their units, adds the caster and last applies the stage condition.
 */
#include "game/combat/BattleSetup.h"

#include "game/combat/BattleContent.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatEventManager.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/SceneParameters.h"
#include "game/model/StageAttempt.h"
#include "game/model/Trait.h"
#include "game/model/UnitInstance.h"

#include "engine/platform/Log.h"

std::vector<EffectType> BattleSettings::DefaultUpgradedEffectTypes()
{
	return {EffectType::AbilityDamage, EffectType::AttackDamage, EffectType::BuffAbilityPower, EffectType::BuffArmor,
		EffectType::BuffAttack, EffectType::BuffCriticalChance, EffectType::BuffHealingReceived,
		EffectType::BuffMaxHealth, EffectType::BuffShield, EffectType::BuffSpeed, EffectType::Heal, EffectType::Shield};
}

BattleSettings BattleSetup::FromGame(const GameController& game)
{
	BattleSettings settings;
	settings.globals = &game.GetContent().globals;
	settings.stageAttempt = game.stageAttempt;
	settings.battle = SceneParameters::currentBattle;
	settings.currentCombatDie = game.CurrentCombatDie();
	settings.challengeModifier = game.ChallengeModifier();
	settings.casterUnit = BattleContent::Of(game.GetContent()).casterUnit;
	// The callback keeps this bare pointer, and Build copies the callback into the battle, so the
	// game must outlive both. An item with no collection entry counts as 1, which leaves its
	// values unscaled.
	const GameController* owner = &game;
	settings.itemLevelBonus = [owner](const BattleItem* item) {
		std::shared_ptr<CollectionItem> entry = owner->GetCollectionItem(item);
		return entry ? entry->LevelBonus() : 1.f;
	};
	return settings;
}

std::unique_ptr<BattleState> BattleSetup::Build(const BattleSettings& settings)
{
	if(!settings.stageAttempt)
	{
		engine::Log::Warning("No stage run to build a battle from");
		return nullptr;
	}
	// These fields go in before the teams are initialised, because anything that reads them
	// through a unit's battle pointer during placement would otherwise find them empty.
	auto battle = std::make_unique<BattleState>();
	battle->globals = settings.globals;
	battle->stageAttempt = settings.stageAttempt;
	battle->currentCombatDie = settings.currentCombatDie;
	battle->itemLevelBonus = settings.itemLevelBonus;
	battle->upgradedEffectTypes = settings.upgradedEffectTypes;
	battle->enemyController->challengeModifier = settings.challengeModifier;
	const StageAttempt& run = *settings.stageAttempt;

	std::array<UnitController*, TeamController::Slots> heroes{};
	std::array<UnitController*, TeamController::Slots> enemies{};
	for(size_t i = 0; i < heroes.size(); ++i)
	{
		heroes[i] = battle->heroObjects[i].get();
		enemies[i] = battle->enemyObjects[i].get();
	}
	battle->playerController->Initialize(run, heroes, &battle->layout.gridSpaces);
	battle->enemyController->Initialize(run, enemies, &battle->layout.enemyGridSpaces, settings.battle);
	// Runs after both Initialize calls, which settle the slots. Empty slots are skipped, so this
	// list holds no null and its indices need not match slot numbers.
	for(TeamController* team : {static_cast<TeamController*>(battle->playerController.get()),
			static_cast<TeamController*>(battle->enemyController.get())})
		for(UnitController* unit : team->unitControllers)
			if(unit)
				battle->unitControllers.push_back(unit);

	// The caster takes its level from the run's enemies but stays out of unitControllers, so loops
	// over the battle's units do not meet it.
	battle->combatCaster = std::make_unique<UnitController>();
	battle->combatCaster->battle = battle.get();
	auto casterInstance = std::make_shared<UnitInstance>(settings.casterUnit, run.EnemyLevel(), run.EnemyEvoLevel());
	casterInstance->globals = settings.globals;
	battle->combatCaster->InitializeCombatCaster(battle->enemyController.get(), std::move(casterInstance));

	battle->condition = run.Condition();
	// The three flags are independent: one trait may land on both sides and the caster, or on none
	// of them.
	if(const Trait* trait = battle->condition)
	{
		if(trait->heroes)
			battle->playerController->AddTrait(trait);
		if(trait->enemies)
			battle->enemyController->AddTrait(trait);
		if(trait->combatCaster)
			battle->combatCaster->AddTrait(trait);
	}
	CombatEventManager::UpdateUI();
	return battle;
}
