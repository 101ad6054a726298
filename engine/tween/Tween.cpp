/*
 * Moves one property of an object from a start to an end value as time passes. Starting in either
 * direction goes through StartPlaying, which hands the tween to the TweenSystem; the system's
 * calls to Step then move elapsed, CycleProgress turns that into a position in the current cycle,
 * and Apply writes the property. Elapsed is the one record of position, so pausing, resuming and
 * turning round just leave it alone. Rewind and Complete write the property at once, without
 * waiting for a step.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
	float Lerp(float a, float b, float t)
	{
		return a + (b - a) * t;
	}

	Vec2 Lerp(Vec2 a, Vec2 b, float t)
	{
		return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
	}

	Color Lerp(Color a, Color b, float t)
	{
		return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
	}

	constexpr float pi = std::numbers::pi_v<float>;
}



TweenValue TweenValue::Of(float value)
{
	TweenValue out;
	out.value = value;
	return out;
}



TweenValue TweenValue::Of(Vec2 vector)
{
	TweenValue out;
	out.vector = vector;
	return out;
}



TweenValue TweenValue::Of(Color color)
{
	TweenValue out;
	out.color = color;
	return out;
}



namespace {
	TweenSettings Make(std::string id, TweenKind kind, TweenValue from, TweenValue to, float duration)
	{
		TweenSettings settings;
		settings.id = std::move(id);
		settings.kind = kind;
		settings.from = from;
		settings.to = to;
		settings.duration = duration;
		return settings;
	}
}



TweenSettings TweenSettings::Move(std::string id, Vec2 fromOffset, Vec2 toOffset, float duration)
{
	return Make(std::move(id), TweenKind::Move, TweenValue::Of(fromOffset), TweenValue::Of(toOffset), duration);
}



TweenSettings TweenSettings::Scale(std::string id, Vec2 from, Vec2 to, float duration)
{
	return Make(std::move(id), TweenKind::Scale, TweenValue::Of(from), TweenValue::Of(to), duration);
}



TweenSettings TweenSettings::Size(std::string id, Vec2 from, Vec2 to, float duration)
{
	return Make(std::move(id), TweenKind::Size, TweenValue::Of(from), TweenValue::Of(to), duration);
}



TweenSettings TweenSettings::Rotation(std::string id, float from, float to, float duration)
{
	return Make(std::move(id), TweenKind::Rotation, TweenValue::Of(from), TweenValue::Of(to), duration);
}



TweenSettings TweenSettings::Fade(std::string id, float from, float to, float duration)
{
	return Make(std::move(id), TweenKind::Fade, TweenValue::Of(from), TweenValue::Of(to), duration);
}



TweenSettings TweenSettings::Colour(std::string id, Color from, Color to, float duration)
{
	return Make(std::move(id), TweenKind::Color, TweenValue::Of(from), TweenValue::Of(to), duration);
}



TweenSettings TweenSettings::PunchScale(std::string id, Vec2 strength, float duration)
{
	return Make(std::move(id), TweenKind::PunchScale, {}, TweenValue::Of(strength), duration);
}



TweenSettings TweenSettings::Shake(std::string id, Vec2 strength, float duration)
{
	return Make(std::move(id), TweenKind::Shake, {}, TweenValue::Of(strength), duration);
}



// Changes a copy, as the other With methods do, so one base can be refined in several ways and
// stay as it was.
TweenSettings TweenSettings::WithDelay(float seconds) const
{
	TweenSettings out = *this;
	out.delay = seconds;
	return out;
}



TweenSettings TweenSettings::WithEase(Ease curve) const
{
	TweenSettings out = *this;
	out.ease = curve;
	return out;
}



TweenSettings TweenSettings::WithLoop(TweenLoop kind) const
{
	TweenSettings out = *this;
	out.loop = kind;
	return out;
}



TweenSettings TweenSettings::WithTime(TimeMode mode) const
{
	TweenSettings out = *this;
	out.timeMode = mode;
	return out;
}



Tween::Tween(TweenSettings settings)
	: settings(std::move(settings))
{
	// The parameter of the same name has been moved from by now, so the delay must come from the
	// member.
	delayLeft = this->settings.delay;
}



void Tween::Play()
{
	if(complete || !IsActiveAndEnabled())
		return;
	// Also turns a backward run round, from the elapsed time it has reached.
	StartPlaying(true);
}



void Tween::Restart()
{
	// Clears the complete flag, which would make Play return at once. On an inactive object only
	// the rewind takes effect.
	Rewind();
	Play();
}



void Tween::Rewind()
{
	elapsed = 0.f;
	delayLeft = settings.delay;
	playing = false;
	forward = true;
	complete = false;
	Apply(0.f);
}



void Tween::Pause()
{
	playing = false;
}



void Tween::TogglePause()
{
	if(playing)
		Pause();
	else if(IsActiveAndEnabled() && !complete)
		StartPlaying(forward);
}



void Tween::Complete(bool withCallback)
{
	// A looping tween has no last moment, so its elapsed stays put and a later PlayBackwards
	// counts down from there.
	if(settings.loop == TweenLoop::None)
		elapsed = settings.duration;
	delayLeft = 0.f;
	playing = false;
	complete = true;
	Apply(1.f);
	if(withCallback && onComplete)
		onComplete();
}



void Tween::PlayBackwards()
{
	if(!IsActiveAndEnabled())
		return;
	complete = false;
	delayLeft = 0.f;
	StartPlaying(false);
}



bool Tween::IsPlaying() const
{
	return playing;
}



bool Tween::IsComplete() const
{
	return complete;
}



bool Tween::IsBackwards() const
{
	return !forward;
}



bool Tween::Loops() const
{
	return settings.loop != TweenLoop::None;
}



float Tween::Elapsed() const
{
	return elapsed;
}



void Tween::OnDisable()
{
	playing = false;
}



void Tween::Step(float delta)
{
	if(!playing || delta <= 0.f)
		return;
	const float duration = settings.duration;
	// Running back through a loop passes all its earlier cycles down to zero. Reaching zero stops
	// the tween without marking it complete or calling onComplete.
	if(!forward) {
		elapsed -= delta;
		if(elapsed <= 0.f) {
			elapsed = 0.f;
			playing = false;
		}
		Apply(CycleProgress());
		return;
	}
	if(delayLeft > 0.f) {
		delayLeft -= delta;
		if(delayLeft > 0.f)
			return;
		// Time left over after the delay goes into the run: with 0.1 s left and a step of 0.25 s,
		// 0.15 s is played now.
		delta = -delayLeft;
		delayLeft = 0.f;
	}
	elapsed += delta;
	// A loop without a positive duration has no cycle to repeat, so it ends like a single run.
	if(!Loops() || duration <= 0.f) {
		if(elapsed >= duration) {
			// The state is settled before the callback, so a Restart made inside it is not
			// overwritten.
			elapsed = std::fmax(0.f, duration);
			playing = false;
			complete = true;
			Apply(1.f);
			if(onComplete)
				onComplete();
			return;
		}
	}
	Apply(CycleProgress());
}



void Tween::StartPlaying(bool forwards)
{
	forward = forwards;
	// Shows the start value now, so it is visible through the delay as well.
	if(forwards && elapsed == 0.f)
		Apply(0.f);
	playing = true;
	if(TweenSystem* system = TweenSystem::Current())
		system->Track(this);
}



float Tween::CycleProgress() const
{
	const float duration = settings.duration;
	if(duration <= 0.f)
		return elapsed > 0.f ? 1.f : 0.f;
	if(!Loops())
		return elapsed / duration;
	// For a ping-pong of 0.5 s at elapsed 0.8 s, the ratio 1.6 gives cycle 1 and progress 0.6; the
	// odd cycle runs back, so the result is 0.4.
	const float cycles = std::floor(elapsed / duration);
	const float progress = elapsed / duration - cycles;
	const bool odd = std::fmod(cycles, 2.f) == 1.f;
	return settings.loop == TweenLoop::PingPong && odd ? 1.f - progress : progress;
}



void Tween::Apply(float progress)
{
	Object* object = GetObject();
	if(!object)
		return;
	RectTransform* rect = RectTransform::Of(object);
	Graphic* graphic = object->GetComponent<Graphic>();
	const float eased = Evaluate(settings.ease, progress);
	const TweenValue& from = settings.from;
	const TweenValue& to = settings.to;
	// Punches and shakes fade out over the run, so they end where they began.
	const float decay = 1.f - progress;
	switch(settings.kind) {
		case TweenKind::Move:
			ApplyOffset(Lerp(from.vector, to.vector, eased), false);
			break;
		case TweenKind::PunchScale:
		{
			// Two full swings, shrinking: at progress 0.125 the sine is 1 and the decay 0.875, so
			// a strength of 0.2 adds 0.175 to the scale.
			const float swing = std::sin(progress * 4.f * pi) * decay;
			ApplyOffset({to.vector.x * swing, to.vector.y * swing}, true);
			break;
		}
		case TweenKind::Shake:
			// Two unrelated frequencies make it look random while staying repeatable.
			ApplyOffset({to.vector.x * std::sin(progress * 2.f * pi * 7.3f) * decay,
				to.vector.y * std::sin(progress * 2.f * pi * 9.1f + 1.f) * decay}, false);
			break;
		case TweenKind::Scale:
			if(rect)
				rect->localScale = Lerp(from.vector, to.vector, eased);
			break;
		case TweenKind::Size:
			if(rect)
				rect->sizeDelta = Lerp(from.vector, to.vector, eased);
			break;
		case TweenKind::Rotation:
			if(rect)
				rect->rotation = Lerp(from.value, to.value, eased);
			break;
		case TweenKind::Fade:
			if(auto* group = object->GetComponent<CanvasGroup>())
				group->alpha = Lerp(from.value, to.value, eased);
			else if(graphic)
				graphic->color.a = Lerp(from.value, to.value, eased);
			break;
		case TweenKind::Color:
			if(graphic)
				graphic->color = Lerp(from.color, to.color, eased);
			break;
	}
}



// Replaces this tween's last offset instead of piling a new one on. With rest 10 and applied 3, a
// property at 13 keeps rest 10, and an offset of 5 makes it 15; found at 23, it gives the new rest
// 20.
void Tween::ApplyOffset(Vec2 offset, bool onScale)
{
	RectTransform* rect = RectTransform::Of(GetObject());
	if(!rect)
		return;
	Vec2& property = onScale ? rect->localScale : rect->animatedOffset;
	// Keep the resting value exact, so a tween run many times leaves no drift;
	// take a new one only when something else moved the property meanwhile.
	const Vec2 seen = {property.x - applied.x, property.y - applied.y};
	if(!hasRest || std::fabs(seen.x - rest.x) > 1e-3f || std::fabs(seen.y - rest.y) > 1e-3f)
		rest = seen;
	hasRest = true;
	property = {rest.x + offset.x, rest.y + offset.y};
	applied = offset;
}

} // namespace engine
