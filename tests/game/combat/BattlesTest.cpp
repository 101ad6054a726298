/*
 * Plays whole battles by running the combat clock one call at a time, and checks that health, dice
 * and mana stay within their bounds. PlayBattle draws stage, team and battle from a seed, builds
 * the state, lets a PlayerPolicy act as the input and returns the outcome with the round reached;
 * the tests use it over many seeds and to compare replays. A recording input notes the dice of the
 * opening battle instead. The input is attached before the controller is initialized, and the
 * shared event manager is cleared once the controller is gone, before another battle starts.
 */
#include "game/combat/BattleContent.h"
#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/PlayerPolicy.h"
#include "game/model/Adventurer.h"
#include "game/model/EnemyAI.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "tests/game/combat/DiceFixture.h"
#include "tests/support/GameFixture.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Whole battles of the pack: a stage, group and battle drawn from the seed,
// one to four heroes, the player played by the random or the greedy
// policy and the enemies by the planner, each battle stopped after at most
// 30 rounds.
struct Played {
	// These defaults are also what a seed yields when its stage has no enemy groups: neither ended
	// nor aborted.
	BattleOutcome outcome = BattleOutcome::None;
	int rounds = 0;
};

Played PlayBattle(std::uint64_t seed, const Content& pack)
{
	// The draws share one generator, so adding, removing or moving one changes the battle that a
	// seed stands for.
	engine::SeededRandom pick(seed);
	std::vector<const Adventurer*> heroes;
	for(const Adventurer* unit : pack.units.All())
		if(!dynamic_cast<const EnemyUnit*>(unit))
			heroes.push_back(unit);
	const std::vector<const Stage*> stages = pack.stages.All();
	const Stage* stage = stages[static_cast<size_t>(pick.Range(0, static_cast<int>(stages.size())))];

	std::vector<std::shared_ptr<StageUnitTracker>> team;
	// The upper bound is excluded: 1 to 4 heroes here, and levels 1 to 5 below. The same hero may
	// be drawn more than once.
	const int count = pick.Range(1, 5);
	for(int i = 0; i < count; ++i)
	{
		auto instance = std::make_shared<UnitInstance>(heroes[static_cast<size_t>(pick.Range(0,
			static_cast<int>(heroes.size())))], true);
		instance->level = pick.Range(1, 6);
		team.push_back(std::make_shared<StageUnitTracker>(instance));
	}
	auto run = std::make_shared<StageAttempt>(stage, team);
	if(run->enemyGroupTrackers.empty())
		return {};
	run->currentEnemyGroup = run->enemyGroupTrackers[static_cast<size_t>(pick.Range(0,
		static_cast<int>(run->enemyGroupTrackers.size())))];
	// Draws at most one less than the number of battles, so there is still one left to fight.
	if(run->currentEnemyGroup->enemyGroup)
		run->currentEnemyGroup->battlesCompleted = pick.Range(0,
			static_cast<int>(run->currentEnemyGroup->enemyGroup->battles.size()));

	BattleSettings settings;
	settings.globals = &pack.globals;
	settings.stageAttempt = run;
	settings.currentCombatDie = pack.globals.startingDice;
	std::unique_ptr<BattleState> battle = BattleSetup::Build(settings);
	// EXPECT with a return below, because ASSERT cannot be used in a function that returns a
	// value.
	EXPECT_TRUE(battle) << seed;
	if(!battle)
		return {};

	// Odd seeds play the random policy and even seeds the greedy one.
	PlayerPolicy policy(seed % 2 ? PolicyKind::Random : PolicyKind::Greedy, seed);
	CombatSettings combatSettings;
	combatSettings.input = &policy;
	combatSettings.seed = seed;
	Played played;
	{
		// The controller works on `battle` and `policy`, so both are declared outside this block
		// and outlive it.
		CombatController combat(*battle, combatSettings);
		policy.Attach(combat);
		combat.Initialize();
		std::uint64_t calls = 0;
		// The call limit stops a battle that keeps scheduling calls without reaching a new round;
		// RunNext returning false ends one with nothing left to run.
		while(combat.Outcome() == BattleOutcome::None && combat.RoundCounter() <= 30 && calls < 2000000
				&& combat.Clock().RunNext())
			++calls;
		played = {combat.Outcome(), combat.RoundCounter()};

		for(const UnitController* unit : battle->unitControllers)
		{
			// A killing blow may take a unit below 0; a living one never is.
			EXPECT_TRUE(std::isfinite(unit->currentHealth)) << seed << " " << unit->Name();
			if(unit->alive)
			{
				EXPECT_GE(unit->currentHealth, 0.f) << seed << " " << unit->Name();
			}
			// The small margin allows for float rounding in healing and damage.
			EXPECT_LE(unit->currentHealth, unit->MaxHealth() + 0.001f) << seed << " " << unit->Name();
		}
		EXPECT_GE(run->combatTokens, 0) << seed;
		for(const TeamDice* dice : {&policy.heroDice, &policy.enemyDice})
		{
			EXPECT_GE(dice->team->rerolls, 0) << seed;
			EXPECT_GE(dice->BlueManaAvailable() + dice->RedManaAvailable(), 0) << seed;
			EXPECT_LE(dice->newMoveQueue.size(), static_cast<size_t>(TeamDice::DiceCount)) << seed;
		}
		EXPECT_GE(policy.planner->tempRed, 0) << seed;
		EXPECT_GE(policy.planner->tempBlue, 0) << seed;
		// The round is tested before each call, so the call that leaves round 30 can bring the
		// counter to 31 before the loop stops.
		EXPECT_LE(combat.RoundCounter(), 31) << seed;
	}
	CombatEventManager::ClearAll();
	return played;
}

TEST(Battles, TwoHundredSeededBattlesOfThePackEndWithinTheirRounds)
{
	const Content& pack = test::GameFixture::Pack();
	int ended = 0;
	for(std::uint64_t seed = 1; seed <= 200; ++seed)
	{
		const Played played = PlayBattle(seed, pack);
		EXPECT_NE(played.outcome, BattleOutcome::Aborted) << seed;
		// Adds 1 for a win or a loss; a battle cut off by a limit stays None and adds nothing.
		ended += played.outcome == BattleOutcome::Won || played.outcome == BattleOutcome::Lost;
	}
	// Most battles reach a winner well within the bound.
	EXPECT_GT(ended, 150);
}

TEST(Battles, EveryEnemyOfThePackPlansWithAProfile)
{
	const Content& pack = test::GameFixture::Pack();
	for(const Adventurer* unit : pack.units.All())
		if(const auto* enemy = dynamic_cast<const EnemyUnit*>(unit))
		{
			// The battle's caster unit fights no battle of its own.
			if(enemy->id == BattleContent::CasterUnitId)
				continue;
			// Must be fatal, as the next line reads through the pointer.
			ASSERT_NE(enemy->enemyAi, nullptr) << enemy->name;
			EXPECT_FALSE(enemy->enemyAi->conditions.empty()) << enemy->name;
		}
}

// Writes down the dice both sides threw each round, before anyone chose,
// and in round 1 rerolls the player's last and first dice.
class ThrowRecorder : public DiceInput {
public:
	RoundPlan PlanEnemies(CombatController& combat) override
	{
		// The dice have to be thrown before they are noted, and noted before the base class plans
		// with them.
		RollTeams(combat);
		heroThrows.push_back(test::DiceBattle::Letters(heroDice));
		enemyThrows.push_back(test::DiceBattle::Letters(enemyDice));
		return DiceInput::PlanEnemies(combat);
	}

	void ChooseHeroes(CombatController& combat) override
	{
		if(combat.RoundCounter() != 1)
			return;
		// Die 3 is chosen before die 0, so the first new face goes to die 3, blue again, and the
		// second turns die 0 from B to T: BRMB becomes TRMB.
		heroDice.SelectDie(heroDice.dice[3]);
		heroDice.SelectDie(heroDice.dice[0]);
		ReRollHeroes(combat);
		// Joined to the entry that PlanEnemies added for this round, so round 1 reads as before
		// and after.
		heroThrows.back() += " " + test::DiceBattle::Letters(heroDice);
	}

	std::vector<std::string> heroThrows;
	std::vector<std::string> enemyThrows;
};

TEST(Battles, TheFirstBattleThrowsItsScriptedDice)
{
	const Content& pack = test::GameFixture::Pack();
	// Picks the lowest stage id, so the order in which the pack lists its stages does not matter.
	const Stage* first = nullptr;
	for(const Stage* stage : pack.stages.All())
		if(!first || stage->id < first->id)
			first = stage;
	ASSERT_NE(first, nullptr);
	std::vector<std::shared_ptr<StageUnitTracker>> team;
	for(const Adventurer* hero : pack.globals.startingHeroes)
		team.push_back(std::make_shared<StageUnitTracker>(std::make_shared<UnitInstance>(hero, 1, 1)));
	auto run = std::make_shared<StageAttempt>(first, team);
	ASSERT_FALSE(run->enemyGroupTrackers.empty());
	run->currentEnemyGroup = run->enemyGroupTrackers.front();
	BattleSettings settings;
	settings.globals = &pack.globals;
	settings.stageAttempt = run;
	settings.currentCombatDie = pack.globals.startingDice;
	std::unique_ptr<BattleState> battle = BattleSetup::Build(settings);
	ASSERT_TRUE(battle);

	ThrowRecorder input;
	// Unlike in PlayBattle, no seed is set; the expected throws are fixed ones.
	CombatSettings combatSettings;
	combatSettings.input = &input;
	{
		CombatController combat(*battle, combatSettings);
		input.Attach(combat);
		combat.Initialize();
		// Stops as soon as the counter passes round 1, since only that round's throws are
		// compared.
		while(combat.Outcome() == BattleOutcome::None && combat.RoundCounter() <= 1 && combat.Clock().RunNext())
			;
	}
	CombatEventManager::ClearAll();
	// Must be fatal, because the first entry is read next.
	ASSERT_FALSE(input.heroThrows.empty());
	// Blue, red, move, blue; the reroll's faces (blue, then tokens) go to the
	// dice in the order they were chosen.
	EXPECT_EQ(input.heroThrows[0], "BRMB TRMB");
	// Only the heroes' dice are rerolled, so this entry holds a single throw.
	EXPECT_EQ(input.enemyThrows[0], "RRBB");
}

TEST(Battles, ABattleReplaysFromItsSeed)
{
	const Content& pack = test::GameFixture::Pack();
	// One odd and one even seed, so both policies are replayed.
	for(std::uint64_t seed : {3u, 8u})
	{
		const Played first = PlayBattle(seed, pack);
		const Played second = PlayBattle(seed, pack);
		EXPECT_EQ(first.outcome, second.outcome);
		EXPECT_EQ(first.rounds, second.rounds);
	}
}

} // namespace
