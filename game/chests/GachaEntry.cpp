/*
 * Fills one chest card and keeps its price, key count and countdown current. Initialize sets what
 * stays fixed for a chest, its texts and art, while UpdateUI works out what changes by asking the
 * game state and the chest rules. UpdateUI runs again on each quantity event, once a second from
 * the timer sequence, and after a purchase request. It stores the offer in currentCost, which
 * PurchaseGachaItem sends on, so the card asks for the price it last worked out. Build has to come
 * first, since it makes the widgets that the other methods reach through handles.
 */
#include "game/chests/GachaEntry.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/chests/ChestRules.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	constexpr const char* chipArt = "art/ui/currency_chip.svg";

	// Compares the object's own flag, not that of its parents, and skips the call when nothing
	// changes, as the refresh repeats every second. An empty handle is ignored.
	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get(); target && target->ActiveSelf() != shown)
			target->SetActive(shown);
	}

	void SetSprite(const engine::Handle<engine::Image>& image, const std::string& sprite)
	{
		if(engine::Image* target = image.Get())
			target->SetSprite(sprite);
	}


	// The chest's lid and body, each with its glow, filling a square.
	void ChestArt(engine::Object* parent, GachaEntry* card)
	{
		auto layer = [parent](const char* name) {
			engine::Image* image = UIBuilder::Picture(UIBuilder::Fill(name, parent), "");
			image->raycastTarget = false;
			return image;
		};
		// Added from back to front, so the lid and its glow cover the upper part of the body.
		card->chestBottomGlow = layer("ChestBottomGlow");
		card->chestBottom = layer("ChestBottom");
		card->chestTopGlow = layer("ChestTopGlow");
		card->chestTop = layer("ChestTop");
	}
}



void GachaEntry::OnEnable()
{
	// Paired with the disconnect in OnDisable. Without that, each new activation would add one
	// more callback, and a hidden card would go on refreshing.
	subscriptions += EventManager::OnQuantityUpdate.Subscribe([this]() { UpdateUI(); });
	timer = StartSequence(UpdateTimer());
}



void GachaEntry::OnDisable()
{
	// The timer needs no stop here, because its sequence ends with the deactivation.
	subscriptions.DisconnectAll();
}



// With no chest it returns before any text or picture is touched; UpdateUI and the purchase then
// do nothing until a chest is set.
void GachaEntry::Initialize(const GachaItem* newGachaItem)
{
	gachaItem = newGachaItem;
	if(!gachaItem)
		return;
	GameController* game = GameController::instance.Get();
	gachaItemTracker = game ? ChestRules::TrackerOf(*game, gachaItem) : nullptr;
	if(LocaleObject* name = nameText.Get())
		name->UpdateText(gachaItem->gachaName);
	if(LocaleObject* desc = descText.Get())
		desc->UpdateText(gachaItem->gachaDesc);
	SetSprite(chestTop, gachaItem->chestTop);
	SetSprite(chestTopGlow, gachaItem->chestTopGlow);
	SetSprite(chestBottom, gachaItem->chestBottom);
	SetSprite(chestBottomGlow, gachaItem->chestBottomGlow);
	// The card may already be active with a timer from OnEnable. Starting another without stopping
	// it would leave two loops refreshing the same card.
	StopSequence(timer);
	timer = StartSequence(UpdateTimer());
	UpdateUI();
}



void GachaEntry::UpdateUI()
{
	GameController* game = GameController::instance.Get();
	if(!gachaItem || !game)
		return;
	// Done before the early return for a free opening, so the countdown is also hidden when it has
	// run out.
	UpdateFreeIn();
	const Language* language = LocaleObject::CurrentLanguage();
	gachaKey = gachaItem->keyCost.currency;
	// A chest whose cost names no key currency skips this block and leaves the chip as it is.
	if(gachaKey) {
		SetSprite(keyIcon, gachaKey->icon.sprite);
		// The label's own locale serves as the template for the count. If no text comes back, the
		// label is blanked rather than left with an old number.
		if(LocaleObject* keys = keyText.Get())
			keys->UpdateText(TextHandler::UpdateStringSingleInt(language, keys->locale, game->GetItemQuantity(gachaKey))
				.value_or(std::string()));
	}

	// A card without a tracker or a key never shows an opening it cannot
	// give: without a tracker it is never free, without a key it costs its price.
	const ChestRules::Offer offer = ChestRules::CurrentOffer(*game, *gachaItem);
	const bool free = offer.way == ChestRules::Way::Free;
	Show(costView, !free);
	Show(freeText, free);
	// Stored before the return below; otherwise a card that has just become free would still send
	// its previous price.
	currentCost = offer.cost;
	if(free)
		return;
	if(currentCost.currency)
		SetSprite(costIcon, currentCost.currency->icon.sprite);
	if(LocaleObject* cost = costText.Get())
		cost->UpdateText(TextHandler::UpdateStringSingleInt(language, cost->locale, currentCost.quantity)
			.value_or(std::string()));
}



void GachaEntry::UpdateFreeIn()
{
	LocaleObject* text = freeInText.Get();
	if(!text)
		return;
	GameController* game = GameController::instance.Get();
	// No game, no chest or no free timer all give an empty value, which hides the text just as a
	// finished timer does.
	const std::optional<float> remaining = game && gachaItem ? ChestRules::RemainingFreeTime(*game, *gachaItem)
		: std::nullopt;
	// With 12.5 seconds left the countdown shows; at exactly 0 it is hidden. This test also guards
	// the dereference of the remaining time further down.
	const bool counting = remaining && *remaining > 0.f;
	if(text->GetObject()->ActiveSelf() != counting)
		text->GetObject()->SetActive(counting);
	if(counting)
		text->UpdateText(TextHandler::UpdateStringTime(LocaleObject::CurrentLanguage(), text->locale, *remaining)
			.value_or(std::string()));
}



engine::Task<> GachaEntry::UpdateTimer()
{
	// Ends with the card: a sequence stops when its behaviour is deactivated.
	while(true) {
		// Refreshes before the first wait, so a card is up to date as soon as its timer starts
		// instead of a second later.
		UpdateUI();
		co_await engine::Wait(1.f);
	}
}



// Both tweens are found from the card's root by their ids. They are restarted together, but the
// fade takes 0.25 seconds and the chest's swell 0.35, so the chest settles last.
void GachaEntry::FadeIn()
{
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current()) {
		tweens->Restart("cardin", GetObject());
		tweens->Restart("chestin", GetObject());
	}
}



// Nothing is animated here: rewinding sets the card back to transparent and its chest to 0.6 of
// its size, ready for the next FadeIn.
void GachaEntry::FadeOut()
{
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current()) {
		tweens->Rewind("cardin", GetObject());
		tweens->Rewind("chestin", GetObject());
	}
}



void GachaEntry::PurchaseGachaItem()
{
	if(gachaItem)
		EventManager::PurchaseGachaItem(gachaItem, currentCost);
	// Shows the result of the request at once, without waiting for the timer's next second.
	UpdateUI();
}



void GachaEntry::SelectGachaItem()
{
	if(gachaItem)
		EventManager::SelectGachaItem(gachaItem);
}



// The key is the one UpdateUI last found; before that, or for a chest without one, a tap on the
// chip does nothing.
void GachaEntry::SelectKey()
{
	if(gachaKey)
		EventManager::SelectCurrency(gachaKey);
}



GachaEntry* GachaEntry::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("GachaEntry", parent, {width, height});
	engine::Object* object = root->GetObject();
	// Added before the widgets because their handles are stored on it. The listeners below capture
	// it as a plain pointer, which works while the buttons are children of its own object.
	auto* card = object->AddComponent<GachaEntry>();
	UIBuilder::Frame(root, UIBuilder::panel, 36.f)->raycastTarget = false;
	// Gives the whole card one alpha, so the fade takes in its texts and pictures too.
	object->AddComponent<engine::CanvasGroup>();
	object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("cardin", 0.f, 1.f, 0.25f));

	// The chest, which swells in after the card.
	engine::RectTransform* art = UIBuilder::Rect("Chest", object, {290.f, 290.f}, {0.f, 0.f}, {30.f, 30.f});
	art->GetObject()->AddComponent<engine::Tween>(
		engine::TweenSettings::Scale("chestin", {0.6f, 0.6f}, {1.f, 1.f}, 0.35f).WithEase(engine::Ease::OutBack));
	ChestArt(art->GetObject(), card);

	// Name and description beside it.
	engine::RectTransform* name = UIBuilder::Rect("Name", object, {630.f, 64.f}, {0.f, 0.f}, {350.f, 28.f});
	card->nameText = UIBuilder::OneLine(UIBuilder::Label("Text", name->GetObject(), nullptr, 52.f, UIBuilder::goldText,
		engine::Alignment::Left));
	engine::RectTransform* desc = UIBuilder::Rect("Desc", object, {630.f, 120.f}, {0.f, 0.f}, {350.f, 100.f});
	card->descText = UIBuilder::Label("Text", desc->GetObject(), nullptr, 32.f, UIBuilder::lightText,
		engine::Alignment::TopLeft);

	// The details of the chest's odds, under its picture.
	engine::RectTransform* odds = UIBuilder::Rect("OddsButton", object, {250.f, 76.f}, {0.f, 0.f}, {50.f, 334.f});
	LocaleObject* oddsLabel = nullptr;
	UIBuilder::Button(odds, UIBuilder::secondaryButton, UIBuilder::FindText("chests.odds"), &oddsLabel)
		->AddListener([card]() { card->SelectGachaItem(); });
	UIBuilder::OneLine(oddsLabel);

	// The keys held, as a chip that explains the key when tapped.
	engine::RectTransform* keys = UIBuilder::Rect("Keys", object, {210.f, 84.f}, {0.f, 0.f}, {350.f, 318.f});
	UIBuilder::Frame(keys, chipArt, 32.f);
	auto* keyButton = keys->GetObject()->AddComponent<engine::Button>();
	keyButton->AddListener([card]() { card->SelectKey(); });
	card->keyIcon = UIBuilder::Picture(UIBuilder::Rect("Icon", keys->GetObject(), {84.f, 84.f}, {0.f, 0.5f},
		{8.f, 0.f}), "");
	card->keyIcon->raycastTarget = false;
	engine::RectTransform* keyValue = UIBuilder::Rect("Value", keys->GetObject(), {110.f, 70.f}, {1.f, 0.5f},
		{-10.f, 0.f});
	card->keyText = UIBuilder::OneLine(UIBuilder::Label("Text", keyValue->GetObject(),
		UIBuilder::FindText("chests.keys"), 40.f, UIBuilder::lightText, engine::Alignment::Left));

	// The buy button: the free label, or the price with its currency.
	engine::RectTransform* buy = UIBuilder::Rect("BuyButton", object, {330.f, 110.f}, {1.f, 1.f}, {-30.f, -33.f});
	engine::Button* button = UIBuilder::Button(buy, UIBuilder::primaryButton, nullptr);
	button->AddListener([card]() { card->PurchaseGachaItem(); });
	card->buyButton = buy->GetObject();
	// The free label and the cost view fill the same button; UpdateUI shows one and hides the
	// other.
	engine::RectTransform* free = UIBuilder::Fill("FreeText", buy->GetObject(), 16.f);
	UIBuilder::OneLine(UIBuilder::Label("Text", free->GetObject(), UIBuilder::FindText("chests.free"), 48.f,
		UIBuilder::lightText));
	card->freeText = free->GetObject();
	engine::RectTransform* cost = UIBuilder::Fill("CostView", buy->GetObject(), 12.f);
	card->costView = cost->GetObject();
	card->costIcon = UIBuilder::Picture(UIBuilder::Rect("Icon", cost->GetObject(), {80.f, 80.f}, {0.f, 0.5f},
		{20.f, 0.f}), "");
	card->costIcon->raycastTarget = false;
	engine::RectTransform* price = UIBuilder::Rect("Price", cost->GetObject(), {190.f, 70.f}, {1.f, 0.5f},
		{-10.f, 0.f});
	card->costText = UIBuilder::OneLine(UIBuilder::Label("Text", price->GetObject(),
		UIBuilder::FindText("chests.price"), 46.f, UIBuilder::lightText, engine::Alignment::Left));

	// The countdown to the next free opening, above the button.
	engine::RectTransform* freeIn = UIBuilder::Rect("FreeInText", object, {330.f, 50.f}, {1.f, 1.f}, {-30.f, -151.f});
	card->freeInText = UIBuilder::OneLine(UIBuilder::Label("Text", freeIn->GetObject(),
		UIBuilder::FindText("chests.free_in"), 32.f, UIBuilder::goldText));
	// Stays hidden until UpdateFreeIn finds time left to count.
	card->freeInText->GetObject()->SetActive(false);

	// Returned hidden, so the card's subscription and timer start when the screen activates it.
	object->SetActive(false);
	return card;
}
