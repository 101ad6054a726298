/*
 * Builds the starter pack window with two views, an offer and a thank-you, and keeps one of them
 * visible at a time. Build makes the widgets and stores handles to them, then Initialize reads the
 * pack from the game controller and fills the offer. The buy button only announces the choice
 * through EventManager; the switch to the thank-you view comes later, from the purchase event the
 * popup listens to while enabled. Both views draw their reward slots from the same pack through
 * ShowRewards.
 */
#include "game/store/PopupStarterPack.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/store/StoreWidgets.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

using StoreWidgets::Show;

namespace {
	constexpr float slotWidth = 190.f;
	constexpr int iconPixels = 130;

	// The reward slots of one view: a picture over an amount, side by side.
	void Slots(engine::Object* parent, float top, std::vector<engine::Handle<engine::Image>>& images,
		std::vector<engine::Handle<LocaleObject>>& texts)
	{
		// Centres the row on its parent: with 4 slots of 190 the first sits at -(3 * 190) / 2 =
		// -285, and the rest follow at -95, 95 and 285. Each slot is 176 wide, which leaves a gap
		// of 14.
		const float left = -(PopupStarterPack::rewardSlots - 1) * slotWidth / 2.f;
		for(int i = 0; i < PopupStarterPack::rewardSlots; ++i) {
			engine::RectTransform* slot = UIBuilder::Rect("Reward" + std::to_string(i + 1), parent, {slotWidth - 14.f,
				230.f}, {0.5f, 0.f}, {left + static_cast<float>(i) * slotWidth, top});
			UIBuilder::Frame(slot, UIBuilder::listRow, 30.f)->raycastTarget = false;
			// Image and text are pushed once per slot, in the same order, so index i in both
			// vectors means the same slot. ShowRewards relies on this pairing.
			images.push_back(StoreWidgets::Icon("Icon", slot->GetObject(), {130.f, 130.f}, {0.5f, 0.f}, {0.f, 16.f}));
			engine::RectTransform* amount = UIBuilder::Rect("Amount", slot->GetObject(), {slotWidth - 30.f, 64.f},
				{0.5f, 1.f}, {0.f, -12.f});
			texts.push_back(UIBuilder::Label("Text", amount->GetObject(), UIBuilder::FindText("store.amount"), 40.f,
				UIBuilder::darkText));
		}
	}
}



void PopupStarterPack::OnEnable()
{
	Popup::OnEnable();
	// The connection is kept so that OnDisable can end it; a purchase that completes while the
	// popup is disabled does not reach OnIapPurchased.
	purchases = EventManager::OnIapPurchased.Subscribe(this, &PopupStarterPack::OnIapPurchased);
}



void PopupStarterPack::OnDisable()
{
	purchases.Disconnect();
	Popup::OnDisable();
}



void PopupStarterPack::Initialize()
{
	GameController* controller = GameController::instance.Get();
	if(!controller)
		return;
	// Must be set before ShowRewards and the price query below, which both read it, and before
	// OnIapPurchased can recognise the pack.
	starterPackIap = controller->globals->starterPackIap;
	// ShowPurchasedView leaves the views swapped, so each initialization puts the offer back in
	// front.
	Show(purchasedView, false);
	Show(defaultView, true);
	if(!controller->StarterPackShowed())
		controller->SetStarterPackShowed(true);
	// The label's own locale entry is the pattern and the remaining time is put into it. The text
	// is written once per initialization.
	if(LocaleObject* duration = durationText.Get())
		StoreWidgets::Write(duration, TextHandler::UpdateStringTime(controller->language, duration->locale,
			controller->GetRemainingTime(controller->globals->starterPackDuration, controller->starterPackTimer)));
	ShowRewards(rewardImages, rewardTexts);
	// Always through the purchase service: a price only when it can sell.
	const std::optional<std::string> price = controller->GetLocalizedPrice(starterPackIap);
	// An empty optional means there is no price: the button becomes unusable and the notice takes
	// the place of the cost. With a price the two labels swap roles, so exactly one of them is
	// meant to be visible.
	StoreWidgets::SetUsable(purchaseButton.Get(), price.has_value(), UIBuilder::primaryButton);
	Show(noPriceText ? noPriceText->GetObject() : nullptr, !price);
	Show(costText ? costText->GetObject() : nullptr, price.has_value());
	if(price)
		costText->UpdateText(*price);
}



// Raises the selection and leaves the view alone, because the purchase may still fail or be
// cancelled. Before Initialize has set a pack it does nothing.
void PopupStarterPack::BuyIAP()
{
	if(!starterPackIap)
		return;
	engine::Log::Info("Buy StarterPackIap");
	EventManager::SelectIAP(starterPackIap);
}



void PopupStarterPack::OnIapPurchased(const IAPItem* iapItem)
{
	engine::Log::Info("OnIapPurchased");
	// Records are compared by address, so another product's purchase is ignored. The null test
	// comes first because a null item would otherwise equal a pack that is not set yet.
	if(!iapItem || iapItem != starterPackIap)
		return;
	engine::Log::Info("IapItem = StarterPack");
	ShowPurchasedView();
}



void PopupStarterPack::ShowPurchasedView()
{
	Show(defaultView, false);
	Show(purchasedView, true);
	// The id must match the one given to the PunchScale tween in Build, which sits on the object
	// holding the thank-you slots.
	if(auto* tweens = engine::TweenSystem::Current())
		tweens->Restart("purchased", GetObject());
	ShowRewards(purchasedRewardImages, purchasedRewardTexts);
}



// Fills one view's slots from the pack and hides those left over: with 2 rewards and 4 slots,
// slots 0 and 1 are shown, 2 and 3 hidden. A reward without an item hides its own slot and the
// later ones do not move up. Without a pack every slot is hidden.
void PopupStarterPack::ShowRewards(std::vector<engine::Handle<engine::Image>>& images,
	std::vector<engine::Handle<LocaleObject>>& texts)
{
	const std::vector<Reward> none;
	// Binds to one of two existing vectors without copying; the empty one is a local of this
	// function so that it outlives the reference.
	const std::vector<Reward>& rewards = starterPackIap ? starterPackIap->rewards : none;
	for(size_t i = 0; i < images.size() && i < texts.size(); ++i) {
		const bool shown = i < rewards.size() && rewards[i].item;
		if(engine::Image* image = images[i].Get()) {
			// The icon's parent is the slot itself, so the frame and the amount are shown or
			// hidden along with the picture.
			Show(image->GetObject()->Parent(), shown);
			if(shown)
				image->SetSprite(rewards[i].item->icon.sprite, iconPixels, iconPixels);
		}
		if(shown)
			StoreWidgets::WriteAmount(texts[i].Get(), rewards[i].quantity);
	}
	// Rewards past the last slot are not drawn: a pack of 5 would log 5 rewards, 4 shown.
	if(rewards.size() > images.size())
		engine::Log::Warning("starter pack: {} rewards, {} shown", rewards.size(), images.size());
}



engine::Object* PopupStarterPack::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupStarterPack", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupStarterPack>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::Rect("Window", object, {900.f, 1100.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* frame = window->GetObject();
	engine::RectTransform* title = UIBuilder::Rect("Title", frame, {660.f, 120.f}, {0.5f, 0.f}, {0.f, 50.f});
	UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("starter.title"), 68.f, UIBuilder::darkText);
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", frame, {120.f, 120.f}, {1.f, 0.f}, {20.f, -20.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});

	// The offer.
	engine::RectTransform* offer = UIBuilder::Fill("DefaultView", frame);
	popup->defaultView = offer->GetObject();
	engine::RectTransform* desc = UIBuilder::Rect("Desc", offer->GetObject(), {780.f, 110.f}, {0.5f, 0.f},
		{0.f, 180.f});
	UIBuilder::Label("Text", desc->GetObject(), UIBuilder::FindText("starter.desc"), 40.f, UIBuilder::darkText);
	Slots(offer->GetObject(), 320.f, popup->rewardImages, popup->rewardTexts);
	engine::RectTransform* duration = UIBuilder::Rect("Duration", offer->GetObject(), {780.f, 80.f}, {0.5f, 0.f},
		{0.f, 590.f});
	popup->durationText = UIBuilder::Label("Text", duration->GetObject(), UIBuilder::FindText("starter.ends"), 44.f,
		UIBuilder::darkText);
	engine::RectTransform* buy = UIBuilder::Rect("PurchaseButton", offer->GetObject(), {460.f, 150.f}, {0.5f, 1.f},
		{0.f, -80.f});
	engine::Button* button = UIBuilder::Button(buy, UIBuilder::primaryButton, nullptr);
	button->AddListener([popup]() { popup->BuyIAP(); });
	popup->purchaseButton = button;
	// Price and NoPrice fill the same area of the button, so they would overlap if both were
	// active. The notice starts hidden and Initialize picks between them.
	engine::RectTransform* price = UIBuilder::Fill("Price", buy->GetObject(), 16.f);
	popup->costText = UIBuilder::Label("Text", price->GetObject(), nullptr, 48.f, UIBuilder::darkText);
	engine::RectTransform* noPrice = UIBuilder::Fill("NoPrice", buy->GetObject(), 16.f);
	popup->noPriceText = UIBuilder::Label("Text", noPrice->GetObject(), UIBuilder::FindText("store.card.unavailable"),
		44.f, UIBuilder::lightText);
	popup->noPriceText->GetObject()->SetActive(false);

	// Bought.
	engine::RectTransform* bought = UIBuilder::Fill("PurchasedView", frame);
	popup->purchasedView = bought->GetObject();
	engine::RectTransform* thanks = UIBuilder::Rect("Thanks", bought->GetObject(), {780.f, 140.f}, {0.5f, 0.f},
		{0.f, 180.f});
	UIBuilder::Label("Text", thanks->GetObject(), UIBuilder::FindText("starter.purchased"), 46.f, UIBuilder::darkText);
	// The slots get a parent of their own so that the punch scales them together while the
	// thank-you text stays still.
	engine::RectTransform* slots = UIBuilder::Fill("Rewards", bought->GetObject());
	slots->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("purchased", {0.15f, 0.15f},
		0.4f));
	Slots(slots->GetObject(), 360.f, popup->purchasedRewardImages, popup->purchasedRewardTexts);
	bought->GetObject()->SetActive(false);
	return object;
}
