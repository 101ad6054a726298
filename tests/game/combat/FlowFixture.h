// Small battles for the flow tests: hand-made unit definitions, abilities and
// effects on a battle state, a controller on it, and a log of what the bus
// was told, one line per raise, so a case can compare orders of events.
#pragma once

#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/GridController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/IBattleView.h"
#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatEffect.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"
#include "tests/support/BattleBuilder.h"
#include "tests/support/GridPlaces.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

// An input that plays a script: readies the named units every round and
// confirms at once, or leaves the confirm to the test.
class ScriptedInput : public IBattleInput {
public:
	RoundPlan PlanEnemies(CombatController&) override { return enemyPlan; }
	bool PlanHeroes(CombatController&, RoundPlan& plan) override
	{
		plan = heroPlan;
		return confirm;
	}

	RoundPlan heroPlan;
	RoundPlan enemyPlan;
	bool confirm = true;
};


// A view that writes what it is shown into a log.
class RecordingView : public IBattleView {
public:
	explicit RecordingView(std::vector<std::string>& newLog) : log(newLog) {}

	void ShowBlocked(const UnitController& unit, float) override { log.push_back("view blocked " + unit.Name()); }
	void ShowMiss(const UnitController& unit, float) override { log.push_back("view miss " + unit.Name()); }
	void ShowDamage(const UnitController& unit, float shown, bool, float) override
	{
		log.push_back("view damage " + unit.Name() + " " + std::to_string(static_cast<int>(shown)));
	}
	void ShowHeal(const UnitController& unit, float healed, bool, float) override
	{
		log.push_back("view heal " + unit.Name() + " " + std::to_string(static_cast<int>(healed)));
	}
	void ShowText(const UnitController& unit, const LocaleText*) override { log.push_back("view text " + unit.Name()); }
	void ShakeCamera(const CombatEffectTracker&) override { log.push_back("view shake"); }
	void ShowStageComplete(int rounds) override { log.push_back("view won " + std::to_string(rounds)); }
	void ShowBattleLost() override { log.push_back("view lost"); }

private:
	std::vector<std::string>& log;
};


class FlowBattle : public BattleBuilder {
public:
	FlowBattle()
	{
		battle.stageAttempt = std::make_shared<StageAttempt>();
		battle.combatCaster = std::make_unique<UnitController>();
		battle.combatCaster->battle = &battle;
		Log();
	}

	~FlowBattle()
	{
		controller.reset();
		connections.DisconnectAll();
		CombatEventManager::ClearAll();
	}

	// An effect of that type and value, named for the log.
	CombatEffect& Effect(EffectType type, float value, const std::string& name)
	{
		return NewEffect(type, value, name);
	}

	// An ability of one effect; with hitsEnemy the effect hits the other
	// side's weakest unit.
	Ability* AbilityOf(CombatEffect& effect, bool hitsEnemy = true, ManaType manaType = ManaType::None)
	{
		if(hitsEnemy)
		{
			Target target;
			target.targetParameters = TargetClass::Unit;
			target.targetUnit = TargetUnit::Enemy;
			target.unitType = UnitType::LowestHealth;
			effect.targets.push_back(target);
		}
		Ability& ability = NewAbility(effect.name);
		ability.manaType = manaType;
		ability.combatEffects.push_back(&effect);
		return &ability;
	}

	// A definition whose basic attack deals attack damage to the weakest enemy.
	Adventurer* Definition(float health, float damage, float speed, bool enemy = false)
	{
		Adventurer& unit = NewDefinition(enemy, (enemy ? "enemy" : "hero") + std::to_string(Definitions()), health,
			1.f, speed);
		unit.critChance = 0.f;
		unit.deathTime = 0.5f;
		if(damage > 0.f)
			unit.basicAttack = AbilityOf(Effect(EffectType::AttackDamage, damage, unit.name + ".basic"));
		return &unit;
	}

	// The controller, made once; Start also begins the first round.
	CombatController& Controller(CombatSettings settings = {})
	{
		if(!controller)
		{
			if(!settings.input)
				settings.input = &input;
			if(!settings.view)
				settings.view = &view;
			settings.turnPause = 0.5f;
			controller = std::make_unique<CombatController>(battle, settings);
		}
		return *controller;
	}

	CombatController& Start(CombatSettings settings = {})
	{
		Controller(settings).Initialize();
		return *controller;
	}

	// A record of the effect from the caster aimed at the given units.
	std::shared_ptr<CombatEffectTracker> Record(const CombatEffect& effect, UnitController* caster,
		std::vector<UnitController*> targets)
	{
		auto record = std::make_shared<CombatEffectTracker>(&effect, caster, caster);
		for(UnitController* target : targets)
			record->targetGridSpaces.push_back(target->gridSpace);
		return record;
	}

	// Applies a record at once, outside the queue, as the pump would.
	void Apply(const std::shared_ptr<CombatEffectTracker>& record)
	{
		Controller().ApplyCombatEffect(record);
	}

	// Log lines that start with the prefix, in order.
	std::vector<std::string> Lines(const std::string& prefix) const
	{
		std::vector<std::string> lines;
		for(const std::string& line : log)
			if(line.rfind(prefix, 0) == 0)
				lines.push_back(line);
		return lines;
	}

	static std::string Name(const UnitController* unit)
	{
		return unit ? unit->Name() : "none";
	}

	ScriptedInput input;
	std::vector<std::string> log;
	RecordingView view{log};
	std::unique_ptr<CombatController> controller;
	engine::ConnectionList connections;

private:
	void Log()
	{
		connections += CombatEventManager::OnCombatEffectTriggered.Subscribe([this](CombatEffectTracker* tracker) {
			log.push_back("effect " + tracker->combatEffect->name);
		});
		connections += CombatEventManager::OnTriggeringUnitChecked.Subscribe(
			[this](TriggerType type, UnitController* target, UnitController* triggering) {
				log.push_back("trigger " + std::to_string(static_cast<int>(type)) + " " + Name(target) + " "
					+ Name(triggering));
			});
		connections += CombatEventManager::OnTriggerTargetChecked.Subscribe(
			[this](TriggerType type, UnitController* target) {
				log.push_back("target " + std::to_string(static_cast<int>(type)) + " " + Name(target));
			});
		connections += CombatEventManager::OnUnitDeathsChecked.Subscribe([this]() { log.push_back("deaths"); });
		connections += CombatEventManager::OnUnitKilled.Subscribe(
			[this](UnitController* unit) { log.push_back("killed " + Name(unit)); });
		connections += CombatEventManager::OnActionsRolled.Subscribe([this]() { log.push_back("phase roll"); });
		connections += CombatEventManager::OnPlanningStarted.Subscribe(
			[this]() { log.push_back("phase planning"); });
		connections += CombatEventManager::OnDiceHidden.Subscribe([this]() { log.push_back("phase hide"); });
		connections += CombatEventManager::OnCombatStarted.Subscribe([this]() { log.push_back("phase start"); });
		connections += CombatEventManager::OnRoundEnded.Subscribe([this]() { log.push_back("phase end"); });
		connections += CombatEventManager::OnAbilityUnreadied.Subscribe(
			[this](UnitController* unit) { log.push_back("unready " + Name(unit)); });
		connections += CombatEventManager::OnAbilityUsed.Subscribe(
			[this](UnitController* unit) { log.push_back("used " + Name(unit)); });
		connections += CombatEventManager::OnHorizontalMoveTriggered.Subscribe([this](Row row, PlayerSide, bool) {
			log.push_back("move row " + std::to_string(static_cast<int>(row)));
		});
		connections += CombatEventManager::OnVerticalMoveTriggered.Subscribe([this](Column column, PlayerSide, bool) {
			log.push_back("move column " + std::to_string(static_cast<int>(column)));
		});
		connections += CombatEventManager::OnHeroDefeated.Subscribe([this]() { log.push_back("defeat hero"); });
		connections += CombatEventManager::OnEnemyDefeated.Subscribe([this]() { log.push_back("defeat enemy"); });
	}
};

} // namespace test
