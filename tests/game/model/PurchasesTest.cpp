// Buying: store products for gems with the VIP gold bonus, real-money
// products through the purchase service (granted once per purchase, however
// often the store reports it, also across a restart), and the market's offers
// bought once until the daily refresh draws new ones.
#include "engine/services/Services.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const Globals& Pack()
{
	return test::GameFixture::Pack().globals;
}

int Count(const engine::RecordingAnalytics& analytics, const std::string& name)
{
	return static_cast<int>(std::count_if(analytics.Events().begin(), analytics.Events().end(),
		[&name](const engine::AnalyticsEvent& event) { return event.name == name; }));
}

// What the purchases announce, counted.
struct Announcements {
	// The handlers capture this object's address, so it has to stay where it was built while they
	// are connected. Each test makes one just before the actions it counts, so the counts begin at
	// zero.
	Announcements()
	{
		connections += EventManager::OnIapProcessStarted.Subscribe([this]() { ++started; });
		connections += EventManager::OnIapProcessEnded.Subscribe([this]() { ++ended; });
		connections += EventManager::OnIapPurchased.Subscribe([this](const IAPItem* item) { iap.push_back(item); });
		connections += EventManager::OnStoreItemPurchased.Subscribe([this](const StoreItem*) { ++storeItems; });
		connections += EventManager::OnShopItemPurchased.Subscribe([this]() { ++shopItems; });
		connections += EventManager::OnNotEnoughCurrency.Subscribe([this](const Currency*) { ++needCurrency; });
	}
	int started = 0;
	int ended = 0;
	std::vector<const IAPItem*> iap;
	int storeItems = 0;
	int shopItems = 0;
	int needCurrency = 0;
	// Declared last and therefore destroyed first, before the counters that the handlers write to.
	engine::ConnectionList connections;
};

// A game over a data folder that outlives it, with the services it is given.
class GameRun {
public:
	// Folder and services go into the environment before the first call of Controller(), so the
	// controller a test gets works with them. The analytics service is set on the class, not on
	// one game, so two runs must not overlap: the end of the first would take the service from the
	// second.
	GameRun(const std::filesystem::path& folder, engine::Services& services)
	{
		game.environment.dataFolder = folder;
		game.environment.services = &services;
		AnalyticsController::SetService(services.analytics.get());
	}
	// This body runs before the game member is destroyed, so the game is torn down with no
	// analytics service set.
	~GameRun()
	{
		AnalyticsController::SetService(nullptr);
	}
	GameController& Controller()
	{
		return game.Controller();
	}
	test::GameFixture game;
};

// Folder and services belong to the fixture and outlive each GameRun that is given them. A second
// run in one test therefore finds the first one's saved files, and the sandbox store still knows
// the last purchase it reported.
class PurchasesTest : public testing::Test {
protected:
	PurchasesTest()
	{
		auto made = std::make_unique<engine::SandboxPurchases>();
		// The plain pointer is taken before the move empties the owner. From then on services owns
		// the object, and the pointer holds as long as services keeps it.
		sandbox = made.get();
		services.purchases = std::move(made);
		auto recording = std::make_unique<engine::RecordingAnalytics>();
		analytics = recording.get();
		services.analytics = std::move(recording);
	}

	int Owned(GameController& controller, const Item* item) const
	{
		return controller.GetItemQuantity(item);
	}

	test::TempDir folder;
	engine::Services services;
	engine::SandboxPurchases* sandbox = nullptr;
	engine::RecordingAnalytics* analytics = nullptr;
};

Reward Grant(const Item* item, int quantity)
{
	Reward reward;
	reward.item = item;
	reward.quantity = quantity;
	return reward;
}

// Gives null when the pack has no product of that name.
const IAPItem* Product(const std::string& name)
{
	for(const IAPItem* item : Pack().iapItems)
		if(item->name == name)
			return item;
	return nullptr;
}

} // namespace



// Halves go to the even neighbour: 0.1f x 25 = 2.5 gives 2, while 0.1f x 35 = 3.5 gives 4. The
// last row is far beyond an int and ends at 2147483520, the largest float below 2^31, because
// 2147483647 itself has no exact float.
TEST(GoldBonusTest, IsTheSinglePrecisionProductRoundedHalfToEven)
{
	struct Case {
		float bonus;
		int quantity;
		int expected;
	};
	// 0.1f x 25 is 2.5 in single precision (2.50000004 in double, which
	// would round up).
	const Case cases[] = {{0.1f, 25, 2}, {0.1f, 35, 4}, {0.1f, 2000, 200}, {0.05f, 30, 2}, {0.15f, 10, 2},
		{0.25f, 10, 2}, {0.f, 5000, 0}, {0.3f, 0, 0}, {1e30f, 1000, 2147483520}};
	for(const Case& c : cases)
		EXPECT_EQ(Purchases::GoldBonus(c.bonus, c.quantity), c.expected) << c.bonus << " x " << c.quantity;
}



TEST_F(PurchasesTest, AStoreProductIsPaidOnceAndGrantsGoldWithTheVipBonus)
{
	GameRun run(folder.Path(), services);
	GameController& controller = run.Controller();
	const Currency* gold = Pack().softCurrency;
	const Currency* gems = Pack().hardCurrency;
	VIPLevel vip;
	vip.goldBonus = 0.1f;
	controller.vipLevel = &vip;
	const RewardCard* card = Pack().rewardCards.front();

	struct Case {
		const char* what;
		std::vector<Reward> rewards;
		const RewardCard* rewardCard;
		int gemsHeld;
		PurchaseResult result;
		// Counted without the card's own gems. In the row with two rewards, 100 held less the
		// price of 20 plus the 5 granted leaves 85: gems get no VIP bonus.
		int gemsLeft;
		int goldGained;
		// One announcement per reward, and one for a product that has just a card.
		int announced;
		// Follows the number of rewards, not the gold among them: gold plus gems gives 2, a card
		// alone gives 0.
		int goldEvents;
		int cardPayoutsLeft;
	};
	const Case cases[] = {
		{"25 gold: 2.5 rounds to 2", {Grant(gold, 25)}, nullptr, 100, PurchaseResult::Bought, 80, 27, 1, 1, 0},
		{"35 gold: 3.5 rounds to 4", {Grant(gold, 35)}, nullptr, 100, PurchaseResult::Bought, 80, 39, 1, 1, 0},
		{"two rewards: paid once, announced twice", {Grant(gold, 25), Grant(gems, 5)}, nullptr, 100, PurchaseResult::Bought,
			85, 27, 2, 2, 0},
		{"too few gems: nothing paid or granted", {Grant(gold, 25)}, nullptr, 19, PurchaseResult::NotEnoughCurrency, 19,
			0, 0, 0, 0},
		// The card pays its first payout at once, so one of its payouts is used.
		{"a reward card alone is paid for", {}, card, 100, PurchaseResult::Bought, 80, 0, 1, 0,
			card->rewardQuantity - 1},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		StoreItem product;
		product.name = "TestRow";
		// With a price of 20, the row that holds 19 gems is short by exactly one.
		product.cost = {gems, 20};
		product.rewards = c.rewards;
		product.rewardCard = c.rewardCard;
		auto tracker = controller.GetRewardCardTracker(card);
		ASSERT_TRUE(tracker);
		// The rows share this card's tracker, so it is set to zero each time; a row without a card
		// must then leave it at zero.
		tracker->rewardsLeft = 0;
		controller.SetItemQuantity(gems, c.gemsHeld);
		controller.SetItemQuantity(gold, 0);
		// The recorder is shared by all rows too, and would otherwise still count the events of
		// earlier ones.
		analytics->Clear();
		Announcements heard;

		EXPECT_EQ(controller.PurchaseStoreItem(&product), c.result);
		// The card's payout is in gems: left out of what the purchase paid.
		const int cardGems = c.rewardCard ? card->rewards.front().quantity : 0;
		EXPECT_EQ(Owned(controller, gems) - cardGems, c.gemsLeft);
		EXPECT_EQ(Owned(controller, gold), c.goldGained);
		EXPECT_EQ(heard.storeItems, c.announced);
		EXPECT_EQ(Count(*analytics, "gold_purchased"), c.goldEvents);
		EXPECT_EQ(tracker->rewardsLeft, c.cardPayoutsLeft);
		// The product itself is never changed by the bonus.
		if(!c.rewards.empty()) {
			EXPECT_EQ(product.rewards.front().quantity, c.rewards.front().quantity);
		}
	}
	// vip is declared after run and so destroyed before it; without this the controller would be
	// left pointing at a dead object while the game shuts down.
	controller.vipLevel = nullptr;
}



TEST_F(PurchasesTest, ARealMoneyPurchaseIsGrantedOnceHoweverOftenTheStoreReportsIt)
{
	const IAPItem* pouch = Product("GemPouch");
	ASSERT_TRUE(pouch);
	ASSERT_EQ(pouch->rewards.size(), 2u);
	const Item* gems = pouch->rewards[0].item;
	const int granted = pouch->rewards[0].quantity;
	// Kept outside the block so that the amount after the restart can be compared with the one
	// before the purchase.
	int before = 0;
	{
		GameRun run(folder.Path(), services);
		GameController& controller = run.Controller();
		before = Owned(controller, gems);
		Announcements heard;
		EXPECT_EQ(controller.GetLocalizedPrice(pouch), std::string(engine::SandboxPurchases::testPrice));

		// Selecting only starts the purchase. The sandbox holds it until Complete reports it, and
		// the grant comes with that report.
		EventManager::SelectIAP(pouch);
		EXPECT_EQ(heard.started, 1);
		EXPECT_TRUE(controller.IapInProgress());
		// A second tap while the first waits starts nothing.
		EventManager::SelectIAP(pouch);
		EXPECT_EQ(heard.started, 1);
		ASSERT_TRUE(sandbox->Complete());
		EXPECT_FALSE(controller.IapInProgress());
		EXPECT_EQ(Owned(controller, gems), before + granted);
		EXPECT_EQ(heard.iap, (std::vector<const IAPItem*>{pouch}));
		EXPECT_EQ(heard.ended, 1);

		// The same purchase reported again: the blocker goes, nothing more is granted.
		ASSERT_TRUE(sandbox->RepeatLastNotice());
		EXPECT_EQ(Owned(controller, gems), before + granted);
		EXPECT_EQ(heard.iap.size(), 1u);
		EXPECT_EQ(heard.ended, 2);
	}
	// Written at once, and still known after a restart.
	GameRun again(folder.Path(), services);
	GameController& controller = again.Controller();
	// Gems and ledger must both survive: without the saved gems the purchase is lost, without the
	// saved ledger the next notice grants it again.
	EXPECT_EQ(Owned(controller, gems), before + granted);
	Announcements heard;
	ASSERT_TRUE(sandbox->RepeatLastNotice());
	EXPECT_EQ(Owned(controller, gems), before + granted);
	EXPECT_TRUE(heard.iap.empty());
	// This listener is new, so the one end it hears is that of the repeated notice.
	EXPECT_EQ(heard.ended, 1);
}



// Whoever puts up a blocker when a purchase starts relies on an end for each outcome, so all three
// ways to get nothing are checked for it.
TEST_F(PurchasesTest, FailedUnknownAndUnavailablePurchasesGrantNothingButEndTheWait)
{
	const IAPItem* pouch = Product("GemPouch");
	ASSERT_TRUE(pouch);
	const Item* gems = pouch->rewards[0].item;
	{
		GameRun run(folder.Path(), services);
		GameController& controller = run.Controller();
		const int before = Owned(controller, gems);
		Announcements heard;
		EventManager::SelectIAP(pouch);
		ASSERT_TRUE(sandbox->Fail());
		EXPECT_EQ(Owned(controller, gems), before);
		EXPECT_EQ(heard.ended, 1);
		EXPECT_FALSE(controller.IapInProgress());

		// A product the game does not sell.
		IAPItem stranger;
		stranger.name = "Stranger";
		// Selecting does not check that the pack sells the product. The store completes it, and
		// the game then finds nothing to grant.
		stranger.androidPurchaseId = "not_for_sale";
		EventManager::SelectIAP(&stranger);
		ASSERT_TRUE(sandbox->Complete());
		EXPECT_EQ(Owned(controller, gems), before);
		EXPECT_TRUE(heard.iap.empty());
		EXPECT_EQ(heard.ended, 2);
		// Neither the failed purchase nor the unknown one enters the ledger.
		EXPECT_TRUE(controller.grantedPurchases.empty());
	}
	// No store on this build: no price, and a purchase started anyway ends at once.
	engine::Services none;
	GameRun run(folder.Path(), none);
	GameController& controller = run.Controller();
	const int before = Owned(controller, gems);
	Announcements heard;
	EXPECT_EQ(controller.GetLocalizedPrice(pouch), std::nullopt);
	EventManager::SelectIAP(pouch);
	// Start and end are both announced within SelectIAP, with no store to wait for.
	EXPECT_EQ(heard.started, 1);
	EXPECT_EQ(heard.ended, 1);
	EXPECT_EQ(Owned(controller, gems), before);
	EXPECT_FALSE(controller.IapInProgress());
}



TEST_F(PurchasesTest, TheStarterPackIsMarkedBoughtWhereverItsPurchaseEnds)
{
	GameRun run(folder.Path(), services);
	GameController& controller = run.Controller();
	const IAPItem* pack = Pack().starterPackIap;
	ASSERT_TRUE(pack);
	ASSERT_TRUE(controller.StarterPackAvailable());
	// No starter-pack popup is open anywhere: the model marks it.
	EventManager::SelectIAP(pack);
	ASSERT_TRUE(sandbox->Complete());
	EXPECT_TRUE(controller.StarterPackPurchased());
	EXPECT_FALSE(controller.StarterPackAvailable());
	// At least the reward's quantity, since what the account held before is not read.
	for(const Reward& reward : pack->rewards)
		EXPECT_GE(Owned(controller, reward.item), reward.quantity) << reward.item->name;
}



TEST_F(PurchasesTest, AMarketOfferIsBoughtOnceAndStaysSoldOutAcrossARestartUntilTheRefresh)
{
	const Shop* shop = Pack().defaultShop;
	ASSERT_TRUE(shop);
	const ShopItem* bought = nullptr;
	{
		GameRun run(folder.Path(), services);
		GameController& controller = run.Controller();
		auto tracker = controller.GetShopTracker(shop);
		ASSERT_TRUE(tracker);
		ASSERT_FALSE(tracker->shopItemTrackers.empty());
		ShopItemTracker* offer = tracker->shopItemTrackers.front().get();
		// Points into the shared pack rather than into this run, so it can still be compared after
		// the restart.
		bought = offer->shopItem;
		const Cost cost = bought->cost;
		const Reward reward = bought->reward;
		Announcements heard;

		controller.SetItemQuantity(cost.currency, cost.quantity - 1);
		EXPECT_EQ(controller.BuyShopItem(offer), PurchaseResult::NotEnoughCurrency);
		EXPECT_FALSE(offer->purchased);
		EXPECT_EQ(Owned(controller, cost.currency), cost.quantity - 1);

		// Twice the price, so the second try below has the money and is refused because the offer
		// is sold, not because the currency is short.
		controller.SetItemQuantity(cost.currency, 2 * cost.quantity);
		const int rewardBefore = Owned(controller, reward.item);
		EXPECT_EQ(controller.BuyShopItem(offer), PurchaseResult::Bought);
		EXPECT_TRUE(offer->purchased);
		EXPECT_EQ(Owned(controller, cost.currency), cost.quantity);
		EXPECT_EQ(Owned(controller, reward.item), rewardBefore + reward.quantity);
		EXPECT_EQ(heard.shopItems, 1);
		EXPECT_EQ(Count(*analytics, "market_item_purchased"), 1);

		// A second confirmation of the same offer is refused and costs nothing.
		EXPECT_EQ(controller.BuyShopItem(offer), PurchaseResult::Refused);
		EXPECT_EQ(Owned(controller, cost.currency), cost.quantity);
		EXPECT_EQ(heard.shopItems, 1);
		// Two engine steps pass between this purchase and the restart; the real-money test
		// restarts without any, as its grant is written at once.
		run.game.engine.Step(2);
	}
	GameRun again(folder.Path(), services);
	GameController& controller = again.Controller();
	auto tracker = controller.GetShopTracker(shop);
	ASSERT_TRUE(tracker);
	ASSERT_FALSE(tracker->shopItemTrackers.empty());
	EXPECT_EQ(tracker->shopItemTrackers.front()->shopItem, bought);
	EXPECT_TRUE(tracker->shopItemTrackers.front()->purchased);

	// The next day's refresh replaces the offers with new ones, none bought.
	int refreshes = 0;
	engine::Connection heard = EventManager::OnShopRefreshed.Subscribe([&refreshes]() { ++refreshes; });
	// A copy of the list that keeps the old trackers alive. Were they freed, a new one could get
	// the same address, and the comparison below would fail by chance.
	const auto old = tracker->shopItemTrackers;
	again.game.clock.AdvanceTicks(engine::TicksPerDay);
	controller.RefreshDailyTimers();
	// The announcement does not say which shop was refreshed, so more than one is allowed.
	EXPECT_GE(refreshes, 1);
	// One offer is drawn for each of the shop's item lists.
	ASSERT_EQ(tracker->shopItemTrackers.size(), shop->shopItemLists.size());
	for(size_t i = 0; i < tracker->shopItemTrackers.size(); ++i) {
		EXPECT_NE(tracker->shopItemTrackers[i], old[i]) << i;
		EXPECT_FALSE(tracker->shopItemTrackers[i]->purchased) << i;
	}
}



TEST_F(PurchasesTest, ALedgerThatCannotBeReadIsKeptAsideNotWrittenOver)
{
	const std::filesystem::path ledger = folder.Path() / "purchases.json";
	{
		std::ofstream out(ledger);
		// The text breaks off inside the array, so it is not valid JSON. The block closes the
		// file, which puts the text on disk before the game starts.
		out << "{\"granted\": [\"GPA.1\", ";
	}
	GameRun run(folder.Path(), services);
	GameController& controller = run.Controller();
	EXPECT_TRUE(controller.grantedPurchases.empty());
	std::ifstream kept(folder.Path() / "purchases.json.damaged");
	const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
	// The set-aside copy holds the damaged text character for character, so the purchase ids in it
	// are not lost.
	EXPECT_EQ(text, "{\"granted\": [\"GPA.1\", ");
	// A new ledger begins with the next purchase.
	EventManager::SelectIAP(Product("GemPouch"));
	const std::optional<std::string> id = sandbox->Complete();
	ASSERT_TRUE(id);
	// Just the new id: GPA.1 is not picked out of the damaged text and carried over.
	EXPECT_EQ(controller.grantedPurchases, std::vector<std::string>{*id});
	EXPECT_TRUE(std::filesystem::exists(ledger));
}
