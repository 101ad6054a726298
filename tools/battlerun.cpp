// battlerun: fights one battle of the content pack headless, from a seed,
// and prints what happened, one line per event, then the result.
//
//     battlerun --stage 1 --group 1 --battle 1 --seed 7 --heroes 1,2,3
//
//     battlerun --stage 1 --seed 7 --policy random --count 200
//
// Both sides roll four dice a round from the battle's stream. The heroes are
// played by a policy: greedy (by default) readies every special ability the
// dice pay for, in slot order, and rerolls the dice without mana when none
// can be paid; random makes legal taps, readies, moves and rerolls from the
// seed. The enemies are played by their planner. With --count the battle is
// fought that many times from consecutive seeds and only the results are
// printed. The same arguments always print the same lines.
#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/PlayerPolicy.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/CombatDie.h"
#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "game/model/EnemyGroup.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"

#include "engine/core/Event.h"
#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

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
	std::string policyName = "greedy";
	int count = 0;
	app.add_option("--stage", stageId, "the stage's id");
	app.add_option("--group", groupNumber, "the enemy group, from 1");
	app.add_option("--battle", battleNumber, "the battle of the group, from 1");
	app.add_option("--seed", seed, "the battle's seed");
	app.add_option("--heroes", heroList, "hero ids, comma-separated (default: the starting heroes)");
	app.add_option("--content", folder, "the content folder");
	app.add_option("--policy", policyName, "how the heroes play: greedy, random or idle")
		->check(CLI::IsMember({"greedy", "random", "idle"}));
	app.add_option("--count", count, "fight that many battles from consecutive seeds, printing only results");
	CLI11_PARSE(app, argc, argv);
	const PolicyKind policyKind = policyName == "random" ? PolicyKind::Random
		: policyName == "idle" ? PolicyKind::Idle : PolicyKind::Greedy;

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

	// One battle from a seed; the events are printed only when verbose.
	auto fight = [&](std::uint64_t battleSeed, bool verbose) -> int {
		const std::uint64_t seed = battleSeed;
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
		PlayerPolicy input(policyKind, seed ^ 0x9e3779b97f4a7c15ull);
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

		auto print = [&combat, verbose](const std::string& line) {
			if(verbose)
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
			print("damage " + engine::FormatDecimals(damage, 2) + " by " + Name(unit));
		});
		connections += CombatEventManager::OnUnitKilled.Subscribe(
			[&](UnitController* unit) { print("killed " + Name(unit)); });

		connections += CombatEventManager::OnHorizontalMoveTriggered.Subscribe([&](Row row, PlayerSide side, bool) {
			print(std::string("move row ") + (row == Row::Top ? "top" : "bottom") + " of the "
				+ (side == PlayerSide::Player ? "heroes" : "enemies"));
		});
		connections += CombatEventManager::OnVerticalMoveTriggered.Subscribe([&](Column column, PlayerSide side, bool) {
			print(std::string("move column ") + (column == Column::Front ? "front" : "back") + " of the "
				+ (side == PlayerSide::Player ? "heroes" : "enemies"));
		});

		combat.Initialize(*battle);
		// The dice, the planner and the mover join once the battle is known,
		// before its first roll.
		input.Attach(combat);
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
		const std::string prefix = verbose ? "" : "seed " + std::to_string(seed) + " ";
		std::printf("%sresult %s after %d rounds, %d tokens, %d heroes lost%s\n", prefix.c_str(), outcome,
			combat.RoundCounter(),
			run->combatTokens, battle->playerController->heroesDefeated, ended ? "" : " (cut off)");
		connections.DisconnectAll();
		CombatEventManager::ClearAll();
		return 0;
	};

	if(count <= 0)
		return fight(seed, true);
	for(int i = 0; i < count; ++i)
		if(fight(seed + static_cast<std::uint64_t>(i), false) != 0)
			return 1;
	return 0;
}
