/*
 * Runs the market screen, where the player picks a shop, sees its offers and buys one through a
 * confirmation popup. Tabs, entries and the popup do not call the screen: they raise events that
 * Market subscribes to while enabled. A chosen shop sets the current tracker, whose offers are put
 * into a fixed set of reused entries and faded in one by one. A tap on an offer opens the popup,
 * and its confirmation leads to the purchase in the GameController. Entries and popup hold plain
 * pointers to trackers they do not own.
 */
#include "game/store/Market.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/items/ItemEntry.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/SceneParameters.h"
#include "game/model/TimeHandler.h"
#include "game/services/AudioController.h"
#include "game/store/MarketTutorial.h"
#include "game/store/StoreWidgets.h"
#include "game/text/TextHandler.h"
#include "game/ui/CurrencyHUD.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <utility>

using StoreWidgets::Show;

namespace {
	constexpr float topBarHeight = 250.f;
	// Used for the entry itself and for the grid's cell, so the two sizes stay equal.
	constexpr engine::Vec2 entrySize = {300.f, 400.f};
	constexpr float itemSide = 170.f;

	// Can be null, so callers test the result.
	GameController* Controller()
	{
		return GameController::instance.Get();
	}
}



// Subscribed only while enabled, so a hidden entry does not redraw on quantity changes. An entry
// on screen picks up its sold-out state this way.
void ShopEntry::OnEnable()
{
	quantityUpdates = EventManager::OnQuantityUpdate.Subscribe(this, &ShopEntry::UpdateUI);
}



void ShopEntry::OnDisable()
{
	quantityUpdates.Disconnect();
}



// The tracker is stored first because shopItem() and UpdateUI read the offer through it. An offer
// without an item leaves the widgets as they were.
void ShopEntry::Initialize(ShopItemTracker* newShopItemTracker)
{
	shopItemTracker = newShopItemTracker;
	const ShopItem* offer = shopItem();
	engine::Log::Info("ShopItemTracker.shopItem is {}", offer ? offer->name : std::string("null"));
	if(offer && offer->reward.item) {
		if(ItemEntry* entry = itemEntry.Get())
			entry->Initialize(offer->reward.item);
		if(engine::Image* image = costIcon.Get(); image && offer->cost.currency)
			image->SetSprite(offer->cost.currency->icon.sprite, 60, 60);
		StoreWidgets::WriteAmount(costText.Get(), offer->cost.quantity);
		UpdateUI();
	}
}



void ShopEntry::UpdateUI()
{
	const ShopItem* offer = shopItem();
	if(!offer)
		return;
	// The tracker needs no test of its own: shopItem() returns null without one, and that case has
	// returned above.
	const bool bought = shopItemTracker->purchased;
	// The quantity and the sold-out text lie in the same place, so exactly one of them may be
	// shown.
	Show(quantityText ? quantityText->GetObject() : nullptr, !bought);
	Show(soldOutText, bought);
	Show(purchasedIcon, bought);
	if(!bought)
		StoreWidgets::WriteAmount(quantityText.Get(), offer->reward.quantity);
	if(ItemEntry* entry = itemEntry.Get()) {
		if(bought)
			entry->DisabledSprite();
		else
			entry->DefaultSprite();
	}
	StoreWidgets::SetUsable(buyButton.Get(), !bought, UIBuilder::primaryButton);
}



// Buys nothing yet. The event leads to Market::SelectShopItem, which opens the confirmation popup.
void ShopEntry::Buy()
{
	if(shopItemTracker)
		EventManager::SelectShopItem(shopItemTracker);
}



void ShopEntry::FadeIn()
{
	// The fade and the scale tween share the id "entryin", so one call starts both.
	if(auto* tweens = engine::TweenSystem::Current())
		tweens->Restart("entryin", GetObject());
}



// Puts the entry back to the start of both tweens, alpha 0 and scale 0.85, so that it stays unseen
// once activated until FadeIn reaches it. The pause comes first so that a running tween does not
// carry on.
void ShopEntry::FadeOut()
{
	if(auto* tweens = engine::TweenSystem::Current()) {
		tweens->Pause("entryin", GetObject());
		tweens->Rewind("entryin", GetObject());
	}
}



ShopItemTracker* ShopEntry::CurrentShopItemTracker() const
{
	return shopItemTracker;
}



// Null both without a tracker and for a tracker without an offer; callers need not tell the two
// apart.
const ShopItem* ShopEntry::shopItem() const
{
	return shopItemTracker ? shopItemTracker->shopItem : nullptr;
}



engine::Image* ShopEntry::BuyButtonImage() const
{
	engine::Button* button = buyButton.Get();
	// Null when the button's graphic is not an Image, as well as when there is no button.
	return button ? dynamic_cast<engine::Image*>(button->TargetGraphic()) : nullptr;
}



ShopEntry* ShopEntry::Build(engine::Object* parent, const std::string& name)
{
	engine::RectTransform* root = UIBuilder::Rect(name, parent, entrySize);
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<ShopEntry>();
	object->AddComponent<engine::CanvasGroup>();
	object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("entryin", 0.f, 1.f, 0.2f));
	object->AddComponent<engine::Tween>(engine::TweenSettings::Scale("entryin", {0.85f, 0.85f}, {1.f, 1.f}, 0.2f)
		.WithEase(engine::Ease::OutBack));
	UIBuilder::Frame(root, UIBuilder::listRow, 40.f)->raycastTarget = false;

	engine::RectTransform* itemRect = UIBuilder::Rect("ItemEntry", object, {itemSide, itemSide}, {0.5f, 0.f},
		{0.f, 24.f});
	ItemEntry::Parts parts;
	// The entry shows the quantity in a label of its own, so the item picture leaves it out.
	parts.quantity = false;
	entry->itemEntry = ItemEntry::Build(itemRect->GetObject(), itemSide, parts);
	entry->itemEntry->GetObject()->SetActive(true);

	engine::RectTransform* quantity = UIBuilder::Rect("Quantity", object, {260.f, 64.f}, {0.5f, 0.f}, {0.f, 200.f});
	entry->quantityText = UIBuilder::Label("Text", quantity->GetObject(), UIBuilder::FindText("market.quantity"), 42.f,
		UIBuilder::darkText);
	engine::RectTransform* soldOut = UIBuilder::Rect("SoldOut", object, {260.f, 64.f}, {0.5f, 0.f}, {0.f, 200.f});
	UIBuilder::Label("Text", soldOut->GetObject(), UIBuilder::FindText("market.sold_out"), 38.f, UIBuilder::darkText);
	soldOut->GetObject()->SetActive(false);
	entry->soldOutText = soldOut->GetObject();
	entry->purchasedIcon = StoreWidgets::Icon("PurchasedIcon", object, {80.f, 80.f}, {1.f, 0.f}, {-14.f, 14.f},
		UIBuilder::check)->GetObject();
	entry->purchasedIcon->SetActive(false);

	engine::RectTransform* buy = UIBuilder::Rect("BuyButton", object, {250.f, 100.f}, {0.5f, 1.f}, {0.f, -20.f});
	engine::Button* button = UIBuilder::Button(buy, UIBuilder::primaryButton, nullptr);
	// The listener holds a plain pointer to the entry. The button is a child of the entry's
	// object, so the two belong together.
	button->AddListener([entry]() { entry->Buy(); });
	entry->buyButton = button;
	entry->costIcon = StoreWidgets::Icon("CostIcon", buy->GetObject(), {60.f, 60.f}, {0.f, 0.5f}, {18.f, 0.f});
	engine::RectTransform* cost = UIBuilder::Rect("Cost", buy->GetObject(), {150.f, 80.f}, {1.f, 0.5f}, {-14.f, 0.f});
	entry->costText = UIBuilder::Label("Text", cost->GetObject(), UIBuilder::FindText("store.amount"), 40.f,
		UIBuilder::darkText);
	// Entries wait inactive until RefreshShopItems gives them an offer.
	object->SetActive(false);
	return entry;
}



void ShopTab::Initialize(const Shop* newShop)
{
	shop = newShop;
	if(engine::Image* image = icon.Get(); image && shop)
		image->SetSprite(shop->icon.sprite, 110, 110);
}



void ShopTab::UpdateSelectedStatus(const Shop* targetShop)
{
	// Shops are compared by address. Market tells each tab about the new shop, so the tab selected
	// before deselects itself here.
	selected = targetShop == shop;
	UpdateUI();
}



void ShopTab::UpdateUI()
{
	if(engine::Image* image = icon.Get())
		image->color = selected ? engine::Color{1.f, 1.f, 1.f, 1.f} : engine::Color{0.6f, 0.6f, 0.6f, 1.f};
	Show(selectedFrame, selected);
	Show(deselectedFrame, !selected);
}



// The tab does not mark itself as selected. Market does that through UpdateSelectedStatus once it
// has found the shop's offers, so a refused shop leaves the tabs unchanged.
void ShopTab::SelectShop()
{
	engine::Log::Info("Shop Tab being presseed!");
	EventManager::SelectShop(shop);
}



void PopupPurchaseShopItem::Initialize(ShopItemTracker* newShopItemTracker)
{
	shopItemTracker = newShopItemTracker;
	const ShopItem* offer = shopItemTracker ? shopItemTracker->shopItem : nullptr;
	if(!offer)
		return;
	const Language* language = StoreWidgets::CurrentLanguage();
	// The item's name goes into the title's text. Unlike the shop entry, the item picture here is
	// given the whole reward, not just its item.
	if(offer->reward.item) {
		if(LocaleObject* title = titleText.Get())
			StoreWidgets::Write(title, TextHandler::UpdateSingleString(language, title->locale,
				offer->reward.item->itemName));
		if(ItemEntry* entry = itemEntry.Get())
			entry->Initialize(offer->reward);
	}
	if(engine::Image* image = costIcon.Get(); image && offer->cost.currency)
		image->SetSprite(offer->cost.currency->icon.sprite, 70, 70);
	StoreWidgets::WriteAmount(costText.Get(), offer->cost.quantity);
}



void PopupPurchaseShopItem::ConfirmPurchase()
{
	// Taken, so that a second tap while the popup closes buys nothing.
	ShopItemTracker* confirmed = std::exchange(shopItemTracker, nullptr);
	if(!confirmed)
		return;
	// Hidden before the purchase, so that a not-enough-currency popup it
	// opens keeps the dim panel (a closing animation would end after it
	// opened and take the panel away).
	GetObject()->SetActive(false);
	// Only the local pointer is left by now, as the member was emptied above. Market::BuyShopItem
	// receives the event and makes the purchase.
	EventManager::BuyShopItem(confirmed);
}



engine::Image* PopupPurchaseShopItem::PurchaseButtonImage() const
{
	engine::Button* button = purchaseButton.Get();
	return button ? dynamic_cast<engine::Image*>(button->TargetGraphic()) : nullptr;
}



// Fills the parent, with the window as a child. Costs and item are left for Initialize, which must
// run each time the popup is opened for an offer.
engine::Object* PopupPurchaseShopItem::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupPurchaseShopItem", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupPurchaseShopItem>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::Rect("Window", object, {860.f, 820.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* frame = window->GetObject();
	engine::RectTransform* title = UIBuilder::Rect("Title", frame, {620.f, 130.f}, {0.5f, 0.f}, {0.f, 50.f});
	popup->titleText = UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("market.confirm"), 54.f,
		UIBuilder::darkText);
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", frame, {120.f, 120.f}, {1.f, 0.f}, {20.f, -20.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});
	engine::RectTransform* itemRect = UIBuilder::Rect("ItemEntry", frame, {220.f, 220.f}, {0.5f, 0.f}, {0.f, 210.f});
	ItemEntry::Parts parts;
	popup->itemEntry = ItemEntry::Build(itemRect->GetObject(), 220.f, parts);
	popup->itemEntry->GetObject()->SetActive(true);
	engine::RectTransform* buy = UIBuilder::Rect("PurchaseButton", frame, {420.f, 150.f}, {0.5f, 1.f}, {0.f, -70.f});
	engine::Button* button = UIBuilder::Button(buy, UIBuilder::primaryButton, nullptr);
	button->AddListener([popup]() { popup->ConfirmPurchase(); });
	popup->purchaseButton = button;
	popup->costIcon = StoreWidgets::Icon("CostIcon", buy->GetObject(), {70.f, 70.f}, {0.f, 0.5f}, {40.f, 0.f});
	engine::RectTransform* cost = UIBuilder::Rect("Cost", buy->GetObject(), {260.f, 100.f}, {1.f, 0.5f}, {-30.f, 0.f});
	popup->costText = UIBuilder::Label("Text", cost->GetObject(), UIBuilder::FindText("store.amount"), 54.f,
		UIBuilder::darkText);
	return object;
}



Market::Market()
{
	// These are the shared tooltips and popups that the handlers subscribed in OnEnable bring up.
	Make({SharedObject::ItemTooltip, SharedObject::CurrencyTooltip, SharedObject::PopupNotEnoughCurrency,
		SharedObject::PopupPurchaseEnergy});
	Make(SharedGroup::globalPopups);
	Make(SharedGroup::store);
}



// The connections are gathered in one set so that OnDisable can drop them together. A handler
// added here belongs in that set too, since the handlers use this screen's pointer.
void Market::OnEnable()
{
	BaseState::OnEnable();
	instance = this;
	marketSubscriptions += EventManager::OnShopSelected.Subscribe(this, &Market::SelectShop);
	marketSubscriptions += EventManager::OnItemSelected.Subscribe(
		[this](const Item* item) { ShowItemTooltip(item); });
	marketSubscriptions += EventManager::OnShopRefreshed.Subscribe(this, &Market::RefreshShopItems);
	marketSubscriptions += EventManager::OnCurrencySelected.Subscribe(
		[this](const Currency* currency) { ShowCurrencyTooltip(currency); });
	marketSubscriptions += EventManager::OnStoreSelected.Subscribe([this](StoreTab tab) { OpenStorePopup(tab); });
	marketSubscriptions += EventManager::OnNotEnoughCurrency.Subscribe(
		[this](const Currency* currency) { NotEnoughCurrency(currency); });
	marketSubscriptions += EventManager::OnShopItemBought.Subscribe(this, &Market::BuyShopItem);
	marketSubscriptions += EventManager::OnShopItemSelected.Subscribe(this, &Market::SelectShopItem);
}



void Market::OnDisable()
{
	marketSubscriptions.DisconnectAll();
	// Cleared only if it still points here: if another Market was enabled first and took the
	// place, its pointer must stay.
	if(instance.Get() == this)
		instance = nullptr;
	BaseState::OnDisable();
}



// The shop asked for by the scene that led here comes first, then the default shop of the design
// data. If neither exists, SelectShop gets null and does nothing.
void Market::Start()
{
	BaseState::Start();
	GameController* controller = Controller();
	const Shop* shop = SceneParameters::selectedShop;
	if(!shop && controller && controller->globals)
		shop = controller->globals->defaultShop;
	SelectShop(shop);
	StartSequence(RefreshCountdown());
}



void Market::Back()
{
	if(GameController* controller = Controller())
		controller->LoadScene(SceneIndex::Home);
}



void Market::SelectShop(const Shop* shop)
{
	GameController* controller = Controller();
	// Selecting the shop already shown stops here, so its entries do not fade in again.
	if(!shop || !controller || shop == CurrentShop())
		return;
	std::shared_ptr<ShopTracker> tracker = controller->GetShopTracker(shop);
	// Returns before anything has changed, so the previous shop, its tab and its offers stay on
	// screen.
	if(!tracker) {
		engine::Log::Warning("market: the player has no offers of shop {}", shop->name);
		return;
	}
	// Set before the refresh, which reads the offers from it. The shared pointer also keeps the
	// tracker alive while it is shown.
	currentShopTracker = tracker;
	for(const engine::Handle<ShopTab>& tab : shopTabs)
		if(tab)
			tab->UpdateSelectedStatus(shop);
	RefreshShopItems();
}



// Hides all entries, hands them out again to the current shop's offers, then starts the fade-in.
// It runs both when another shop is selected and when the offers are redrawn by a shop refresh.
void Market::RefreshShopItems()
{
	engine::Log::Info("RefreshShopItems");
	// Ends a fade-in that is still running. If display goes from 4 to 5, the sequence that began
	// with 4 sees the difference at its next step and stops.
	++display;
	engine::Log::Info("FadeOutShopEntries");
	// All entries are released before any is handed out, so that the new offers start from the
	// full set and no old offer stays visible.
	for(const engine::Handle<engine::Object>& object : shopEntries.objects)
		if(object) {
			object->GetComponent<ShopEntry>()->FadeOut();
			object->SetActive(false);
		}
	if(!currentShopTracker)
		return;
	for(const std::shared_ptr<ShopItemTracker>& tracker : currentShopTracker->shopItemTrackers) {
		engine::Object* free = shopEntries.GetObject();
		// No entry is left, so the remaining offers are not shown. A shop with more offers than
		// there are entries needs a larger entries constant.
		if(!free)
			break;
		free->SetActive(true);
		// The entry keeps a plain pointer while the shop's tracker holds the shared one. Whoever
		// replaces the trackers must have this refresh run before the entries are used again.
		free->GetComponent<ShopEntry>()->Initialize(tracker.get());
	}
	// Otherwise the new offers would open at the place the player had scrolled to in the old ones.
	if(engine::ScrollRect* scroll = shopEntriesScroll.Get())
		scroll->SetNormalizedPosition({0.f, 1.f});
	// Started last, when the entries to show are active and filled, because the sequence passes
	// over inactive ones.
	StartSequence(DisplayShopEntries());
}



void Market::SelectShopItem(ShopItemTracker* shopItemTracker)
{
	if(!shopItemTracker || !popupPurchaseShopItemInstance)
		return;
	popupPurchaseShopItemInstance->SetActive(true);
	popupPurchaseShopItemInstance->GetComponent<PopupPurchaseShopItem>()->Initialize(shopItemTracker);
	EventManager::OpenPopup();
}



// The controller decides on the purchase and this method only answers its result. It does not
// redraw the entry, which listens for quantity updates itself.
void Market::BuyShopItem(ShopItemTracker* shopItemTracker)
{
	GameController* controller = Controller();
	if(!controller || !shopItemTracker || !shopItemTracker->shopItem)
		return;
	switch(controller->BuyShopItem(shopItemTracker)) {
		case PurchaseResult::Bought:
			if(AudioController::instance)
				AudioController::instance->PlayReward();
			break;
		case PurchaseResult::NotEnoughCurrency:
			// Passes on the currency the offer costs. Market subscribes to OnNotEnoughCurrency as
			// well, and opens the matching popup from there.
			EventManager::NeedCurrency(shopItemTracker->shopItem->cost.currency);
			break;
		// A refusal shows the player nothing.
		case PurchaseResult::Refused:
			break;
	}
}



void Market::SelectTutorialShopItem()
{
	// Only an entry the player sees: a hidden entry may still hold an offer
	// of the other shop or of yesterday's draw, and a sold-out one is not
	// sold again.
	if(ShopEntry* entry = ShownEntryFor(tutorialShopItem))
		SelectShopItem(entry->CurrentShopItemTracker());
	else
		engine::Log::Info("market: the tutorial's offer is not for sale here");
}



// Finds the active entry whose unsold offer is this very object, compared by address. Null means
// the offer is not on screen, is sold out, or no item was given.
ShopEntry* Market::ShownEntryFor(const ShopItem* item) const
{
	if(!item)
		return nullptr;
	for(const engine::Handle<engine::Object>& object : shopEntries.objects) {
		if(!object || !object->ActiveSelf())
			continue;
		auto* entry = object->GetComponent<ShopEntry>();
		// The item is not null here, so a match proves that the entry has a tracker and purchased
		// can be read.
		if(entry && entry->shopItem() == item && !entry->CurrentShopItemTracker()->purchased)
			return entry;
	}
	return nullptr;
}



const Shop* Market::CurrentShop() const
{
	return currentShopTracker ? currentShopTracker->shop : nullptr;
}



// Fades in the active entries in order with a pause after each: the first starts at once, the
// third after two times entryStagger.
engine::Task<> Market::DisplayShopEntries()
{
	engine::Log::Info("DisplayShopEntries");
	// A copy of the number this run began with. RefreshShopItems raises display, and the test at
	// the top of the loop then ends this run after its wait, before it touches entries that now
	// hold other offers.
	const int shown = display;
	for(const engine::Handle<engine::Object>& object : shopEntries.objects) {
		if(shown != display)
			co_return;
		// Skipped without a wait, so unused entries do not delay the ones behind them.
		if(!object || !object->ActiveSelf())
			continue;
		object->GetComponent<ShopEntry>()->FadeIn();
		co_await engine::Wait(entryStagger);
	}
}



// Rewrites the time until the next refresh once per countdownPeriod and ends when the screen is no
// longer active. It only shows the time and does not refresh the offers itself.
engine::Task<> Market::RefreshCountdown()
{
	while(IsActiveAndEnabled()) {
		GameController* controller = Controller();
		if(controller) {
			const float seconds = TimeHandler::GetTimeInSeconds(controller->TimeUntilNextRefresh());
			// At zero or below the text keeps its last value until a new time is known.
			if(LocaleObject* text = refreshesInText.Get(); text && seconds > 0.f)
				StoreWidgets::Write(text, TextHandler::UpdateStringTime(controller->language, text->locale, seconds));
		}
		co_await engine::Wait(countdownPeriod);
	}
}



// Creates the screen's widgets, among them one tab per shop and the reused entries. It must run
// before InstantiateTemplates, which hands the tutorial created at the end of this method its
// references.
void Market::Build()
{
	engine::Object* root = canvas.Get();
	UIBuilder::Picture(UIBuilder::Fill("Background", root), UIBuilder::homeBackground, false);

	engine::RectTransform* bar = UIBuilder::Rect("TopBar", root, {1080.f, topBarHeight}, {0.5f, 0.f});
	UIBuilder::Frame(bar, UIBuilder::panel, 36.f);
	engine::Object* top = bar->GetObject();
	engine::RectTransform* back = UIBuilder::Rect("BackButton", top, {140.f, 140.f}, {0.f, 0.5f}, {30.f, 0.f});
	UIBuilder::Button(back, UIBuilder::backButton, nullptr, nullptr, false)->AddListener([this]() { Back(); });
	engine::RectTransform* title = UIBuilder::Rect("Title", top, {400.f, 140.f}, {0.f, 0.5f}, {190.f, 0.f});
	UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("screen.market"), 72.f, UIBuilder::goldText,
		engine::Alignment::Left);
	CurrencyHUD* wallet = CurrencyHUD::Build(top);
	wallet->itemTokens = true;
	wallet->softCurrency = true;
	wallet->hardCurrency = true;

	// One tab per shop.
	GameController* controller = Controller();
	// Without a controller or its globals the list is empty, and the screen is built without tabs.
	const std::vector<const Shop*> shops = controller && controller->globals ? controller->globals->shops
		: std::vector<const Shop*>{};
	engine::RectTransform* tabs = UIBuilder::Rect("ShopTabs", root, {1000.f, 170.f}, {0.5f, 0.f},
		{0.f, topBarHeight + 20.f});
	auto* tabRow = tabs->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	tabRow->spacing = 30.f;
	tabRow->childAlignment = engine::Alignment::Left;
	for(size_t i = 0; i < shops.size(); ++i) {
		engine::RectTransform* rect = UIBuilder::Rect("ShopTab" + std::to_string(i + 1), tabs->GetObject(),
			{170.f, 170.f});
		auto* tab = rect->GetObject()->AddComponent<ShopTab>();
		UIBuilder::Button(rect, UIBuilder::tab, nullptr)->AddListener([tab]() { tab->SelectShop(); });
		engine::RectTransform* off = UIBuilder::Fill("DeselectedFrame", rect->GetObject());
		engine::RectTransform* on = UIBuilder::Fill("SelectedFrame", rect->GetObject());
		UIBuilder::Frame(on, UIBuilder::tabSelected, 30.f)->raycastTarget = false;
		// Hidden until Start selects a shop and UpdateSelectedStatus shows the frame of its tab.
		on->GetObject()->SetActive(false);
		tab->selectedFrame = on->GetObject();
		tab->deselectedFrame = off->GetObject();
		tab->icon = StoreWidgets::Icon("Icon", rect->GetObject(), {110.f, 110.f}, {0.5f, 0.5f}, {});
		// Must follow the line that sets the icon, because Initialize puts the shop's picture into
		// it.
		tab->Initialize(shops[i]);
		shopTabs.push_back(tab);
	}

	engine::RectTransform* refresh = UIBuilder::Rect("RefreshesIn", root, {1000.f, 70.f}, {0.5f, 0.f},
		{0.f, topBarHeight + 210.f});
	refreshesInText = UIBuilder::Label("Text", refresh->GetObject(), UIBuilder::FindText("market.refresh"), 40.f,
		UIBuilder::lightText);

	// The offers, three to a line.
	const float listTop = topBarHeight + 300.f;
	// The rows are stacked by hand: with a bar of 250 the tabs take 270 to 440, the refresh text
	// 460 to 530, and the list starts at 550. Its height is 1920 - 550 - 60 = 1310. A change to
	// one row's height means moving the ones below it.
	engine::RectTransform* list = UIBuilder::Rect("ShopEntries", root, {1020.f, 1920.f - listTop - 60.f},
		{0.5f, 0.f}, {0.f, listTop});
	UIBuilder::Frame(list, UIBuilder::panel, 36.f);
	engine::RectTransform* viewport = UIBuilder::Fill("Scroll", list->GetObject(), 20.f);
	// The width fits three entries exactly: 3 x 300, two gaps of 20 and a padding of 20 on both
	// sides make 980.
	auto [scroll, content] = UIBuilder::VerticalList(viewport, 980.f);
	auto* grid = content->GetObject()->AddComponent<engine::GridLayoutGroup>();
	grid->cellSize = entrySize;
	grid->spacing = {20.f, 24.f};
	grid->columns = 3;
	grid->padding = {20.f, 20.f, 20.f, 20.f};
	// Fits the content to the grid's rows, so that the list can scroll over as many as are in use.
	content->GetObject()->AddComponent<engine::ContentSizeFitter>();
	shopEntriesScroll = scroll;
	// The entries are created once here and reused for each shop, so changing shops builds no
	// widgets.
	for(int i = 0; i < entries; ++i)
		shopEntries.Add(ShopEntry::Build(content->GetObject(), "ShopEntry" + std::to_string(i + 1))->GetObject());

	marketTutorial = TutorialController::AttachTo<MarketTutorial>(*this);
}



// Creates the purchase popup and gives the tutorial what it points at. If the controller or its
// globals are absent, the tutorial offer is null, and SelectTutorialShopItem then finds no entry
// and only logs.
void Market::InstantiateTemplates()
{
	BaseState::InstantiateTemplates();
	// Over the dim panel the shared popups bring.
	popupPurchaseShopItemInstance = Instantiate(&PopupPurchaseShopItem::Build, popupsTransform.Get());
	// One design value for the offer pointed at and the offer bought, so that
	// the two can never differ.
	const GameController* controller = Controller();
	const Globals* globals = controller ? controller->globals : nullptr;
	tutorialShopItem = globals ? globals->marketTutorialShopItem : nullptr;
	if(MarketTutorial* tutorial = marketTutorial.Get()) {
		if(popupPurchaseShopItemInstance)
			tutorial->popupPurchaseShopItem = popupPurchaseShopItemInstance->GetComponent<PopupPurchaseShopItem>();
		// The tutorial gets the address of the screen's own set, not a copy, so it sees the
		// entries as they are after each refresh.
		tutorial->shopEntries = &shopEntries;
		tutorial->xpShopItem = tutorialShopItem;
		if(globals)
			tutorial->marketTutorialGold = globals->marketTutorialGold;
	}
}
