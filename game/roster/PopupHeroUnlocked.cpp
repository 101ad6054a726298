/*
 * Builds the popup as a column of rows and fills it for one hero. Build makes the objects and
 * keeps handles to the parts needed later; Initialize then hands the hero to the card, writes the
 * name into the sentence, plays the reward sound and restarts the glow, which hiding the popup
 * pauses. The glow's tween is found by its id together with its object, so the string "glow" must
 * stay the same in Build, Initialize and StopAnimation.
 */
#include "game/roster/PopupHeroUnlocked.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/campaign/UnitEntry.h"
#include "game/model/Adventurer.h"
#include "game/model/UnitInstance.h"
#include "game/services/AudioController.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	constexpr float cardWidth = 300.f;
}



void PopupHeroUnlocked::OnDisable()
{
	Popup::OnDisable();
	StopAnimation();
}



void PopupHeroUnlocked::Initialize(UnitInstance* unitInstance)
{
	if(UnitEntry* card = unitEntry.Get())
		card->Initialize(unitInstance);
	if(AudioController::instance)
		AudioController::instance->PlayReward();
	if(LocaleObject* text = unlockedText.Get()) {
		// The name stays null without a hero or its unit and is passed on as such. If no sentence
		// comes back, the line is emptied instead of keeping its unfilled pattern.
		const LocaleText* name = unitInstance && unitInstance->unit ? unitInstance->unit->characterName : nullptr;
		text->UpdateText(TextHandler::UpdateSingleString(LocaleObject::CurrentLanguage(), text->locale, name)
			.value_or(std::string()));
	}
	if(auto* tweens = engine::TweenSystem::Current(); tweens && tweenAnimation)
		tweens->Restart("glow", tweenAnimation.Get());
}



void PopupHeroUnlocked::StopAnimation()
{
	// Does nothing once the tween system or the glow's object is gone, so it can be called while
	// the screen is coming down.
	if(auto* tweens = engine::TweenSystem::Current(); tweens && tweenAnimation)
		tweens->Pause("glow", tweenAnimation.Get());
}



engine::Image* PopupHeroUnlocked::OkButtonImage() const
{
	// Null when the button's object no longer exists or carries no Image, so a caller has to
	// check.
	engine::Object* button = okButton.Get();
	return button ? button->GetComponent<engine::Image>() : nullptr;
}



engine::Object* PopupHeroUnlocked::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupHeroUnlocked", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupHeroUnlocked>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::PopupWindow(object, {900.f, 900.f});
	engine::Object* column = window->GetObject();
	const float inner = 760.f;

	engine::RectTransform* title = UIBuilder::Rect("Title", column, {inner, 100.f});
	LocaleObject* titleText = UIBuilder::Label("Text", title->GetObject(),
		UIBuilder::FindText("heroscreen.unlocked.title"), 64.f, UIBuilder::darkText);
	titleText->text->autoSize = true;
	titleText->text->minSize = 40.f;
	titleText->text->maxSize = 64.f;

	// The card over a glow that pulses while the popup shows.
	const float cardHeight = UnitEntry::HeightFor(cardWidth);
	// The card's height follows from its width, and the stage and glow follow the card: for a card
	// 300 wide the glow is 420 wide and 60 taller than the card.
	engine::RectTransform* stage = UIBuilder::Rect("Card", column, {inner, cardHeight + 60.f});
	engine::RectTransform* glow = UIBuilder::Rect("Glow", stage->GetObject(), {cardWidth + 120.f, cardHeight + 60.f});
	engine::Image* glowImage = UIBuilder::Frame(glow, "art/ui/tooltip_frame.svg", 60.f);
	glowImage->raycastTarget = false;
	glowImage->color = {1.f, 0.84f, 0.35f, 0.6f};
	// Even at its smallest the glow stays wider than the card: 420 * 0.94 is about 395 against
	// 300.
	glow->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Scale("glow", {0.94f, 0.94f},
		{1.04f, 1.04f}, 0.8f).WithLoop(engine::TweenLoop::PingPong).WithEase(engine::Ease::InOutQuad));
	// The handle is to the object, not to the tween, because Restart and Pause look the tween up
	// by id on an object.
	popup->tweenAnimation = glow->GetObject();
	UnitEntry* card = UnitEntry::Build(stage->GetObject(), cardWidth);
	card->EnableSelect(false, false);
	popup->unitEntry = card;

	engine::RectTransform* line = UIBuilder::Rect("Unlocked", column, {inner, 120.f});
	popup->unlockedText = UIBuilder::Label("Text", line->GetObject(), UIBuilder::FindText("heroscreen.unlocked.body"),
		48.f, UIBuilder::darkText);

	engine::RectTransform* buttons = UIBuilder::Rect("Buttons", column, {inner, 140.f});
	engine::RectTransform* ok = UIBuilder::Rect("OkButton", buttons->GetObject(), {340.f, 140.f});
	// The listener holds the popup as a bare pointer, which relies on the button, placed below the
	// popup's own object, not outliving it.
	UIBuilder::Button(ok, UIBuilder::primaryButton, UIBuilder::FindText("button.ok"))->AddListener([popup]() {
		popup->ClosePopup();
	});
	popup->okButton = ok->GetObject();
	return object;
}
