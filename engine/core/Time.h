// The frame clock. Scaled time follows the global time scale (0 pauses the
// battle, 1.4 speeds it up); unscaled time follows the real clock, so popups
// and tooltips still animate while the game is paused. A long stall (the
// program was in the background) is clamped to one short step so nothing
// jumps ahead by minutes on resume.
#pragma once

#include <cstdint>

namespace engine {

enum class TimeMode {
	Scaled,
	Unscaled
};


class Time {
public:
	// The longest real time one frame may account for.
	static constexpr float maxDelta = 1.f / 3.f;

	// Advance by one frame of the given real duration.
	void Advance(float unscaledDelta);

	// This frame's durations.
	float DeltaTime() const;
	float UnscaledDeltaTime() const;
	float Delta(TimeMode mode) const;
	// Time since the engine started.
	double Now() const;
	double UnscaledNow() const;
	double Now(TimeMode mode) const;
	// Frames begun so far (the first frame is 1).
	std::uint64_t FrameCount() const;

	float TimeScale() const;
	// Negative or non-finite scales are treated as 0.
	void SetTimeScale(float scale);

private:
	float timeScale = 1.f;
	float deltaTime = 0.f;
	float unscaledDeltaTime = 0.f;
	double now = 0.;
	double unscaledNow = 0.;
	std::uint64_t frameCount = 0;
};

} // namespace engine
