// The armory's widgets, built once when the screen is made: the top bar with
// the run's tokens and battles left, the hero cards, the offer slots, the
// refresh and Continue controls and the fade.
#include "game/armory/Armory2.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/armory/ArmoryHeroEntry.h"
#include "game/armory/ArmoryItemEntry2.h"
#include "game/armory/ArmoryLook.h"
#include "game/armory/ArmoryTutorial.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	using namespace ArmoryLook;
	constexpr float offerWidth = 1020.f;
	constexpr float offerHeight = 176.f;
	constexpr float offerGap = 12.f;
}



// Positions here are measured from the anchor with y growing downwards, so widgets anchored at the
// top take positive offsets and the two buttons anchored at the bottom take -40.
void Armory2::Build()
{
	engine::Object* root = canvas.Get();
	UIBuilder::Picture(UIBuilder::Fill("Background", root), UIBuilder::homeBackground, false)->raycastTarget = false;
	UIBuilder::Plain(UIBuilder::Fill("Shade", root), {0.05f, 0.04f, 0.08f, 0.55f})->raycastTarget = false;

	// The top bar: the screen's name, the battles left, the run's tokens.
	engine::RectTransform* bar = UIBuilder::Rect("TopBar", root, {width, topBarHeight}, {0.5f, 0.f});
	UIBuilder::Frame(bar, UIBuilder::panel, 36.f);
	engine::Object* top = bar->GetObject();
	engine::RectTransform* title = UIBuilder::Rect("Title", top, {620.f, 100.f}, {0.f, 0.f}, {40.f, 24.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("screen.armory"), 72.f,
		UIBuilder::goldText, engine::Alignment::Left));
	engine::RectTransform* battles = UIBuilder::Rect("BattlesRemaining", top, {620.f, 64.f}, {0.f, 0.f},
		{40.f, 130.f});
	battlesRemainingText = UIBuilder::OneLine(UIBuilder::Label("Text", battles->GetObject(),
		UIBuilder::FindText("armory.battles_left"), 40.f, UIBuilder::lightText, engine::Alignment::Left));
	tokensText = ArmoryLook::TokenChip(top);

	// The heroes of the run, side by side.
	const float cardsHeight = ArmoryHeroEntry::BuildRow(root, heroCards, cardWidth, cardGap, cardsTop,
		armoryHeroEntries);

	// One offer per equipment type, in the types' order.
	const GameController* game = GameController::instance.Get();
	const Globals* globals = game ? game->globals : nullptr;
	// Without a game or its globals the count is zero: no offers are built, yet the rest of the
	// screen still is.
	const size_t types = globals ? globals->itemTypes.size() : 0;
	float y = cardsTop + cardsHeight + 24.f;
	// Each offer starts 188 below the one before it, 176 of height plus the gap of 12, so the
	// third begins 376 below the first.
	for(size_t i = 0; i < types; ++i) {
		ArmoryItemEntry2* offer = ArmoryItemEntry2::Build(root, offerWidth, offerHeight);
		engine::RectTransform* rect = engine::RectTransform::Of(offer->GetObject());
		rect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
		rect->pivot = {0.5f, 0.f};
		rect->anchoredPosition = {0.f, y};
		offer->GetObject()->SetName("Offer" + std::to_string(i + 1));
		// The type is set before Initialize, so the slot already has it when it is first shown
		// without an item.
		offer->itemType = globals->itemTypes[i];
		offer->Initialize(nullptr);
		// Pushed in the order of itemTypes, so a position in armoryItemEntries is also the
		// position of the equipment type.
		armoryItemEntries.push_back(offer);
		y += offerHeight + offerGap;
	}

	// Refresh at the left (free, or its price), Continue at the right.
	engine::RectTransform* refresh = UIBuilder::Rect("RefreshButton", root, {500.f, buttonHeight}, {0.f, 1.f},
		{30.f, -40.f});
	// Built without a label of its own: the word goes at the left of the button, leaving the right
	// end for the free or price chip.
	refreshButton = UIBuilder::Button(refresh, UIBuilder::secondaryButton, nullptr);
	// The listener holds a bare pointer to the screen, so the button must not outlive it.
	refreshButton->AddListener([this]() { ManualRefreshItems(); });
	engine::RectTransform* refreshLabel = UIBuilder::Rect("Label", refresh->GetObject(), {250.f, 100.f}, {0.f, 0.5f},
		{30.f, -4.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", refreshLabel->GetObject(), UIBuilder::FindText("armory.refresh"), 48.f,
		UIBuilder::lightText));
	engine::RectTransform* freeLabel = UIBuilder::Rect("Free", refresh->GetObject(), {180.f, 90.f}, {1.f, 0.5f},
		{-30.f, -4.f});
	UIBuilder::Frame(freeLabel, "art/ui/currency_chip.svg", 34.f)->raycastTarget = false;
	UIBuilder::OneLine(UIBuilder::Label("Text", freeLabel->GetObject(), UIBuilder::FindText("armory.refresh_free"),
		42.f, UIBuilder::goldText));
	freeRefreshText = freeLabel->GetObject();
	engine::RectTransform* price = UIBuilder::Rect("Price", refresh->GetObject(), {180.f, 90.f}, {1.f, 0.5f},
		{-30.f, -4.f});
	UIBuilder::Frame(price, "art/ui/currency_chip.svg", 34.f)->raycastTarget = false;
	engine::RectTransform* priceInner = UIBuilder::Rect("Amount", price->GetObject(), {160.f, 74.f});
	// Despite its name, refreshButtonText is the number on the price chip, not the word on the
	// button.
	refreshButtonText = ArmoryLook::TokenPrice(priceInner, 44.f, UIBuilder::lightText);
	refreshCostView = price->GetObject();
	// The price chip has the same place and size as the free one, so only one of the two may be
	// active at a time; the free one starts out visible.
	price->GetObject()->SetActive(false);

	engine::RectTransform* next = UIBuilder::Rect("ContinueButton", root, {480.f, buttonHeight}, {1.f, 1.f},
		{-30.f, -40.f});
	LocaleObject* nextLabel = nullptr;
	// The button hands its label back through the last argument, so that it can be kept to one
	// line below.
	UIBuilder::Button(next, UIBuilder::primaryButton, UIBuilder::FindText("battle.continue"), &nextLabel)
		->AddListener([this]() { ExitArmory(); });
	UIBuilder::OneLine(nextLabel);

	// The fade in on arrival and out on leaving.
	engine::RectTransform* fade = UIBuilder::Fill("Fade", root);
	engine::Image* black = UIBuilder::Plain(fade, {0.f, 0.f, 0.f, 1.f});
	// The fade covers the whole screen even while transparent, so it must not take pointer hits or
	// no control under it could be tapped.
	black->raycastTarget = false;
	black->color.a = 0.f;
	// Both tweens sit on one object and are told apart by name. The fade out takes 0.3 seconds,
	// just under the exitDelay of 0.35, so the screen is black before the Campaign loads; a longer
	// fade needs a longer delay.
	fade->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadein", 1.f, 0.f, 0.4f));
	fade->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadeout", 0.f, 1.f, 0.3f));
	fadeAnimation = fade->GetObject();

	// Attached last, when the widgets and their handles exist.
	armoryTutorial = TutorialController::AttachTo<ArmoryTutorial>(*this);
}
