// Grants, payments and the level-ups they set off, over the real pack: which
// list a grant lands in and how it is capped, what a payment raises, and
// several player or VIP levels from one grant, each reported once and in order.
#include "engine/core/Event.h"
#include "engine/services/AnalyticsService.h"
#include "game/model/AnalyticsController.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/model/LocaleText.h"
#include "game/model/Rarity.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

Reward Grant(const Item* item, int quantity)
{
	Reward reward;
	reward.item = item;
	reward.quantity = quantity;
	return reward;
}

class WalletTest : public testing::Test {
protected:
	void SetUp() override
	{
		AnalyticsController::SetService(&analytics);
		// Each event as one line, in the order raised.
		events += EventManager::OnQuantityUpdate.Subscribe([this]() { log.push_back("QuantityUpdated"); });
		events += EventManager::OnItemCollected.Subscribe([this](const Item* item, int quantity) {
			log.push_back("CollectItem " + item->name + " " + std::to_string(quantity));
		});
		events += EventManager::OnCurrencySpent.Subscribe([this](const Currency* currency, int quantity) {
			log.push_back("SpendCurrency " + currency->name + " " + std::to_string(quantity));
		});
		events += EventManager::OnPlayerLevelIncreased.Subscribe([this]() { log.push_back("IncreasePlayerLevel"); });
		events += EventManager::OnPlayerLevelReached.Subscribe([this](const PlayerLevel* level) {
			log.push_back("ReachPlayerLevel " + std::to_string(level->level));
		});
		events += EventManager::OnVIPLevelIncreased.Subscribe([this]() { log.push_back("IncreaseVIPLevel"); });
		events += EventManager::OnVIPLevelReached.Subscribe([this](const VIPLevel* level) {
			log.push_back("ReachVIPLevel " + level->name);
		});
	}

	void TearDown() override
	{
		AnalyticsController::SetService(nullptr);
	}

	// The lines of the log that start with a prefix.
	std::vector<std::string> Lines(const std::string& prefix) const
	{
		std::vector<std::string> found;
		for(const auto& line : log)
			if(line.rfind(prefix, 0) == 0)
				found.push_back(line);
		return found;
	}

	const Item* ItemNamed(const std::string& name) const
	{
		for(const Item* item : test::GameFixture::Pack().items.All())
			if(item->name == name)
				return item;
		ADD_FAILURE() << "no item " << name;
		return nullptr;
	}

	int Held(const Item* item) { return controller.GetItemQuantity(item); }

	test::GameFixture game;
	GameController& controller = game.Controller();
	const Globals& globals = test::GameFixture::Pack().globals;
	engine::RecordingAnalytics analytics;
	engine::ConnectionList events;
	std::vector<std::string> log;
};

} // namespace



TEST_F(WalletTest, GrantsLandInTheListOfTheirKind)
{
	const Item* gold = globals.softCurrency;
	const BattleItem* sword = globals.battleItems.at(2);
	const UnitShard* heroShard = globals.unitShards.at(0);
	const ItemShard* itemShard = globals.itemShards.at(0);
	struct Case {
		const Item* item;
		const std::vector<std::shared_ptr<ItemQuantity>>* list;
	};
	for(const Case& c : {Case{gold, &controller.currencies}, Case{sword, &controller.battleItems},
			Case{heroShard, &controller.unitShards}, Case{itemShard, &controller.itemShards}}) {
		SCOPED_TRACE(c.item->name);
		const int before = controller.GetItemQuantity(c.item, *c.list);
		controller.AddItemQuantity(Grant(c.item, 7));
		EXPECT_EQ(controller.GetItemQuantity(c.item, *c.list), before + 7);
		EXPECT_EQ(Held(c.item), before + 7);
	}
	// A currency reward is no collected item; an equipment grant is.
	EXPECT_TRUE(Lines("CollectItem " + gold->name).empty());
	EXPECT_EQ(Lines("CollectItem " + sword->name), std::vector<std::string>{"CollectItem " + sword->name + " 7"});

	// Dice, drop rewards and no item are counted nowhere.
	const Item* dice = ItemNamed("EmberDiceBox");
	const Item* pouch = ItemNamed("SmallPouch");
	EXPECT_EQ(Held(dice), 0);
	EXPECT_EQ(Held(pouch), 0);
	EXPECT_EQ(Held(nullptr), 0);
}



TEST_F(WalletTest, OneGrantIsCappedButTheTotalIsNot)
{
	BattleItem capped;
	capped.id = 9001;
	capped.name = "Capped";
	capped.maxQuantity = 3;

	controller.AddItemQuantity(&capped, 5);
	EXPECT_EQ(Held(&capped), 3);
	controller.AddItemQuantity(&capped, 5);
	EXPECT_EQ(Held(&capped), 6);
	log.clear();
	controller.AddItemQuantity(&capped, -2);
	EXPECT_EQ(Held(&capped), 6);
	EXPECT_EQ(log, (std::vector<std::string>{"QuantityUpdated", "CollectItem Capped -2"}));

	// Removing and setting are capped the same way; removal may go below zero.
	controller.RemoveItemQuantity(&capped, 5);
	EXPECT_EQ(Held(&capped), 3);
	controller.RemoveItemQuantity(ItemQuantity(&capped, 3));
	controller.RemoveItemQuantity(&capped, 2);
	EXPECT_EQ(Held(&capped), -2);
	controller.SetItemQuantity(&capped, 50);
	EXPECT_EQ(Held(&capped), 3);

	// A grant of 4 is one more copy collected, not four; the first unlocks.
	auto record = controller.GetCollectionItem(&capped);
	ASSERT_TRUE(record);
	EXPECT_EQ(record->itemsCollected, 2);
	EXPECT_EQ(record->itemLevel, 1);
	controller.AddItemQuantity(&capped, 4);
	EXPECT_EQ(record->itemsCollected, 3);
	EXPECT_EQ(record->itemLevel, 1);
	// The test's item goes before the game: it is not saved at quitting.
	controller.CancelInvoke("Save");
}



TEST_F(WalletTest, CurrencyAdditionsAreNotCappedAndSaturate)
{
	const Currency* gold = globals.softCurrency;
	controller.AddCurrency(gold, 2'000'000);
	EXPECT_EQ(Held(gold), 2'000'000);
	// A wallet full to the brim stays full instead of wrapping to a debt.
	controller.AddCurrency(gold, INT_MAX);
	EXPECT_EQ(Held(gold), INT_MAX);
	controller.SetItemQuantity(gold, 0);
	controller.RemoveCurrency(gold, INT_MIN);
	EXPECT_EQ(Held(gold), INT_MAX);
}



TEST_F(WalletTest, RewardsOfTheOtherKinds)
{
	const Item* dice = ItemNamed("EmberDiceBox");
	const Item* pouch = ItemNamed("SmallPouch");
	const Currency* tokens = globals.combatTokens;

	// Outside a run: tokens go to the wallet, a drop reward is lost.
	controller.AddItemQuantity(Grant(tokens, 30));
	EXPECT_EQ(Held(tokens), 30);
	controller.AddItemQuantity(Grant(pouch, 1));

	// During a run: tokens belong to the run, drop rewards wait for its end.
	controller.stageAttempt = std::make_shared<StageAttempt>();
	log.clear();
	controller.AddItemQuantity(Grant(tokens, 12));
	controller.AddItemQuantity(Grant(pouch, 1));
	EXPECT_EQ(Held(tokens), 30);
	EXPECT_EQ(controller.stageAttempt->combatTokens, 12);
	ASSERT_EQ(controller.stageAttempt->dropRewards.size(), 1u);
	EXPECT_EQ(controller.stageAttempt->dropRewards[0], pouch);
	// Only the run's own count announces the tokens; no item is collected.
	EXPECT_EQ(log, std::vector<std::string>{"QuantityUpdated"});
	log.clear();

	// A dice set already owned is added again.
	const auto* diceItem = dynamic_cast<const DiceItem*>(dice);
	ASSERT_TRUE(diceItem && diceItem->combatDie);
	const size_t owned = controller.combatDice.size();
	controller.AddItemQuantity(Grant(dice, 1));
	controller.AddItemQuantity(Grant(dice, 1));
	EXPECT_EQ(controller.combatDice.size(), owned + 2);
	EXPECT_EQ(controller.combatDice.back(), diceItem->combatDie);
	EXPECT_TRUE(log.empty());
}



TEST_F(WalletTest, CostsAreTestedAndPaid)
{
	const Currency* gold = globals.softCurrency;
	controller.AddCurrency(gold, 100);
	struct Case {
		int price;
		bool affordable;
	};
	for(const Case& c : {Case{0, true}, Case{99, true}, Case{100, true}, Case{101, false}}) {
		SCOPED_TRACE(c.price);
		EXPECT_EQ(controller.CheckCurrencyCost(Cost{gold, c.price}), c.affordable);
		EXPECT_EQ(controller.CheckCurrencyCost(gold, c.price), c.affordable);
	}
	// A currency the wallet does not hold affords nothing.
	Currency foreign;
	foreign.name = "Foreign";
	EXPECT_FALSE(controller.CheckCurrencyCost(&foreign, 0));

	log.clear();
	controller.RemoveCurrency(Cost{gold, 30});
	EXPECT_EQ(Held(gold), 70);
	EXPECT_EQ(log, (std::vector<std::string>{"QuantityUpdated", "SpendCurrency Gold 30"}));

	// Item prices count copies owned.
	const BattleItem* starting = globals.startingItems.at(0);
	EXPECT_TRUE(controller.CheckItemCost(starting, 1));
	EXPECT_FALSE(controller.CheckItemCost(ItemQuantity(starting, 2)));

	// Spending energy runs the energy timer, which stamps a timer not yet running.
	controller.pveEnergyLastGenerated = 0;
	controller.RemoveCurrency(globals.pveEnergy, 5);
	EXPECT_EQ(controller.pveEnergyLastGenerated, game.clock.NowTicks());
}



TEST_F(WalletTest, AnUnaffordableActionAsksForCurrency)
{
	// What every screen does before paying: test, and raise NeedCurrency when short.
	const Cost price{globals.hardCurrency, 50};
	std::vector<const Currency*> asked;
	auto connection = EventManager::OnNotEnoughCurrency.Subscribe([&](const Currency* c) { asked.push_back(c); });
	auto buy = [&]() {
		if(controller.CheckCurrencyCost(price))
			controller.RemoveCurrency(price);
		else
			EventManager::NeedCurrency(price.currency);
	};
	buy();
	EXPECT_EQ(asked, std::vector<const Currency*>{globals.hardCurrency});
	EXPECT_EQ(Held(globals.hardCurrency), 0);
	controller.AddCurrency(globals.hardCurrency, 50);
	buy();
	EXPECT_EQ(asked.size(), 1u);
	EXPECT_EQ(Held(globals.hardCurrency), 0);
}



TEST_F(WalletTest, ExperienceForTwoLevelsRaisesTwoLevelsReportedOnceEach)
{
	const PlayerLevel* first = controller.playerLevel;
	ASSERT_TRUE(first && first->nextLevel && first->nextLevel->nextLevel);
	const PlayerLevel* second = first->nextLevel;
	const PlayerLevel* third = second->nextLevel;
	const int both = second->unlockRequirement.quantity + third->unlockRequirement.quantity;
	ASSERT_TRUE(third->nextLevel);
	ASSERT_GT(third->nextLevel->unlockRequirement.quantity, 5);

	const int gemsBefore = Held(globals.hardCurrency);
	controller.AddCurrency(globals.playerXP, both + 5);

	EXPECT_EQ(controller.playerLevel, third);
	// Each requirement paid, the rest kept.
	EXPECT_EQ(Held(globals.playerXP), 5);
	EXPECT_EQ(Lines("SpendCurrency"), (std::vector<std::string>{
		"SpendCurrency PlayerXp " + std::to_string(second->unlockRequirement.quantity),
		"SpendCurrency PlayerXp " + std::to_string(third->unlockRequirement.quantity)}));
	// Both levels' rewards granted.
	int gems = 0;
	for(const PlayerLevel* level : {second, third})
		for(const Reward& reward : level->unlockRewards)
			if(reward.item == globals.hardCurrency)
				gems += reward.quantity;
	EXPECT_EQ(Held(globals.hardCurrency), gemsBefore + gems);
	// Reported once each, in order, and queued once.
	EXPECT_EQ(Lines("ReachPlayerLevel"), (std::vector<std::string>{"ReachPlayerLevel 2", "ReachPlayerLevel 3"}));
	EXPECT_EQ(Lines("IncreasePlayerLevel").size(), 2u);
	EXPECT_EQ(std::count(controller.popupQueue.Entries().begin(), controller.popupQueue.Entries().end(),
		PopupType::PlayerLevelUp), 1);
	ASSERT_EQ(analytics.Events().size(), 2u);
	EXPECT_EQ(analytics.Events()[0].name, "level_up");
	EXPECT_EQ(*analytics.Events()[0].Find("new_level_index"), engine::AnalyticsValue(2));
	EXPECT_EQ(*analytics.Events()[1].Find("new_level_index"), engine::AnalyticsValue(3));
}



TEST_F(WalletTest, ALevelWhoseRewardsPayForTheNextIsReportedBeforeIt)
{
	// A chain whose second level grants the experience the third needs.
	PlayerLevel base = *controller.playerLevel;
	PlayerLevel second;
	PlayerLevel third;
	second.level = 2;
	second.unlockRequirement = Cost{globals.playerXP, 10};
	second.unlockRewards = {Grant(globals.playerXP, 50), Grant(globals.softCurrency, 100)};
	second.nextLevel = &third;
	third.level = 3;
	third.unlockRequirement = Cost{globals.playerXP, 50};
	base.nextLevel = &second;
	controller.playerLevel = &base;
	const int goldBefore = Held(globals.softCurrency);

	controller.AddCurrency(globals.playerXP, 10);
	EXPECT_EQ(controller.playerLevel, &third);
	EXPECT_EQ(Held(globals.playerXP), 0);
	EXPECT_EQ(Held(globals.softCurrency), goldBefore + 100);
	EXPECT_EQ(Lines("ReachPlayerLevel"), (std::vector<std::string>{"ReachPlayerLevel 2", "ReachPlayerLevel 3"}));
	ASSERT_EQ(analytics.Events().size(), 2u);
	EXPECT_EQ(*analytics.Events()[1].Find("new_level_index"), engine::AnalyticsValue(3));
}



TEST_F(WalletTest, VipPointsForThreeThresholdsRaiseThreeLevels)
{
	const VIPLevel* start = controller.vipLevel;
	ASSERT_TRUE(start);
	std::vector<const VIPLevel*> reached;
	for(const VIPLevel* level = start->nextLevel; level && reached.size() < 3; level = level->nextLevel)
		reached.push_back(level);
	ASSERT_EQ(reached.size(), 3u);
	const int points = reached.back()->unlockRequirements.quantity;

	controller.AddCurrency(globals.vipPoints, points);
	EXPECT_EQ(controller.vipLevel, reached.back());
	// Thresholds, not prices: the points stay.
	EXPECT_EQ(Held(globals.vipPoints), points);
	std::vector<std::string> expected;
	for(const VIPLevel* level : reached)
		expected.push_back("ReachVIPLevel " + level->name);
	EXPECT_EQ(Lines("ReachVIPLevel"), expected);
	EXPECT_EQ(Lines("IncreaseVIPLevel").size(), 3u);
	ASSERT_EQ(analytics.Events().size(), 3u);
	for(size_t i = 0; i < 3; ++i) {
		EXPECT_EQ(analytics.Events()[i].name, "vip_level_increased");
		EXPECT_EQ(*analytics.Events()[i].Find("vip_level"),
			engine::AnalyticsValue("VIP " + reached[i]->vipName->english));
	}
	// No popup is queued by the model for VIP levels.
	EXPECT_TRUE(controller.popupQueue.Empty());
}



TEST_F(WalletTest, AVipRewardOfPointsRaisesTheNextLevelAfterReporting)
{
	VIPLevel base = *controller.vipLevel;
	VIPLevel first;
	VIPLevel second;
	first.name = "First";
	first.unlockRequirements = Cost{globals.vipPoints, 10};
	first.unlockRewards = {Grant(globals.vipPoints, 40), Grant(globals.hardCurrency, 5)};
	first.nextLevel = &second;
	second.name = "Second";
	second.unlockRequirements = Cost{globals.vipPoints, 50};
	base.nextLevel = &first;
	controller.vipLevel = &base;

	controller.AddCurrency(globals.vipPoints, 10);
	EXPECT_EQ(controller.vipLevel, &second);
	EXPECT_EQ(Held(globals.vipPoints), 50);
	EXPECT_EQ(Lines("ReachVIPLevel"), (std::vector<std::string>{"ReachVIPLevel First", "ReachVIPLevel Second"}));
}



TEST_F(WalletTest, BadgeTests)
{
	// The starting items cannot be upgraded yet: they lack copies.
	EXPECT_FALSE(controller.CheckCollectionItems());
	// Sorted for the inventory: unlocked first, then rarer, then by id.
	for(size_t i = 1; i < controller.collectionItems.size(); ++i) {
		const auto& a = *controller.collectionItems[i - 1];
		const auto& b = *controller.collectionItems[i];
		EXPECT_GE(a.Unlocked(), b.Unlocked());
		if(a.Unlocked() == b.Unlocked()) {
			EXPECT_GE(a.item->rarity->rarityLevel, b.item->rarity->rarityLevel);
			if(a.item->rarity->rarityLevel == b.item->rarity->rarityLevel) {
				EXPECT_LT(a.item->id, b.item->id);
			}
		}
	}
	const BattleItem* starting = globals.startingItems.at(0);
	const int needed = starting->rarity->itemUpgrades.at(0).requiredItems;
	controller.AddItemQuantity(starting, needed);
	EXPECT_TRUE(controller.CheckCollectionItems());

	// Shard items: enough shards of any one of them.
	ASSERT_FALSE(globals.shardItems.empty());
	EXPECT_FALSE(controller.CheckItemShards());
	const ShardItem* relic = globals.shardItems.back();
	controller.AddCurrency(relic->cost.currency, relic->cost.quantity);
	EXPECT_TRUE(controller.CheckItemShards());
}



TEST_F(WalletTest, AvailableQuantityLeavesOutWhatTheRunsHeroesWear)
{
	const BattleItem* sword = globals.startingItems.at(0);
	controller.AddItemQuantity(sword, 2);
	const int owned = Held(sword);
	EXPECT_EQ(controller.GetItemAvailableQuantity(sword), owned);

	controller.stageAttempt = std::make_shared<StageAttempt>();
	for(int i = 0; i < 2; ++i) {
		auto tracker = std::make_shared<StageUnitTracker>(controller.unitInstances.at(i));
		tracker->EquipItem(sword);
		controller.stageAttempt->stageUnitTrackers.push_back(tracker);
	}
	EXPECT_EQ(controller.GetItemAvailableQuantity(sword), owned - 2);
	EXPECT_EQ(controller.GetItemAvailableQuantity(sword, controller.battleItems), owned - 2);
	EXPECT_EQ(controller.GetItemAvailableQuantity(sword, controller.currencies), 0);
}



TEST_F(WalletTest, UnlockPriceSumsTheStepsBelowTheStartingEvolution)
{
	Adventurer hero;
	UnitInstance locked(&hero, false);
	int sum = 0;
	for(int steps = 0; steps <= static_cast<int>(globals.evoCosts.size()) + 1; ++steps) {
		SCOPED_TRACE(steps);
		hero.startingEvoLevel = steps;
		EXPECT_EQ(controller.GetUnitUnlockRequirementCount(locked), sum);
		if(steps < static_cast<int>(globals.evoCosts.size()))
			sum += globals.evoCosts[steps].shardQuantity;
	}
}



TEST_F(WalletTest, ForgeQueriesOverTypeAndRarity)
{
	const BattleItem* sample = globals.battleItems.at(0);
	ItemTypeRarity wanted;
	wanted.itemType = sample->itemType;
	wanted.rarity = sample->rarity;
	std::vector<const Item*> expected;
	for(const BattleItem* item : globals.battleItems)
		if(item->itemType == wanted.itemType && item->rarity == wanted.rarity)
			expected.push_back(item);
	// Owned or not, in list order.
	EXPECT_EQ(controller.GetAllItemsOfItemTypeRarity(wanted), expected);
	const int before = controller.GetItemTypeRarityQuantity(wanted);
	controller.AddItemQuantity(expected.back(), 4);
	EXPECT_EQ(controller.GetItemTypeRarityQuantity(wanted), before + 4);

	Rarity rarity;
	rarity.craftRequirements = CraftRequirements{3, 2, 1};
	BattleItem item;
	item.rarity = &rarity;
	struct Case {
		CraftRequirementType type;
		int count;
	};
	for(const Case& c : {Case{CraftRequirementType::Base, 3}, Case{CraftRequirementType::Secondary, 2},
			Case{CraftRequirementType::Tertiary, 1}, Case{static_cast<CraftRequirementType>(7), 0}})
		EXPECT_EQ(controller.GetCraftRequirementCount(&item, c.type), c.count);
	EXPECT_EQ(controller.GetCraftRequirementCount(nullptr, CraftRequirementType::Base), 0);
}



TEST_F(WalletTest, AnItemOfNoCountedKindIsGrantedNothing)
{
	// Plain items have an entry in the inventory list, but no count is read
	// or changed there: the grant announces nothing it did not do.
	const Item* plain = nullptr;
	for(const Item* item : globals.inventory)
		if(std::string(item->KindName()) == "Item")
			plain = item;
	ASSERT_TRUE(plain);
	controller.AddItemQuantity(Grant(plain, 3));
	EXPECT_EQ(Held(plain), 0);
	EXPECT_TRUE(log.empty());
	controller.RemoveItemQuantity(plain, 1);
	controller.AddItemQuantity(Grant(nullptr, 3));
	EXPECT_TRUE(log.empty());
}
