/*
 * Builds the initiative, status and condition tooltips by hand under a bare root object, without a
 * battle screen, and checks what they show. A test fills a tooltip through Initialize, then reads
 * its labels and icons back and compares them with the pack's records. Expected words go through
 * the same language lookup as the game, so they follow the fixture's current language. Opening and
 * closing are driven by switching the object on, raising the close event and stepping the engine,
 * since the fades need frames to run.
 */
#include "game/combat/view/ConditionTooltip.h"
#include "game/combat/view/InitiativeTooltip.h"
#include "game/combat/view/StatusEffectTooltip.h"
#include "game/model/CombatEffect.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Language.h"
#include "game/model/Stage.h"
#include "game/model/EventManager.h"
#include "game/model/Trait.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "tests/support/GameFixture.h"

#include "engine/core/Object.h"
#include "engine/text/TextEngineDrawer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text without a translation gives an empty string, which would equal an empty label; hence the
// separate checks that something is shown.
std::string Said(const LocaleText* text)
{
	return TextHandler::GetLocaleString(LocaleObject::CurrentLanguage(), text).value_or(std::string());
}

// A missing label or text component reads as empty instead of crashing the test.
std::string Shown(const engine::Handle<LocaleObject>& label)
{
	return label.Get() && label->text ? label->text->text : std::string();
}


class HudTooltipTest : public ::testing::Test {
protected:
	// The fixture comes first because the tooltip root and the tween system need its engine;
	// members are built in this order and destroyed in reverse.
	test::GameFixture fixture;
	const Content& pack = test::GameFixture::Pack();
	engine::Object* root = engine::RectTransform::Create("Tooltips", nullptr)->GetObject();
	engine::TweenSystem tweens{fixture.engine};
};


TEST_F(HudTooltipTest, ATooltipBuiltOutsideABatchIsSeenAgainAfterAClose)
{
	// Built by hand, its component comes before its tweens: the second
	// opening must still play them, not stay faded from the first close.
	engine::Object* object = InitiativeTooltip::Build(root);
	auto* tooltip = object->GetComponent<InitiativeTooltip>();
	ASSERT_NE(tooltip, nullptr);
	// Starts closed, so both passes go through the same switch from inactive to active.
	object->SetActive(false);
	for(int time = 1; time <= 2; ++time)
	{
		object->SetActive(true);
		fixture.engine.Step(20);
		EXPECT_GT(object->GetComponent<engine::CanvasGroup>()->alpha, 0.95f) << "opening " << time;
		// The close is checked on the object's own active flag ten steps later, when the closing
		// must be done.
		EventManager::CloseTooltip();
		fixture.engine.Step(10);
		EXPECT_FALSE(object->ActiveSelf()) << "opening " << time;
	}
}


TEST_F(HudTooltipTest, TheStatusTooltipShowsTheStatusNameAndItsIconOrNoIcon)
{
	ASSERT_FALSE(pack.globals.statusEffects.empty());
	const StatusEffect* status = pack.globals.statusEffects.front();
	ASSERT_NE(status, nullptr);
	auto* tooltip = StatusEffectTooltip::Build(root)->GetComponent<StatusEffectTooltip>();
	ASSERT_NE(tooltip, nullptr);
	tooltip->Initialize(status);
	EXPECT_EQ(tooltip->statusEffect, status);
	EXPECT_FALSE(Shown(tooltip->nameText).empty());
	EXPECT_EQ(Shown(tooltip->nameText), Said(status->statusName));
	EXPECT_EQ(tooltip->icon->GetObject()->ActiveSelf(), !status->icon.sprite.empty());

	// The same tooltip is filled again, so an icon left over from the status before would be
	// caught.
	StatusEffect bare;
	bare.statusName = status->statusName;
	tooltip->Initialize(&bare);
	EXPECT_FALSE(tooltip->icon->GetObject()->ActiveSelf());
	// None keeps what is shown.
	tooltip->Initialize(nullptr);
	EXPECT_EQ(Shown(tooltip->nameText), Said(status->statusName));
}

TEST_F(HudTooltipTest, EveryStatusFitsItsTooltipInEveryLanguage)
{
	// Measured with the real fonts: the name on its line at 40 canvas units
	// or more, what it does within its box at 30 or more.
	engine::TextEngineDrawer drawer(nullptr);
	GameController& controller = fixture.Controller();
	ASSERT_EQ(pack.globals.languages.size(), 9u);
	for(const Language* language : pack.globals.languages)
	{
		SCOPED_TRACE(language->name);
		controller.language = language;
		// The language's own font becomes the default family, so widths are measured with the
		// glyphs its players see.
		drawer.SetDefaultFamilies({language->font});
		engine::Object* object = StatusEffectTooltip::Build(root);
		object->SetActive(true);
		fixture.engine.Step();
		auto* tooltip = object->GetComponent<StatusEffectTooltip>();
		for(const StatusEffect* status : pack.globals.statusEffects)
		{
			SCOPED_TRACE(status->name);
			tooltip->Initialize(status);
			const std::pair<LocaleObject*, float> texts[] = {{tooltip->nameText.Get(), 40.f},
				{tooltip->descText.Get(), 30.f}};
			for(const auto& [label, readable] : texts)
			{
				ASSERT_TRUE(label && label->text);
				engine::Text& text = *label->text.Get();
				ASSERT_FALSE(text.text.empty());
				// The room for a text is the size of the label's parent, not of the label itself.
				const engine::Vec2 box = engine::RectTransform::Of(text.GetObject()->Parent())->sizeDelta;
				// First the size the text settles on in this box, which must stay readable. Then
				// automatic sizing is switched off and the text measured at exactly that size,
				// wrapped to the box width. The half unit allowed below absorbs rounding: a box
				// 300 wide accepts up to 300.5.
				const float size = text.ResolvedFontSize(drawer, box);
				EXPECT_GE(size, readable) << text.text;
				const bool autoSize = text.autoSize;
				const float fontSize = text.fontSize;
				text.autoSize = false;
				text.fontSize = size;
				const engine::Vec2 needed = text.PreferredSize(drawer, box.x);
				// Put back because the same label is measured again for the next status.
				text.autoSize = autoSize;
				text.fontSize = fontSize;
				EXPECT_LE(needed.x, box.x + 0.5f) << text.text;
				EXPECT_LE(needed.y, box.y + 0.5f) << text.text;
			}
		}
		engine::Object::Destroy(object);
	}
}

TEST_F(HudTooltipTest, TheConditionTooltipShowsTheTraitAndTheStagesConditionIcon)
{
	const Trait* trait = nullptr;
	// The loop runs to the end, but the test on trait keeps the first match.
	for(const Trait* candidate : pack.traits.All())
		if(candidate && candidate->traitDescription && !trait)
			trait = candidate;
	ASSERT_NE(trait, nullptr);
	const Stage* stage = pack.stages.All().front();
	ASSERT_TRUE(stage->stageBackground && stage->stageBackground->backgroundArt);
	const std::string icon = stage->stageBackground->backgroundArt->conditionIcon.sprite;
	ASSERT_FALSE(icon.empty());

	auto* tooltip = ConditionTooltip::Build(root)->GetComponent<ConditionTooltip>();
	ASSERT_NE(tooltip, nullptr);
	tooltip->Initialize(trait, stage);
	EXPECT_EQ(Shown(tooltip->descText), Said(trait->traitDescription));
	EXPECT_TRUE(tooltip->conditionIcon->GetObject()->ActiveSelf());
	EXPECT_EQ(tooltip->conditionIcon->Sprite(), icon);
	// The icon is the stage's, not the trait's: without a stage there is none.
	tooltip->Initialize(trait, nullptr);
	EXPECT_FALSE(tooltip->conditionIcon->GetObject()->ActiveSelf());
}

} // namespace
