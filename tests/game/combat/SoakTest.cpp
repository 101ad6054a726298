// Seeded battles of the whole pack, fought headless to their end: a battle
// replays from its seed and choices event for event, a thousand of them over
// every stage, group and battle end without a crash, a hang or a broken
// invariant, and what the presentation is shown changes nothing.
#include "tests/game/combat/SoakBattle.h"

#include "game/combat/BattleState.h"
#include "game/combat/GridSpace.h"
#include "game/combat/IBattleView.h"
#include "game/combat/NullBattleView.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The soak: this many battles, spread over the pack's battles in turn, each
// from its own seed, fought in shards that run as tests of their own. SOAK_BATTLES
// in the environment asks for another number, for a long run by hand.
constexpr int DefaultSoakBattles = 1000;
constexpr int SoakShards = 10;
// Battles whose reach is summed for the reach test; SOAK_REACH_BATTLES asks
// for another number.
constexpr int DefaultReachBattles = 600;
constexpr std::uint64_t FirstSeed = 1;
// Rounds after which a soak battle is cut off: half the battles of the pack
// end within 8 rounds, and every round fought is checked all the same. A
// Debug build plays about a thousand rounds a second.
constexpr int SoakMaxRounds = 12;
// At least this share of the soak's battles reach an outcome within it.
constexpr int MinEndedPercent = 60;
// Battles fought twice for the replay test, and for the presentation test,
// to their end or this many rounds.
constexpr int ReplayBattles = 8;
constexpr int ViewBattles = 4;
constexpr int ReplayMaxRounds = 40;

int FromEnvironment(const char* name, int fallback)
{
	const char* text = std::getenv(name);
	if(!text || !*text)
		return fallback;
	char* end = nullptr;
	const long value = std::strtol(text, &end, 10);
	return end && !*end && value > 0 && value < 100000000 ? static_cast<int>(value) : fallback;
}

using test::FightSoak;
using test::PackBattle;
using test::SoakResult;
using test::SoakSetup;

std::string FirstDifference(const std::vector<std::string>& first, const std::vector<std::string>& second)
{
	const size_t shorter = std::min(first.size(), second.size());
	for(size_t i = 0; i < shorter; ++i)
		if(first[i] != second[i])
			return "line " + std::to_string(i + 1) + ": \"" + first[i] + "\" then \"" + second[i] + "\"";
	return "one log stops after " + std::to_string(shorter) + " lines";
}

std::string Faults(const SoakResult& result)
{
	std::string text;
	for(const std::string& fault : result.faults)
		text += "\n  " + fault;
	return text;
}

// The set-up of the i-th battle of the soak.
SoakSetup SoakCase(const Content& pack, const std::vector<PackBattle>& battles, int i)
{
	SoakSetup setup = test::DrawSetup(pack, battles[static_cast<size_t>(i) % battles.size()],
		FirstSeed + static_cast<std::uint64_t>(i));
	setup.maxRounds = ReplayMaxRounds;
	return setup;
}

// Only warnings and errors are written while battles are fought.
class QuietLog {
public:
	QuietLog() { engine::Log::SetLevel(engine::LogLevel::Warning); }
	~QuietLog() { engine::Log::SetLevel(engine::LogLevel::Info); }
};

// Writes down the calls the battle makes on its presentation.
class CallLog : public IBattleView {
public:
	void FirstTeamSelected(const TeamController*) override { calls.push_back("first team"); }
	void EnableButtons(bool enabled) override { calls.push_back(enabled ? "buttons on" : "buttons off"); }
	void ShowSpeeds(float player, float enemy) override
	{
		calls.push_back("speeds " + std::to_string(player) + " " + std::to_string(enemy));
	}
	void PlayEffectAnimations(const CombatEffectTracker&) override { calls.push_back("animations"); }
	void ShakeCamera(const CombatEffectTracker&) override { calls.push_back("shake"); }
	void ShowDamage(const UnitController& unit, float shown, bool, float delay) override
	{
		calls.push_back("damage " + unit.Name() + " " + std::to_string(shown) + " " + std::to_string(delay));
	}
	void ShowText(const UnitController& unit, const LocaleText*) override { calls.push_back("text " + unit.Name()); }
	void UnitDied(const UnitController& unit) override { calls.push_back("died " + unit.Name()); }
	void UnitEscaped(const UnitController& unit) override { calls.push_back("escaped " + unit.Name()); }
	void UnitRemoved(const UnitController& unit) override { calls.push_back("removed " + unit.Name()); }
	void ShowCrits(const TeamController&) override { calls.push_back("crits"); }
	void HideCrit(const UnitController& unit) override { calls.push_back("hide crit " + unit.Name()); }
	void ShowTokensAdded(int amount) override { calls.push_back("tokens +" + std::to_string(amount)); }
	void ShowTokensRemoved(int amount) override { calls.push_back("tokens -" + std::to_string(amount)); }
	void ShowDropReward(const UnitController& unit, const DropReward*) override
	{
		calls.push_back("drop " + unit.Name());
	}
	void ShowStageComplete(int rounds) override { calls.push_back("won " + std::to_string(rounds)); }
	void ShowBattleLost() override { calls.push_back("lost"); }
	void FadeOut() override { calls.push_back("fade"); }

	std::vector<std::string> calls;
};

TEST(Soak, TheSameSeedAndChoicesGiveTheSameEventLogTwice)
{
	QuietLog quiet;
	const Content& pack = test::GameFixture::Pack();
	const std::vector<PackBattle> battles = test::AllPackBattles(pack);
	ASSERT_FALSE(battles.empty());
	for(int i = 0; i < ReplayBattles; ++i)
	{
		// Spread over the pack: first, last and between.
		const int at = ReplayBattles > 1 ? i * (static_cast<int>(battles.size()) - 1) / (ReplayBattles - 1) : 0;
		SoakSetup setup = SoakCase(pack, battles, at);
		const SoakResult first = FightSoak(pack, setup);
		const SoakResult second = FightSoak(pack, setup);
		ASSERT_GT(first.logLines, 20u) << setup.Name();
		EXPECT_EQ(first.logHash, second.logHash) << setup.Name() << "\n" << FirstDifference(first.log, second.log);
		EXPECT_EQ(first.logLines, second.logLines) << setup.Name();
		EXPECT_TRUE(first.faults.empty()) << Faults(first);

		// The log follows the seed: another seed fights another battle.
		setup.seed += 1000003;
		const SoakResult other = FightSoak(pack, setup);
		EXPECT_NE(other.logHash, first.logHash) << setup.Name();
	}
}

// The battle runner's set-up of a run and the battle screen's set-up of the
// same run in a game fight the same battle from the same seed and choices:
// the game's own heroes at the run's levels, its dice set, its collection's
// item levels. The heroes grow with their levels in both.
TEST(Soak, TheRunnerFightsTheBattleTheScreenFights)
{
	QuietLog quiet;
	const Content& pack = test::GameFixture::Pack();
	const std::vector<PackBattle> battles = test::AllPackBattles(pack);
	ASSERT_FALSE(battles.empty());
	int withItems = 0;
	int aboveLevelOne = 0;
	for(int i = 0; i < ReplayBattles; ++i)
	{
		const int at = ReplayBattles > 1 ? i * (static_cast<int>(battles.size()) - 1) / (ReplayBattles - 1) : 0;
		const SoakSetup setup = SoakCase(pack, battles, at);
		const SoakResult runner = FightSoak(pack, setup);

		test::GameFixture fixture;
		GameController& game = fixture.Controller();
		game.SetCurrentCombatDie(setup.combatDie ? setup.combatDie : pack.globals.startingDice);
		for(const auto& [item, level] : setup.itemLevels)
			if(const std::shared_ptr<CollectionItem> owned = game.GetCollectionItem(item))
				owned->itemLevel = level;
			else
				game.collectionItems.push_back(std::make_shared<CollectionItem>(item, level, 1));
		withItems += setup.itemLevels.empty() ? 0 : 1;
		game.stageAttempt = setup.Run().MakeAttempt(pack);
		ASSERT_TRUE(game.stageAttempt) << setup.Name();
		// The run's heroes are the player's own, at the run's levels.
		for(const std::shared_ptr<StageUnitTracker>& tracker : game.stageAttempt->stageUnitTrackers)
		{
			const auto own = std::find_if(game.unitInstances.begin(), game.unitInstances.end(),
				[&tracker](const std::shared_ptr<UnitInstance>& hero) { return hero->unit == tracker->unitInstance->unit; });
			ASSERT_NE(own, game.unitInstances.end()) << setup.Name();
			(*own)->level = tracker->unitInstance->level;
			(*own)->evoLevel = tracker->unitInstance->evoLevel;
			(*own)->unlocked = true;
			aboveLevelOne += (*own)->level > 1 ? 1 : 0;
			tracker->unitInstance = *own;
		}
		SoakSetup screen = setup;
		screen.game = &game;
		const SoakResult shown = FightSoak(pack, screen);
		EXPECT_TRUE(runner.faults.empty()) << Faults(runner);
		EXPECT_TRUE(shown.faults.empty()) << Faults(shown);
		ASSERT_GT(runner.logLines, 20u) << setup.Name();
		EXPECT_EQ(shown.logHash, runner.logHash) << setup.Name() << "\n" << FirstDifference(runner.log, shown.log);
	}
	EXPECT_GT(withItems, 0);
	EXPECT_GT(aboveLevelOne, 0);
}

class SoakShard : public testing::TestWithParam<int> {
};

TEST_P(SoakShard, SeededBattlesOverThePackEndWithinTheirBoundsAndKeepTheRules)
{
	QuietLog quiet;
	const Content& pack = test::GameFixture::Pack();
	const std::vector<PackBattle> battles = test::AllPackBattles(pack);
	ASSERT_FALSE(battles.empty());
	const int perShard = std::max(FromEnvironment("SOAK_BATTLES", DefaultSoakBattles) / SoakShards, 1);
	const int first = GetParam() * perShard;
	std::map<BattleOutcome, int> outcomes;
	std::map<std::string, int> foughtAt;
	int withFaults = 0;
	for(int i = first; i < first + perShard; ++i)
	{
		SoakSetup setup = SoakCase(pack, battles, i);
		setup.maxRounds = SoakMaxRounds;
		setup.record = false;
		setup.keepLog = false;
		const SoakResult result = FightSoak(pack, setup);
		++outcomes[result.outcome];
		++foughtAt[setup.where.Name()];
		if(!result.faults.empty())
		{
			++withFaults;
			// The first few battles at fault tell enough.
			if(withFaults <= 5)
				ADD_FAILURE() << Faults(result);
		}
	}
	EXPECT_EQ(withFaults, 0) << "battles with faults, of " << perShard;
	EXPECT_EQ(foughtAt.size(), std::min(battles.size(), static_cast<size_t>(perShard)));
	EXPECT_EQ(outcomes[BattleOutcome::Aborted], 0);
	const int ended = outcomes[BattleOutcome::Won] + outcomes[BattleOutcome::Lost];
	EXPECT_GE(ended * 100, perShard * MinEndedPercent) << "battles that ended within " << SoakMaxRounds
		<< " rounds";
	EXPECT_GT(outcomes[BattleOutcome::Won], 0);
	EXPECT_GT(outcomes[BattleOutcome::Lost], 0);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakShard, testing::Range(0, SoakShards));

// Every effect, effect type, trigger and ability the pack gives its battles
// is reached by some seeded battle: the heroes use every ability, the enemies
// every special, each lasting effect is put on a unit and acts.
TEST(Soak, SeededBattlesReachEveryRuleThePackCarries)
{
	QuietLog quiet;
	const Content& pack = test::GameFixture::Pack();
	const std::vector<PackBattle> battles = test::AllPackBattles(pack);
	ASSERT_FALSE(battles.empty());
	const test::PackCarries carries(pack);
	ASSERT_FALSE(carries.effects.empty());
	ASSERT_FALSE(carries.triggers.empty());
	// Nothing fought reaches nothing.
	EXPECT_GE(carries.Unreached({}).size(), carries.effects.size() + carries.triggers.size());
	test::SoakReach reach;
	const int count = FromEnvironment("SOAK_REACH_BATTLES", DefaultReachBattles);
	for(int i = 0; i < count; ++i)
	{
		// Seeds of their own, away from the soak's.
		SoakSetup setup = test::DrawSetup(pack, battles[static_cast<size_t>(i) % battles.size()],
			FirstSeed + 7000001 + static_cast<std::uint64_t>(i));
		setup.maxRounds = SoakMaxRounds;
		setup.record = false;
		setup.keepLog = false;
		const SoakResult result = FightSoak(pack, setup);
		EXPECT_TRUE(result.faults.empty()) << Faults(result);
		reach.Add(result.reach);
	}
	std::string unreached;
	for(const std::string& line : carries.Unreached(reach))
		unreached += "\n  " + line;
	EXPECT_TRUE(unreached.empty()) << "over " << count << " battles:" << unreached;
}

TEST(Soak, WhatThePresentationIsShownChangesNothing)
{
	QuietLog quiet;
	const Content& pack = test::GameFixture::Pack();
	const std::vector<PackBattle> battles = test::AllPackBattles(pack);
	ASSERT_FALSE(battles.empty());
	for(int i = 0; i < ViewBattles; ++i)
	{
		const int at = static_cast<int>(battles.size()) - 1 - i * 3;
		SoakSetup setup = SoakCase(pack, battles, std::max(at, 0));
		const SoakResult headless = FightSoak(pack, setup);

		NullBattleView nothing;
		setup.view = &nothing;
		const SoakResult throughNothing = FightSoak(pack, setup);
		EXPECT_EQ(throughNothing.logHash, headless.logHash) << setup.Name() << "\n"
			<< FirstDifference(headless.log, throughNothing.log);

		CallLog shown;
		setup.view = &shown;
		const SoakResult throughLog = FightSoak(pack, setup);
		EXPECT_EQ(throughLog.logHash, headless.logHash) << setup.Name() << "\n"
			<< FirstDifference(headless.log, throughLog.log);
		EXPECT_FALSE(shown.calls.empty());

		// And the presentation is told the same things each time.
		CallLog again;
		setup.view = &again;
		FightSoak(pack, setup);
		EXPECT_EQ(again.calls, shown.calls) << setup.Name() << "\n" << FirstDifference(shown.calls, again.calls);
	}
}

// A presentation that breaks the rules it is shown: a hit unit's health goes
// past its maximum.
class Saboteur : public IBattleView {
public:
	void ShowDamage(const UnitController& unit, float, bool, float) override
	{
		const_cast<UnitController&>(unit).currentHealth = unit.MaxHealth() + 50.f;
	}
};

TEST(Soak, TheChecksCatchABattleThatBreaksTheRules)
{
	QuietLog quiet;
	const Content& pack = test::GameFixture::Pack();
	const std::vector<PackBattle> battles = test::AllPackBattles(pack);
	ASSERT_FALSE(battles.empty());
	Saboteur saboteur;
	SoakSetup setup = SoakCase(pack, battles, 0);
	setup.view = &saboteur;
	setup.maxRounds = 3;
	const SoakResult result = FightSoak(pack, setup);
	ASSERT_FALSE(result.faults.empty());
	EXPECT_NE(result.faults.front().find("above its maximum"), std::string::npos) << result.faults.front();
	EXPECT_NE(result.faults.front().find(setup.Name()), std::string::npos) << result.faults.front();
}

// Presentations that break the grid they are shown: a hit unit is written
// onto every empty space of its side as well, or a fallen unit is put back
// on the space it stood on.
class GridSaboteur : public IBattleView {
public:
	explicit GridSaboteur(BattleState* newBattle, bool newKeepTheDead) : battle(newBattle), keepTheDead(newKeepTheDead) {}

	void ShowDamage(const UnitController& unit, float, bool, float) override
	{
		if(keepTheDead || !battle)
			return;
		for(GridSpace* space : battle->layout.Spaces(unit.playerSide))
			if(!space->unitController)
				space->SetUnit(const_cast<UnitController*>(&unit));
	}
	void UnitDied(const UnitController& unit) override
	{
		if(keepTheDead && unit.gridSpace)
			fallen.push_back({unit.gridSpace, &unit});
	}
	void UnitRemoved(const UnitController&) override { PutBack(); }
	void HideCrit(const UnitController&) override { PutBack(); }

	void PutBack()
	{
		for(const auto& [space, unit] : fallen)
			if(!space->unitController)
				space->SetUnit(const_cast<UnitController*>(unit));
	}

	BattleState* battle;
	bool keepTheDead;
	std::vector<std::pair<GridSpace*, const UnitController*>> fallen;
};

TEST(Soak, TheChecksCatchAUnitOnTwoSpacesAndAFallenUnitLeftOnTheGrid)
{
	QuietLog quiet;
	const Content& pack = test::GameFixture::Pack();
	const std::vector<PackBattle> battles = test::AllPackBattles(pack);
	ASSERT_FALSE(battles.empty());
	struct Case {
		bool keepTheDead;
		const char* fault;
	};
	for(const Case& c : {Case{false, " spaces, "}, Case{true, "dead "}})
	{
		bool caught = false;
		// Some battle of the first few hits a unit with a free space beside
		// it, or sees a unit fall.
		for(int i = 0; i < 20 && !caught; ++i)
		{
			SoakSetup setup = SoakCase(pack, battles, i);
			setup.maxRounds = 12;
			GridSaboteur saboteur(nullptr, c.keepTheDead);
			setup.view = &saboteur;
			setup.onBuilt = [&saboteur](BattleState& built) { saboteur.battle = &built; };
			const SoakResult result = FightSoak(pack, setup);
			for(const std::string& fault : result.faults)
				if(fault.find(c.fault) != std::string::npos && fault.find(setup.Name()) != std::string::npos)
					caught = true;
		}
		EXPECT_TRUE(caught) << c.fault;
	}
}

} // namespace
