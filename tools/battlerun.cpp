// battlerun: fights one battle of the content pack headless, from a seed,
// and prints what happened, one line per event, then the result.
//
//     battlerun --stage 1 --group 1 --battle 1 --seed 7 --heroes 1,2,3
//
//     battlerun --stage 3 --heroes 1,5 --levels 12,9 --items 1:103@4,1:105,2:116 --dice 2
//
//     battlerun --stage 3 --defense 101 --condition 7 --seed 7 --count 200
//
// The battle is the one the battle screen fights for that run: the heroes at
// their levels with their items at the items' levels, the dice set, the
// battle's caster unit, the skull and filler effects of the dice. Both sides
// roll four dice a round from the battle's stream. The heroes are
// played by a policy: greedy (by default) readies every special ability the
// dice pay for, in slot order, and rerolls the dice without mana when none
// can be paid; random makes legal taps, readies, moves and rerolls from the
// seed. The enemies are played by their planner. With --count the battle is
// fought that many times from consecutive seeds and only the results are
// printed. The same arguments always print the same lines.
#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"
#include "game/combat/PackRun.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/PlayerPolicy.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/CombatDie.h"
#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "game/model/Item.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/Trait.h"

#include "engine/core/Event.h"
#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& list)
{
	std::vector<std::string> parts;
	size_t start = 0;
	while(start < list.size())
	{
		size_t end = list.find(',', start);
		if(end == std::string::npos)
			end = list.size();
		if(end > start)
			parts.push_back(list.substr(start, end - start));
		start = end + 1;
	}
	return parts;
}

// A whole number, or none when the text is not one.
std::optional<int> Number(const std::string& text)
{
	try
	{
		size_t used = 0;
		const int value = std::stoi(text, &used);
		if(used == text.size())
			return value;
	}
	catch(const std::exception&)
	{
	}
	return std::nullopt;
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
	std::string levelList;
	std::string itemList;
	int diceId = 0;
	int defenseId = 0;
	int conditionId = 0;
	float challenge = 1.f;
	std::string folder = ContentLoader::DefaultFolder().string();
	std::string policyName = "greedy";
	int count = 0;
	app.add_option("--stage", stageId, "the stage's id");
	app.add_option("--group", groupNumber, "the enemy group, from 1");
	app.add_option("--battle", battleNumber, "the battle of the group, from 1");
	app.add_option("--seed", seed, "the battle's seed");
	app.add_option("--heroes", heroList, "hero ids, comma-separated (default: the starting heroes)");
	app.add_option("--levels", levelList, "the heroes' levels, comma-separated; one level is every hero's (default 1)");
	app.add_option("--items", itemList,
		"items worn, comma-separated as HERO:ITEM or HERO:ITEM@LEVEL, HERO the hero's place in --heroes from 1");
	app.add_option("--dice", diceId, "the dice set's id (default: the starting dice)");
	app.add_option("--defense", defenseId, "fight the stage as a battle of this defense stage");
	app.add_option("--condition", conditionId, "the defense offer's condition, a trait id (default: none)");
	app.add_option("--challenge", challenge, "the enemies' challenge modifier (default 1)");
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
	auto fail = [](const std::string& message) {
		std::cerr << message << '\n';
		return 1;
	};

	PackRun packRun;
	packRun.stage = content.stages.Find(stageId);
	if(!packRun.stage)
		return fail("No stage " + std::to_string(stageId));
	packRun.group = groupNumber - 1;
	packRun.battle = battleNumber - 1;
	packRun.challengeModifier = challenge;
	if(defenseId)
	{
		packRun.defenseStage = content.defenseStages.Find(defenseId);
		if(!packRun.defenseStage)
			return fail("No defense stage " + std::to_string(defenseId));
	}
	if(conditionId)
	{
		packRun.condition = content.traits.Find(conditionId);
		if(!packRun.condition)
			return fail("No trait " + std::to_string(conditionId));
		if(!packRun.defenseStage)
			return fail("A condition is a defense offer's: give --defense too");
	}
	if(diceId)
	{
		packRun.combatDie = content.combatDice.Find(diceId);
		if(!packRun.combatDie)
			return fail("No dice set " + std::to_string(diceId));
	}
	for(const std::string& text : Split(heroList))
	{
		const std::optional<int> id = Number(text);
		const Adventurer* hero = id ? content.units.Find(*id) : nullptr;
		if(!hero || std::find(globals.adventurers.begin(), globals.adventurers.end(), hero) == globals.adventurers.end())
			return fail("No hero " + text);
		packRun.heroes.push_back({hero, 1, hero->startingEvoLevel, {}});
	}
	if(packRun.heroes.empty())
		for(const Adventurer* hero : globals.startingHeroes)
			packRun.heroes.push_back({hero, 1, hero ? hero->startingEvoLevel : 1, {}});
	const std::vector<std::string> levels = Split(levelList);
	if(levels.size() > 1 && levels.size() != packRun.heroes.size())
		return fail("Give one level, or one for each of the " + std::to_string(packRun.heroes.size()) + " heroes");
	for(size_t i = 0; i < levels.size(); ++i)
	{
		const std::optional<int> level = Number(levels[i]);
		if(!level || *level < 1 || *level > std::max(globals.maxHeroLevel, 1))
			return fail("A hero's level runs from 1 to " + std::to_string(std::max(globals.maxHeroLevel, 1)) + ": "
				+ levels[i]);
		if(levels.size() == 1)
			for(PackRun::Hero& hero : packRun.heroes)
				hero.level = *level;
		else
			packRun.heroes[i].level = *level;
	}
	for(const std::string& text : Split(itemList))
	{
		const size_t colon = text.find(':');
		const size_t at = text.find('@');
		const std::optional<int> slot = Number(text.substr(0, colon));
		const std::optional<int> id = colon == std::string::npos ? std::nullopt
			: Number(text.substr(colon + 1, at == std::string::npos ? std::string::npos : at - colon - 1));
		const std::optional<int> level = at == std::string::npos ? std::optional<int>(1) : Number(text.substr(at + 1));
		if(!slot || !id || !level || *slot < 1 || *slot > static_cast<int>(packRun.heroes.size()) || *level < 1)
			return fail("An item is HERO:ITEM or HERO:ITEM@LEVEL, HERO from 1 to "
				+ std::to_string(packRun.heroes.size()) + ": " + text);
		// Plain copies: GCC 12 cannot see through the optionals here and warns falsely at -O3.
		const int itemId = *id;
		const int itemLevel = *level;
		const BattleItem* item = content.items.FindAs<BattleItem>(itemId);
		if(!item)
			return fail("No equipment item " + std::to_string(itemId));
		packRun.heroes[static_cast<size_t>(*slot - 1)].items.push_back(item);
		packRun.itemLevels[item] = itemLevel;
	}
	{
		std::string error;
		if(!packRun.MakeAttempt(content, &error))
			return fail(error);
	}

	// One battle from a seed; the events are printed only when verbose.
	auto fight = [&](std::uint64_t battleSeed, bool verbose) -> int {
		std::shared_ptr<StageAttempt> run = packRun.MakeAttempt(content);
		BattleSettings battleSettings = packRun.Settings(content, run);
		if(!battleSettings.currentCombatDie || battleSettings.currentCombatDie->dieResults.empty())
			return fail("The pack has no dice to roll");
		PlayerPolicy input(policyKind, battleSeed ^ 0x9e3779b97f4a7c15ull);
		CombatSettings settings;
		settings.input = &input;
		settings.seed = battleSeed;
		packRun.Into(content, settings);
		// The referee first: what the set-up queues waits in its queue.
		CombatController combat(settings);
		std::unique_ptr<BattleState> battle = BattleSetup::Build(battleSettings);
		if(!battle)
			return fail("The battle could not be built");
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
		const std::string prefix = verbose ? "" : "seed " + std::to_string(battleSeed) + " ";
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
