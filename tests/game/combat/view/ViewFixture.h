// Battles of the pack for the battle screen's tests: a clock driver that
// moves the battle's clock with the frames' scaled time, and the first
// battle of a stage with the starting heroes, refereed from a seed, with a
// log of what the rules told the bus.
#pragma once

#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/TrayInput.h"
#include "game/model/CombatDie.h"
#include "game/model/CombatEffect.h"
#include "game/model/Content.h"
#include "game/model/Globals.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace viewtest {

// Moves the battle's clock with the frames' scaled time, as the battle
// scene does.
class ClockDriver : public engine::Behaviour {
public:
	void Update() override
	{
		if(combat)
			combat->Clock().Advance(GetEngine().GetTime().DeltaTime());
	}
	CombatController* combat = nullptr;
};


// The first battle of the pack's first stage with the starting heroes,
// refereed from a seed, with a log of what the rules told the bus.
class PackBattle {
public:
	PackBattle(const Content& pack, std::uint64_t seed, IBattleView* view, size_t stageIndex = 0)
	{
		std::vector<std::shared_ptr<StageUnitTracker>> team;
		for(const Adventurer* hero : pack.globals.startingHeroes)
			team.push_back(std::make_shared<StageUnitTracker>(std::make_shared<UnitInstance>(hero, true)));
		run = std::make_shared<StageAttempt>(pack.stages.All().at(stageIndex), team);
		run->currentEnemyGroup = run->enemyGroupTrackers.front();
		BattleSettings battleSettings;
		battleSettings.globals = &pack.globals;
		battleSettings.stageAttempt = run;
		battleSettings.currentCombatDie = pack.globals.startingDice;
		CombatSettings settings;
		settings.view = view;
		settings.input = &input;
		settings.seed = seed;
		combat = std::make_unique<CombatController>(settings);
		battle = BattleSetup::Build(battleSettings);
		Log();
		combat->Initialize(*battle);
		input.Attach(*combat, view);
	}

	~PackBattle()
	{
		connections.DisconnectAll();
		combat.reset();
		battle.reset();
		CombatEventManager::ClearAll();
	}

	void Log()
	{
		auto name = [](const UnitController* unit) { return unit ? unit->Name() : std::string("none"); };
		connections += CombatEventManager::OnCombatEffectTriggered.Subscribe([this, name](CombatEffectTracker* t) {
			log.push_back("effect " + (t->combatEffect ? t->combatEffect->name : "none") + " by " + name(t->owner));
		});
		connections += CombatEventManager::OnUnitDamaged.Subscribe([this, name](UnitController* unit, float damage) {
			log.push_back("damage " + std::to_string(damage) + " by " + name(unit));
		});
		connections += CombatEventManager::OnUnitKilled.Subscribe(
			[this, name](UnitController* unit) { log.push_back("killed " + name(unit)); });
		connections += CombatEventManager::OnDieRolled.Subscribe([this](Die* die) {
			log.push_back("rolled " + std::string(die && die->dieResult ? die->dieResult->name : "none"));
		});
		connections += CombatEventManager::OnAbilityReadied.Subscribe(
			[this, name](UnitController* unit) { log.push_back("ready " + name(unit)); });
	}

	std::shared_ptr<StageAttempt> run;
	TrayInput input;
	std::unique_ptr<CombatController> combat;
	std::unique_ptr<BattleState> battle;
	std::vector<std::string> log;
	engine::ConnectionList connections;
};

} // namespace viewtest
