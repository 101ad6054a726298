// battlerun: fights one battle of the content pack headless, from a seed,
// and prints what happened, one line per event, then the result.
//
//     battlerun --stage 1 --group 1 --battle 1 --seed 7 --heroes 1,2,3
//
// The heroes roll four dice a round from the first dice set and ready every
// special ability the dice pay for, in slot order; nobody moves. The enemies
// ready nothing until their planner exists. The same arguments always print
// the same lines.
#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/Ability.h"
#include "game/model/CombatDie.h"
#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "game/model/EnemyGroup.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"

#include "engine/core/Event.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Rolls the heroes' dice and readies what they pay for.
class GreedyInput : public IBattleInput {
public:
	GreedyInput(const CombatDie* newDie, std::uint64_t seed) : die(newDie), random(seed) {}

	bool PlanHeroes(CombatController& combat, RoundPlan& plan) override
	{
		for(int i = 0; i < 4; ++i)
			plan.dice.push_back(Roll());
		for(UnitController* unit : combat.Battle().playerController->unitControllers)
		{
			const Ability* ability = unit && unit->alive && !unit->Silenced() && !unit->Controlled()
				? unit->SpecialAbility() : nullptr;
			if(ability && Pay(plan.dice, ability->manaType, unit->AbilityCost()))
				plan.readiedUnits.push_back(unit);
		}
		return true;
	}

private:
	PlannedDie Roll()
	{
		float total = 0.f;
		for(const DieResultWeight& face : die->dieResults)
			total += face.weight;
		float pick = random.Range(0.f, total);
		for(const DieResultWeight& face : die->dieResults)
		{
			if(pick <= face.weight && face.dieResult)
				return {face.dieResult->type, face.dieResult->tokens, false};
			pick -= face.weight;
		}
		const DieResult* last = die->dieResults.back().dieResult;
		return last ? PlannedDie{last->type, last->tokens, false} : PlannedDie{};
	}

	// A gold die pays any cost alone; otherwise the cost in dice of the colour.
	static bool Pay(std::vector<PlannedDie>& dice, ManaType manaType, int cost)
	{
		for(PlannedDie& d : dice)
			if(!d.assigned && d.type == DieResultType::GoldMana)
			{
				d.assigned = true;
				return true;
			}
		const DieResultType colour = manaType == ManaType::Red ? DieResultType::RedMana : DieResultType::BlueMana;
		if(manaType != ManaType::Red && manaType != ManaType::Blue)
			return false;
		std::vector<PlannedDie*> paying;
		for(PlannedDie& d : dice)
			if(!d.assigned && d.type == colour && static_cast<int>(paying.size()) < cost)
				paying.push_back(&d);
		if(static_cast<int>(paying.size()) < cost)
			return false;
		for(PlannedDie* d : paying)
			d->assigned = true;
		return true;
	}

	const CombatDie* die = nullptr;
	engine::SeededRandom random;
};

std::vector<int> ParseIds(const std::string& list)
{
	std::vector<int> ids;
	size_t start = 0;
	while(start < list.size())
	{
		size_t end = list.find(',', start);
		if(end == std::string::npos)
			end = list.size();
		if(end > start)
			ids.push_back(std::stoi(list.substr(start, end - start)));
		start = end + 1;
	}
	return ids;
}

std::string Name(const UnitController* unit)
{
	return unit ? unit->Name() : "none";
}

} // namespace

int main(int argc, char** argv)
{
	CLI::App app{"Fights one battle of the content pack headless and prints its events."};
	int stageId = 1;
	int groupNumber = 1;
	int battleNumber = 1;
	std::uint64_t seed = 1;
	std::string heroList;
	std::string folder = ContentLoader::DefaultFolder().string();
	app.add_option("--stage", stageId, "the stage's id");
	app.add_option("--group", groupNumber, "the enemy group, from 1");
	app.add_option("--battle", battleNumber, "the battle of the group, from 1");
	app.add_option("--seed", seed, "the battle's seed");
	app.add_option("--heroes", heroList, "hero ids, comma-separated (default: the starting heroes)");
	app.add_option("--content", folder, "the content folder");
	CLI11_PARSE(app, argc, argv);

	// Only the battle's events go to the output.
	engine::Log::SetLevel(engine::LogLevel::Warning);
	LoadResult loaded = ContentLoader::Load(folder);
	if(!loaded.Ok())
	{
		for(const std::string& problem : loaded.problems)
			std::cerr << problem << '\n';
		return 1;
	}
	const Content& content = *loaded.content;
	const Globals& globals = content.globals;
	const Stage* stage = content.stages.Find(stageId);
	if(!stage)
	{
		std::cerr << "No stage " << stageId << '\n';
		return 1;
	}
	std::vector<const Adventurer*> heroes;
	for(int id : ParseIds(heroList))
	{
		const Adventurer* hero = content.units.Find(id);
		if(!hero)
		{
			std::cerr << "No hero " << id << '\n';
			return 1;
		}
		heroes.push_back(hero);
	}
	if(heroes.empty())
		heroes = globals.startingHeroes;

	std::vector<std::shared_ptr<StageUnitTracker>> team;
	for(const Adventurer* hero : heroes)
		team.push_back(std::make_shared<StageUnitTracker>(std::make_shared<UnitInstance>(hero, 1, 1)));
	auto run = std::make_shared<StageAttempt>(stage, team);
	if(groupNumber < 1 || groupNumber > static_cast<int>(run->enemyGroupTrackers.size()))
	{
		std::cerr << "Stage " << stageId << " has " << run->enemyGroupTrackers.size() << " enemy groups\n";
		return 1;
	}
	run->currentEnemyGroup = run->enemyGroupTrackers[static_cast<size_t>(groupNumber - 1)];
	const EnemyGroup* group = run->currentEnemyGroup->enemyGroup;
	if(!group || battleNumber < 1 || battleNumber > static_cast<int>(group->battles.size()))
	{
		std::cerr << "Group " << groupNumber << " has " << (group ? group->battles.size() : 0) << " battles\n";
		return 1;
	}
	run->currentEnemyGroup->SetBattlesCompleted(battleNumber - 1);
	run->teamDefeated = true;

	BattleSettings battleSettings;
	battleSettings.globals = &globals;
	battleSettings.stageAttempt = run;
	battleSettings.currentCombatDie = globals.combatDice.empty() ? nullptr : globals.combatDice.front();
	if(!battleSettings.currentCombatDie || battleSettings.currentCombatDie->dieResults.empty())
	{
		std::cerr << "The pack has no dice to roll\n";
		return 1;
	}
	GreedyInput input(battleSettings.currentCombatDie, seed ^ 0x9e3779b97f4a7c15ull);
	CombatSettings settings;
	settings.input = &input;
	settings.seed = seed;
	// The referee first: what the set-up queues waits in its queue.
	CombatController combat(settings);
	std::unique_ptr<BattleState> battle = BattleSetup::Build(battleSettings);
	if(!battle)
	{
		std::cerr << "The battle could not be built\n";
		return 1;
	}

	auto print = [&combat](const std::string& line) {
		std::printf("%8.2f %s\n", combat.Clock().Now(), line.c_str());
	};
	engine::ConnectionList connections;
	connections += CombatEventManager::OnActionsRolled.Subscribe(
		[&]() { print("round " + std::to_string(combat.RoundCounter())); });
	connections += CombatEventManager::OnFirstTeamSelected.Subscribe([&](TeamController* team) {
		print(std::string("first ") + (team == battle->playerController.get() ? "heroes" : "enemies"));
	});
	connections += CombatEventManager::OnAbilityReadied.Subscribe(
		[&](UnitController* unit) { print("ready " + Name(unit)); });
	connections += CombatEventManager::OnCombatEffectTriggered.Subscribe([&](CombatEffectTracker* tracker) {
		print("effect " + tracker->combatEffect->name + " by " + Name(tracker->owner));
	});
	connections += CombatEventManager::OnUnitDamaged.Subscribe([&](UnitController* unit, float damage) {
		print("damage " + std::to_string(damage) + " by " + Name(unit));
	});
	connections += CombatEventManager::OnUnitKilled.Subscribe(
		[&](UnitController* unit) { print("killed " + Name(unit)); });

	combat.Initialize(*battle);
	// A battle that goes on for ever is cut off; it still prints its result.
	const bool ended = combat.Clock().RunUntilIdle(20000000);
	const char* outcome = "unfinished";
	switch(combat.Outcome())
	{
		case BattleOutcome::Won: outcome = "won"; break;
		case BattleOutcome::Lost: outcome = "lost"; break;
		case BattleOutcome::Aborted: outcome = "aborted"; break;
		case BattleOutcome::None: break;
	}
	std::printf("result %s after %d rounds, %d tokens, %d heroes lost%s\n", outcome, combat.RoundCounter(),
		run->combatTokens, battle->playerController->heroesDefeated, ended ? "" : " (cut off)");
	connections.DisconnectAll();
	CombatEventManager::ClearAll();
	return 0;
}
