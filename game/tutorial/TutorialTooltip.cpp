#include "game/tutorial/TutorialTooltip.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/text/TextHandler.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	constexpr const char* leftArt = "art/ui/tutorial_bubble_left.svg";
	constexpr const char* rightArt = "art/ui/tutorial_bubble_right.svg";
	constexpr const char* topArt = "art/ui/tutorial_bubble_top.svg";
	// The speakers: two heroes of the first team, the one on the right turned
	// to face the bubble.
	constexpr const char* leftSpeaker = "brann";
	constexpr const char* rightSpeaker = "tamsin";
	constexpr const char* bodyParts[] = {"arm_back", "body", "head", "weapon", "arm_front"};

	constexpr engine::Vec2 bubbleSize = {600.f, 300.f};
	constexpr engine::Vec2 textSize = {500.f, 220.f};
	constexpr float textFontSize = 40.f;
	constexpr engine::Vec2 heroSize = {420.f, 420.f};
	// A hero's centre from the bubble's centre, beside its tail.
	constexpr engine::Vec2 heroOffset = {470.f, 30.f};
	// The four places of the bubble's centre on the canvas: beside a speaker
	// in the middle of the screen, clear of Home's campaign button and the
	// battle's dice, or at the top, under the screens' top bars.
	constexpr engine::Vec2 leftPlace = {680.f, 1060.f};
	constexpr engine::Vec2 rightPlace = {400.f, 1060.f};
	constexpr engine::Vec2 leftTopPlace = {680.f, 440.f};
	constexpr engine::Vec2 rightTopPlace = {400.f, 440.f};
	constexpr float entranceTime = 0.3f;

	engine::Object* Anchor(const std::string& name, engine::Object* parent, engine::Vec2 place)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, {0.f, 0.f}, {0.f, 0.f}, place);
		rect->pivot = {0.5f, 0.5f};
		return rect->GetObject();
	}

	engine::Object* Hero(const std::string& name, engine::Object* bubble, const std::string& art, float side)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, bubble, heroSize);
		rect->anchoredPosition = {side * heroOffset.x, heroOffset.y};
		// The heroes face right: the one on the right is mirrored about its centre.
		if(side > 0.f)
			rect->localScale = {-1.f, 1.f};
		for(const char* part : bodyParts) {
			engine::RectTransform* layer = UIBuilder::Fill(part, rect->GetObject());
			UIBuilder::Picture(layer, "art/bodies/" + art + "/" + part + ".svg")->raycastTarget = false;
		}
		rect->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Move("entrance",
			{side * 360.f, 0.f}, {0.f, 0.f}, entranceTime).WithEase(engine::Ease::OutQuad)
			.WithTime(engine::TimeMode::Unscaled));
		rect->GetObject()->SetActive(false);
		return rect->GetObject();
	}

	void SetShown(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get())
			target->SetActive(shown);
	}

	// A hero put away stands in its place, for whenever it speaks next: a
	// restarted entrance would otherwise leave it where its slide begins.
	void Rest(const engine::Handle<engine::Object>& hero)
	{
		engine::Object* object = hero.Get();
		engine::TweenSystem* tweens = engine::TweenSystem::Current();
		if(object && tweens && !object->ActiveSelf())
			tweens->Complete("entrance", false, object);
	}
}



void TutorialTooltip::Initialize(const TutorialText* tutorialText, bool animateEntrance,
	TutorialController* tutorialController)
{
	if(!tutorialText || !tutorialText->text)
		return;
	// A line given while the entrance runs is the one it shows at its end.
	if(EntranceRunning()) {
		latest = *tutorialText;
		return;
	}
	if(!animateEntrance) {
		UpdateTooltip(*tutorialText);
		return;
	}
	engine::Log::Info("PlayEntrance");
	engine::TweenSystem* tweens = engine::TweenSystem::Current();
	if(playedEntrance) {
		engine::Log::Info("Played Entrance == true");
		UpdateTooltip(*tutorialText);
		if(tweens) {
			tweens->Restart("entrance", GetObject());
			tweens->Complete("entrance", false, GetObject());
		}
		Rest(leftHero);
		Rest(rightHero);
		return;
	}
	engine::Log::Info("Played Entrance == false");
	// The view takes no tap before the line is there to read.
	if(tutorialController)
		tutorialController->SetCanPress(false);
	ShowHero(tutorialText->dialogFormat);
	playedEntrance = true;
	latest = *tutorialText;
	if(LocaleObject* text = dialogText.Get())
		text->GetObject()->SetActive(false);
	if(tweens)
		tweens->Restart("entrance", GetObject());
	Rest(leftHero);
	Rest(rightHero);
	// Timed from now: the sequence's first pass is next frame.
	entrance = StartSequence(FinishEntrance(GetEngine().GetTime().UnscaledNow() + entranceDelay));
}



void TutorialTooltip::UpdateTooltip(const TutorialText& tutorialText)
{
	const DialogFormat format = tutorialText.dialogFormat;
	if(format == DialogFormat::None)
		return;
	LocaleObject* text = dialogText.Get();
	// Shown again here, should an entrance have been cut short while it hid the text.
	if(text)
		text->GetObject()->SetActive(true);
	SetShown(dialogView, true);
	const bool top = format == DialogFormat::LeftTop || format == DialogFormat::RightTop;
	if(top) {
		if(text)
			text->UpdateText(tutorialText.text);
		if(engine::Image* background = dialogBG.Get())
			background->SetSprite(topBG);
		MoveView(format == DialogFormat::RightTop ? rightTopTransform : leftTopTransform);
	}
	else {
		if(text && tutorialText.text)
			text->UpdateText(TextHandler::UpdateSingleString(LocaleObject::CurrentLanguage(), text->locale,
				tutorialText.text).value_or(std::string()));
		if(engine::Image* background = dialogBG.Get())
			background->SetSprite(format == DialogFormat::Right ? rightBG : leftBG);
		MoveView(format == DialogFormat::Right ? rightTransform : leftTransform);
	}
	ShowHero(format);
}



bool TutorialTooltip::EntranceRunning() const
{
	return entrance.Running();
}



TutorialTooltip* TutorialTooltip::Build(engine::Object* parent, const LocaleText* pattern)
{
	engine::RectTransform* root = UIBuilder::Fill("TutorialTooltip", parent);
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<TutorialTooltip>();
	tooltip->leftBG = leftArt;
	tooltip->rightBG = rightArt;
	tooltip->topBG = topArt;
	tooltip->leftTransform = Anchor("LeftTransform", object, leftPlace);
	tooltip->rightTransform = Anchor("RightTransform", object, rightPlace);
	tooltip->leftTopTransform = Anchor("LeftTopTransform", object, leftTopPlace);
	tooltip->rightTopTransform = Anchor("RightTopTransform", object, rightTopPlace);

	engine::RectTransform* view = UIBuilder::Rect("DialogView", object, bubbleSize, {0.f, 0.f}, leftPlace);
	view->pivot = {0.5f, 0.5f};
	view->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Scale("entrance", {0.4f, 0.4f},
		{1.f, 1.f}, entranceTime).WithEase(engine::Ease::OutBack).WithTime(engine::TimeMode::Unscaled));
	tooltip->dialogView = view->GetObject();
	// The speakers stand beside the bubble and move with it.
	tooltip->leftHero = Hero("LeftHero", view->GetObject(), leftSpeaker, -1.f);
	tooltip->rightHero = Hero("RightHero", view->GetObject(), rightSpeaker, 1.f);
	engine::RectTransform* background = UIBuilder::Fill("DialogBG", view->GetObject());
	engine::Image* image = UIBuilder::Picture(background, leftArt, false);
	image->SetSprite(leftArt, static_cast<int>(bubbleSize.x), static_cast<int>(bubbleSize.y));
	image->raycastTarget = false;
	tooltip->dialogBG = image;
	engine::RectTransform* textRect = UIBuilder::Rect("DialogText", view->GetObject(), textSize);
	LocaleObject* label = UIBuilder::Label("Text", textRect->GetObject(), pattern, textFontSize, UIBuilder::darkText);
	label->autoSize = true;
	if(engine::Text* drawn = label->text.Get()) {
		drawn->autoSize = true;
		drawn->maxSize = textFontSize;
		drawn->minSize = 26.f;
		drawn->wrap = true;
	}
	label->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("entrancetext", 0.f, 1.f, 0.2f)
		.WithTime(engine::TimeMode::Unscaled));
	tooltip->dialogText = label;
	object->SetActive(false);
	return tooltip;
}



void TutorialTooltip::ShowHero(DialogFormat format)
{
	switch(format) {
		case DialogFormat::Left:
		case DialogFormat::LeftTop:
			engine::Log::Info("Hero is on Left");
			SetShown(leftHero, true);
			SetShown(rightHero, false);
			break;
		case DialogFormat::Right:
		case DialogFormat::RightTop:
			engine::Log::Info("Hero is on Right");
			SetShown(rightHero, true);
			SetShown(leftHero, false);
			break;
		case DialogFormat::None:
			break;
	}
}



void TutorialTooltip::MoveView(const engine::Handle<engine::Object>& anchor)
{
	engine::RectTransform* view = engine::RectTransform::Of(dialogView.Get());
	const engine::RectTransform* place = engine::RectTransform::Of(anchor.Get());
	if(view && place)
		view->SetWorldPosition(place->WorldCenter());
}



engine::Task<> TutorialTooltip::FinishEntrance(double due)
{
	const engine::Time& time = GetEngine().GetTime();
	co_await engine::WaitUntil([&time, due] { return time.UnscaledNow() >= due; });
	if(LocaleObject* text = dialogText.Get())
		text->GetObject()->SetActive(true);
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Restart("entrancetext", GetObject());
	UpdateTooltip(latest);
}
