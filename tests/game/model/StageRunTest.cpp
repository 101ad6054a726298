// Stage runs on the real pack, the way the Campaign screen and the battle
// drive them: started, fought battle by battle and group by group, lost and
// revived, completed with their rewards or quit; and the day's defense offer
// with its daily and paid refreshes.
#include "engine/platform/Log.h"
#include "engine/services/AnalyticsService.h"
#include "game/model/AnalyticsController.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/ProbabilityController.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// Plays stage runs and defense offers against a controller on the real pack and checks the state,
// currency, events and analytics they leave behind. The helpers stand in for the screens: BeginRun
// stores an attempt in the controller, StartBattle picks the group and presumes a loss, and
// WinBattle or Revive then lifts that defeat. WinBattle needs StartBattle first, because the
// battle it wins is looked up through the current group. Handlers subscribed in SetUp count the
// raised events, and a recorder keeps the analytics.
class StageRun : public testing::Test {
protected:
	void SetUp() override
	{
		AnalyticsController::SetService(&analytics);
		controller = &game.Controller();
		// The handlers capture the fixture and write to its counters, so their connections are
		// kept in a member rather than in a local that would end with SetUp.
		connections += EventManager::OnTeamRevived.Subscribe([this] { ++revived; });
		connections += EventManager::OnStageCompleted.Subscribe([this] { ++completed; });
		connections += EventManager::OnDefenseStageGenerated.Subscribe([this] { ++generated; });
		connections += EventManager::OnNotEnoughCurrency.Subscribe([this](const Currency*) { ++needCurrency; });
	}

	void TearDown() override
	{
		// The service is set through a static call while the recorder lives in the fixture, so it
		// is unhooked here, before the recorder is destroyed with the test.
		AnalyticsController::SetService(nullptr);
	}

	// Up to four unlocked heroes, as the team picker builds them.
	std::vector<std::shared_ptr<StageUnitTracker>> Team() const
	{
		// Takes heroes in the order of unitInstances. With fewer than four unlocked the team is
		// simply smaller, and with none it is empty.
		std::vector<std::shared_ptr<StageUnitTracker>> team;
		for(const auto& hero : controller->unitInstances)
			if(hero->unlocked && team.size() < 4)
				team.push_back(std::make_shared<StageUnitTracker>(hero));
		return team;
	}

	// A campaign run of the current stage, stored as the Campaign stores it.
	StageAttempt& BeginRun()
	{
		// The returned reference lives only as long as the controller holds the attempt.
		// Completing or deleting the run, or calling this again, releases it, so read what is
		// needed from the run before that.
		controller->stageAttempt = std::make_shared<StageAttempt>(controller->currentStage, Team());
		return *controller->stageAttempt;
	}

	// Starting a battle marks the team defeated until the battle reports a win.
	static void StartBattle(StageAttempt& run, const std::shared_ptr<EnemyGroupTracker>& group)
	{
		run.teamDefeated = true;
		// The group's own count of won battles decides which of its battles CurrentBattle gives,
		// so starting the same group again after a win leads to its next battle, and after a loss
		// to the same one.
		run.currentEnemyGroup = group;
		run.SetShowArmory(false);
	}

	// The drops must be rolled before CompleteBattle is raised: that event counts the win, after
	// which CurrentBattle already means the next battle, or none is left in the group.
	void WinBattle(StageAttempt& run, int heroesLost)
	{
		run.teamDefeated = false;
		run.SetMaxHeroDeaths(heroesLost);
		for(const EnemyUnit* enemy : run.CurrentBattle()->enemies) {
			(void)enemy;
			// One roll for each enemy of the battle. A null result means nothing dropped and is
			// not stored, so dropRewards holds no null entries.
			if(const DropReward* drop = run.GetDropReward(game.random))
				run.dropRewards.push_back(drop);
		}
		EventManager::CompleteBattle();
	}

	// A revive as the defeated popup buys it: offered while revives remain.
	bool Revive(StageAttempt& run)
	{
		// Both refusals, for the limit and for the price, come before anything is paid, so a
		// failed revive leaves the currency and the run as they were.
		if(run.revivesUsed >= controller->MaxRevives())
			return false;
		const auto& prices = controller->globals->reviveCosts;
		// The price rises along the table and then stays at its last entry: with three prices,
		// revivesUsed 0 takes index 0, and 3 takes min(3, 2) = 2. The table must have at least one
		// entry, since size() - 1 would wrap around on an empty one.
		const Cost& price = prices[std::min<size_t>(run.revivesUsed, prices.size() - 1)];
		if(!controller->CheckCurrencyCost(price))
			return false;
		controller->RemoveCurrency(price);
		run.ReviveTeam(controller->vipLevel);
		return true;
	}

	int Held(const Item* item) const
	{
		return controller->GetItemQuantity(item);
	}

	// Gives null while nothing has been recorded, so callers assert on it before they dereference.
	// The pointer leads into the recorder's own list and is meant to be used at once.
	const engine::AnalyticsEvent* LastEvent() const
	{
		return analytics.Events().empty() ? nullptr : &analytics.Events().back();
	}

	test::GameFixture game;
	engine::RecordingAnalytics analytics;
	GameController* controller = nullptr;
	// Stages, currencies and levels are compared by address in these tests, which works because
	// the controller refers to the same pack.
	const Globals& globals = test::GameFixture::Pack().globals;
	// Declared after the game and the recorder, so it is destroyed before them.
	engine::ConnectionList connections;
	int revived = 0;
	int completed = 0;
	// Counts the raised event, not new offers: a paid refresh raises it while keeping the offer.
	int generated = 0;
	int needCurrency = 0;
};

} // namespace



TEST_F(StageRun, ACampaignRunGoesGroupByGroupThroughADefeatAndARevive)
{
	const Stage* stage = globals.stages[0];
	ASSERT_EQ(controller->currentStage, stage);
	ASSERT_EQ(stage->enemyGroups.size(), 2u);
	controller->AddCurrency(globals.hardCurrency, 100);
	// Read after the 100 were added, so the later check sees only what the revive cost.
	const int gems = Held(globals.hardCurrency);

	StageAttempt& run = BeginRun();
	EXPECT_TRUE(run.valid);
	EXPECT_FALSE(run.teamDefeated);
	EXPECT_EQ(run.currentEnemyGroup, nullptr);
	EXPECT_EQ(run.combatTokens, 0);
	ASSERT_EQ(run.enemyGroupTrackers.size(), 2u);
	int battles = 0;
	for(size_t i = 0; i < stage->enemyGroups.size(); ++i) {
		const EnemyGroupTracker& tracker = *run.enemyGroupTrackers[i];
		EXPECT_EQ(tracker.enemyGroup, stage->enemyGroups[i]);
		EXPECT_EQ(tracker.stage, stage);
		// The stat step is the group's position in the stage: 0 for the first group, 1 for the
		// second.
		EXPECT_EQ(tracker.enemyStatInt, static_cast<int>(i));
		// The run names each boss at once, as a restored run would.
		const auto& names = tracker.enemyGroup->boss->enemyNames;
		EXPECT_EQ(tracker.bossName, names.empty() ? nullptr : names.front());
		battles += static_cast<int>(tracker.enemyGroup->battles.size());
	}
	EXPECT_EQ(run.BattlesRemaining(), battles);
	EXPECT_EQ(run.BossTracker(), run.enemyGroupTrackers.back());
	EXPECT_GT(run.TeamPower(), 0.f);

	// The first group: a win, then a loss, a revive and a win.
	const auto henchmen = run.enemyGroupTrackers[0];
	StartBattle(run, henchmen);
	EXPECT_EQ(run.CurrentBattle(), &henchmen->enemyGroup->battles[0]);
	WinBattle(run, 1);
	EXPECT_EQ(henchmen->battlesCompleted, 1);
	EXPECT_FALSE(henchmen->Defeated());

	// A loss is played by simply not calling WinBattle: the defeat that StartBattle presumed stays
	// in place.
	StartBattle(run, henchmen);
	EXPECT_TRUE(run.teamDefeated);
	ASSERT_TRUE(Revive(run));
	EXPECT_FALSE(run.teamDefeated);
	EXPECT_TRUE(run.ShowArmory());
	EXPECT_EQ(run.revivesUsed, 1);
	EXPECT_EQ(run.combatTokens, controller->vipLevel->reviveTokens);
	// The price was looked up while revivesUsed was still 0, so the first entry is the one paid.
	EXPECT_EQ(Held(globals.hardCurrency), gems - globals.reviveCosts[0].quantity);
	EXPECT_EQ(revived, 1);
	ASSERT_NE(LastEvent(), nullptr);
	EXPECT_EQ(*LastEvent(), (engine::AnalyticsEvent{"revive_purchased", {{"stage_name", "Stage 1 - 1"}}}));

	StartBattle(run, henchmen);
	EXPECT_FALSE(run.ShowArmory());
	// One win moved the group from battles[0] to battles[1]; the lost attempt in between moved
	// nothing.
	EXPECT_EQ(run.CurrentBattle(), &henchmen->enemyGroup->battles[1]);
	WinBattle(run, 0);
	EXPECT_TRUE(henchmen->Defeated());
	// The wins reported 1 and then 0 heroes lost. The run keeps the highest number, so the later,
	// better battle does not lower it.
	EXPECT_EQ(run.MaxHeroDeaths(), 1);
	EXPECT_EQ(run.EnemiesDefeated(), 1);

	// The beaten henchmen pay their table, then the group is cleared.
	ASSERT_EQ(run.EnemyGroupRewards().size(), 1u);
	const ProbabilityReward* reward = ProbabilityController::GetGachaReward(run.EnemyGroupRewards()[0], game.random);
	ASSERT_NE(reward, nullptr);
	const int before = Held(reward->item);
	controller->AddItemQuantity(*reward);
	EXPECT_EQ(Held(reward->item), before + reward->quantity);
	run.DefeatEnemyGroup();
	EXPECT_EQ(run.currentEnemyGroup, nullptr);
	EXPECT_EQ(run.CurrentBattle(), nullptr);

	// The boss group, then the stage's rewards and the completion.
	const auto boss = run.BossTracker();
	while(!boss->Defeated()) {
		StartBattle(run, boss);
		WinBattle(run, 0);
	}
	EXPECT_EQ(run.BattlesRemaining(), 0);
	EXPECT_EQ(run.EnemiesDefeated(), 2);
	ASSERT_NE(run.StageRewards(), nullptr);
	ASSERT_FALSE(run.StageRewards()->rewards.empty());
	const Reward& stageReward = run.StageRewards()->rewards[0];
	const int held = Held(stageReward.item);
	for(const Reward& granted : run.StageRewards()->rewards)
		controller->AddItemQuantity(granted);
	// At least, not exactly: another reward of the stage may be of the same item and add to the
	// same count.
	EXPECT_GE(Held(stageReward.item), held + stageReward.quantity);
	for(const DropReward* drop : run.dropRewards)
		EXPECT_NE(drop, nullptr);

	// Copied now because CompleteStage releases the attempt, and run would then refer to a
	// destroyed object.
	const int tokens = run.combatTokens;
	controller->CompleteStage();
	EXPECT_EQ(controller->stageAttempt, nullptr);
	EXPECT_EQ(controller->currentStage, globals.stages[1]);
	EXPECT_EQ(completed, 1);
	ASSERT_NE(LastEvent(), nullptr);
	EXPECT_EQ(*LastEvent(),
		(engine::AnalyticsEvent{"level_complete", {{"level_name", "Stage 1 - 1"}, {"tokens_left", tokens}}}));
}



TEST_F(StageRun, AQuitRunEndsOnceTheRevivesAreSpent)
{
	controller->AddCurrency(globals.hardCurrency, 1000);
	StageAttempt& run = BeginRun();
	// A copy of the shared pointer, which keeps the tracker alive after the run is deleted so that
	// its count can still be read at the end.
	const auto group = run.enemyGroupTrackers[0];
	StartBattle(run, group);
	WinBattle(run, 0);
	const int maxRevives = controller->MaxRevives();
	for(int i = 0; i < maxRevives; ++i) {
		StartBattle(run, group);
		ASSERT_TRUE(Revive(run)) << "revive " << i + 1;
	}
	StartBattle(run, group);
	// Refused by the revive limit, which is checked before the price.
	EXPECT_FALSE(Revive(run));
	EXPECT_EQ(run.revivesUsed, maxRevives);
	EXPECT_TRUE(run.teamDefeated);

	controller->DeleteStageAttempt();
	EXPECT_EQ(controller->stageAttempt, nullptr);
	EXPECT_EQ(controller->currentStage, globals.stages[0]);
	EXPECT_EQ(completed, 0);
	// A won battle with no run running counts nothing and does no harm.
	EventManager::CompleteBattle();
	EXPECT_EQ(group->battlesCompleted, 1);
}



TEST_F(StageRun, CompletingAStageMovesOnAndRerollsTheOfferOnlyWhenTheDefenseStageChanges)
{
	struct Case {
		size_t from;
		size_t to;
		bool rolled;
	};
	const size_t last = globals.stages.size() - 1;
	// Indices into the stages. Going from 1 to 2 or from 7 to 8 changes the defense stage and
	// rolls, 2 to 3 does not, and the last stage has no successor, so completing it stays there.
	const std::vector<Case> cases = {
		{0, 1, false}, {1, 2, true}, {2, 3, false}, {3, 4, false}, {7, 8, true}, {last, last, false},
	};
	for(const Case& c : cases) {
		controller->currentStage = globals.stages[c.from];
		controller->GenerateDefenseStageAttempt();
		BeginRun();
		// Holding the old offer keeps its address from being reused, so a differing pointer below
		// surely means a new offer, even one that rolled the same stage and condition.
		const auto offer = controller->currentDefenseStageInstance;
		// Taken after the case's own roll, so the difference counts only what CompleteStage
		// raises.
		const int rolls = generated;
		controller->CompleteStage();
		EXPECT_EQ(controller->currentStage, globals.stages[c.to]) << "from stage " << c.from;
		EXPECT_EQ(controller->currentDefenseStageInstance != offer, c.rolled) << "from stage " << c.from;
		EXPECT_EQ(generated - rolls, c.rolled ? 1 : 0) << "from stage " << c.from;
		EXPECT_EQ(controller->stageAttempt, nullptr);
		if(controller->currentDefenseStageInstance) {
			EXPECT_EQ(controller->currentDefenseStageInstance->defenseStage, controller->CurrentDefenseStage());
		}
	}
}



TEST_F(StageRun, TheDefenseOfferRollsFromASeedWithEqualStagesAndWeightedConditions)
{
	const DefenseStage* defense = globals.stages[2]->defenseStage;
	ASSERT_NE(defense, nullptr);
	// A fresh generator for each call, so equal seeds must give the same stage and condition.
	auto roll = [&](std::uint64_t seed) {
		engine::SeededRandom random(seed);
		DefenseStageInstance offer(defense, random);
		return std::pair(offer.stage, offer.condition);
	};
	EXPECT_EQ(roll(21), roll(21));

	// Three possible stages on one map whose conditions weigh 3, 2 and 2.
	const std::vector<const Stage*>& stages = defense->possibleStages;
	ASSERT_EQ(stages.size(), 3u);
	const auto& traits = stages[0]->stageBackground->backgroundArt->backgroundTraits;
	std::map<const Stage*, int> stageCounts;
	std::map<const Trait*, int> conditionCounts;
	engine::SeededRandom random(5);
	engine::Log::SetLevel(engine::LogLevel::Warning);
	const int rolls = 6000;
	for(int i = 0; i < rolls; ++i) {
		DefenseStageInstance offer(defense, random);
		++stageCounts[offer.stage];
		// The shares below are divided by the total of rolls, so they only add up when the
		// possible stages have the same background art.
		if(offer.stage->stageBackground->backgroundArt == stages[0]->stageBackground->backgroundArt)
			++conditionCounts[offer.condition];
	}
	engine::Log::SetLevel(engine::LogLevel::Info);
	for(const Stage* stage : stages)
		EXPECT_NEAR(stageCounts[stage] / float(rolls), 1.f / 3.f, 0.03f) << stage->name;
	// With weights 3, 2 and 2 the sum is 7, so the expected shares are about 0.43, 0.29 and 0.29.
	// The margin of 0.03 is 180 of the 6000 rolls, wide enough for chance; the fixed seed makes
	// the result repeatable anyway.
	float weights = 0.f;
	for(const TraitProbability& entry : traits)
		weights += entry.probability;
	for(const TraitProbability& entry : traits)
		EXPECT_NEAR(conditionCounts[entry.trait] / float(rolls), entry.probability / weights, 0.03f);

	// An offer without a defense stage, or without stages to borrow, is empty.
	DefenseStage nowhere;
	// Typed, because a bare nullptr in the braced list would keep the loop from deducing one
	// element type.
	const DefenseStage* nothing = nullptr;
	for(const DefenseStage* empty : {nothing, static_cast<const DefenseStage*>(&nowhere)}) {
		DefenseStageInstance offer(empty, random);
		EXPECT_EQ(offer.stage, nullptr);
		EXPECT_EQ(offer.condition, nullptr);
		EXPECT_TRUE(offer.EnemyGroups().empty());
	}
}



TEST_F(StageRun, ADefenseRunBorrowsTheRolledStageAndCountsItsCompletion)
{
	// No defense stage on the first stage: nothing is rolled, and an offer
	// already there would stay.
	EXPECT_EQ(controller->currentDefenseStageInstance, nullptr);
	controller->GenerateDefenseStageAttempt();
	EXPECT_EQ(controller->currentDefenseStageInstance, nullptr);
	EXPECT_EQ(generated, 0);

	controller->currentStage = globals.stages[2];
	controller->GenerateDefenseStageAttempt();
	const auto offer = controller->currentDefenseStageInstance;
	ASSERT_NE(offer, nullptr);
	EXPECT_EQ(generated, 1);
	const DefenseStage* defense = offer->defenseStage;
	EXPECT_EQ(defense, controller->CurrentDefenseStage());
	controller->currentStage = globals.stages[0];
	controller->GenerateDefenseStageAttempt();
	EXPECT_EQ(controller->currentDefenseStageInstance, offer);
	// Back to the stage with a defense stage, so that completing the run below has something to
	// roll from.
	controller->currentStage = globals.stages[2];

	controller->stageAttempt = std::make_shared<StageAttempt>(offer, Team());
	StageAttempt& run = *controller->stageAttempt;
	EXPECT_EQ(run.stage, offer->stage);
	EXPECT_EQ(run.Condition(), offer->condition);
	EXPECT_EQ(run.EnemyLevel(), defense->enemyLevel);
	EXPECT_EQ(run.EnemyEvoLevel(), defense->enemyEvoLevel);
	EXPECT_EQ(run.BattleRewards(), defense->battleRewards);
	EXPECT_EQ(run.StageRewards(), defense->stageRewards);
	// Compares addresses: the run must hand out the defense stage's own list, not a copy.
	EXPECT_EQ(&run.EnemyGroupRewards(), &defense->enemyGroupRewards);
	ASSERT_EQ(run.enemyGroupTrackers.size(), offer->stage->enemyGroups.size());
	for(size_t i = 0; i < run.enemyGroupTrackers.size(); ++i) {
		const EnemyGroupTracker& tracker = *run.enemyGroupTrackers[i];
		EXPECT_EQ(tracker.enemyGroup, offer->stage->enemyGroups[i]);
		// The groups come from the borrowed stage, but the tracker points to the defense stage,
		// which supplies the enemy level and the stat modifiers.
		EXPECT_EQ(tracker.stage, defense);
		EXPECT_EQ(tracker.EnemyLevel(), defense->enemyLevel);
		EXPECT_EQ(tracker.EnemyStatModifier(), defense->GetEnemyGroupStat(static_cast<int>(i)));
	}

	const Stage* current = controller->currentStage;
	controller->CompleteDefenseStage();
	EXPECT_EQ(controller->stageAttempt, nullptr);
	EXPECT_EQ(controller->defenseStagesCompleted, 1);
	EXPECT_EQ(controller->currentStage, current);
	EXPECT_EQ(completed, 1);
	EXPECT_NE(controller->currentDefenseStageInstance, offer);
	EXPECT_EQ(generated, 2);
	bool reported = false;
	// Searches the whole record, so the check does not depend on the completion being the last
	// event.
	for(const auto& event : analytics.Events())
		reported |= event
			== engine::AnalyticsEvent{"level_complete", {{"level_name", "Defense Stage " + std::to_string(defense->id)}}};
	EXPECT_TRUE(reported);
}



TEST_F(StageRun, TheDailyRefreshRerollsAndThePaidRefreshIsPaidOnceWithinTheDaysLimit)
{
	controller->currentStage = globals.stages[2];
	controller->GenerateDefenseStageAttempt();
	// Starts at the day's limit, so that a refresh shows as a drop to 0 and a refusal as no
	// change.
	controller->defenseStagesCompleted = globals.dailyDefenseStageCompletions;
	const Cost& price = globals.defenseRefreshCost;
	const Currency* currency = price.currency;

	// The first VIP level has no paid refresh: refused, nothing paid.
	ASSERT_EQ(controller->vipLevel->maxDefenseRefreshes, 0);
	// Three times the price, so neither the first refusal nor the one after the paid refresh can
	// be for lack of money.
	controller->AddCurrency(currency, price.quantity * 3);
	const int money = Held(currency);
	EXPECT_FALSE(controller->ManualRefreshDefenseStageAttempts());
	EXPECT_EQ(Held(currency), money);
	EXPECT_EQ(controller->defenseStagesCompleted, globals.dailyDefenseStageCompletions);

	// A level with one refresh a day: paid once, the offer kept, then refused.
	const VIPLevel* oneRefresh = nullptr;
	for(const VIPLevel* level : globals.vipLevels)
		if(!oneRefresh && level->maxDefenseRefreshes == 1)
			oneRefresh = level;
	ASSERT_NE(oneRefresh, nullptr);
	controller->vipLevel = oneRefresh;
	const auto offer = controller->currentDefenseStageInstance;
	const int rolls = generated;
	EXPECT_TRUE(controller->ManualRefreshDefenseStageAttempts());
	EXPECT_EQ(Held(currency), money - price.quantity);
	EXPECT_EQ(controller->defenseStagesCompleted, 0);
	EXPECT_EQ(controller->defenseRefreshesUsed, 1);
	EXPECT_EQ(controller->currentDefenseStageInstance, offer);
	EXPECT_EQ(generated, rolls + 1);
	EXPECT_FALSE(controller->ManualRefreshDefenseStageAttempts());
	EXPECT_EQ(Held(currency), money - price.quantity);
	EXPECT_EQ(controller->defenseRefreshesUsed, 1);
	EXPECT_EQ(controller->DefenseRefreshesLeft(), 0);

	// The daily refresh gives the refreshes back and rolls a new offer.
	controller->RefreshDefenseStageAttempts();
	EXPECT_EQ(controller->defenseRefreshesUsed, 0);
	EXPECT_EQ(controller->defenseStagesCompleted, 0);
	EXPECT_NE(controller->currentDefenseStageInstance, offer);
	EXPECT_EQ(controller->DefenseRefreshesLeft(), 1);

	// Too little money: refused with the not-enough-currency notice.
	controller->RemoveCurrency(Cost{currency, Held(currency)});
	EXPECT_FALSE(controller->ManualRefreshDefenseStageAttempts());
	EXPECT_EQ(needCurrency, 1);
	EXPECT_EQ(controller->defenseRefreshesUsed, 0);

	// More refreshes used than a lower level allows leaves none, never fewer.
	controller->defenseRefreshesUsed = 5;
	EXPECT_EQ(controller->DefenseRefreshesLeft(), 0);
}



TEST_F(StageRun, TheChallengeModifierIsOneBeforeItsUnlockAndNeverStoredBelowOne)
{
	// Set before the unlock on purpose: the value is kept but reads as 1 until the current stage
	// reaches the unlocking one, which itself already counts as unlocked.
	controller->SetChallengeModifier(2.5f);
	controller->currentStage = globals.stages[0];
	ASSERT_LT(controller->currentStage->id, globals.challengeModifierUnlock->id);
	EXPECT_EQ(controller->ChallengeModifier(), 1.f);
	controller->currentStage = globals.challengeModifierUnlock;
	EXPECT_EQ(controller->ChallengeModifier(), 2.5f);
	controller->SetChallengeModifier(0.5f);
	EXPECT_EQ(controller->ChallengeModifier(), 1.f);
}
