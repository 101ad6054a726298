// The Campaign's decisions as tables: what the browser shows for a stage,
// the rows a team stands in, the hero list's order, what a return to a run
// calls for, the group popup's button, and what a battle launch changes.
#include "game/campaign/CampaignRules.h"
#include "game/model/Adventurer.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/DefenseStageInstance.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/ListHandler.h"
#include "game/model/Rarity.h"
#include "game/model/RewardController.h"
#include "game/model/SceneParameters.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Art = CampaignRules::StageArt;
using Return = CampaignRules::Return;
using Launch = CampaignRules::Launch;

namespace {

// Heroes made for a case: a definition each, with a melee priority, a power and an id.
struct Heroes {
	// Both lists hold pointers, so a definition or hero keeps its address when the vectors grow.
	// The definitions come first in the struct and are therefore destroyed last, after the heroes
	// built on them.
	std::vector<std::unique_ptr<Adventurer>> definitions;
	std::vector<std::unique_ptr<UnitInstance>> heroes;

	// The returned pointer is owned by this struct and is valid only as long as the struct lives,
	// so a test must keep its Heroes alive while it uses the team.
	UnitInstance* Add(int id, int meleePriority, float power = 100.f, bool unlocked = true)
	{
		// This reference points into the vector and would dangle after another definition is
		// added; here only the other vector grows before it is last used.
		auto& definition = definitions.emplace_back(std::make_unique<Adventurer>());
		definition->id = id;
		definition->meleePriority = meleePriority;
		definition->basePower = power;
		return heroes.emplace_back(std::make_unique<UnitInstance>(definition.get(), unlocked)).get();
	}
};

// Turns a team into plain numbers in the same order, so that a comparison checks both who is there
// and in which place, and a failure prints readable ids.
std::vector<int> Ids(const std::vector<UnitInstance*>& heroes)
{
	std::vector<int> ids;
	for(const UnitInstance* hero : heroes)
		ids.push_back(hero->unit->id);
	return ids;
}

// A run of the pack's first stage with the player's first hero.
std::shared_ptr<StageAttempt> NewRun(GameController& game)
{
	// Builds the run directly instead of through BeginStageAttempt, so a test gets one whatever
	// the current stage is. The run also replaces any earlier one in the controller.
	const Stage* stage = game.GetContent().globals.stages.front();
	auto run = std::make_shared<StageAttempt>(stage,
		std::vector<std::shared_ptr<StageUnitTracker>>{std::make_shared<StageUnitTracker>(game.unitInstances.front())});
	game.stageAttempt = run;
	return run;
}

} // namespace



TEST(CampaignRules, TheBrowserShowsArrowsTheEnterButtonAndTheArtByTheStagesPlace)
{
	const std::vector<const Stage*>& stages = test::GameFixture::Pack().globals.stages;
	ASSERT_GE(stages.size(), 3u);
	const Stage* first = stages.front();
	// With at least three stages this is neither end of the list: three stages give index 1, four
	// give index 2.
	const Stage* middle = stages[stages.size() / 2];
	const Stage* last = stages.back();
	// Its address is in no list, so it stands for a selection that has no place among the stages.
	const Stage outside;
	struct Case {
		const char* what;
		const Stage* selected;
		const Stage* current;
		bool previous, next, enter;
		Art art;
	};
	// The art follows from the selected stage's place against the current one: earlier is
	// completed, the same is current, later or unlisted is locked. Enter goes with the current
	// stage alone, while the arrows depend only on the selected stage's neighbours.
	const Case cases[] = {
		{"the first stage, current", first, first, false, true, true, Art::Current},
		{"the first stage, completed", first, middle, false, true, false, Art::Completed},
		{"a middle stage, current", middle, middle, true, true, true, Art::Current},
		{"a middle stage, before the current one", middle, last, true, true, false, Art::Completed},
		{"a middle stage, not reached", middle, first, true, true, false, Art::Locked},
		{"the last stage, not reached", last, middle, true, false, false, Art::Locked},
		{"the last stage, current", last, last, true, false, true, Art::Current},
		{"a stage outside the campaign", &outside, first, false, false, false, Art::Locked},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		const CampaignRules::StageInfo info = CampaignRules::Browse(stages, c.selected, c.current);
		EXPECT_EQ(info.previousShown, c.previous);
		EXPECT_EQ(info.nextShown, c.next);
		EXPECT_EQ(info.enterShown, c.enter);
		EXPECT_EQ(info.art, c.art);
		// Only a completed stage's enemies are greyed.
		EXPECT_EQ(info.enemiesGreyed, c.art == Art::Completed);
	}
	// Stepping stops at the ends and outside the list.
	EXPECT_EQ(CampaignRules::Step(stages, first, 1), stages[1]);
	// Past either end the result is null, neither clamped to the end stage nor wrapped round to
	// the other side.
	EXPECT_EQ(CampaignRules::Step(stages, first, -1), nullptr);
	EXPECT_EQ(CampaignRules::Step(stages, last, 1), nullptr);
	EXPECT_EQ(CampaignRules::Step(stages, &outside, 1), nullptr);
}



TEST(CampaignRules, TheTeamStandsInRowsByRangeAndAFullRowOverflows)
{
	struct Case {
		const char* what;
		std::vector<std::pair<int, int>> picked;	// id, melee priority, in the order picked
		int frontCards, backCards;
		std::vector<int> order, front, back;
	};
	// The order goes by the size of the priority without its sign, and the sign picks the row:
	// above zero front, otherwise back. In the first case the sizes 2, 1, 3, 0 give the order 3,
	// 1, 2, 4, with 3 and 1 in front. A hero whose row is full takes a free card in the other row,
	// as hero 3 does with priority 0 once 2 and 1 fill the back.
	const Case cases[] = {
		{"mixed ranges", {{1, 2}, {2, -1}, {3, 3}, {4, 0}}, 2, 2, {3, 1, 2, 4}, {3, 1}, {2, 4}},
		{"the larger range first, whatever its sign", {{1, 2}, {2, -3}}, 2, 2, {2, 1}, {1}, {2}},
		{"four melee heroes and two front cards", {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 2, 2, {1, 2, 3, 4}, {1, 2}, {3, 4}},
		{"four melee heroes and three front cards", {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 3, 3, {1, 2, 3, 4}, {1, 2, 3},
			{4}},
		{"back-liners overflow to the front", {{1, -1}, {2, -2}, {3, 0}}, 2, 2, {2, 1, 3}, {3}, {2, 1}},
		{"no room left: the last one is in no row but stays chosen", {{1, 1}, {2, 1}, {3, -1}}, 1, 1, {1, 2, 3}, {1},
			{2}},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Heroes made;
		std::vector<UnitInstance*> chosen;
		for(const auto& [id, priority] : c.picked)
			chosen.push_back(made.Add(id, priority));
		const CampaignRules::TeamRows rows = CampaignRules::PlaceTeam(chosen, c.frontCards, c.backCards);
		// PlaceTeam sorts the caller's own vector, so the chosen team is checked after the call as
		// well as the rows. It keeps a hero for whom neither row had a card.
		EXPECT_EQ(Ids(chosen), c.order);
		EXPECT_EQ(Ids(rows.front), c.front);
		EXPECT_EQ(Ids(rows.back), c.back);
	}
}



TEST(CampaignRules, TheHeroListPutsUnlockedHeroesFirstByPowerThenId)
{
	Heroes made;
	UnitInstance* weak = made.Add(1, 1, 50.f);
	UnitInstance* strong = made.Add(2, 1, 300.f);
	UnitInstance* tiedLow = made.Add(3, 1, 100.f);
	UnitInstance* tiedHigh = made.Add(4, 1, 100.f);
	// The highest power of all belongs to the locked hero, so only the lock can put it behind the
	// weakest unlocked one.
	UnitInstance* locked = made.Add(9, 1, 900.f, false);
	struct Case {
		const char* what;
		const UnitInstance* a;
		const UnitInstance* b;
		int expected;
	};
	// A result of -1 puts the first argument earlier, 1 puts it later. Swapped arguments must give
	// the opposite sign and a hero against itself 0, or a sort using this comparison would have no
	// consistent order.
	const Case cases[] = {
		{"higher power first", strong, weak, -1},
		{"lower power after", weak, strong, 1},
		{"equal power: higher id first", tiedHigh, tiedLow, -1},
		{"unlocked before locked, whatever the power", weak, locked, -1},
		{"locked after unlocked", locked, weak, 1},
		{"a hero against itself is a tie", strong, strong, 0},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(ListHandler::SortTeamSelect(c.a, c.b), c.expected);
	}
}



TEST(CampaignRules, AReturnToTheRunCallsForWhatItsStateSays)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	// The limit is handed to Dispatch by the caller: with 2 allowed, one used still leaves a
	// revive and two used leave none.
	const int maxRevives = 2;
	struct Case {
		const char* what;
		int group;	// the current group's index, -1 for none
		bool cleared;
		bool defeated;
		int revivesUsed;
		Return expected;
	};
	// The rows fix the order of the questions. Without a current group nothing else counts; then a
	// lost team goes before a cleared group; then the boss group is told from the others; only
	// what remains calls for the next battle.
	const Case cases[] = {
		{"a run just begun", -1, false, false, 0, Return::MapOnly},
		{"no group, even with the team down", -1, false, true, 0, Return::MapOnly},
		{"the team lost, a revive left", 0, false, true, 1, Return::TeamDefeated},
		{"the team lost, no revive left", 0, false, true, 2, Return::OutOfRevives},
		{"the team lost with a cleared group", 0, true, true, 2, Return::OutOfRevives},
		{"the boss group cleared", 1, true, false, 0, Return::StageCompleted},
		{"another group cleared", 0, true, false, 0, Return::GroupCleared},
		{"battles left in the group", 0, false, false, 0, Return::NextBattle},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// A new run for each row keeps the group, the wins and the defeat of one case out of the
		// next.
		std::shared_ptr<StageAttempt> run = NewRun(game);
		// The indices in the table rely on exactly two groups, which makes index 1 the boss group.
		ASSERT_EQ(run->enemyGroupTrackers.size(), 2u);
		if(c.group >= 0) {
			run->currentEnemyGroup = run->enemyGroupTrackers[static_cast<size_t>(c.group)];
			if(c.cleared)
				run->currentEnemyGroup->SetBattlesCompleted(
					static_cast<int>(run->currentEnemyGroup->enemyGroup->battles.size()));
		}
		run->teamDefeated = c.defeated;
		run->revivesUsed = c.revivesUsed;
		EXPECT_EQ(CampaignRules::Dispatch(*run, maxRevives), c.expected);
	}
}



TEST(CampaignRules, AGroupIsFoughtUntilClearedAndTheOthersWait)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	std::shared_ptr<StageAttempt> run = NewRun(game);
	EnemyGroupTracker* first = run->enemyGroupTrackers[0].get();
	EnemyGroupTracker* boss = run->enemyGroupTrackers[1].get();
	const int battles = static_cast<int>(first->enemyGroup->battles.size());
	// The table needs two battles, because one win must leave the group unfinished and give a
	// progress of 1 / 2 = 0.5.
	ASSERT_EQ(battles, 2);

	struct Case {
		const char* what;
		bool firstCurrent;
		int firstWon;
		const EnemyGroupTracker* shown;
		bool locked, interactable;
		float progress;
	};
	// Locked and not interactable are separate answers. A group is locked while a different one is
	// being fought; a cleared group is not locked, yet its button stays off whether or not it is
	// still the current group.
	const Case cases[] = {
		{"nothing fought yet", false, 0, first, false, true, 0.f},
		{"the group being fought", true, 1, first, false, true, 0.5f},
		{"another group while one is fought", true, 1, boss, true, false, 0.f},
		{"a cleared group, none current", false, battles, first, false, false, 1.f},
		{"a cleared group still current", true, battles, first, false, false, 1.f},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// The rows share one run, so the current group and the number of wins are both set again
		// for each of them.
		run->currentEnemyGroup = c.firstCurrent ? run->enemyGroupTrackers[0] : nullptr;
		first->SetBattlesCompleted(c.firstWon);
		const CampaignRules::BattleButton button = CampaignRules::GroupButton(run.get(), c.shown);
		EXPECT_EQ(button.locked, c.locked);
		EXPECT_EQ(button.interactable, c.interactable);
		EXPECT_FLOAT_EQ(CampaignRules::Progress(c.shown), c.progress);
	}
	// Neither call needs its object: without a run the button is off, and without a group the
	// progress is zero.
	EXPECT_FALSE(CampaignRules::GroupButton(nullptr, first).interactable);
	EXPECT_FLOAT_EQ(CampaignRules::Progress(nullptr), 0.f);
}



TEST(CampaignRules, ALaunchPaysOnceMarksTheTeamLostAndHandsTheBattleOverOrChangesNothing)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const Currency* energy = game.globals->pveEnergy;
	std::shared_ptr<StageAttempt> run = NewRun(game);
	EnemyGroupTracker& first = *run->enemyGroupTrackers[0];
	EnemyGroupTracker& boss = *run->enemyGroupTrackers[1];
	// The cost must be above zero, since the test goes on to hold one unit less than it and
	// expects that to be too little.
	const int cost = first.enemyGroup->battleEnergyCost.quantity;
	ASSERT_GT(cost, 0);
	run->SetShowArmory(true);

	// Short of energy: nothing changes.
	game.RemoveCurrency(energy, game.GetItemQuantity(energy));
	// The wallet was emptied first, so it now holds exactly one unit too few, whatever the player
	// started with.
	game.AddCurrency(energy, cost - 1);
	EXPECT_EQ(CampaignRules::LaunchBattle(game, *run, first, false), Launch::NotEnoughEnergy);
	EXPECT_EQ(game.GetItemQuantity(energy), cost - 1);
	EXPECT_FALSE(run->teamDefeated);
	EXPECT_EQ(run->currentEnemyGroup, nullptr);
	EXPECT_TRUE(run->ShowArmory());
	// This is a static, not part of the run, so a launch that fails must leave it alone too.
	EXPECT_EQ(SceneParameters::currentBattle, nullptr);

	// With it: paid once, the team down until a win, the group current.
	game.AddCurrency(energy, 2 * cost);
	// The wallet now holds 3 * cost - 1: enough for the two launches that go through, and still at
	// least one cost at each refusal below. A refusal therefore cannot come from missing energy.
	const int before = game.GetItemQuantity(energy);
	EXPECT_EQ(CampaignRules::LaunchBattle(game, *run, first, false), Launch::Launched);
	EXPECT_EQ(game.GetItemQuantity(energy), before - cost);
	EXPECT_TRUE(run->teamDefeated);
	// The run must hold the very tracker that was passed in by reference, not a copy of it, or
	// later wins would be counted on another object.
	EXPECT_EQ(run->currentEnemyGroup.get(), &first);
	EXPECT_FALSE(run->ShowArmory());
	EXPECT_EQ(SceneParameters::currentBattle, first.CurrentBattle());

	// While it is fought no other group can be, and a cleared one never again.
	EXPECT_EQ(CampaignRules::LaunchBattle(game, *run, boss, false), Launch::Refused);
	first.SetBattlesCompleted(static_cast<int>(first.enemyGroup->battles.size()));
	// With no group current any more, the next refusal can only come from the group having been
	// cleared.
	run->currentEnemyGroup.reset();
	EXPECT_EQ(CampaignRules::LaunchBattle(game, *run, first, false), Launch::Refused);
	// Neither refusal took energy: only the first launch has been paid for so far.
	EXPECT_EQ(game.GetItemQuantity(energy), before - cost);

	// A tutorial's battle does not count as lost if the game closes.
	run->teamDefeated = false;
	// The defeat mark was taken off just before, because the first launch had set it; otherwise
	// this launch could not be seen to leave it alone.
	EXPECT_EQ(CampaignRules::LaunchBattle(game, *run, boss, true), Launch::Launched);
	EXPECT_FALSE(run->teamDefeated);
	// The tutorial spares the team the defeat mark but not the price: two launches have been paid
	// in all.
	EXPECT_EQ(game.GetItemQuantity(energy), before - 2 * cost);
}



TEST(CampaignRules, ARunBeginsOnTheCurrentStageOrTheDefenseOfferOnly)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const std::vector<const Stage*>& stages = game.GetContent().globals.stages;
	std::vector<UnitInstance*> team = {game.unitInstances[0].get(), game.unitInstances[1].get()};

	// Another stage makes no run.
	EXPECT_EQ(CampaignRules::BeginStageAttempt(game, stages[1], team), nullptr);
	// A refusal returns null and also leaves the controller without a run.
	EXPECT_EQ(game.stageAttempt, nullptr);

	// The current stage makes a campaign run of the team in its order, even
	// when the day's defense offer rolled the same stage.
	auto offer = std::make_shared<DefenseStageInstance>();
	offer->defenseStage = game.GetContent().defenseStages.All().front();
	offer->stage = game.currentStage;
	game.currentDefenseStageInstance = offer;
	// The last argument is left out here, and the campaign then wins over an offer of the same
	// stage. Only passing true, as further below, turns this stage into a defense run.
	std::shared_ptr<StageAttempt> run = CampaignRules::BeginStageAttempt(game, game.currentStage, team);
	ASSERT_NE(run, nullptr);
	EXPECT_EQ(game.stageAttempt, run);
	EXPECT_EQ(run->stage, game.currentStage);
	EXPECT_EQ(run->defenseStageInstance, nullptr);
	ASSERT_EQ(run->stageUnitTrackers.size(), 2u);
	// The trackers must hold the player's own heroes in the order of the team, since other code
	// reaches them by index.
	EXPECT_EQ(run->stageUnitTrackers[0]->unitInstance.get(), team[0]);
	EXPECT_EQ(run->stageUnitTrackers[1]->unitInstance.get(), team[1]);
	// Each enemy group of the stage gets a tracker, but none is current yet, which is the state in
	// which Dispatch asks for the map only.
	EXPECT_EQ(run->enemyGroupTrackers.size(), game.currentStage->enemyGroups.size());
	EXPECT_EQ(run->currentEnemyGroup, nullptr);

	// From the defense face the same stage makes a defense run.
	run = CampaignRules::BeginStageAttempt(game, game.currentStage, team, true);
	ASSERT_NE(run, nullptr);
	EXPECT_EQ(run->defenseStageInstance, offer);
	EXPECT_EQ(run->stage, game.currentStage);

	// The offer's own stage makes a defense run.
	game.currentDefenseStageInstance->stage = stages[2];
	// This stage is not the current one, so it would be refused like the one at the top were it
	// not the offer's. No argument is needed to make it a defense run.
	run = CampaignRules::BeginStageAttempt(game, stages[2], team);
	ASSERT_NE(run, nullptr);
	EXPECT_EQ(run->defenseStageInstance, game.currentDefenseStageInstance);
}



namespace {

// A price of a currency the player holds, for the tables below.
Cost Price(const Currency* currency, int quantity)
{
	Cost cost;
	cost.currency = currency;
	cost.quantity = quantity;
	return cost;
}

} // namespace



TEST(CampaignRules, ARevivePaysThePriceOfItsNumberOnceAndIsRefusedPastTheRunsLimit)
{
	// Set before the game and outlived by it: the prices and the VIP level read below.
	Globals globals = test::GameFixture::Pack().globals;
	VIPLevel vip;
	vip.maxRevives = 4;
	vip.reviveTokens = 13;
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const Currency* gems = globals.hardCurrency;
	// The prices go into a copy of the pack's globals, so other tests still see the pack's own.
	// They all differ, which lets the amount paid show which entry was used.
	globals.reviveCosts = {Price(gems, 5), Price(gems, 7), Price(gems, 11)};
	game.globals = &globals;
	game.vipLevel = &vip;
	game.AddCurrency(gems, 1000);
	std::shared_ptr<StageAttempt> run = NewRun(game);

	// A team that stands needs no revive.
	EXPECT_EQ(CampaignRules::ReviveTeam(game, *run), CampaignRules::Revive::Refused);

	// The first, second, third and every later revive: a, b, c, c.
	const int prices[] = {5, 7, 11, 11};
	// The price is the entry at the number of revives already used, held at the last entry: the
	// fourth revive has used 3, past the last index 2, and pays 11 again.
	for(int n = 0; n < 4; ++n) {
		SCOPED_TRACE(n + 1);
		run->teamDefeated = true;
		// A successful revive flips both this and the defeat mark, so both are put back before
		// each round; otherwise the next call would be refused or its effect could not be seen.
		run->SetShowArmory(false);
		ASSERT_NE(CampaignRules::RevivePrice(game, *run), nullptr);
		EXPECT_EQ(CampaignRules::RevivePrice(game, *run)->quantity, prices[n]);
		const int wallet = game.GetItemQuantity(gems);
		const int tokens = run->combatTokens;
		EXPECT_EQ(CampaignRules::ReviveTeam(game, *run), CampaignRules::Revive::Revived);
		EXPECT_EQ(game.GetItemQuantity(gems), wallet - prices[n]);
		// The tokens come from the VIP level and are added to what the run already has, so four
		// revives bring 4 * 13 = 52.
		EXPECT_EQ(run->combatTokens, tokens + 13);
		EXPECT_FALSE(run->teamDefeated);
		EXPECT_TRUE(run->ShowArmory());
		EXPECT_EQ(run->revivesUsed, n + 1);
	}
	// Past the VIP level's limit nothing is paid, whoever asks.
	run->teamDefeated = true;
	// The four revives cost 5 + 7 + 11 + 11 = 34 of at least 1000 gems, so the refusal below comes
	// from the limit of 4 and not from the wallet.
	const int wallet = game.GetItemQuantity(gems);
	EXPECT_EQ(CampaignRules::ReviveTeam(game, *run), CampaignRules::Revive::Refused);
	EXPECT_EQ(game.GetItemQuantity(gems), wallet);
	EXPECT_TRUE(run->teamDefeated);

	// Without a VIP level a run has one revive; short of the price nothing changes.
	game.vipLevel = nullptr;
	// The count of revives belongs to the run, so a new run starts again at the first price, 5.
	run = NewRun(game);
	run->teamDefeated = true;
	game.RemoveCurrency(gems, game.GetItemQuantity(gems));
	// One gem short of the first price of 5.
	game.AddCurrency(gems, 4);
	EXPECT_EQ(CampaignRules::ReviveTeam(game, *run), CampaignRules::Revive::NotEnoughCurrency);
	EXPECT_EQ(game.GetItemQuantity(gems), 4);
	EXPECT_TRUE(run->teamDefeated);
	// A failed payment must not use up the run's single revive, or the next attempt would be
	// refused although the gems are there.
	EXPECT_EQ(run->revivesUsed, 0);
	game.AddCurrency(gems, 100);
	EXPECT_EQ(CampaignRules::ReviveTeam(game, *run), CampaignRules::Revive::Revived);
	// The tokens are a gift of the VIP level; without one the revive works but adds none.
	EXPECT_EQ(run->combatTokens, 0);
	run->teamDefeated = true;
	// After paying 5 of 104 gems there are 99 left, more than the second price of 7, so it is the
	// limit of one that refuses.
	EXPECT_EQ(CampaignRules::ReviveTeam(game, *run), CampaignRules::Revive::Refused);

	// No prices at all: no revive can be bought.
	globals.reviveCosts.clear();
	run = NewRun(game);
	run->teamDefeated = true;
	// An empty price list gives no price at all, and ReviveTeam must take that as a refusal, not
	// as a free revive.
	EXPECT_EQ(CampaignRules::RevivePrice(game, *run), nullptr);
	EXPECT_EQ(CampaignRules::ReviveTeam(game, *run), CampaignRules::Revive::Refused);
}



TEST(CampaignRules, AClearedGroupPaysFromItsOwnTableOnceAndIsClosedEvenWithoutOne)
{
	// A stage of three groups with a table of its own for each of the first
	// two (the pack's stages share theirs), none for the boss group; made
	// before the game, which saves the run as it ends.
	const Content& pack = test::GameFixture::Pack();
	Stage custom = *pack.globals.stages[1];
	const Stage* stage = &custom;
	// Two entries for at least three groups: index 2 lies past the end of the list, and ClearGroup
	// has to treat that as a group without a table.
	custom.enemyGroupRewards = {pack.probabilityLists.Find(40), pack.probabilityLists.Find(41)};
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	ASSERT_GE(stage->enemyGroups.size(), 3u);
	ASSERT_TRUE(custom.enemyGroupRewards[0] && custom.enemyGroupRewards[1]);
	struct Case {
		size_t group;
		bool paid;
	};
	// The second group draws from the second table; the boss group has none.
	for(const Case& c : {Case{1, true}, Case{0, true}, Case{2, false}}) {
		SCOPED_TRACE(c.group);
		auto run = std::make_shared<StageAttempt>(stage,
			std::vector<std::shared_ptr<StageUnitTracker>>{std::make_shared<StageUnitTracker>(game.unitInstances[0])});
		game.stageAttempt = run;
		run->currentEnemyGroup = run->enemyGroupTrackers[c.group];
		const std::optional<Reward> reward = CampaignRules::ClearGroup(game, *run);
		EXPECT_EQ(reward.has_value(), c.paid);
		// Checked before the unpaid case leaves the loop, because a group without a reward must be
		// closed as well or the run would stay stuck in it.
		EXPECT_EQ(run->currentEnemyGroup, nullptr);
		if(!reward)
			continue;
		bool fromItsTable = false;
		// The reward is one of several possible ones, so the test asks whether its item is in the
		// group's table instead of naming it.
		for(const Reward* possible : RewardController::GetPossibleRewards(stage->enemyGroupRewards[c.group]))
			fromItsTable = fromItsTable || possible->item == reward->item;
		EXPECT_TRUE(fromItsTable);
		// Asked again, the closed group pays nothing more.
		const int owned = game.GetItemQuantity(reward->item);
		// The first call left no current group, which is what makes the second return nothing and
		// the wallet stay as it was.
		EXPECT_FALSE(CampaignRules::ClearGroup(game, *run).has_value());
		EXPECT_EQ(game.GetItemQuantity(reward->item), owned);
	}
}



TEST(CampaignRules, ACompletedRunGrantsAllAtOnceOpensTheLowestRarityFirstAndEndsTheRightRun)
{
	struct Case {
		const char* what;
		bool defense;
		bool offerOnCurrentStage;
	};
	// The third case gives the campaign and the defense the same stage, so the run's own defense
	// offer is the only thing that tells which of the two has ended.
	for(const Case& c : {Case{"campaign run", false, false}, Case{"defense run", true, false},
			Case{"defense run of the current stage", true, true}}) {
		SCOPED_TRACE(c.what);
		test::GameFixture fixture;
		GameController& game = fixture.Controller();
		const std::vector<const Stage*>& stages = game.GetContent().globals.stages;
		game.currentStage = stages[2];
		ASSERT_NE(game.CurrentDefenseStage(), nullptr);
		std::vector<UnitInstance*> team = {game.unitInstances[0].get()};
		std::shared_ptr<StageAttempt> run;
		if(c.defense) {
			auto offer = std::make_shared<DefenseStageInstance>();
			offer->defenseStage = game.CurrentDefenseStage();
			// Outside the shared case the offer is the stage after the current one, so advancing
			// the campaign by mistake would show in the check at the end.
			offer->stage = c.offerOnCurrentStage ? game.currentStage : stages[3];
			game.currentDefenseStageInstance = offer;
			run = CampaignRules::BeginStageAttempt(game, offer->stage, team, true);
		}
		else
			run = CampaignRules::BeginStageAttempt(game, game.currentStage, team);
		ASSERT_NE(run, nullptr);
		ASSERT_EQ(run->defenseStageInstance != nullptr, c.defense);
		// Containers of rarities 4, 1 and 2.
		for(int id : {503, 501, 502})
			run->dropRewards.push_back(dynamic_cast<const DropReward*>(game.GetContent().items.Find(id)));
		// The cast gives null for an id that is missing or is not a container, so this stops the
		// test before a null is opened.
		ASSERT_EQ(std::count(run->dropRewards.begin(), run->dropRewards.end(), nullptr), 0);
		const int completed = game.defenseStagesCompleted;
		const Stage* current = game.currentStage;

		// Everything is in the wallet when the stage counts as completed:
		// nothing of what the run pays comes after.
		std::vector<const Item*> paid;
		for(const Item* item : game.GetContent().items.All())
			paid.push_back(item);
		// Counts each item of the content in a fixed order, so two snapshots can be compared as a
		// whole without naming what was granted.
		const auto owned = [&]() {
			std::vector<int> quantities;
			for(const Item* item : paid)
				quantities.push_back(game.GetItemQuantity(item));
			return quantities;
		};
		std::vector<int> whenCompleted;
		// The snapshot is taken inside the event. If it equals the wallet afterwards, nothing was
		// paid after the event; if it differs from the one before, something was paid by then.
		engine::Connection done = EventManager::OnStageCompleted.Subscribe([&]() { whenCompleted = owned(); });
		const std::vector<int> before = owned();
		const CampaignRules::Completion completion = CampaignRules::CompleteRun(game);
		EXPECT_EQ(game.stageAttempt, nullptr);
		EXPECT_EQ(whenCompleted, owned());
		EXPECT_NE(whenCompleted, before);
		// CompleteRun has cleared the controller's run, but the local shared pointer still keeps
		// it alive to be read here.
		ASSERT_NE(run->StageRewards(), nullptr);
		EXPECT_EQ(completion.stageRewards.size(), run->StageRewards()->rewards.size());

		std::vector<int> order;
		for(const DropReward* container : completion.containers)
			order.push_back(container->rarity->rarityLevel);
		// The containers were added with rarities 4, 1, 2 and must come back sorted as 1, 2, 4.
		EXPECT_EQ(order, (std::vector<int>{1, 2, 4}));
		ASSERT_EQ(completion.contents.size(), 3u);
		// The contents are matched to the containers by index, so they must follow the sorted
		// order and not the order in which the containers dropped.
		for(size_t i = 0; i < 3; ++i) {
			ASSERT_TRUE(completion.contents[i].has_value());
			bool inside = false;
			for(const Reward* possible : RewardController::GetPossibleRewards(completion.containers[i]->probabilityList))
				inside = inside || possible->item == completion.contents[i]->item;
			EXPECT_TRUE(inside);
		}
		// A defense run counts one of the day's runs and leaves the campaign
		// where it was, also when its offer rolled the current stage.
		EXPECT_EQ(completion.defenseRun, c.defense);
		EXPECT_EQ(game.defenseStagesCompleted, completed + (c.defense ? 1 : 0));
		// A campaign run moves from index 2 to index 3; both kinds of defense run leave it at
		// index 2.
		EXPECT_EQ(game.currentStage, c.defense ? current : stages[3]);
	}
}



TEST(CampaignRules, TheLootOpeningsSoundsRiseItsWaitsShortenAndItsStripStaysInside)
{
	struct Sound {
		int containers, sounds;
		std::vector<int> played;
	};
	// The sounds are spread so that the first container plays the first and the last plays the
	// last. Of 3 containers and 4 sounds the middle one falls on 1.5 and takes 1. A single
	// container must not divide by zero, and without sounds the answer is -1 for none.
	for(const Sound& c : {Sound{3, 4, {0, 1, 3}}, Sound{1, 1, {0}}, Sound{3, 1, {0, 0, 0}}, Sound{4, 2, {0, 0, 0, 1}},
			Sound{2, 0, {-1, -1}}}) {
		std::vector<int> played;
		for(int j = 0; j < c.containers; ++j)
			played.push_back(CampaignRules::ContainerSound(j, c.containers, c.sounds));
		EXPECT_EQ(played, c.played) << c.containers << " containers, " << c.sounds << " sounds";
	}
	// Each wait is 0.05 shorter than the one before until it reaches 0.1, where it stays: 0.35 - 5
	// * 0.05 = 0.1. The steps are not exact in binary, hence the tolerance.
	const float waits[] = {0.35f, 0.3f, 0.25f, 0.2f, 0.15f, 0.1f, 0.1f, 0.1f};
	for(int j = 0; j < 8; ++j)
		EXPECT_NEAR(CampaignRules::OpeningWait(j), waits[j], 1e-5f) << j;
	// Twelve containers on a strip 500 units longer than its window.
	std::vector<float> positions;
	// Each call takes the position the last one returned. The first six containers leave the strip
	// still, then each moves it by -190: -190, -380, and -570 is held at the limit of -500.
	float x = 0.f;
	for(int j = 0; j < 12; ++j)
		positions.push_back(x = CampaignRules::StripPosition(j, x, -500.f));
	EXPECT_EQ(positions, (std::vector<float>{0.f, 0.f, 0.f, 0.f, 0.f, 0.f, -190.f, -380.f, -500.f, -500.f, -500.f,
		-500.f}));
	// A strip shorter than its window never moves.
	EXPECT_EQ(CampaignRules::StripPosition(8, 0.f, 100.f), 0.f);
}



TEST(CampaignRules, TheDefenseFaceOffersEntryWhileTodaysRunsLastAndNeverCountsBelowNone)
{
	// Declared before the fixture so that it is destroyed after the controller that points to it;
	// being a copy, it can be changed without touching the pack.
	Globals globals = test::GameFixture::Pack().globals;
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	globals.dailyDefenseStageCompletions = 3;
	game.globals = &globals;
	struct Case {
		int completed, left;
		bool enter;
	};
	// The runs left are the daily number minus those completed, never below zero: 3 - 5 = -2
	// becomes 0. Entry is offered only while at least one is left.
	for(const Case& c : {Case{0, 3, true}, Case{2, 1, true}, Case{3, 0, false}, Case{5, 0, false}}) {
		game.defenseStagesCompleted = c.completed;
		const CampaignRules::DefenseAttempts attempts = CampaignRules::Defense(game);
		EXPECT_EQ(attempts.left, c.left) << c.completed;
		EXPECT_EQ(attempts.perDay, 3);
		EXPECT_EQ(attempts.enterShown, c.enter) << c.completed;
	}
}
