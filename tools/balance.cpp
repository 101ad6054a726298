// balance: plays every stage of the campaign headless from seeds with the team
// a player is expected to bring there, and prints the share of runs won.
//
//     balance --seeds 40 --out docs/balance.md
//     balance --stages 1-8 --seeds 10 --below 2
//     balance --stages 1-2 --seeds 4 --require 0.75
//
// A run fights the stage's groups and battles in order and is won when every
// battle is; a lost battle ends it (no revives). The heroes stand at the
// stage's enemy level and evolution (then that many levels below with --below,
// and one evolution step below),
// wear the best equipment of each type up to the rarity a player holds in
// that region, and are played by the greedy policy with the starting dice.
// Each battle is set up as the Campaign sets up a run's (the stage's caster,
// the dice's skull and filler effects, the heroes grown to their level).
// With --require, exits 1 when a stage's runs at its expected level win less
// often than that. The same arguments always print the same table.
#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/PackRun.h"
#include "game/combat/PlayerPolicy.h"
#include "game/combat/TeamController.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatDie.h"
#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"

#include "engine/platform/Log.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The highest rarity a player holds by each region: commons in the first,
// then one step up a region.
int RarityCap(const Stage& stage)
{
	if(stage.id <= 2)
		return 0;
	return std::clamp(stage.areaNumber, 1, 5);
}

// The best item of each equipment type, in slot order, that the hero may wear.
std::vector<const BattleItem*> Equipment(const Globals& globals, const Adventurer* hero, int rarityCap)
{
	std::vector<const BattleItem*> chosen;
	for(const ItemType* type : globals.itemTypes)
	{
		const BattleItem* best = nullptr;
		for(const BattleItem* item : globals.battleItems)
		{
			if(item->itemType != type || !item->rarity || item->rarity->rarityLevel > rarityCap)
				continue;
			if(item->rangeRestriction != RangeType::None && item->rangeRestriction != hero->rangeType)
				continue;
			if(!item->requiredUnits.empty()
				&& std::find(item->requiredUnits.begin(), item->requiredUnits.end(), hero) == item->requiredUnits.end())
				continue;
			if(!best || item->rarity->rarityLevel > best->rarity->rarityLevel
				|| (item->rarity->rarityLevel == best->rarity->rarityLevel && item->PowerModifier > best->PowerModifier))
				best = item;
		}
		if(best)
			chosen.push_back(best);
	}
	return chosen;
}

struct Team {
	std::vector<const Adventurer*> heroes;
	int level = 1;
	int evoLevel = 1;
	int rarityCap = 0;
};

// One battle, set up as the Campaign sets up a run's battle; true when the
// heroes win it.
bool Fight(const Content& content, const Stage* stage, const Team& team, size_t group, int battle, std::uint64_t seed)
{
	const Globals& globals = content.globals;
	PackRun run;
	run.stage = stage;
	run.group = static_cast<int>(group);
	run.battle = battle;
	for(const Adventurer* hero : team.heroes)
	{
		PackRun::Hero member;
		member.unit = hero;
		member.level = team.level;
		member.evoLevel = team.evoLevel;
		member.items = Equipment(globals, hero, team.rarityCap);
		const size_t slots = static_cast<size_t>(std::max(0, UnitInstance(hero, team.level, team.evoLevel).ItemSlots()));
		if(member.items.size() > slots)
			member.items.resize(slots);
		run.heroes.push_back(std::move(member));
	}
	std::shared_ptr<StageAttempt> attempt = run.MakeAttempt(content);
	if(!attempt)
		return false;
	PlayerPolicy input(PolicyKind::Greedy, seed ^ 0x9e3779b97f4a7c15ull);
	CombatSettings settings;
	settings.input = &input;
	settings.seed = seed;
	run.Into(content, settings);
	CombatController combat(settings);
	std::unique_ptr<BattleState> state = BattleSetup::Build(run.Settings(content, attempt));
	if(!state)
		return false;
	combat.Initialize(*state);
	input.Attach(combat);
	combat.Clock().RunUntilIdle(20000000);
	const bool won = combat.Outcome() == BattleOutcome::Won;
	CombatEventManager::ClearAll();
	return won;
}

// The share of runs of the stage that win every battle.
double WinRate(const Content& content, const Stage* stage, const Team& team, int seeds)
{
	int won = 0;
	for(int i = 0; i < seeds; ++i)
	{
		bool all = true;
		for(size_t g = 0; all && g < stage->enemyGroups.size(); ++g)
		{
			const EnemyGroup* group = stage->enemyGroups[g];
			for(int b = 0; all && b < static_cast<int>(group->battles.size()); ++b)
			{
				const std::uint64_t seed = static_cast<std::uint64_t>(stage->id) * 1000003ull
					+ static_cast<std::uint64_t>(g) * 10007ull + static_cast<std::uint64_t>(b) * 101ull
					+ static_cast<std::uint64_t>(i) * 7919ull;
				all = Fight(content, stage, team, g, b, seed);
			}
		}
		won += all ? 1 : 0;
	}
	return seeds > 0 ? static_cast<double>(won) / seeds : 0.0;
}

bool ParseRange(const std::string& text, int& first, int& last)
{
	const size_t dash = text.find('-');
	try
	{
		first = std::stoi(text.substr(0, dash));
		last = dash == std::string::npos ? first : std::stoi(text.substr(dash + 1));
	}
	catch(const std::exception&)
	{
		return false;
	}
	return first <= last;
}

} // namespace

int main(int argc, char** argv)
{
	CLI::App app{"Plays the campaign's stages from seeds with the expected team and prints the win rates."};
	std::string folder = ContentLoader::DefaultFolder().string();
	std::string range = "1-1000";
	std::string heroList;
	std::string out;
	int seeds = 20;
	int below = 2;
	double require = -1.0;
	app.add_option("--content", folder, "the content folder");
	app.add_option("--stages", range, "stage ids, as FIRST-LAST");
	app.add_option("--seeds", seeds, "runs of each stage");
	app.add_option("--below", below, "the second column's levels below the expected one");
	app.add_option("--heroes", heroList, "hero ids, comma-separated (default: the starting heroes)");
	app.add_option("--out", out, "also write the table to this file");
	app.add_option("--require", require, "the least share of runs won at the expected level");
	CLI11_PARSE(app, argc, argv);
	int first = 0;
	int last = 0;
	if(!ParseRange(range, first, last))
	{
		std::cerr << "--stages takes FIRST-LAST\n";
		return 1;
	}

	engine::Log::SetLevel(engine::LogLevel::Error);
	LoadResult loaded = ContentLoader::Load(folder);
	if(!loaded.Ok())
	{
		for(const std::string& problem : loaded.problems)
			std::cerr << problem << '\n';
		return 1;
	}
	const Content& content = *loaded.content;
	const Globals& globals = content.globals;
	if(globals.combatDice.empty())
	{
		std::cerr << "The pack has no dice to roll\n";
		return 1;
	}
	std::vector<const Adventurer*> heroes;
	std::stringstream ids(heroList);
	for(std::string id; std::getline(ids, id, ',');)
	{
		const Adventurer* hero = nullptr;
		try
		{
			hero = content.units.Find(std::stoi(id));
		}
		catch(const std::exception&)
		{
		}
		if(!hero)
		{
			std::cerr << "No hero " << id << '\n';
			return 1;
		}
		heroes.push_back(hero);
	}
	if(heroes.empty())
		heroes = globals.startingHeroes;

	bool belowRequired = false;
	std::ostringstream table;
	table << "| stage | name | enemy level | evolution | won at level | won " << below
		<< " levels below | won one evolution below |\n";
	table << "| ---: | --- | ---: | ---: | ---: | ---: | ---: |\n";
	for(const Stage* stage : globals.stages)
	{
		if(stage->id < first || stage->id > last)
			continue;
		Team team;
		team.heroes = heroes;
		team.evoLevel = stage->enemyEvoLevel;
		team.rarityCap = RarityCap(*stage);
		team.level = std::max(1, stage->enemyLevel);
		const double atLevel = WinRate(content, stage, team, seeds);
		team.level = std::max(1, stage->enemyLevel - below);
		const double belowLevel = WinRate(content, stage, team, seeds);
		char evoBelow[16] = "-";
		if(stage->enemyEvoLevel > 1)
		{
			team.level = std::max(1, stage->enemyLevel);
			team.evoLevel = stage->enemyEvoLevel - 1;
			std::snprintf(evoBelow, sizeof evoBelow, "%.0f%%", WinRate(content, stage, team, seeds) * 100.0);
		}
		char line[256];
		std::snprintf(line, sizeof line, "| %d | %s | %d | %d | %.0f%% | %.0f%% | %s |\n", stage->id, stage->name.c_str(),
			stage->enemyLevel, stage->enemyEvoLevel, atLevel * 100.0, belowLevel * 100.0, evoBelow);
		table << line;
		std::cout << line << std::flush;
		belowRequired |= atLevel < require;
	}
	if(!out.empty())
	{
		std::ofstream file(out);
		file << table.str();
		if(!file)
		{
			std::cerr << "Could not write " << out << '\n';
			return 1;
		}
	}
	return belowRequired ? 1 : 0;
}
