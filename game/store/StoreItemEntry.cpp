/*
 * Fills and animates one product card, which is built once and reused for whatever product it is
 * given. Initialize chooses between a real-money price and a cost in game currency and sets the
 * parts to match. FadeIn and FadeOut drive the card's appearance, and BuyIAP turns a press into an
 * analytics record and an event. The card carries out no purchase itself; it only passes its
 * product on. The glowing flag is shared by FadeIn, Glow and OnDisable and guards the start of the
 * pulse.
 */
#include "game/store/StoreItemEntry.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/store/StoreWidgets.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

using StoreWidgets::Show;

namespace {
	constexpr engine::Vec2 cardSize = {300.f, 820.f};
	// Matches the 160 by 160 rectangles that Build gives the picture and the glow; change them
	// together.
	constexpr int iconPixels = 160;
}



// Glow clears this flag only when its loop ends. Should the sequence stop with the card before
// that, the flag would stay set and the next FadeIn would start no pulse.
void StoreItemEntry::OnDisable()
{
	glowing = false;
}



// Cards are reused, so parts that only some products have are switched off as well as on. A null
// product or a missing controller leaves just the default view chosen and the texts untouched.
void StoreItemEntry::Initialize(const StoreItem* newStoreItem)
{
	storeItem = newStoreItem;
	// Nothing further down hides this view; the loop at the end only switches it on. It therefore
	// has to be off before a new product is looked at.
	Show(bonusGoldView, false);
	Show(gemCardTooltipButton, false);
	GameController* controller = GameController::instance.Get();
	if(!storeItem || !controller) {
		Show(defaultView, true);
		Show(gemCardView, false);
		return;
	}
	const Language* language = StoreWidgets::CurrentLanguage();

	// A product with an iapItem is priced by the purchase service, and its cost is not shown. Any
	// other product uses the cost in game currency.
	if(const IAPItem* product = storeItem->iapItem) {
		Show(costView, false);
		const std::optional<std::string> price = controller->GetLocalizedPrice(product);
		engine::Log::Info(price ? "Localized Price != null" : "Localized Price == null");
		// Without a price the button cannot be used and the unavailable text takes the place of
		// the price.
		StoreWidgets::SetUsable(purchaseButton.Get(), price.has_value(), UIBuilder::primaryButton);
		Show(noPriceText ? noPriceText->GetObject() : nullptr, !price);
		Show(priceText ? priceText->GetObject() : nullptr, price.has_value());
		if(price)
			priceText->UpdateText(*price);
		const RewardCard* card = product->rewardCard;
		Show(gemCardView, card != nullptr);
		Show(gemCardTooltipButton, card != nullptr);
		Show(defaultView, card == nullptr);
		// Only a reward card has a tracker to ask for. The days appear only while that tracker is
		// active, so a card that has not been bought shows none.
		const auto tracker = card ? controller->GetRewardCardTracker(card) : nullptr;
		const bool running = tracker && tracker->Active();
		Show(daysRemainingText ? daysRemainingText->GetObject() : nullptr, running);
		if(running)
			StoreWidgets::WriteNumber(daysRemainingText.Get(), tracker->rewardsLeft);
	}
	else {
		Show(defaultView, true);
		Show(gemCardView, false);
		Show(costView, true);
		Show(priceText ? priceText->GetObject() : nullptr, false);
		Show(noPriceText ? noPriceText->GetObject() : nullptr, false);
		Show(daysRemainingText ? daysRemainingText->GetObject() : nullptr, false);
		// A product without a cost currency cannot be paid for, so its button is made unusable.
		StoreWidgets::SetUsable(purchaseButton.Get(), storeItem->cost.currency != nullptr, UIBuilder::primaryButton);
		if(engine::Image* image = costIcon.Get(); image && storeItem->cost.currency)
			image->SetSprite(storeItem->cost.currency->icon.sprite, 64, 64);
		StoreWidgets::WriteNumber(costText.Get(), storeItem->cost.quantity);
	}

	// A text missing in the current language becomes an empty name, which also replaces the name
	// of the card's previous product.
	if(LocaleObject* name = nameText.Get())
		name->UpdateText(TextHandler::GetLocaleString(language, storeItem->shopItemName).value_or(std::string()));
	StoreWidgets::WriteAmount(quantityText.Get(), storeItem->currencyAmount);
	Show(vipView, storeItem->vipAmount > 0);
	if(storeItem->vipAmount > 0)
		StoreWidgets::WriteNumber(vipText.Get(), storeItem->vipAmount);
	Show(descView, storeItem->shopItemDesc != nullptr);
	if(LocaleObject* desc = descText.Get(); desc && storeItem->shopItemDesc)
		desc->UpdateText(TextHandler::GetLocaleString(language, storeItem->shopItemDesc).value_or(std::string()));
	if(engine::Image* picture = icon.Get(); picture && !storeItem->icon.sprite.empty())
		picture->SetSprite(storeItem->icon.sprite, iconPixels, iconPixels);
	if(engine::Image* picture = currencyIcon.Get(); picture && storeItem->currencyIcon)
		picture->SetSprite(storeItem->currencyIcon->icon.sprite, 56, 56);

	// The extra gold the player's VIP level adds, as the purchase grants it.
	const Currency* gold = controller->globals ? controller->globals->softCurrency : nullptr;
	// Gold is recognised by comparing addresses with the globals' soft currency. Other rewards are
	// skipped, and without globals gold is null, so no bonus is looked for.
	for(const Reward& reward : storeItem->rewards) {
		if(!gold || reward.item != gold)
			continue;
		const int bonus = controller->GoldBonus(reward.quantity);
		engine::Log::Info("Original Gold Amount = {}, Bonus Amount = {}", reward.quantity,
			controller->vipLevel ? controller->vipLevel->goldBonus : 0.f);
		engine::Log::Info("Bonus Gold = {}", bonus);
		// A bonus of zero leaves the view hidden instead of showing a zero amount.
		if(bonus <= 0)
			continue;
		Show(bonusGoldView, true);
		if(LocaleObject* vip = bonusGoldVipText.Get(); vip && controller->vipLevel)
			StoreWidgets::Write(vip, TextHandler::UpdateSingleString(language, vip->locale, controller->vipLevel->vipName));
		StoreWidgets::WriteAmount(bonusGoldText.Get(), bonus);
	}
}



// Restart plays both tweens named cardin, the fade and the move, from their start. The pulse
// begins only for a product with a highlighted sprite and only when none is marked as running.
void StoreItemEntry::FadeIn()
{
	if(auto* tweens = engine::TweenSystem::Current())
		tweens->Restart("cardin", GetObject());
	if(!glowing && storeItem && !storeItem->icon.highlightedSprite.empty() && glowIcon) {
		glowIcon->SetSprite(storeItem->icon.highlightedSprite, iconPixels, iconPixels);
		Show(glowIcon->GetObject(), true);
		// Set before the sequence starts, so another FadeIn on the same card does not begin a
		// second loop.
		glowing = true;
		StartSequence(Glow());
	}
}



// Puts the card back to the start of its entrance, transparent and 60 out of place, without
// playing anything. Store relies on this to keep a newly activated card unseen until its turn.
void StoreItemEntry::FadeOut()
{
	if(auto* tweens = engine::TweenSystem::Current())
		tweens->Rewind("cardin", GetObject());
}



// Serves both kinds of product in spite of its name. Analytics is told before the event goes out,
// since handling the event may already hide the store and this card with it.
void StoreItemEntry::BuyIAP()
{
	if(!storeItem)
		return;
	if(const IAPItem* product = storeItem->iapItem) {
		AnalyticsController::StoreItemSelected(true, storeItem->name, product->name);
		EventManager::SelectIAP(product);
	}
	else {
		// There is no service product here, so the last argument is left empty.
		AnalyticsController::StoreItemSelected(false, storeItem->name, {});
		EventManager::SelectStoreItem(storeItem);
	}
}



// Repeats the pulse for as long as the card is active and enabled, testing once per period. After
// the loop it rewinds the tween and clears the flag, so FadeIn may start a new pulse.
engine::Task<> StoreItemEntry::Glow()
{
	while(IsActiveAndEnabled()) {
		if(auto* tweens = engine::TweenSystem::Current())
			tweens->Restart("glow", GetObject());
		co_await engine::Wait(glowPeriod);
	}
	if(auto* tweens = engine::TweenSystem::Current())
		tweens->Rewind("glow", GetObject());
	glowing = false;
}



// Lays the parts out from the top of the 820 high card: the middle block runs from 562 to 672, and
// the button, 22 above the lower edge, from 688 to 798. Raising one height means moving what lies
// below.
StoreItemEntry* StoreItemEntry::Build(engine::Object* parent, const std::string& name)
{
	engine::RectTransform* root = UIBuilder::Rect(name, parent, cardSize);
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<StoreItemEntry>();
	object->AddComponent<engine::CanvasGroup>();
	object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("cardin", 0.f, 1.f, 0.2f));
	object->AddComponent<engine::Tween>(engine::TweenSettings::Move("cardin", {0.f, 60.f}, {0.f, 0.f}, 0.25f)
		.WithEase(engine::Ease::OutBack));
	UIBuilder::Frame(root, UIBuilder::listRow, 40.f)->raycastTarget = false;

	engine::RectTransform* nameRect = UIBuilder::Rect("Name", object, {270.f, 112.f}, {0.5f, 0.f}, {0.f, 16.f});
	entry->nameText = UIBuilder::Label("Text", nameRect->GetObject(), nullptr, 36.f, UIBuilder::darkText);

	engine::Image* picture = StoreWidgets::Icon("Icon", object, {160.f, 160.f}, {0.5f, 0.f}, {0.f, 136.f});
	entry->icon = picture;
	// Has the same place and size as the picture and is created after it, so the two line up while
	// the highlight fades. It stays off until FadeIn finds a highlighted sprite.
	engine::Image* glow = StoreWidgets::Icon("Glow", object, {160.f, 160.f}, {0.5f, 0.f}, {0.f, 136.f});
	glow->GetObject()->AddComponent<engine::CanvasGroup>();
	glow->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("glow", 1.f, 0.f, 1.5f));
	glow->GetObject()->SetActive(false);
	entry->glowIcon = glow;

	// The amount beside the currency's picture.
	engine::RectTransform* amount = UIBuilder::Rect("Amount", object, {270.f, 76.f}, {0.5f, 0.f}, {0.f, 305.f});
	entry->currencyIcon = StoreWidgets::Icon("CurrencyIcon", amount->GetObject(), {56.f, 56.f}, {0.f, 0.5f},
		{4.f, 0.f});
	engine::RectTransform* amountText = UIBuilder::Rect("Quantity", amount->GetObject(), {200.f, 76.f}, {1.f, 0.5f});
	entry->quantityText = UIBuilder::Label("Text", amountText->GetObject(), UIBuilder::FindText("store.amount"), 50.f,
		UIBuilder::darkText);

	engine::RectTransform* vip = UIBuilder::Rect("VipView", object, {270.f, 56.f}, {0.5f, 0.f}, {0.f, 392.f});
	UIBuilder::Frame(vip, UIBuilder::panel, 24.f)->raycastTarget = false;
	entry->vipText = UIBuilder::Label("Text", vip->GetObject(), UIBuilder::FindText("store.card.vip"), 28.f,
		UIBuilder::goldText);
	entry->vipView = vip->GetObject();

	engine::RectTransform* bonus = UIBuilder::Rect("BonusGoldView", object, {270.f, 96.f}, {0.5f, 0.f},
		{0.f, 458.f});
	UIBuilder::Frame(bonus, UIBuilder::panel, 24.f)->raycastTarget = false;
	engine::RectTransform* bonusGold = UIBuilder::Rect("BonusGold", bonus->GetObject(), {250.f, 48.f}, {0.5f, 0.f},
		{0.f, 4.f});
	entry->bonusGoldText = UIBuilder::Label("Text", bonusGold->GetObject(), UIBuilder::FindText("store.card.bonus_gold"),
		34.f, UIBuilder::goldText);
	engine::RectTransform* bonusVip = UIBuilder::Rect("BonusVip", bonus->GetObject(), {250.f, 40.f}, {0.5f, 1.f},
		{0.f, -4.f});
	entry->bonusGoldVipText = UIBuilder::Label("Text", bonusVip->GetObject(), UIBuilder::FindText("store.card.bonus_vip"),
		26.f, UIBuilder::lightText);
	entry->bonusGoldView = bonus->GetObject();
	bonus->GetObject()->SetActive(false);

	// The description, or for a reward card the days it still pays.
	engine::RectTransform* defaultView = UIBuilder::Rect("DefaultView", object, {270.f, 110.f}, {0.5f, 0.f},
		{0.f, 562.f});
	entry->defaultView = defaultView->GetObject();
	engine::RectTransform* desc = UIBuilder::Fill("DescView", defaultView->GetObject());
	entry->descText = UIBuilder::Label("Text", desc->GetObject(), nullptr, 26.f, UIBuilder::darkText);
	entry->descView = desc->GetObject();
	// Shares its rectangle with the default view, so the two must not be on together; Initialize
	// picks one by whether the product has a reward card.
	engine::RectTransform* cardView = UIBuilder::Rect("GemCardView", object, {270.f, 110.f}, {0.5f, 0.f},
		{0.f, 562.f});
	entry->gemCardView = cardView->GetObject();
	engine::RectTransform* days = UIBuilder::Fill("DaysRemaining", cardView->GetObject());
	entry->daysRemainingText = UIBuilder::Label("Text", days->GetObject(), UIBuilder::FindText("store.card.days_left"),
		32.f, UIBuilder::darkText);
	engine::RectTransform* info = UIBuilder::Rect("GemCardTooltipButton", object, {70.f, 70.f}, {1.f, 0.f},
		{-12.f, 120.f});
	LocaleObject* infoLabel = nullptr;
	UIBuilder::Button(info, UIBuilder::secondaryButton, nullptr, &infoLabel)->AddListener([]() {
		EventManager::OpenGemCardTooltip();
	});
	// The button was given no text, so this relies on it handing back a label all the same.
	infoLabel->UpdateText("?");
	entry->gemCardTooltipButton = info->GetObject();
	info->GetObject()->SetActive(false);
	cardView->GetObject()->SetActive(false);

	// The price: the store's text, or the currency and amount.
	engine::RectTransform* buy = UIBuilder::Rect("PurchaseButton", object, {260.f, 110.f}, {0.5f, 1.f},
		{0.f, -22.f});
	// No label is requested, because the three alternatives below lie over the button's face: a
	// price, the unavailable text, or a currency with its amount. Initialize shows the one that
	// applies.
	engine::Button* button = UIBuilder::Button(buy, UIBuilder::primaryButton, nullptr);
	button->AddListener([entry]() { entry->BuyIAP(); });
	entry->purchaseButton = button;
	engine::RectTransform* price = UIBuilder::Fill("Price", buy->GetObject(), 14.f);
	entry->priceText = UIBuilder::Label("Text", price->GetObject(), nullptr, 34.f, UIBuilder::darkText);
	engine::RectTransform* noPrice = UIBuilder::Fill("NoPrice", buy->GetObject(), 14.f);
	entry->noPriceText = UIBuilder::Label("Text", noPrice->GetObject(), UIBuilder::FindText("store.card.unavailable"),
		30.f, UIBuilder::lightText);
	entry->noPriceText->GetObject()->SetActive(false);
	engine::RectTransform* cost = UIBuilder::Fill("CostView", buy->GetObject(), 14.f);
	entry->costIcon = StoreWidgets::Icon("CostIcon", cost->GetObject(), {64.f, 64.f}, {0.f, 0.5f}, {8.f, 0.f});
	engine::RectTransform* costText = UIBuilder::Rect("Cost", cost->GetObject(), {150.f, 80.f}, {1.f, 0.5f},
		{-8.f, 0.f});
	entry->costText = UIBuilder::Label("Text", costText->GetObject(), UIBuilder::FindText("store.amount"), 40.f,
		UIBuilder::darkText);
	entry->costView = cost->GetObject();
	cost->GetObject()->SetActive(false);

	// Starts inactive, since Store takes an active card to be one that holds a product: its fade
	// and its price check skip the others.
	object->SetActive(false);
	return entry;
}
