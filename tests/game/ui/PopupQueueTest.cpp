// The popup queue: which head a screen shows, what stays queued, and the
// drain of one entry per closed popup.
#include "ScreenTestSupport.h"

#include "game/model/EconomyRecords.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Levels.h"

#include <gtest/gtest.h>

#include <vector>

using test::ScreenTest;
using test::StubPopup;
using test::TestScreen;

namespace {

// One row describes a single queue check. The two flags choose which popups the screen has, queue
// is the order of entry, and left is what remains afterwards. The result is kept apart from the
// popup shown because they differ: the store and the VIP popup open although the check returns
// false.
struct QueueCase {
	const char* what;
	bool globalPopups;
	bool store;
	std::vector<PopupType> queue;
	bool result;
	// The instance shown, by its field; none for nothing.
	const char* shown;
	std::vector<PopupType> left;
};

} // namespace



TEST_F(ScreenTest, QueueHeadsByRank)
{
	using P = PopupType;
	// Remaining entries are listed by rank, not by order of entry. With a level-up, a product
	// confirmation and a store row confirmation queued in that order, the product ranks first and
	// is dropped because no product is at hand; the row confirmation then stands before the
	// level-up.
	const std::vector<QueueCase> cases = {
		{"empty", true, true, {}, false, nullptr, {}},
		{"a reward card before a level-up", true, true, {P::PlayerLevelUp, P::RewardCardReward}, true,
			"popupRewardCardRewards", {P::PlayerLevelUp}},
		{"the store's gem tab, no popup of the queue", true, true, {P::StoreGems}, false, "popupStore", {}},
		{"store tabs before a level-up", true, true, {P::PlayerLevelUp, P::StoreGold}, false, "popupStore",
			{P::PlayerLevelUp}},
		{"equal ranks keep their queue order", true, true, {P::StoreGold, P::StoreGems}, false, "popupStore",
			{P::StoreGems}},
		{"a VIP level-up before store tabs", true, true, {P::StoreVip, P::VipLevelUp}, false, "popupVipLevelUp",
			{P::StoreVip}},
		{"daily rewards go to the screen's own popup", true, true, {P::DailyRewards, P::PlayerLevelUp}, false, nullptr,
			{P::PlayerLevelUp}},
		{"a level-up waits for a screen with the popup", false, false, {P::PlayerLevelUp}, false, nullptr,
			{P::PlayerLevelUp}},
		{"a reward card waits for a screen with the popup", false, true, {P::RewardCardReward, P::StoreGems}, false,
			nullptr, {P::RewardCardReward, P::StoreGems}},
		{"a VIP level-up is used up without a VIP popup", false, false, {P::VipLevelUp, P::PlayerLevelUp}, false,
			nullptr, {P::PlayerLevelUp}},
		{"a purchase confirmation without its purchase does not block", true, true,
			{P::PlayerLevelUp, P::IapPurchaseSuccessful, P::StoreItemPurchaseSuccessful}, false, nullptr,
			{P::StoreItemPurchaseSuccessful, P::PlayerLevelUp}},
		{"a lone level-up", true, false, {P::PlayerLevelUp}, true, "playerLevelUpPopup", {}},
	};
	GameController& controller = game.Controller();
	for(const QueueCase& c : cases) {
		SCOPED_TRACE(c.what);
		TestScreen& screen = MakeScreen(c.globalPopups, c.store);
		// The queue belongs to the controller and outlives the screen, so each case replaces it
		// whole.
		controller.popupQueue = PopupQueue(c.queue);
		// One check takes one entry at most, even when that entry shows nothing.
		EXPECT_EQ(screen.CheckPopupQueue(), c.result);
		EXPECT_EQ(controller.popupQueue.Entries(), c.left);
		// Every popup in this list is looked at in each case, so a second one opening beside the
		// expected one is noticed too.
		const std::pair<const char*, SharedObject> instances[] = {
			{"playerLevelUpPopup", SharedObject::PlayerLevelUpPopup},
			{"popupRewardCardRewards", SharedObject::PopupRewardCardRewards},
			{"popupVipLevelUp", SharedObject::PopupVipLevelUp},
			{"popupStore", SharedObject::PopupStore},
			{"popupPurchaseSuccessful", SharedObject::PopupPurchaseSuccessful},
		};
		// The null test comes first because building a string from a null pointer is undefined; a
		// null name expects 0 for each popup.
		for(const auto& [name, key] : instances)
			EXPECT_EQ(Shown(screen.Instance(key)), c.shown && std::string(c.shown) == name ? 1 : 0) << name;
		// Daily rewards have no shared popup to look at, so the screen's own counter is read. Only
		// the first entry is examined, which means a row with daily rewards must list them first.
		EXPECT_EQ(screen.dailyRewardsOpened, c.queue.empty() || c.queue[0] != P::DailyRewards ? 0 : 1);
		// The old screen goes and the engine steps before the next case, so two screens do not
		// work on the same queue.
		engine::Object::Destroy(screen.GetObject());
		game.engine.Step();
	}
}



TEST_F(ScreenTest, EachClosedPopupShowsTheNextEntryBehindTheDimPanel)
{
	GameController& controller = game.Controller();
	TestScreen& screen = MakeScreen(true, true);
	// Queued in a different order from the one they appear in: rank brings the reward card first,
	// then the store, then the level-up. Only the first is asked for by a check; the others must
	// follow from closing the popup before.
	controller.popupQueue = PopupQueue({PopupType::PlayerLevelUp, PopupType::RewardCardReward, PopupType::StoreGems});

	ASSERT_TRUE(screen.CheckPopupQueue());
	EXPECT_EQ(Shown(screen.Instance(SharedObject::PopupRewardCardRewards)), 1);
	EXPECT_TRUE(screen.Instance(SharedObject::PopupPanel)->ActiveSelf());

	// Closing the reward card shows the store, and closing the store the level-up.
	screen.Instance(SharedObject::PopupRewardCardRewards)->GetComponent<Popup>()->ClosePopup();
	game.engine.Step(10);
	EXPECT_FALSE(screen.Instance(SharedObject::PopupRewardCardRewards)->ActiveSelf());
	EXPECT_EQ(Shown(screen.Instance(SharedObject::PopupStore)), 1);
	// The dim panel stays up between two popups and goes only when the last has closed with
	// nothing left to show.
	EXPECT_TRUE(screen.Instance(SharedObject::PopupPanel)->ActiveSelf());
	screen.Instance(SharedObject::PopupStore)->GetComponent<Popup>()->ClosePopup();
	game.engine.Step(10);
	EXPECT_EQ(Shown(screen.Instance(SharedObject::PlayerLevelUpPopup)), 1);
	// An entry leaves the queue when its popup opens, not when it closes, so the queue is already
	// empty while the level-up is still up.
	EXPECT_TRUE(controller.popupQueue.Empty());

	// The last one closes onto the bare screen.
	screen.Instance(SharedObject::PlayerLevelUpPopup)->GetComponent<Popup>()->ClosePopup();
	game.engine.Step(10);
	EXPECT_FALSE(screen.Instance(SharedObject::PopupPanel)->ActiveSelf());
}



TEST_F(ScreenTest, VipLevelsReachedTogetherShareOneEntry)
{
	GameController& controller = game.Controller();
	TestScreen& screen = MakeScreen(true, false);
	// Starting from an empty queue lets the next checks compare the whole contents.
	controller.popupQueue.Clear();
	EventManager::IncreaseVIPLevel();
	EventManager::IncreaseVIPLevel();
	EXPECT_EQ(controller.popupQueue.Entries(), std::vector<PopupType>{PopupType::VipLevelUp});
	// The two levels are kept on the screen while the queue holds one entry for both, so one popup
	// can present them together and no second one follows.
	EXPECT_EQ(screen.vipQueue.size(), 2u);

	EXPECT_FALSE(screen.CheckPopupQueue());
	EXPECT_EQ(Shown(screen.Instance(SharedObject::PopupVipLevelUp)), 1);
	EXPECT_TRUE(screen.vipQueue.empty());
}



TEST_F(ScreenTest, AScreenGoingAwayLeavesTheQueueToTheNextScreen)
{
	GameController& controller = game.Controller();
	TestScreen& screen = MakeScreen(true, true);
	controller.popupQueue = PopupQueue({PopupType::StoreGems, PopupType::PlayerLevelUp});
	// False is the normal answer for the store even though it opens, so the next line looks at the
	// popup itself.
	ASSERT_FALSE(screen.CheckPopupQueue());
	ASSERT_TRUE(screen.Instance(SharedObject::PopupStore)->ActiveSelf());
	// The scene changes with the store open: its close must not use up the level-up.
	engine::Object::Destroy(screen.GetObject());
	game.engine.Step();
	EXPECT_EQ(controller.popupQueue.Entries(), std::vector<PopupType>{PopupType::PlayerLevelUp});
}



TEST_F(ScreenTest, EachQueuedPopupOpensWithItsModel)
{
	GameController& controller = game.Controller();
	const Globals& globals = *controller.globals;
	// The cases below take the first card and the second VIP level, so both lists must be long
	// enough.
	ASSERT_FALSE(globals.rewardCards.empty());
	ASSERT_GE(globals.vipLevels.size(), 2u);
	IAPItem product;
	StoreItem row;
	struct Case {
		const char* what;
		PopupType head;
		SharedObject popup;
		// An untyped pointer lets one column hold levels, cards and purchases; it is compared by
		// address only.
		const void* model;
		StoreTab tab = StoreTab::None;
	};
	const Case cases[] = {
		{"a level-up with the level reached", PopupType::PlayerLevelUp, SharedObject::PlayerLevelUpPopup,
			controller.playerLevel},
		{"a card payout with the first card", PopupType::RewardCardReward, SharedObject::PopupRewardCardRewards,
			globals.rewardCards.front()},
		{"a VIP level-up with the levels reached", PopupType::VipLevelUp, SharedObject::PopupVipLevelUp,
			globals.vipLevels[1]},
		{"the store on its gold tab", PopupType::StoreGold, SharedObject::PopupStore, nullptr, StoreTab::SoftCurrency},
		{"the store on its VIP tab", PopupType::StoreVip, SharedObject::PopupStore, nullptr, StoreTab::VIP},
		{"a bought product", PopupType::IapPurchaseSuccessful, SharedObject::PopupPurchaseSuccessful, &product},
		{"a bought store row", PopupType::StoreItemPurchaseSuccessful, SharedObject::PopupPurchaseSuccessful, &row},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		TestScreen& screen = MakeScreen(true, true);
		// Two levels are waiting and the popup's model is expected to be the second, the highest
		// one reached, while its list gets both.
		screen.vipQueue = {globals.vipLevels[0], globals.vipLevels[1]};
		controller.purchasedIapItem = &product;
		controller.purchasedStoreItem = &row;
		// A level-up waits behind each head. In the level-up case the queue holds two of them, and
		// one must remain.
		controller.popupQueue = PopupQueue({c.head, PopupType::PlayerLevelUp});
		screen.CheckPopupQueue();
		StubPopup* shown = StubOf(screen.Instance(c.popup));
		ASSERT_NE(shown, nullptr);
		EXPECT_EQ(shown->shown, 1);
		EXPECT_EQ(shown->filled, 1);
		EXPECT_EQ(shown->model, c.model);
		EXPECT_EQ(shown->tab, c.tab);
		// The entry is used up, the one behind it waits; a confirmed purchase
		// is not confirmed twice.
		EXPECT_EQ(controller.popupQueue.Entries(), std::vector<PopupType>{PopupType::PlayerLevelUp});
		if(c.head == PopupType::VipLevelUp) {
			EXPECT_EQ(shown->vipLevels.size(), 2u);
			EXPECT_TRUE(screen.vipQueue.empty());
		}
		// Only the purchase that was confirmed is cleared. The other one stays set, because its
		// own confirmation has not been shown.
		EXPECT_EQ(controller.purchasedIapItem, c.head == PopupType::IapPurchaseSuccessful ? nullptr : &product);
		EXPECT_EQ(controller.purchasedStoreItem, c.head == PopupType::StoreItemPurchaseSuccessful ? nullptr : &row);
		engine::Object::Destroy(screen.GetObject());
		game.engine.Step();
	}
	// Both purchases are local to this test, so the controller must not keep pointing at them
	// after it returns.
	controller.purchasedIapItem = nullptr;
	controller.purchasedStoreItem = nullptr;
}



TEST_F(ScreenTest, AConfirmationWaitsForAScreenWithItsPopupWhileItsPurchaseIsAtHand)
{
	GameController& controller = game.Controller();
	IAPItem product;
	// Having the product at hand is what makes the entry wait. Without it the same entry would be
	// dropped, as in the table of queue heads.
	controller.purchasedIapItem = &product;
	controller.popupQueue = PopupQueue({PopupType::IapPurchaseSuccessful, PopupType::PlayerLevelUp});
	TestScreen& without = MakeScreen(true, false);
	EXPECT_FALSE(without.CheckPopupQueue());
	// Nothing moves, not even the level-up that this screen could show: a waiting head holds back
	// what is behind it.
	EXPECT_EQ(controller.popupQueue.Entries(),
		(std::vector<PopupType>{PopupType::IapPurchaseSuccessful, PopupType::PlayerLevelUp}));
	engine::Object::Destroy(without.GetObject());
	game.engine.Step();

	TestScreen& with = MakeScreen(true, true);
	EXPECT_TRUE(with.CheckPopupQueue());
	EXPECT_EQ(StubOf(with.Instance(SharedObject::PopupPurchaseSuccessful))->model, &product);
	EXPECT_EQ(controller.popupQueue.Entries(), std::vector<PopupType>{PopupType::PlayerLevelUp});
	EXPECT_EQ(controller.purchasedIapItem, nullptr);
}



TEST_F(ScreenTest, APopupQueuedWhileTheScreenIsUpIsShownAtOnceAndOneOpenHoldsTheNext)
{
	GameController& controller = game.Controller();
	TestScreen& screen = MakeScreen(true, true);
	controller.popupQueue.Clear();
	StubPopup* levelUp = StubOf(screen.Instance(SharedObject::PlayerLevelUpPopup));
	StubPopup* card = StubOf(screen.Instance(SharedObject::PopupRewardCardRewards));
	for(int round = 1; round <= 2; ++round) {
		SCOPED_TRACE(round);
		// Adding the entry and raising the event are separate steps: the first stores it on the
		// controller, the second tells the open screen to look.
		controller.AddPopupQueue(PopupType::PlayerLevelUp);
		EventManager::AddPopupQueue();
		game.engine.Step();
		EXPECT_EQ(levelUp->shown, round);
		EXPECT_EQ(levelUp->model, controller.playerLevel);
		EXPECT_TRUE(controller.popupQueue.Empty());

		// While it is up, a card payout waits for it to close.
		controller.AddPopupQueue(PopupType::RewardCardReward);
		EventManager::AddPopupQueue();
		game.engine.Step(3);
		// The card still has its count from the round before, 0 in the first round and 1 in the
		// second. It rises only after the level-up has closed.
		EXPECT_EQ(card->shown, round - 1);
		levelUp->ClosePopup();
		game.engine.Step(10);
		EXPECT_EQ(card->shown, round);
		card->ClosePopup();
		game.engine.Step(10);
		// With the panel gone the screen is bare again, so the second round starts like the first
		// and shows that a used popup can open again.
		EXPECT_FALSE(screen.Instance(SharedObject::PopupPanel)->ActiveSelf());
	}
}
