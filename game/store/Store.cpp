/*
 * Runs a popup whose gems and gold tabs share one pool of product cards, while the VIP tab fills a
 * view of its own. Build makes the tree once; Initialize or a tab button then refills it through
 * the Load methods, which go through ShowTab to record the tab and move its tween. Purchases
 * arrive as events while the popup is enabled: a chosen item goes to the controller, a completed
 * one queues a confirmation and hides the store. The header does not depend on the tab and is
 * redrawn by UpdateUI. selectedVipLevel is the level being browsed, currentVipLevel the one it is
 * compared with.
 */
#include "game/store/Store.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/items/ItemEntry.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/store/GemCardTooltip.h"
#include "game/store/StoreItemEntry.h"
#include "game/store/StoreWidgets.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <cmath>

using StoreWidgets::Show;

namespace {
	// Build stacks its blocks from the top of this height: tabs from 165 to 275, the VIP header
	// from 300 to 500, content from 530. A taller block runs into the one below it unless that one
	// moves too.
	constexpr engine::Vec2 windowSize = {1040.f, 1640.f};
	constexpr float rewardSide = 140.f;
	// Six entries of 140 with five gaps of 12 take 840 + 60 = 900, exactly the width of the row
	// that RewardRow builds. One more entry or a larger side would overflow it.
	constexpr int rewardEntries = 6;

	// These arrays run in parallel and must keep the numeric order of StoreTab, because ShowTab
	// compares a position here with the tab's value.
	const char* tabNames[] = {"GemsTab", "GoldTab", "VipTab"};
	const char* tabTexts[] = {"store.tab.gems", "store.tab.gold", "store.tab.vip"};
	// Each tab's selection tween: the chosen tab stands a little out.
	const char* tabTweens[] = {"selectgems", "selectgold", "selectvip"};

	// Can be null, so callers test the result before they use it.
	GameController* Controller()
	{
		return GameController::instance.Get();
	}

	// An unset label gives null here instead of being dereferenced.
	engine::Object* ObjectOf(const engine::Handle<LocaleObject>& label)
	{
		return label ? label->GetObject() : nullptr;
	}

	// A row of reward entries, centred, under a heading.
	engine::Object* RewardRow(const std::string& name, engine::Object* parent, float top, const char* heading,
		ObjectPooler& pool)
	{
		engine::RectTransform* block = UIBuilder::Rect(name, parent, {900.f, 70.f + rewardSide}, {0.5f, 0.f},
			{0.f, top});
		engine::RectTransform* title = UIBuilder::Rect("Heading", block->GetObject(), {900.f, 50.f}, {0.5f, 0.f});
		UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText(heading), 34.f, UIBuilder::darkText);
		engine::RectTransform* back = UIBuilder::Rect("Back", block->GetObject(), {900.f, rewardSide + 20.f},
			{0.5f, 1.f}, {0.f, 10.f});
		UIBuilder::Frame(back, UIBuilder::panel, 30.f)->raycastTarget = false;
		engine::RectTransform* row = UIBuilder::Rect("Entries", block->GetObject(), {900.f, rewardSide}, {0.5f, 1.f});
		auto* layout = row->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
		layout->spacing = 12.f;
		layout->childAlignment = engine::Alignment::Center;
		// Both rows need the check part, because FillRewards calls ShowCheck on every entry it
		// fills, even when the mark is to stay off.
		ItemEntry::Parts parts;
		parts.check = true;
		for(int i = 0; i < rewardEntries; ++i)
			pool.Add(ItemEntry::Build(row->GetObject(), rewardSide, parts)->GetObject());
		return block->GetObject();
	}

	// Takes one pooled entry for each reward. The pool has to be reset beforehand, as LoadVip
	// does, or entries still held by the previous level would stay in the row. A reached level
	// gets the check mark and the disabled sprite.
	void FillRewards(ObjectPooler& pool, const std::vector<Reward>& rewards, bool reached)
	{
		for(const Reward& reward : rewards) {
			// A reward without an item takes no entry, so it leaves no gap in the row.
			if(!reward.item)
				continue;
			engine::Object* free = pool.GetObject();
			// When the pool has nothing left to give, the remaining rewards are dropped.
			if(!free)
				return;
			free->SetActive(true);
			auto* entry = free->GetComponent<ItemEntry>();
			entry->Initialize(reward);
			entry->ShowCheck(reached);
			if(reached)
				entry->DisabledSprite();
			else
				entry->DefaultSprite();
		}
	}
}



// Every connection made here goes into storeSubscriptions, which OnDisable empties. Without that
// pairing, a store shown twice would hold two connections and handle one selection as two
// purchases.
void Store::OnEnable()
{
	Popup::OnEnable();
	storeSubscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &Store::UpdateUI);
	storeSubscriptions += EventManager::OnVIPLevelIncreased.Subscribe(this, &Store::UpdateUI);
	storeSubscriptions += EventManager::OnStoreItemSelected.Subscribe(this, &Store::PurchaseStoreItem);
	storeSubscriptions += EventManager::OnIapPurchased.Subscribe(this, &Store::IapItemPurchased);
	storeSubscriptions += EventManager::OnStoreItemPurchased.Subscribe(this, &Store::StoreItemPurchased);
	storeSubscriptions += EventManager::OnGemCardTooltipOpened.Subscribe(this, &Store::OpenGemCardTooltip);
}



// The tooltip is made once and kept in a handle; the test leaves one that already exists in place.
void Store::Start()
{
	if(!gemCardTooltipInstance)
		gemCardTooltipInstance = EventManager::CreateTooltip(&GemCardTooltip::Build);
}



// Does nothing when Start has not made the tooltip yet or the handle no longer holds it. Otherwise
// the tooltip is switched on and filled before EventManager is told that it is open.
void Store::OpenGemCardTooltip()
{
	engine::Object* tooltip = gemCardTooltipInstance.Get();
	if(!tooltip)
		return;
	tooltip->SetActive(true);
	tooltip->GetComponent<GemCardTooltip>()->Initialize();
	EventManager::OpenTooltip();
}



// The store's own connections go first, so none of its handlers is still connected while the base
// class shuts down.
void Store::OnDisable()
{
	storeSubscriptions.DisconnectAll();
	Popup::OnDisable();
}



// Takes the player's level first, because LoadVip needs currentVipLevel both as the level to open
// on and to tell reached levels from later ones. Without a controller level the previous value is
// kept.
void Store::Initialize(StoreTab newStoreTab)
{
	engine::Log::Info("Initialize");
	if(GameController* controller = Controller(); controller && controller->vipLevel)
		currentVipLevel = controller->vipLevel;
	// Restarting and completing at once puts the VIP browser at the end of its fade, fully opaque,
	// without playing it. A fade cut short by an earlier close could otherwise leave the browser
	// half transparent.
	if(auto* tweens = engine::TweenSystem::Current()) {
		tweens->Restart("vipfade", GetObject());
		tweens->Complete("vipfade", false, GetObject());
	}
	// ShowTab reads this flag during the load below and jumps to the final tab state. It has to be
	// cleared again afterwards, or the tab buttons would lose their animation.
	opening = true;
	switch(newStoreTab) {
		case StoreTab::HardCurrency:
			AnalyticsController::StoreOpened(StoreTab::HardCurrency);
			LoadGemEntries();
			break;
		case StoreTab::SoftCurrency:
			AnalyticsController::StoreOpened(StoreTab::SoftCurrency);
			LoadGoldEntries();
			break;
		// VIP and None both end here, so a caller with no tab in mind gets the VIP browser.
		default:
			LoadVip(currentVipLevel);
			break;
	}
	opening = false;
	// The Load methods leave the header alone, and a hidden store hears no wallet events, so the
	// header has to be brought up to date on each opening.
	UpdateUI();
}



// The early return keeps a second tap from refilling the cards, resetting the scroll and replaying
// the fade. ShowTab has kept storeTab current since the last load.
void Store::SelectGems()
{
	if(storeTab == StoreTab::HardCurrency)
		return;
	LoadGemEntries();
}



void Store::SelectGold()
{
	if(storeTab == StoreTab::SoftCurrency)
		return;
	LoadGoldEntries();
}



// Coming back to this tab starts from the player's level again, not from the level browsed last.
void Store::SelectVIP()
{
	if(storeTab == StoreTab::VIP)
		return;
	LoadVip(currentVipLevel);
}



// Stops at index 1, since index 0 is the starting level and LoadVip would turn it straight back
// into level 1. From index 3 it loads vipLevels[2].
void Store::PreviousVipLevel()
{
	const int index = VipIndex(selectedVipLevel);
	GameController* controller = Controller();
	if(!selectedVipLevel || index <= 1 || !controller)
		return;
	if(auto* tweens = engine::TweenSystem::Current())
		tweens->Restart("vipfade", GetObject());
	LoadVip(controller->globals->vipLevels[static_cast<size_t>(index - 1)]);
}



// Follows the nextLevel link rather than the list index, so the last level, which has no link,
// ends the browsing.
void Store::NextVipLevel()
{
	if(!selectedVipLevel || !selectedVipLevel->nextLevel)
		return;
	if(auto* tweens = engine::TweenSystem::Current())
		tweens->Restart("vipfade", GetObject());
	LoadVip(selectedVipLevel->nextLevel);
}



// Runs when a card raises OnStoreItemSelected, which is the path for products with a cost in game
// currency. Real-money products do not pass through here.
void Store::PurchaseStoreItem(const StoreItem* storeItem)
{
	GameController* controller = Controller();
	if(!controller || !storeItem)
		return;
	// Only a lack of currency is dealt with at this point. The confirmation of a successful
	// purchase is queued by StoreItemPurchased, on an event of its own.
	if(controller->PurchaseStoreItem(storeItem) == PurchaseResult::NotEnoughCurrency) {
		// Hidden first, so that the popup that follows keeps the dim panel.
		GetObject()->SetActive(false);
		EventManager::NeedCurrency(storeItem->cost.currency);
	}
}



// Reads level and wallet from the controller on every call, which lets it serve the quantity event
// and the level-up event alike. Without a controller or a level the header stays as it was.
void Store::UpdateUI()
{
	engine::Log::Info("UpdateUI");
	GameController* controller = Controller();
	if(!controller || !controller->vipLevel)
		return;
	const VIPLevel& current = *controller->vipLevel;
	const Language* language = StoreWidgets::CurrentLanguage();
	if(LocaleObject* text = currentVipText.Get())
		StoreWidgets::Write(text, TextHandler::UpdateSingleString(language, text->locale, current.vipName));
	const VIPLevel* next = current.nextLevel;
	// A null nextLevel marks the highest level. The progress parts and the maximum-level text
	// occupy the same strip of the header, so exactly one of the two sets is shown.
	Show(ObjectOf(nextVipText), next != nullptr);
	Show(ObjectOf(vipProgressText), next != nullptr);
	Show(maxVipLevelText, next == nullptr);
	Show(vipPointsIcon, next != nullptr);
	Show(ObjectOf(nextVipText2), next != nullptr);
	if(next) {
		const std::shared_ptr<ItemQuantity> held = controller->GetCurrencyFromWallet(current.unlockRequirements.currency);
		const int points = held ? held->quantity : 0;
		const int required = next->unlockRequirements.quantity;
		// With 30 points of 120 required the bar stands at 0.25 and 90 are left to earn. A
		// requirement of zero counts as met, which also avoids dividing by zero.
		const float progress = required > 0 ? static_cast<float>(points) / static_cast<float>(required) : 1.f;
		if(engine::Slider* bar = vipProgressBar.Get())
			bar->SetValue(std::clamp(progress, 0.f, 1.f));
		// Points can exceed the requirement: 150 of 120 would give -30, so the remainder stops at
		// 0, just as the bar stops at 1.
		StoreWidgets::WriteNumber(nextVipText.Get(), std::max(required - points, 0));
		if(LocaleObject* text = vipProgressText.Get())
			StoreWidgets::Write(text, TextHandler::UpdateStringDoubleInt(language, text->locale, points, required));
		if(LocaleObject* text = nextVipText2.Get())
			StoreWidgets::Write(text, TextHandler::UpdateSingleString(language, text->locale, next->vipName));
	}
	else if(engine::Slider* bar = vipProgressBar.Get())
		bar->SetValue(1.f);
}



// The confirmation is queued before the store hides, because hiding runs OnDisable and drops the
// connection that brought the event here.
void Store::IapItemPurchased(const IAPItem*)
{
	if(GameController* controller = Controller())
		controller->AddPopupQueue(PopupType::IapPurchaseSuccessful);
	GetObject()->SetActive(false);
}



void Store::StoreItemPurchased(const StoreItem*)
{
	if(GameController* controller = Controller())
		controller->AddPopupQueue(PopupType::StoreItemPurchaseSuccessful);
	GetObject()->SetActive(false);
}



StoreTab Store::CurrentTab() const
{
	return storeTab;
}



// Null until LoadVip has run with a level it can show. Changing to a product tab does not clear
// it.
const VIPLevel* Store::SelectedVipLevel() const
{
	return selectedVipLevel;
}



// Without a controller it returns before ShowTab, so the old tab stays both recorded and visible.
// While a reward card is running, the first product is skipped.
void Store::LoadGemEntries()
{
	engine::Log::Info("LoadGemEntries");
	GameController* controller = Controller();
	if(!controller)
		return;
	ShowTab(StoreTab::HardCurrency);
	LoadEntries(controller->globals->gemStoreItems, controller->RewardCardActive());
	// Real-money products without a price: the service sells nothing here.
	bool unavailable = false;
	// Has to follow LoadEntries, which gives each card its storeItem. Inactive cards may still
	// hold a product from an earlier load and are passed over. One real-money product without a
	// price is enough to show the notice.
	for(const engine::Handle<engine::Object>& card : storeEntries.objects)
		if(card && card->ActiveSelf())
			if(const StoreItem* item = card->GetComponent<StoreItemEntry>()->storeItem; item && item->iapItem)
				unavailable = unavailable || !controller->GetLocalizedPrice(item->iapItem);
	Show(unavailableText, unavailable);
}



// The notice is hidden explicitly, because the gems tab may have left it on.
void Store::LoadGoldEntries()
{
	GameController* controller = Controller();
	if(!controller)
		return;
	ShowTab(StoreTab::SoftCurrency);
	LoadEntries(controller->globals->goldStoreItems, false);
	Show(unavailableText, false);
}



// Refills the shared cards for either product tab. All cards are released first, then taken again
// in list order, so products appear in the order of the design data. Products beyond the cards the
// pool can give are not shown.
void Store::LoadEntries(const std::vector<const StoreItem*>& items, bool skipFirst)
{
	for(const engine::Handle<engine::Object>& card : storeEntries.objects)
		if(card) {
			// Rewinding matters as much as hiding: every card below is activated at once, and one
			// that was not at the start of its tween would be visible before FadeInEntries reached
			// it.
			card->GetComponent<StoreItemEntry>()->FadeOut();
			card->SetActive(false);
		}
	Show(vipView, false);
	Show(storeEntriesView, true);
	for(size_t i = skipFirst ? 1 : 0; i < items.size(); ++i) {
		engine::Object* card = storeEntries.GetObject();
		if(!card)
			break;
		card->SetActive(true);
		card->GetComponent<StoreItemEntry>()->Initialize(items[i]);
	}
	// Movement is stopped before the position is set, or leftover momentum from the previous tab
	// could carry the new row away from its start.
	if(engine::ScrollRect* scroll = storeEntriesScroll.Get()) {
		scroll->StopMovement();
		scroll->SetHorizontalNormalizedPosition(0.f);
	}
	StartSequence(FadeInEntries());
}



// Shows one VIP level in the browser and moves selectedVipLevel to it. The arrows, the tab button
// and Initialize all come through here, so the substitution for the starting level is made in one
// place.
void Store::LoadVip(const VIPLevel* level)
{
	for(const engine::Handle<engine::Object>& card : storeEntries.objects)
		if(card)
			card->GetComponent<StoreItemEntry>()->FadeOut();
	ShowTab(StoreTab::VIP);
	Show(storeEntriesView, false);
	Show(vipView, true);
	Show(unavailableText, false);
	// Both reward rows are emptied before the level is checked, so rewards of the level shown
	// before do not remain even when there is nothing to show.
	unlockRewardEntries.ResetObjects();
	rewardCardBonusEntries.ResetObjects();
	int index = VipIndex(level);
	engine::Log::Info("LoadVIP; index = {}", index);
	// The starting level is never browsed: its next level stands for it.
	if(index <= 0 && level)
		level = level->nextLevel;
	// Can be null here, when there was no level or the starting level has no successor. Both
	// arrows then do nothing.
	selectedVipLevel = level;
	if(!level)
		return;
	// Looked up again because the level may just have been replaced by its successor; the arrows
	// and the reached test need the new index.
	index = VipIndex(level);
	// With the player at index 2, levels 1 and 2 count as reached and level 3 does not. An unknown
	// player level gives -1, so nothing is reached.
	const bool reached = index >= 0 && index <= VipIndex(currentVipLevel);
	FillRewards(unlockRewardEntries, level->unlockRewards, reached);
	// Only the first bonus is displayed. The list is tested for being empty before front(), which
	// is undefined on an empty vector.
	const bool bonus = !level->rewardCardBonuses.empty() && !level->rewardCardBonuses.front().rewards.empty();
	Show(rewardCardBonusView, bonus);
	// Passing false keeps the check marks off in this row, whatever level the player has.
	if(bonus)
		FillRewards(rewardCardBonusEntries, level->rewardCardBonuses.front().rewards, false);

	const Language* language = StoreWidgets::CurrentLanguage();
	if(LocaleObject* text = selectedVipText.Get())
		text->UpdateText(TextHandler::GetLocaleString(language, level->vipName).value_or(std::string()));
	// The bonus is a fraction: 0.25 is written as 25. Rounding keeps a product that lands just
	// below a whole number from losing one per cent.
	if(LocaleObject* text = goldBoostText.Get())
		StoreWidgets::Write(text, TextHandler::UpdateStringSingleInt(language, text->locale,
			static_cast<int>(std::lround(level->goldBonus * 100.f))));
	StoreWidgets::WriteNumber(revivesText.Get(), level->maxRevives);
	StoreWidgets::WriteNumber(defensesText.Get(), level->maxDefenseRefreshes);
	StoreWidgets::WriteNumber(itemRefreshesText.Get(), level->armoryRefreshes);
	StoreWidgets::WriteNumber(reviveRewardText.Get(), level->reviveTokens);

	GameController* controller = Controller();
	const int last = controller ? static_cast<int>(controller->globals->vipLevels.size()) - 1 : 0;
	// Index 1 is the lowest level the browser shows, so the way back appears from index 2 on.
	Show(prevButton, index >= 2);
	Show(nextButton, index >= 2 ? index < last : true);
}



// Records the tab before anything else, so the Select methods compare against it from then on. The
// pictures are changed even when there is no tween system; only the movement is left out.
void Store::ShowTab(StoreTab tab)
{
	storeTab = tab;
	const int selected = static_cast<int>(tab);
	engine::TweenSystem* tweens = engine::TweenSystem::Current();
	for(int i = 0; i < 3; ++i) {
		if(engine::Image* image = tabImages[i].Get())
			image->SetSprite(i == selected ? UIBuilder::tabSelected : UIBuilder::tab, 300, 110);
		if(!tweens)
			continue;
		// Opening jumps to the end; a tab button plays the change.
		if(i == selected) {
			// Restart plays the tween from its beginning. While opening, the Complete that follows
			// takes it to the enlarged state at once, and the other tabs are rewound instead of
			// played backwards.
			tweens->Restart(tabTweens[i], GetObject());
			if(opening)
				tweens->Complete(tabTweens[i], false, GetObject());
		}
		else if(opening)
			tweens->Rewind(tabTweens[i], GetObject());
		else
			tweens->PlayBackwards(tabTweens[i], GetObject());
	}
}



// Starts the cards one after another in pool order. Unused cards are skipped without a wait, so
// eight products start their last fade after 7 * 0.065 = 0.455 seconds.
engine::Task<> Store::FadeInEntries()
{
	for(const engine::Handle<engine::Object>& card : storeEntries.objects) {
		if(!card || !card->ActiveSelf())
			continue;
		card->GetComponent<StoreItemEntry>()->FadeIn();
		co_await engine::Wait(cardStagger);
	}
}



// Finds a level by its address, not by its content, so it must be a pointer to the very record in
// vipLevels. Null, an unlisted level or a missing controller gives -1, which LoadVip treats like
// the starting level.
int Store::VipIndex(const VIPLevel* level) const
{
	GameController* controller = Controller();
	if(!controller || !level)
		return -1;
	const auto& levels = controller->globals->vipLevels;
	const auto found = std::find(levels.begin(), levels.end(), level);
	return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
}



// Makes every part once and keeps handles to those that change later. Products, levels and amounts
// are filled in only by Initialize and the Load methods.
engine::Object* Store::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupStore", parent);
	engine::Object* object = root->GetObject();
	auto* store = object->AddComponent<Store>();
	UIBuilder::AddPopupTweens(object);

	engine::RectTransform* window = UIBuilder::Rect("Window", object, windowSize);
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* frame = window->GetObject();
	engine::RectTransform* title = UIBuilder::Rect("Title", frame, {700.f, 110.f}, {0.5f, 0.f}, {0.f, 40.f});
	UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("store.title"), 68.f, UIBuilder::darkText);
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", frame, {120.f, 120.f}, {1.f, 0.f}, {20.f, -20.f});
	// The listener keeps a plain pointer to the store. The button sits below the store's own
	// object, and so do the other buttons wired this way.
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([store]() {
		store->ClosePopup();
	});

	// The tabs.
	for(int i = 0; i < 3; ++i) {
		// The offsets come out as -315, 0 and 315, which leaves 15 between tabs 300 wide. The
		// chosen tab grows to 324, or 12 more on each side, and still clears its neighbours.
		engine::RectTransform* tab = UIBuilder::Rect(tabNames[i], frame, {300.f, 110.f}, {0.5f, 0.f},
			{(static_cast<float>(i) - 1.f) * 315.f, 165.f});
		LocaleObject* label = nullptr;
		engine::Button* button = UIBuilder::Button(tab, UIBuilder::tab, UIBuilder::FindText(tabTexts[i]), &label);
		// The cast gives null if the button's graphic is not an Image; ShowTab tests the handle
		// for that case.
		store->tabImages[i] = dynamic_cast<engine::Image*>(button->TargetGraphic());
		tab->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Scale(tabTweens[i], {1.f, 1.f},
			{1.08f, 1.08f}, 0.15f).WithEase(engine::Ease::OutBack));
		if(label)
			label->UpdateColor(UIBuilder::darkText);
		// The index is captured by value, because the loop variable is gone by the time a tab is
		// pressed.
		button->AddListener([store, i]() {
			if(i == 0)
				store->SelectGems();
			else if(i == 1)
				store->SelectGold();
			else
				store->SelectVIP();
		});
	}

	// The VIP header.
	engine::RectTransform* header = UIBuilder::Rect("VipHeader", frame, {940.f, 200.f}, {0.5f, 0.f}, {0.f, 300.f});
	UIBuilder::Frame(header, UIBuilder::panel, 36.f)->raycastTarget = false;
	engine::Object* head = header->GetObject();
	engine::RectTransform* current = UIBuilder::Rect("CurrentVip", head, {440.f, 70.f}, {0.f, 0.f}, {30.f, 14.f});
	store->currentVipText = UIBuilder::Label("Text", current->GetObject(), UIBuilder::FindText("store.vip.current"),
		40.f, UIBuilder::goldText, engine::Alignment::Left);
	engine::RectTransform* next2 = UIBuilder::Rect("NextVip2", head, {420.f, 70.f}, {1.f, 0.f}, {-30.f, 14.f});
	store->nextVipText2 = UIBuilder::Label("Text", next2->GetObject(), UIBuilder::FindText("store.vip.next"), 36.f,
		UIBuilder::lightText, engine::Alignment::Right);
	// Building does not require a controller or its globals; points simply stays null without
	// them.
	const GameController* controller = Controller();
	const Currency* points = controller && controller->globals ? controller->globals->vipPoints : nullptr;
	store->vipPointsIcon = StoreWidgets::Icon("VipPointsIcon", head, {70.f, 70.f}, {0.f, 1.f}, {30.f, -22.f},
		points ? points->icon.sprite : std::string())->GetObject();
	engine::RectTransform* barRect = UIBuilder::Rect("VipProgressBar", head, {480.f, 54.f}, {0.f, 1.f},
		{115.f, -30.f});
	store->vipProgressBar = UIBuilder::ProgressBar(barRect);
	store->vipProgressText = UIBuilder::Label("ProgressText", barRect->GetObject(),
		UIBuilder::FindText("store.vip.progress"), 30.f, UIBuilder::lightText);
	engine::RectTransform* toNext = UIBuilder::Rect("NextVip", head, {300.f, 70.f}, {1.f, 1.f}, {-30.f, -22.f});
	store->nextVipText = UIBuilder::Label("Text", toNext->GetObject(), UIBuilder::FindText("store.vip.to_next"), 32.f,
		UIBuilder::lightText, engine::Alignment::Right);
	engine::RectTransform* max = UIBuilder::Rect("MaxVipLevel", head, {880.f, 70.f}, {0.5f, 1.f}, {0.f, -22.f});
	store->maxVipLevelText = UIBuilder::Label("Text", max->GetObject(), UIBuilder::FindText("store.vip.max"), 38.f,
		UIBuilder::goldText)->GetObject();
	// Off at first, because it lies over the progress bar; UpdateUI decides which of them is seen.
	store->maxVipLevelText->SetActive(false);

	// The products: a row that scrolls sideways.
	const float contentTop = 530.f;
	const float contentHeight = 950.f;
	engine::RectTransform* viewport = UIBuilder::Rect("StoreEntries", frame, {960.f, contentHeight}, {0.5f, 0.f},
		{0.f, contentTop});
	auto* scroll = viewport->GetObject()->AddComponent<engine::ScrollRect>();
	scroll->horizontal = true;
	scroll->vertical = false;
	scroll->movement = engine::ScrollRect::Movement::Clamped;
	// Starts with no width: the ContentSizeFitter below takes it from the cards, while the height
	// stays fixed. Three cards need 900 + 40 + 20 = 960, the width of the viewport, so scrolling
	// begins with the fourth.
	engine::RectTransform* row = UIBuilder::Rect("Content", viewport->GetObject(), {0.f, contentHeight}, {0.f, 0.5f});
	auto* layout = row->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	layout->spacing = 20.f;
	layout->padding = {10.f, 10.f, 0.f, 0.f};
	layout->childAlignment = engine::Alignment::Left;
	row->GetObject()->AddComponent<engine::ContentSizeFitter>(engine::ContentSizeFitter::Fit::PreferredSize,
		engine::ContentSizeFitter::Fit::Unconstrained);
	scroll->SetContent(row);
	scroll->SetViewport(viewport);
	store->storeEntriesScroll = scroll;
	store->storeEntriesView = viewport->GetObject();
	for(int i = 0; i < cards; ++i)
		store->storeEntries.Add(StoreItemEntry::Build(row->GetObject(), "StoreEntry" + std::to_string(i + 1))
			->GetObject());

	// Stands 40 above the window's lower edge, from 1490 to 1600, just below the products, which
	// end at 1480. The VIP view reaches down to 1570, so LoadVip hides this text.
	engine::RectTransform* unavailable = UIBuilder::Rect("Unavailable", frame, {920.f, 110.f}, {0.5f, 1.f},
		{0.f, -40.f});
	UIBuilder::Label("Text", unavailable->GetObject(), UIBuilder::FindText("store.unavailable"), 34.f,
		UIBuilder::darkText);
	unavailable->GetObject()->SetActive(false);
	store->unavailableText = unavailable->GetObject();

	// The VIP browser.
	engine::RectTransform* vip = UIBuilder::Rect("VipView", frame, {960.f, contentHeight + 90.f}, {0.5f, 0.f},
		{0.f, contentTop});
	engine::Object* browser = vip->GetObject();
	// The group lets the fade act on the browser as a whole instead of on each picture and text.
	browser->AddComponent<engine::CanvasGroup>();
	browser->AddComponent<engine::Tween>(engine::TweenSettings::Fade("vipfade", 0.f, 1.f, 0.2f));
	engine::RectTransform* selected = UIBuilder::Rect("SelectedVip", browser, {600.f, 100.f}, {0.5f, 0.f},
		{0.f, 10.f});
	store->selectedVipText = UIBuilder::Label("Text", selected->GetObject(), nullptr, 60.f, UIBuilder::darkText);
	engine::RectTransform* prev = UIBuilder::Rect("PrevButton", browser, {120.f, 120.f}, {0.f, 0.f}, {20.f, 0.f});
	LocaleObject* prevLabel = nullptr;
	UIBuilder::Button(prev, UIBuilder::secondaryButton, nullptr, &prevLabel)->AddListener([store]() {
		store->PreviousVipLevel();
	});
	// The button was built without a text of its own, so it has to hand back a label for the arrow
	// to be written to.
	prevLabel->UpdateText("<");
	store->prevButton = prev->GetObject();
	engine::RectTransform* next = UIBuilder::Rect("NextButton", browser, {120.f, 120.f}, {1.f, 0.f}, {-20.f, 0.f});
	LocaleObject* nextLabel = nullptr;
	UIBuilder::Button(next, UIBuilder::secondaryButton, nullptr, &nextLabel)->AddListener([store]() {
		store->NextVipLevel();
	});
	nextLabel->UpdateText(">");
	store->nextButton = next->GetObject();

	// Ties each row of the list to the Store member that will hold its label, so one loop can
	// build them all. A new line needs an entry here and a value written in LoadVip.
	struct Line {
		const char* name;
		const char* text;
		engine::Handle<LocaleObject> Store::*field;
	};
	const Line lines[] = {
		{"GoldBoost", "store.vip.gold_boost", &Store::goldBoostText},
		{"Revives", "store.vip.revives", &Store::revivesText},
		{"Defenses", "store.vip.defenses", &Store::defensesText},
		{"ItemRefreshes", "store.vip.item_refreshes", &Store::itemRefreshesText},
		{"ReviveReward", "store.vip.revive_tokens", &Store::reviveRewardText},
	};
	// Five lines at steps of 70 put the last one at 420, ending at 484. The reward rows follow at
	// 520 and 780, each 210 high.
	float y = 140.f;
	for(const Line& line : lines) {
		engine::RectTransform* rect = UIBuilder::Rect(line.name, browser, {860.f, 64.f}, {0.5f, 0.f}, {0.f, y});
		store->*line.field = UIBuilder::Label("Text", rect->GetObject(), UIBuilder::FindText(line.text), 38.f,
			UIBuilder::darkText, engine::Alignment::Left);
		y += 70.f;
	}
	RewardRow("UnlockRewards", browser, 520.f, "store.vip.unlock_rewards", store->unlockRewardEntries);
	store->rewardCardBonusView = RewardRow("RewardCardBonus", browser, 780.f, "store.vip.card_bonus",
		store->rewardCardBonusEntries);
	// Hidden until LoadVip shows it, because it covers the same area as the product row.
	browser->SetActive(false);
	store->vipView = browser;
	return object;
}
