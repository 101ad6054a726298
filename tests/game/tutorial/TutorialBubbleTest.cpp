// The dialog bubble of a driver on a real screen: its four layouts and the
// one that changes nothing, the entrance played once per screen with the
// view's tap held off, the newest line winning over a line the entrance
// began with, and every tutorial line of the game fitting the bubble in all
// nine languages.
#include "game/tutorial/TutorialTooltip.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/text/TextEngineDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextDrawer.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Language.h"
#include "game/model/LocaleText.h"
#include "game/model/Tutorial.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/BaseState.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UITemplates.h"
#include "tests/support/SceneHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

class BubbleScreen : public BaseState {
public:
	TutorialController* tutorial = nullptr;

protected:
	void Build() override
	{
		tutorial = TutorialController::AttachTo<TutorialController>(*this);
	}
};



LocaleText Line(std::string english)
{
	LocaleText text;
	text.english = std::move(english);
	return text;
}



class TutorialBubbleTest : public ::testing::Test {
protected:
	TutorialBubbleTest()
	{
		harness.game.Controller();
		screen = &MakeScreen("BubbleScreen");
		gamePattern = Bubble().dialogText->locale;
		// A pattern of its own, to tell what the pattern adds from the line.
		Bubble().dialogText->locale = &pattern;
	}

	BubbleScreen& MakeScreen(const std::string& name)
	{
		engine::Object* object = engine::Object::Create(name);
		object->SetActive(false);
		auto* made = object->AddComponent<BubbleScreen>();
		made->templates = &templates;
		object->SetActive(true);
		harness.game.engine.Step(2);
		return *made;
	}

	TutorialController& Driver() const
	{
		return *screen->tutorial;
	}

	TutorialTooltip& Bubble() const
	{
		return *Driver().Bubble();
	}

	std::string Shown() const
	{
		return Bubble().dialogText->text->text;
	}

	bool TextShown() const
	{
		return Bubble().dialogText->GetObject()->ActiveInHierarchy();
	}

	static TutorialStep Said(const LocaleText& text, DialogFormat format, bool entrance = false)
	{
		TutorialStep step;
		step.tutorialText = {format, &text};
		step.animateEntrance = entrance;
		return step;
	}

	void Frames(float seconds)
	{
		for(; seconds > 0.05f; seconds -= 0.05f)
			harness.game.engine.Frame(0.05f);
		harness.game.engine.Frame(seconds);
	}

	test::SceneHarness harness;
	UITemplates templates;
	BubbleScreen* screen = nullptr;
	LocaleText pattern = Line("- <0> -");
	const LocaleText* gamePattern = nullptr;
	Tutorial tutorial;
};



TEST_F(TutorialBubbleTest, EachFormatPlacesTheBubbleBesideItsHeroWithItsBackgroundAndText)
{
	const LocaleText line = Line("Roll the dice./nThen strike!");
	struct Case {
		DialogFormat format;
		bool leftHero;
		const std::string& background;
		const engine::Handle<engine::Object>& anchor;
		std::string text;
	};
	TutorialTooltip& bubble = Bubble();
	const Case cases[] = {
		{DialogFormat::Left, true, bubble.leftBG, bubble.leftTransform, "- Roll the dice.\nThen strike! -"},
		{DialogFormat::Right, false, bubble.rightBG, bubble.rightTransform, "- Roll the dice.\nThen strike! -"},
		// The top layouts show the line as written, without the pattern.
		{DialogFormat::LeftTop, true, bubble.topBG, bubble.leftTopTransform, "Roll the dice./nThen strike!"},
		{DialogFormat::RightTop, false, bubble.topBG, bubble.rightTopTransform, "Roll the dice./nThen strike!"},
	};
	// Twice round, so that each layout is also reached from every other one.
	for(int round = 0; round < 2; ++round)
		for(const Case& row : cases) {
			SCOPED_TRACE(static_cast<int>(row.format));
			tutorial.tutorialSteps = {Said(line, row.format)};
			Driver().StartTutorial(&tutorial, 0);
			harness.game.engine.Step();
			EXPECT_TRUE(bubble.GetObject()->ActiveInHierarchy());
			EXPECT_EQ(bubble.leftHero->ActiveSelf(), row.leftHero);
			EXPECT_EQ(bubble.rightHero->ActiveSelf(), !row.leftHero);
			EXPECT_EQ(bubble.dialogBG->Sprite(), row.background);
			EXPECT_EQ(Shown(), row.text);
			const engine::Vec2 at = engine::RectTransform::Of(bubble.dialogView.Get())->WorldCenter();
			const engine::Vec2 anchor = engine::RectTransform::Of(row.anchor.Get())->WorldCenter();
			EXPECT_NEAR(at.x, anchor.x, 0.01f);
			EXPECT_NEAR(at.y, anchor.y, 0.01f);
		}
	// The four places are four.
	EXPECT_NE(engine::RectTransform::Of(bubble.leftTransform.Get())->WorldCenter().x,
		engine::RectTransform::Of(bubble.rightTransform.Get())->WorldCenter().x);
	EXPECT_NE(engine::RectTransform::Of(bubble.leftTransform.Get())->WorldCenter().y,
		engine::RectTransform::Of(bubble.leftTopTransform.Get())->WorldCenter().y);
}



TEST_F(TutorialBubbleTest, AStepWithoutALayoutLeavesTheBubbleAsItWasAndAStepWithoutALineHidesIt)
{
	const LocaleText first = Line("First");
	const LocaleText second = Line("Second");
	TutorialStep silent;
	tutorial.tutorialSteps = {Said(first, DialogFormat::Right), Said(second, DialogFormat::None), silent};
	Driver().StartTutorial(&tutorial, 0);
	TutorialTooltip& bubble = Bubble();
	const engine::Vec2 at = engine::RectTransform::Of(bubble.dialogView.Get())->WorldCenter();
	Driver().AdvanceAtOnce();
	harness.game.engine.Step();
	EXPECT_EQ(Shown(), "- First -");
	EXPECT_TRUE(bubble.rightHero->ActiveSelf());
	EXPECT_FALSE(bubble.leftHero->ActiveSelf());
	EXPECT_EQ(bubble.dialogBG->Sprite(), bubble.rightBG);
	const engine::Vec2 now = engine::RectTransform::Of(bubble.dialogView.Get())->WorldCenter();
	EXPECT_EQ(now.x, at.x);
	EXPECT_EQ(now.y, at.y);
	Driver().AdvanceAtOnce();
	EXPECT_FALSE(bubble.GetObject()->ActiveSelf());
}



TEST_F(TutorialBubbleTest, TheFirstEntranceHoldsTheTextAndTheViewsTapEvenWithTheGameStopped)
{
	const LocaleText first = Line("Welcome");
	const LocaleText second = Line("Again");
	tutorial.tutorialSteps = {Said(first, DialogFormat::Left, true), Said(second, DialogFormat::Left, true),
		Said(first, DialogFormat::Right)};
	harness.game.engine.GetTime().SetTimeScale(0.f);
	Driver().EnableTutorialView();
	// The screen has been open a while: the guard is open before the entrance.
	Frames(0.5f);
	ASSERT_TRUE(Driver().CanPress());
	Driver().StartTutorial(&tutorial, 0);
	EXPECT_FALSE(Driver().CanPress());
	EXPECT_FALSE(TextShown());
	Frames(0.3f);
	EXPECT_FALSE(TextShown());
	// A tap during the entrance is ignored.
	Driver().tutorialButton->Click();
	EXPECT_EQ(Driver().CurrentTutorialStep(), 0);
	Frames(0.1f);
	EXPECT_TRUE(TextShown());
	EXPECT_EQ(Shown(), "- Welcome -");
	Frames(0.1f);
	Driver().tutorialButton->Click();
	ASSERT_EQ(Driver().CurrentTutorialStep(), 1);
	// The second entrance on this screen: the text at once, the bubble in its place.
	EXPECT_TRUE(TextShown());
	EXPECT_EQ(Shown(), "- Again -");
	EXPECT_FALSE(Bubble().EntranceRunning());
	EXPECT_EQ(engine::RectTransform::Of(Bubble().dialogView.Get())->localScale.x, 1.f);
}



TEST_F(TutorialBubbleTest, AnEntranceShowsTheNewestLineAndABubbleHiddenDuringItShowsTextAgain)
{
	const LocaleText opening = Line("Opening");
	const LocaleText newer = Line("Newer");
	const LocaleText later = Line("Later");
	// A line skipped at once, as a driver's "advance at once" does, inside the entrance.
	tutorial.tutorialSteps = {Said(opening, DialogFormat::Left, true), Said(newer, DialogFormat::Right),
		TutorialStep{}, Said(later, DialogFormat::Left)};
	Driver().StartTutorial(&tutorial, 0);
	Driver().AdvanceAtOnce();
	Frames(0.4f);
	EXPECT_EQ(Shown(), "- Newer -");
	// The other hero, away during the entrance, speaks from its place beside
	// the bubble, not from where its slide would begin.
	EXPECT_TRUE(Bubble().rightHero->ActiveSelf());
	const engine::Vec2 view = engine::RectTransform::Of(Bubble().dialogView.Get())->WorldCenter();
	const engine::RectF hero = engine::RectTransform::Of(Bubble().rightHero.Get())->WorldRect();
	EXPECT_NEAR(hero.x + hero.w / 2.f - view.x, 470.f, 0.5f);

	// On the next screen the bubble is hidden during its entrance, by a step
	// without a line; the next line it is given shows.
	BubbleScreen& next = MakeScreen("NextScreen");
	TutorialController& driver = *next.tutorial;
	driver.Bubble()->dialogText->locale = &pattern;
	driver.StartTutorial(&tutorial, 0);
	driver.NextTutorialStep();
	driver.NextTutorialStep();
	EXPECT_FALSE(driver.Bubble()->GetObject()->ActiveSelf());
	Frames(0.5f);
	driver.NextTutorialStep();
	EXPECT_TRUE(driver.Bubble()->dialogText->GetObject()->ActiveInHierarchy());
	EXPECT_EQ(driver.Bubble()->dialogText->text->text, "- Later -");
}



TEST_F(TutorialBubbleTest, EveryTutorialLineFitsTheBubbleInEveryLanguage)
{
	// Canvas units: the smallest readable size, and the slack of the glyph metrics.
	constexpr float readableSize = 24.f;
	constexpr float slack = 1.f;
	engine::TextEngineDrawer drawer{nullptr};
	harness.ui.SetTextDrawer(&drawer);
	GameController& controller = harness.game.Controller();
	TutorialTooltip& bubble = Bubble();
	bubble.dialogText->locale = gamePattern;
	ASSERT_NE(gamePattern, nullptr);
	bubble.GetObject()->SetActive(true);
	ASSERT_EQ(controller.globals->languages.size(), 9u);
	std::vector<std::string> problems;
	int measured = 0;
	for(const Language* language : controller.globals->languages) {
		controller.language = language;
		std::vector<std::string> families = {language->font};
		if(!language->altFont.empty() && language->altFont != language->font)
			families.push_back(language->altFont);
		drawer.SetDefaultFamilies(families);
		for(const Tutorial* shown : controller.globals->tutorials)
			for(size_t index = 0; index < shown->tutorialSteps.size(); ++index) {
				const TutorialText& line = shown->tutorialSteps[index].tutorialText;
				if(!line.text || line.dialogFormat == DialogFormat::None)
					continue;
				std::ostringstream where;
				where << language->name << " " << shown->name << " step " << index << ": ";
				const bool top = line.dialogFormat == DialogFormat::LeftTop || line.dialogFormat == DialogFormat::RightTop;
				bubble.UpdateTooltip(line);
				engine::Text& text = *bubble.dialogText->text.Get();
				// A top layout shows its line as written: a "/n" there would show.
				if(top && text.text.find("/n") != std::string::npos)
					problems.push_back(where.str() + "\"/n\" in a top layout");
				harness.ui.Layout();
				const engine::Vec2 box = engine::RectTransform::Of(text.GetObject())->Size();
				const float size = text.ResolvedFontSize(drawer, box);
				engine::TextBlock block;
				block.text = text.text;
				block.font = text.font;
				block.alignment = text.alignment;
				block.wrap = text.wrap;
				const engine::Vec2 needed = drawer.Measure(block, size, box.x);
				++measured;
				if(size < readableSize || needed.x > box.x + slack || needed.y > box.y + slack)
					problems.push_back(where.str() + "\"" + text.text + "\" needs " + std::to_string(needed.x) + " x "
						+ std::to_string(needed.y) + " at " + std::to_string(size));
			}
	}
	EXPECT_GT(measured, 0);
	std::string all;
	for(const std::string& problem : problems)
		all += problem + "\n";
	EXPECT_TRUE(problems.empty()) << all;
}

} // namespace
