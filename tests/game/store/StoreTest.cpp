// The store from the Home screen: its three tabs and the VIP browser, buying
// gold for gems with the VIP bonus, a real-money purchase through the sandbox
// store with the popups that follow it in their order, and what the player
// sees when nothing can be bought for real money; the store's visits counted.
#include "StoreTestSupport.h"

#include "engine/core/Object.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/items/ItemEntry.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/store/Store.h"
#include "game/store/StoreItemEntry.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class StorePopupTest : public test::StoreTest {
protected:
	Store* StoreOf() const
	{
		engine::Object* object = Locate("PopupStore");
		return object ? object->GetComponent<Store>() : nullptr;
	}
};

}

namespace {


// The products on the cards shown, in order.
std::vector<const StoreItem*> Cards(const Store& store)
{
	std::vector<const StoreItem*> shown;
	for(const auto& card : store.storeEntries.objects)
		if(card && card->ActiveSelf())
			shown.push_back(card->GetComponent<StoreItemEntry>()->storeItem);
	return shown;
}

const VIPLevel* Vip(const GameController& controller, size_t index)
{
	return controller.globals->vipLevels.at(index);
}

// The rewards an entry pool shows, and whether each is checked.
std::vector<std::pair<const Item*, bool>> Rewards(const ObjectPooler& pool)
{
	std::vector<std::pair<const Item*, bool>> shown;
	for(const auto& object : pool.objects)
		if(object && object->ActiveSelf()) {
			auto* entry = object->GetComponent<ItemEntry>();
			shown.emplace_back(entry->CurrentItem(), entry->checkIcon && entry->checkIcon->ActiveSelf());
		}
	return shown;
}

} // namespace



TEST_F(StorePopupTest, HomeOpensTheStoreOnTheTabOfEachButtonAndTheTabsSwitch)
{
	GameController& controller = game.Controller();
	const Globals& globals = *controller.globals;
	for(int round = 0; round < 2; ++round) {
		SCOPED_TRACE(round);
		Load(SceneIndex::Home);
		ASSERT_TRUE(Tap("StoreButton", 30));
		Store* store = StoreOf();
		ASSERT_NE(store, nullptr);
		EXPECT_TRUE(Shown("PopupStore"));
		EXPECT_EQ(store->CurrentTab(), StoreTab::HardCurrency);
		EXPECT_EQ(Cards(*store), globals.gemStoreItems);
		// No store on this build: the real-money cards cannot be bought, and the tab says why.
		EXPECT_TRUE(Shown("PopupStore/Window/Unavailable"));
		EXPECT_EQ(TextOf("StoreEntry1/PurchaseButton/NoPrice/Text"), "Unavailable");
		EXPECT_FALSE(Locate("StoreEntry1/PurchaseButton")->GetComponent<engine::Button>()->Interactable());

		// The gem card's info button explains the card.
		const StoreItem* cardRow = globals.gemStoreItems.back();
		ASSERT_TRUE(cardRow->iapItem && cardRow->iapItem->rewardCard);
		const RewardCard* card = cardRow->iapItem->rewardCard;
		EXPECT_FALSE(Shown("StoreEntry1/GemCardTooltipButton"));
		engine::Object* info = Locate("StoreEntry" + std::to_string(globals.gemStoreItems.size()) + "/GemCardTooltipButton");
		ASSERT_TRUE(info && info->ActiveInHierarchy());
		info->GetComponent<engine::Button>()->Click();
		game.engine.Step(10);
		ASSERT_TRUE(Shown("GemCardTooltip"));
		EXPECT_EQ(TextOf("GemCardTooltip/Pays"), std::to_string(card->rewards.front().quantity) + " gems every day for "
			+ std::to_string(card->rewardQuantity) + " days");
		EventManager::CloseTooltip();
		game.engine.Step(10);

		ASSERT_TRUE(Tap("GoldTab", 30));
		EXPECT_EQ(store->CurrentTab(), StoreTab::SoftCurrency);
		EXPECT_EQ(Cards(*store), globals.goldStoreItems);
		// The chosen tab stands out, the one left goes back.
		EXPECT_GT(engine::RectTransform::Of(Locate("GoldTab"))->localScale.x, 1.f);
		EXPECT_FLOAT_EQ(engine::RectTransform::Of(Locate("GemsTab"))->localScale.x, 1.f);
		EXPECT_FALSE(Shown("PopupStore/Window/Unavailable"));
		EXPECT_TRUE(Locate("StoreEntry1/PurchaseButton")->GetComponent<engine::Button>()->Interactable());
		EXPECT_EQ(TextOf("StoreEntry1/PurchaseButton/CostView/Cost/Text"),
			std::to_string(globals.goldStoreItems.front()->cost.quantity));

		// The VIP tab: the starting level is never browsed, its next level stands for it.
		ASSERT_TRUE(Tap("VipTab"));
		EXPECT_EQ(store->CurrentTab(), StoreTab::VIP);
		EXPECT_EQ(store->SelectedVipLevel(), Vip(controller, 1));
		ASSERT_TRUE(Tap("PopupStore/Window/CloseButton", 10));
		EXPECT_FALSE(Shown("PopupStore"));

		// Home's VIP badge opens the store on its VIP tab.
		ASSERT_TRUE(Tap("VipButton", 30));
		EXPECT_EQ(store->CurrentTab(), StoreTab::VIP);
		ASSERT_TRUE(Tap("PopupStore/Window/CloseButton", 10));
	}
}



TEST_F(StorePopupTest, TheVipBrowserStepsThroughTheLevelsAndChecksThoseReached)
{
	GameController& controller = game.Controller();
	const size_t last = controller.globals->vipLevels.size() - 1;
	ASSERT_GE(last, 3u);
	// The player holds the second level.
	controller.vipLevel = Vip(controller, 2);
	Load(SceneIndex::Home);
	ASSERT_TRUE(Tap("VipButton", 30));
	Store* store = StoreOf();
	ASSERT_NE(store, nullptr);
	EXPECT_EQ(store->SelectedVipLevel(), Vip(controller, 2));
	EXPECT_TRUE(Shown("VipView/PrevButton"));
	EXPECT_TRUE(Shown("VipView/NextButton"));
	for(const auto& [item, checked] : Rewards(store->unlockRewardEntries))
		EXPECT_TRUE(checked) << item->name;

	ASSERT_TRUE(Tap("VipView/PrevButton"));
	EXPECT_EQ(store->SelectedVipLevel(), Vip(controller, 1));
	EXPECT_FALSE(Shown("VipView/PrevButton"));
	EXPECT_TRUE(Shown("VipView/NextButton"));
	// At the first browsable level the previous arrow does nothing.
	store->PreviousVipLevel();
	EXPECT_EQ(store->SelectedVipLevel(), Vip(controller, 1));

	for(size_t index = 2; index <= last; ++index)
		ASSERT_TRUE(Tap("VipView/NextButton")) << index;
	EXPECT_EQ(store->SelectedVipLevel(), Vip(controller, last));
	EXPECT_FALSE(Shown("VipView/NextButton"));
	EXPECT_TRUE(Shown("VipView/PrevButton"));
	// Above the player's level: nothing is checked.
	const auto above = Rewards(store->unlockRewardEntries);
	EXPECT_EQ(above.size(), Vip(controller, last)->unlockRewards.size());
	for(const auto& [item, checked] : above)
		EXPECT_FALSE(checked) << item->name;
	EXPECT_EQ(TextOf("VipView/GoldBoost/Text"),
		"Gold bonus: +" + std::to_string(static_cast<int>(Vip(controller, last)->goldBonus * 100.f + 0.5f)) + "%");
}



TEST_F(StorePopupTest, BuyingGoldShowsTheBonusPaysOnceConfirmsAndReturnsToTheGoldTab)
{
	GameController& controller = game.Controller();
	const Globals& globals = *controller.globals;
	// A level with a tenth more gold.
	controller.vipLevel = Vip(controller, 2);
	ASSERT_FLOAT_EQ(controller.vipLevel->goldBonus, 0.1f);
	const StoreItem* row = globals.goldStoreItems.front();
	ASSERT_EQ(row->rewards.size(), 1u);
	const int gold = row->rewards.front().quantity;
	const int bonus = gold / 10;
	controller.SetItemQuantity(globals.softCurrency, 0);
	controller.SetItemQuantity(globals.hardCurrency, row->cost.quantity + 5);

	Load(SceneIndex::Home);
	ASSERT_TRUE(Tap("StoreButton", 30));
	ASSERT_TRUE(Tap("GoldTab", 30));
	EXPECT_TRUE(Shown("StoreEntry1/BonusGoldView"));
	EXPECT_EQ(TextOf("StoreEntry1/BonusGoldView/BonusGold/Text"), "+" + std::to_string(bonus) + " gold");
	ASSERT_TRUE(Tap("StoreEntry1/PurchaseButton", 5));
	EXPECT_EQ(controller.GetItemQuantity(globals.softCurrency), gold + bonus);
	EXPECT_EQ(controller.GetItemQuantity(globals.hardCurrency), 5);
	EXPECT_FALSE(Shown("PopupStore"));
	ASSERT_TRUE(Shown("PopupPurchaseSuccessful"));
	EXPECT_TRUE(Shown("PopupPanel"));
	engine::Object* first = Locate("PopupPurchaseSuccessful/Window/Rewards")->Children().front().get();
	ASSERT_TRUE(first->ActiveSelf());
	ASSERT_TRUE(first->GetComponent<ItemEntry>()->CurrentReward());
	EXPECT_EQ(first->GetComponent<ItemEntry>()->CurrentReward()->quantity, gold + bonus);

	// Closing the confirmation brings the store back on its gold tab.
	ASSERT_TRUE(Tap("PopupPurchaseSuccessful/Window/OkButton", 30));
	EXPECT_FALSE(Shown("PopupPurchaseSuccessful"));
	ASSERT_TRUE(Shown("PopupStore"));
	EXPECT_EQ(StoreOf()->CurrentTab(), StoreTab::SoftCurrency);

	// Too few gems now: nothing paid, and the store gives way to the missing gems.
	ASSERT_TRUE(Tap("StoreEntry1/PurchaseButton", 10));
	EXPECT_EQ(controller.GetItemQuantity(globals.hardCurrency), 5);
	EXPECT_EQ(controller.GetItemQuantity(globals.softCurrency), gold + bonus);
	EXPECT_FALSE(Shown("PopupStore"));
	EXPECT_TRUE(Shown("PopupNotEnoughCurrency"));
	EXPECT_TRUE(Shown("PopupPanel"));
}



TEST_F(StorePopupTest, ASandboxPurchaseGrantsOnceAndItsPopupsFollowInOrder)
{
	engine::SandboxPurchases& sandbox = UseSandboxPurchases();
	GameController& controller = game.Controller();
	const Globals& globals = *controller.globals;
	const StoreItem* row = globals.gemStoreItems.front();
	ASSERT_TRUE(row->iapItem);
	const IAPItem* product = row->iapItem;
	// The purchase's VIP points cross the next level's threshold.
	const VIPLevel* next = controller.vipLevel->nextLevel;
	ASSERT_TRUE(next);
	int points = 0;
	for(const Reward& reward : product->rewards)
		if(reward.item == globals.vipPoints)
			points += reward.quantity;
	ASSERT_GT(points, 0);
	controller.SetItemQuantity(globals.vipPoints, next->unlockRequirements.quantity - points);
	const int gems = controller.GetItemQuantity(globals.hardCurrency);

	Load(SceneIndex::Home);
	ASSERT_TRUE(Tap("StoreButton", 30));
	EXPECT_FALSE(Shown("PopupStore/Window/Unavailable"));
	EXPECT_EQ(TextOf("StoreEntry1/PurchaseButton/Price/Text"), std::string(engine::SandboxPurchases::testPrice));
	ASSERT_TRUE(Tap("StoreEntry1/PurchaseButton", 5));
	// The labelled test purchase waits over everything.
	ASSERT_TRUE(sandbox.Pending());
	EXPECT_TRUE(Shown("TestPurchasePopup"));
	EXPECT_EQ(TextOf("TestPurchasePopup/Product/Text"), "Product: " + product->androidPurchaseId);
	ASSERT_TRUE(Tap("TestPurchasePopup/CompleteButton", 5));
	EXPECT_FALSE(sandbox.Pending());
	EXPECT_FALSE(Shown("TestPurchasePopup"));
	EXPECT_EQ(controller.vipLevel, next);
	const int granted = product->rewards.front().quantity + [&]() {
		int extra = 0;
		for(const Reward& reward : next->unlockRewards)
			if(reward.item == globals.hardCurrency)
				extra += reward.quantity;
		return extra;
	}();
	EXPECT_EQ(controller.GetItemQuantity(globals.hardCurrency), gems + granted);

	// Confirmation first, then the VIP level-up, then the store on its gems tab.
	EXPECT_FALSE(Shown("PopupStore"));
	ASSERT_TRUE(Shown("PopupPurchaseSuccessful"));
	game.engine.Step(60);
	EXPECT_TRUE(Shown("PopupPanel"));
	EXPECT_FALSE(Shown("PopupVipLevelUp"));
	ASSERT_TRUE(Tap("PopupPurchaseSuccessful/Window/OkButton", 30));
	ASSERT_TRUE(Shown("PopupVipLevelUp"));
	EXPECT_FALSE(Shown("PopupStore"));
	EXPECT_EQ(TextOf("PopupVipLevelUp/Window/VipLevel/Text"),
		"You reached " + next->vipName->english);
	ASSERT_TRUE(Tap("PopupVipLevelUp/Window/CloseButton", 30));
	ASSERT_TRUE(Shown("PopupStore"));
	EXPECT_EQ(StoreOf()->CurrentTab(), StoreTab::HardCurrency);

	// The store reports the same purchase again: nothing more.
	ASSERT_TRUE(sandbox.RepeatLastNotice());
	game.engine.Step(5);
	EXPECT_EQ(controller.GetItemQuantity(globals.hardCurrency), gems + granted);
	EXPECT_FALSE(Shown("PopupPurchaseSuccessful"));
}



TEST_F(StorePopupTest, TwoVipLevelsGainedAtOnceShowOnePopupWithBothLevelsRewards)
{
	GameController& controller = game.Controller();
	const Globals& globals = *controller.globals;
	const VIPLevel* first = controller.vipLevel->nextLevel;
	ASSERT_TRUE(first && first->nextLevel);
	const VIPLevel* second = first->nextLevel;
	Load(SceneIndex::Home);
	controller.AddCurrency(globals.vipPoints, second->unlockRequirements.quantity);
	EXPECT_EQ(controller.vipLevel, second);
	game.engine.Step(5);
	ASSERT_TRUE(Shown("PopupVipLevelUp"));
	EXPECT_EQ(TextOf("PopupVipLevelUp/Window/VipLevel/Text"), "You reached " + second->vipName->english);
	std::vector<const Item*> shown;
	for(const auto& object : Locate("PopupVipLevelUp/Window/Rewards")->Children())
		if(object->ActiveSelf())
			shown.push_back(object->GetComponent<ItemEntry>()->CurrentItem());
	std::vector<const Item*> expected;
	for(const VIPLevel* level : {first, second})
		for(const Reward& reward : level->unlockRewards)
			expected.push_back(reward.item);
	EXPECT_EQ(shown, expected);
	ASSERT_TRUE(Tap("PopupVipLevelUp/Window/CloseButton", 10));
	EXPECT_FALSE(Shown("PopupVipLevelUp"));
}



TEST_F(StorePopupTest, OpeningTheStoreOnAShopTabCountsAVisitAndSwitchingTabsDoesNot)
{
	auto recording = std::make_unique<engine::RecordingAnalytics>();
	engine::RecordingAnalytics& analytics = *recording;
	services.analytics = std::move(recording);
	AnalyticsController::SetService(&analytics);
	GameController& controller = game.Controller();
	const auto visits = [&analytics]() {
		return std::count_if(analytics.Events().begin(), analytics.Events().end(),
			[](const engine::AnalyticsEvent& event) { return event.name == "store_opened"; });
	};
	struct Case {
		const char* button;
		long counted;
	};
	// Home's store button opens the gems tab, its VIP badge the VIP tab.
	const Case cases[] = {{"StoreButton", 1}, {"VipButton", 0}};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.button);
		Load(SceneIndex::Home);
		analytics.Clear();
		ASSERT_TRUE(Tap(c.button, 30));
		EXPECT_EQ(visits(), c.counted);
		ASSERT_TRUE(Tap("GoldTab"));
		ASSERT_TRUE(Tap("VipTab"));
		ASSERT_TRUE(Tap("GemsTab"));
		EXPECT_EQ(visits(), c.counted);
		ASSERT_TRUE(Tap("PopupStore/Window/CloseButton", 10));
	}
	// A gold row bought on the gold tab counts as a soft-currency click.
	controller.SetItemQuantity(controller.globals->hardCurrency, 1000);
	ASSERT_TRUE(Tap("StoreButton", 30));
	ASSERT_TRUE(Tap("GoldTab", 30));
	analytics.Clear();
	ASSERT_TRUE(Tap("StoreEntry1/PurchaseButton", 5));
	ASSERT_FALSE(analytics.Events().empty());
	EXPECT_EQ(analytics.Events().front().name, "store_item_click");
	AnalyticsController::SetService(nullptr);
}
