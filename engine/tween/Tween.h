// A tween authored on an object: a change of one property of the object over
// time, known by a string id so that screens can play it, or all tweens of
// that id, by name ("open", "close", "fadein"). A screen builds them in code:
//
//     popup->AddComponent<Tween>(TweenSettings::Scale("open", {0.5f, 0.5f}, {1.f, 1.f}, 0.25f)
//         .WithEase(Ease::OutBack).WithTime(TimeMode::Unscaled));
//
// What each kind changes (on the object's RectTransform unless said):
//   Move        the animated offset (added to the anchored position, so it
//               works on a layout group's children too)
//   Scale       the local scale; Size the size delta; Rotation the rotation
//   Fade        the alpha of a CanvasGroup on the object, or else of its Graphic
//   Color       the colour of its Graphic
//   PunchScale  a decaying bounce of the scale by up to `to` (ease and from unused)
//   Shake       a decaying shake of the animated offset by up to `to` (ease and from unused)
// Move, PunchScale and Shake add to what other tweens set, and leave the
// property where it was once they end at zero.
//
// A tween waits its delay, then runs; looping ones run for ever. It stops
// where it is when its object is deactivated, and with it when destroyed.
// Playing needs the TweenSystem, which steps every playing tween once a frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/render/Types.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <string>

namespace engine {

enum class TweenKind {
	Move,
	Scale,
	Fade,
	Color,
	Rotation,
	Size,
	PunchScale,
	Shake
};


enum class TweenLoop {
	None,
	Loop,
	PingPong
};


// A start or end value; each kind reads the part it needs.
struct TweenValue {
	Vec2 vector;
	float value = 0.f;
	Color color;

	static TweenValue Of(float value);
	static TweenValue Of(Vec2 vector);
	static TweenValue Of(Color color);
};


// What a tween does; made by the factory of its kind, then refined.
struct TweenSettings {
	// Moves and sizes are in the parent's units, rotations in degrees, alphas 0 to 1.
	static TweenSettings Move(std::string id, Vec2 fromOffset, Vec2 toOffset, float duration);
	static TweenSettings Scale(std::string id, Vec2 from, Vec2 to, float duration);
	static TweenSettings Size(std::string id, Vec2 from, Vec2 to, float duration);
	static TweenSettings Rotation(std::string id, float from, float to, float duration);
	static TweenSettings Fade(std::string id, float from, float to, float duration);
	static TweenSettings Colour(std::string id, Color from, Color to, float duration);
	static TweenSettings PunchScale(std::string id, Vec2 strength, float duration);
	static TweenSettings Shake(std::string id, Vec2 strength, float duration);

	TweenSettings WithDelay(float seconds) const;
	TweenSettings WithEase(Ease curve) const;
	TweenSettings WithLoop(TweenLoop kind) const;
	TweenSettings WithTime(TimeMode mode) const;

	std::string id;
	TweenKind kind = TweenKind::Move;
	TweenValue from;
	TweenValue to;
	float duration = 0.3f;
	float delay = 0.f;
	Ease ease = Ease::OutQuad;
	TweenLoop loop = TweenLoop::None;
	TimeMode timeMode = TimeMode::Scaled;
};


class Tween : public Behaviour {
public:
	explicit Tween(TweenSettings settings = {});

	TweenSettings settings;
	// Called when it reaches its end playing forward, or is completed with callbacks.
	std::function<void()> onComplete;

	// Go on forward from where it is (a completed tween stays completed).
	void Play();
	// Back to the start, then forward, waiting the delay again.
	void Restart();
	// Back to the start state, paused, the delay to wait again.
	void Rewind();
	void Pause();
	void TogglePause();
	// Jump to the end state and stop, running onComplete if asked.
	void Complete(bool withCallback = true);
	// Run back to the start state from where it is, without a delay.
	void PlayBackwards();

	bool IsPlaying() const;
	bool IsComplete() const;
	bool IsBackwards() const;
	bool Loops() const;
	// Time run since the start, delay not counted (over all cycles of a loop).
	float Elapsed() const;

	void OnDisable() override;

private:
	friend class TweenSystem;

	void Step(float delta);
	void StartPlaying(bool forward);
	// Put the property at this progress of the current cycle (0 start, 1 end).
	void Apply(float progress);
	float CycleProgress() const;
	void ApplyOffset(Vec2 offset, bool onScale);

	float elapsed = 0.f;
	float delayLeft = 0.f;
	bool playing = false;
	bool forward = true;
	bool complete = false;
	bool tracked = false;
	// What Move, PunchScale and Shake have added so far, and to what.
	Vec2 applied;
	Vec2 rest;
	bool hasRest = false;
};

} // namespace engine
