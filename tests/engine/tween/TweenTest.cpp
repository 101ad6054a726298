// Tweens by id: their operations, their clocks, their scopes and their end.
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Plays tweens on small UI objects, steps a real engine through whole frames and checks position,
// playing state and completion callbacks after each stretch. The fixture owns the engine, the
// tween system and a list that the slides' callbacks add to, so a test can tell a real completion
// from a stop, a rewind or a silent jump. Slide builds the usual subject, StepSeconds moves time
// on, and X reads where the widget shows. Tests act either on one tween directly or on all tweens
// of an id through the system. The easing curves are checked on their own, without an engine.
class TweenTest : public testing::Test {
protected:
	// A widget at rest at (10, 20) with a one-second linear slide 100 to the right.
	Tween* Slide(const std::string& object, const std::string& id, float delay = 0.f,
		TimeMode mode = TimeMode::Scaled)
	{
		RectTransform* rect = RectTransform::Create(object, nullptr);
		rect->anchoredPosition = {10.f, 20.f};
		rect->GetObject()->AddComponent<Image>();
		auto* tween = rect->GetObject()->AddComponent<Tween>(TweenSettings::Move(id, {0.f, 0.f}, {100.f, 0.f}, 1.f)
			.WithDelay(delay).WithEase(Ease::Linear).WithTime(mode));
		// The name is captured by value because the callback runs long after this call has
		// returned.
		tween->onComplete = [this, object]() { completed.push_back(object); };
		return tween;
	}

	// Adds the animated offset to the resting position, so a slide reads 10 at its start, 60
	// halfway and 110 at its end.
	static float X(Tween* tween)
	{
		const RectTransform* rect = RectTransform::Of(tween->GetObject());
		return rect->anchoredPosition.x + rect->animatedOffset.x;
	}

	// Whole frames for a time, so float sums never fall just short of it.
	void StepSeconds(float seconds)
	{
		// Adding a half before the cast rounds to the nearest frame at 60 a second: 0.35 seconds
		// is 21 frames even if the product comes out just below 21.
		engine.Step(static_cast<int>(seconds * 60.f + 0.5f));
	}

	Engine engine;
	// Built from the engine, so it must be declared after it; members are destroyed in reverse,
	// which ends the tween system first.
	TweenSystem tweens{engine};
	std::vector<std::string> completed;
};

} // namespace



TEST_F(TweenTest, PlaysToItsEndOnceAndTheEngineWaitsForIt)
{
	Tween* tween = Slide("Panel", "open");
	tween->Play();
	StepSeconds(0.5f);
	// One frame moves the slide 100 / 60, about 1.7 units, so a tolerance of 0.5 still catches a
	// tween that is one frame early or late.
	EXPECT_NEAR(X(tween), 60.f, 0.5f);
	EXPECT_TRUE(tweens.Busy());
	EXPECT_TRUE(engine.RunUntilIdle(200));
	EXPECT_FLOAT_EQ(X(tween), 110.f);
	EXPECT_TRUE(tween->IsComplete());
	EXPECT_EQ(completed, (std::vector<std::string>{"Panel"}));

	// Played again, a completed tween stays where it is.
	tween->Play();
	EXPECT_FALSE(tween->IsPlaying());
}



TEST_F(TweenTest, RestartRewindsAndWaitsTheDelayAgain)
{
	Tween* tween = Slide("Panel", "open", 0.5f);
	tween->Play();
	EXPECT_TRUE(engine.RunUntilIdle(200));
	EXPECT_FLOAT_EQ(X(tween), 110.f);

	tween->Restart();
	EXPECT_FLOAT_EQ(X(tween), 10.f);
	// 0.4 seconds is still inside the 0.5 second delay, so nothing has moved.
	StepSeconds(0.4f);
	EXPECT_FLOAT_EQ(X(tween), 10.f);
	// 0.75 seconds in all, less the 0.5 delay, leaves a quarter of the slide: 10 + 25 = 35.
	StepSeconds(0.35f);
	EXPECT_NEAR(X(tween), 35.f, 0.5f);

	// Rewind goes back to the start and stops there.
	tween->Rewind();
	EXPECT_FLOAT_EQ(X(tween), 10.f);
	EXPECT_FALSE(tween->IsPlaying());
	EXPECT_FALSE(tweens.Busy());
	StepSeconds(1.f);
	EXPECT_FLOAT_EQ(X(tween), 10.f);
	// The one completion is from the first run; the restarted run was rewound before its end.
	EXPECT_EQ(completed.size(), 1u);
}



TEST_F(TweenTest, CompleteJumpsToTheEndWithOrWithoutItsCallbackAndBackwardsReturns)
{
	Tween* tween = Slide("Panel", "fadein");
	tween->Play();
	StepSeconds(0.25f);
	tween->Complete(false);
	EXPECT_FLOAT_EQ(X(tween), 110.f);
	EXPECT_FALSE(tween->IsPlaying());
	EXPECT_TRUE(completed.empty());
	// The silent completion left the list empty, so the single entry expected below can only come
	// from the second run.
	tween->Restart();
	tween->Complete(true);
	EXPECT_EQ(completed, (std::vector<std::string>{"Panel"}));

	// Backwards from the end, with no delay and no completion.
	tween->settings.delay = 5.f;
	tween->PlayBackwards();
	StepSeconds(0.5f);
	EXPECT_NEAR(X(tween), 60.f, 0.5f);
	EXPECT_TRUE(engine.RunUntilIdle(200));
	EXPECT_FLOAT_EQ(X(tween), 10.f);
	EXPECT_EQ(completed.size(), 1u);
}



TEST_F(TweenTest, EachTweenFollowsItsOwnClock)
{
	Tween* battle = Slide("Battle", "move");
	Tween* tooltip = Slide("Tooltip", "move", 0.f, TimeMode::Unscaled);
	// At scale zero scaled time stands still, while the unscaled tooltip goes on.
	engine.GetTime().SetTimeScale(0.f);
	tweens.Play("move");
	StepSeconds(0.5f);
	EXPECT_FLOAT_EQ(X(battle), 10.f);
	EXPECT_NEAR(X(tooltip), 60.f, 0.5f);

	// The paused battle tween keeps the engine busy until time runs again.
	StepSeconds(0.6f);
	EXPECT_TRUE(tooltip->IsComplete());
	// The tooltip is done, so the battle tween alone makes this wait give up and return false.
	EXPECT_FALSE(engine.RunUntilIdle(100));
	engine.GetTime().SetTimeScale(2.f);
	// A quarter second at double speed is half a second of scaled time, so the battle slide is
	// halfway.
	StepSeconds(0.25f);
	EXPECT_NEAR(X(battle), 60.f, 0.5f);
	EXPECT_TRUE(engine.RunUntilIdle(200));
}



TEST_F(TweenTest, IdsAddressOneObjectOrEveryObject)
{
	Tween* first = Slide("First", "open");
	Tween* second = Slide("Second", "open");
	Tween* other = Slide("Other", "close");
	// A tween of the same id deeper in the first popup's subtree.
	RectTransform* child = RectTransform::Create("Child", first->GetObject());
	auto* inner = child->GetObject()->AddComponent<Tween>(TweenSettings::Rotation("open", 0.f, 90.f, 1.f));

	EXPECT_EQ(tweens.Find("open").size(), 3u);
	// Given an object, the id reaches that object and its subtree, which is why the inner rotation
	// starts as well.
	tweens.Restart("open", first->GetObject());
	EXPECT_TRUE(first->IsPlaying());
	EXPECT_TRUE(inner->IsPlaying());
	EXPECT_FALSE(second->IsPlaying());

	tweens.Restart("open");
	EXPECT_TRUE(second->IsPlaying());
	EXPECT_FALSE(other->IsPlaying());
	tweens.Pause("open");
	EXPECT_FALSE(first->IsPlaying());
	EXPECT_FALSE(tweens.Busy());
	tweens.TogglePause("open");
	EXPECT_TRUE(second->IsPlaying());
	tweens.Complete("open", true);
	// Three tweens complete, but the inner one was made without a callback, so two names are
	// heard.
	EXPECT_EQ(completed, (std::vector<std::string>{"First", "Second"}));
	EXPECT_FLOAT_EQ(child->rotation, 90.f);

	// Inactive objects' tweens are found, rewound and completed, never played.
	other->GetObject()->SetActive(false);
	tweens.Play("close");
	EXPECT_FALSE(other->IsPlaying());
	tweens.Complete("close", false);
	EXPECT_FLOAT_EQ(X(other), 110.f);
	tweens.Rewind("close");
	EXPECT_FLOAT_EQ(X(other), 10.f);
}



TEST_F(TweenTest, StopsWhenItsObjectIsDeactivatedOrDestroyed)
{
	Tween* hidden = Slide("Hidden", "open");
	Tween* gone = Slide("Gone", "open");
	tweens.Play("open");
	StepSeconds(0.5f);
	hidden->GetObject()->SetActive(false);
	// Read after deactivation, so the later check shows that switching the object back on does not
	// resume the slide.
	const float where = X(hidden);
	Object::Destroy(gone->GetObject());
	// Checked before another frame runs: deactivating and destroying must both take effect on the
	// count at once.
	EXPECT_FALSE(tweens.Busy());
	EXPECT_TRUE(engine.RunUntilIdle(10));
	hidden->GetObject()->SetActive(true);
	StepSeconds(0.5f);
	EXPECT_FLOAT_EQ(X(hidden), where);
	EXPECT_TRUE(completed.empty());
}



TEST_F(TweenTest, KindsChangeTheirPropertiesAndLoopsAreNotWaitedFor)
{
	RectTransform* popup = RectTransform::Create("Popup", nullptr);
	auto* group = popup->GetObject()->AddComponent<CanvasGroup>();
	auto* image = popup->GetObject()->AddComponent<Image>();
	Object* object = popup->GetObject();
	auto* fade = object->AddComponent<Tween>(TweenSettings::Fade("fade", 0.f, 1.f, 0.2f));
	auto* punch = object->AddComponent<Tween>(TweenSettings::PunchScale("bounce", {0.3f, 0.3f}, 0.5f));
	auto* tint = object->AddComponent<Tween>(
		TweenSettings::Colour("tint", {1.f, 1.f, 1.f, 1.f}, {1.f, 0.f, 0.f, 1.f}, 0.2f));
	auto* pulse = object->AddComponent<Tween>(TweenSettings::Size("loop", {100.f, 100.f}, {200.f, 100.f}, 0.5f)
		.WithEase(Ease::Linear).WithLoop(TweenLoop::PingPong));

	// Restart applies the start value without a frame passing, and the fade works on the group's
	// alpha, not the image's.
	fade->Restart();
	EXPECT_FLOAT_EQ(group->alpha, 0.f);
	EXPECT_FLOAT_EQ(image->color.a, 1.f);
	punch->Play();
	tint->Play();
	StepSeconds(0.1f);
	EXPECT_NE(popup->localScale.x, 1.f);
	pulse->Play();
	// Returns true although the pulse is looping; a loop that counted as busy would use up the
	// limit and fail here.
	EXPECT_TRUE(engine.RunUntilIdle(200));
	EXPECT_FLOAT_EQ(group->alpha, 1.f);
	EXPECT_FLOAT_EQ(image->color.g, 0.f);
	EXPECT_NEAR(popup->localScale.x, 1.f, 1e-5f);

	// The ping-pong pulse goes out and back, and is still running.
	EXPECT_TRUE(pulse->IsPlaying());
	// The wait above left the pulse at some unknown point of its loop, so it is rewound to give
	// the sizes below a known start.
	pulse->Rewind();
	pulse->Play();
	StepSeconds(0.5f);
	EXPECT_NEAR(popup->sizeDelta.x, 200.f, 1.f);
	// Half of the return leg: 200 - 50 = 150.
	StepSeconds(0.25f);
	EXPECT_NEAR(popup->sizeDelta.x, 150.f, 1.f);
}



TEST_F(TweenTest, MovesShowOnChildrenOfLayoutGroups)
{
	UISystem ui(engine);
	RectTransform* list = RectTransform::Create("List", nullptr);
	list->GetObject()->AddComponent<VerticalLayoutGroup>();
	RectTransform* row = RectTransform::Create("Row", list->GetObject());
	auto* drop = row->GetObject()->AddComponent<Tween>(
		TweenSettings::Move("drop", {0.f, -200.f}, {0.f, 0.f}, 0.5f).WithEase(Ease::Linear));
	// Lets the layout group place the row first, so that rest is its settled position.
	engine.Step();
	const float rest = row->WorldRect().y;
	drop->Play();
	StepSeconds(0.25f);
	EXPECT_NEAR(row->WorldRect().y, rest - 100.f, 2.f);
	EXPECT_TRUE(engine.RunUntilIdle(100));
	EXPECT_FLOAT_EQ(row->WorldRect().y, rest);
}



TEST(EaseTest, EveryCurveRunsFromZeroToOne)
{
	// Relies on the curves being numbered without gaps from zero; a curve added after OutElastic
	// is not covered until this bound moves.
	for(int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
		SCOPED_TRACE(e);
		EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0.f), 0.f);
		EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1.f), 1.f);
	}
	EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
	// The back curves leave the zero to one range on purpose: one overshoots before its end, the
	// other dips below its start.
	EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f);
	EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);
}
