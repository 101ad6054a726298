/*
 * Builds and fills two popups that list rewards in a grid. Build creates a fixed number of entries
 * up front and puts them in the popup's pool; each Initialize resets that pool, then takes one
 * entry per reward through Fill. The purchase popup has two Initialize overloads, one per kind of
 * purchase, which share Begin for the reset, the sound and the queued store tab. The VIP popup
 * instead merges the rewards of several levels into one list.
 */
#include "game/store/PurchasePopups.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/items/ItemEntry.h"
#include "game/model/EconomyRecords.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/services/AudioController.h"
#include "game/store/StoreWidgets.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr float rewardSide = 150.f;

	// A window with a title and a close button; gives the window.
	// A grid of reward entries, four to a line.
	void RewardGrid(engine::Object* parent, engine::Vec2 at, int count, ObjectPooler& pool)
	{
		// The backing panel is 20 larger than the grid on every side: the grid is 4 * 150 + 3 * 20
		// = 660 wide and 2 * 150 + 20 = 320 high, the panel 700 by 360 and placed 20 higher. The
		// height allows for two rows, so count should not exceed 8.
		engine::RectTransform* back = UIBuilder::Rect("RewardsBack", parent, {4.f * rewardSide + 3.f * 20.f + 40.f,
			2.f * rewardSide + 60.f}, {0.5f, 0.f}, {at.x, at.y - 20.f});
		UIBuilder::Frame(back, UIBuilder::panel, 30.f)->raycastTarget = false;
		engine::RectTransform* grid = UIBuilder::Rect("Rewards", parent, {4.f * rewardSide + 3.f * 20.f,
			2.f * rewardSide + 20.f}, {0.5f, 0.f}, at);
		auto* layout = grid->GetObject()->AddComponent<engine::GridLayoutGroup>();
		layout->cellSize = {rewardSide, rewardSide};
		layout->spacing = {20.f, 20.f};
		layout->columns = 4;
		layout->childAlignment = engine::Alignment::Top;
		ItemEntry::Parts parts;
		for(int i = 0; i < count; ++i)
			pool.Add(ItemEntry::Build(grid->GetObject(), rewardSide, parts)->GetObject());
	}

	// Shows one reward in an entry taken from the pool. When the pool gives no entry, or the
	// reward has no item, the reward is left out silently.
	void Fill(ObjectPooler& pool, const Reward& reward)
	{
		engine::Object* free = pool.GetObject();
		if(!free || !reward.item)
			return;
		free->SetActive(true);
		free->GetComponent<ItemEntry>()->Initialize(reward);
	}
}



void PopupPurchaseSuccessful::Initialize(const IAPItem* iapItem)
{
	engine::Log::Info("Initialize IAPItem");
	// Runs before the null check, so even without an item the old entries are cleared, the sound
	// plays and the store tab is queued.
	Begin(StoreTab::HardCurrency);
	if(!iapItem)
		return;
	// A record without a sprite leaves the current picture in place.
	if(engine::Image* picture = icon.Get(); picture && !iapItem->icon.sprite.empty())
		picture->SetSprite(iapItem->icon.sprite, 200, 200);
	for(const Reward& reward : iapItem->rewards)
		ShowReward(reward);
}



void PopupPurchaseSuccessful::Initialize(const StoreItem* storeItem)
{
	engine::Log::Info("Initialize StoreItem");
	Begin(StoreTab::SoftCurrency);
	if(!storeItem)
		return;
	if(engine::Image* picture = icon.Get(); picture && !storeItem->icon.sprite.empty())
		picture->SetSprite(storeItem->icon.sprite, 200, 200);
	GameController* controller = GameController::instance.Get();
	// Stays null when the controller or its globals are missing; the loop then lists the rewards
	// unchanged, and its test of gold also guards the use of controller.
	const Currency* gold = controller && controller->globals ? controller->globals->softCurrency : nullptr;
	for(const Reward& listed : storeItem->rewards) {
		// Works on a copy because the store item is a shared, constant record. If GoldBonus
		// returned 20 for a listed 100, the entry would show 120 while the record kept 100.
		Reward reward(listed);
		if(gold && reward.item == gold)
			reward.quantity += controller->GoldBonus(reward.quantity);
		ShowReward(reward);
	}
}



void PopupPurchaseSuccessful::ClosePopup()
{
	GetObject()->SetActive(false);
}



void PopupPurchaseSuccessful::Begin(StoreTab tab)
{
	storeTab = tab;
	// Frees the entries used by an earlier purchase; without this the new rewards would be added
	// after the old ones.
	itemEntries.ResetObjects();
	if(AudioController::instance)
		AudioController::instance->PlayReward();
	// Straight into the queue, beside any store tab already waiting: closing
	// this brings the store back on the tab the purchase was made on.
	if(GameController* controller = GameController::instance.Get())
		controller->popupQueue.Append(tab == StoreTab::HardCurrency ? PopupType::StoreGems : PopupType::StoreGold);
}



void PopupPurchaseSuccessful::ShowReward(const Reward& reward)
{
	Fill(itemEntries, reward);
}



engine::Object* PopupPurchaseSuccessful::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupPurchaseSuccessful", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupPurchaseSuccessful>();
	UIBuilder::AddPopupTweens(object);
	engine::Object* window = StoreWidgets::TitledWindow(object, {900.f, 1000.f}, "purchase.title", popup);
	popup->icon = StoreWidgets::Icon("Icon", window, {200.f, 200.f}, {0.5f, 0.f}, {0.f, 190.f});
	engine::RectTransform* received = UIBuilder::Rect("Received", window, {760.f, 70.f}, {0.5f, 0.f}, {0.f, 410.f});
	UIBuilder::Label("Text", received->GetObject(), UIBuilder::FindText("purchase.received"), 42.f, UIBuilder::darkText);
	// Six entries make one full row of four and a second row of two.
	RewardGrid(window, {0.f, 500.f}, entries, popup->itemEntries);
	engine::RectTransform* ok = UIBuilder::Rect("OkButton", window, {320.f, 130.f}, {0.5f, 1.f}, {0.f, -50.f});
	UIBuilder::Button(ok, UIBuilder::primaryButton, UIBuilder::FindText("button.ok"))
		->AddListener([popup]() { popup->ClosePopup(); });
	return object;
}



void PopupVipLevelUp::Initialize(std::vector<const VIPLevel*> vipLevels)
{
	// Comes before the early return, so a call with no levels leaves an empty list and not the
	// rewards of the last opening.
	itemEntries.ResetObjects();
	GameController* controller = GameController::instance.Get();
	if(vipLevels.empty() || !controller || !controller->vipLevel)
		return;
	// The name comes from the controller's current VIP level, not from the list passed in, which
	// supplies only the rewards.
	if(LocaleObject* text = vipLevelText.Get())
		StoreWidgets::Write(text, TextHandler::UpdateSingleString(StoreWidgets::CurrentLanguage(), text->locale,
			controller->vipLevel->vipName));
	// Rewards are added level by level in the order given, and equal items from different levels
	// are not merged. All levels share the eight entries made in Build: two levels with four
	// rewards each fill them exactly.
	for(const VIPLevel* level : vipLevels)
		if(level)
			for(const Reward& reward : level->unlockRewards)
				Fill(itemEntries, reward);
}



engine::Object* PopupVipLevelUp::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupVipLevelUp", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupVipLevelUp>();
	UIBuilder::AddPopupTweens(object);
	engine::Object* window = StoreWidgets::TitledWindow(object, {900.f, 900.f}, "vip_levelup.title", popup);
	engine::RectTransform* reached = UIBuilder::Rect("VipLevel", window, {760.f, 90.f}, {0.5f, 0.f}, {0.f, 190.f});
	popup->vipLevelText = UIBuilder::Label("Text", reached->GetObject(), UIBuilder::FindText("vip_levelup.reached"),
		50.f, UIBuilder::darkText);
	RewardGrid(window, {0.f, 320.f}, entries, popup->itemEntries);
	return object;
}
