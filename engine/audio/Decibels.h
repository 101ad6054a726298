// Mixer volumes are set in decibels, the way sound designers think of them;
// voices take a linear gain. -80 dB and below is silence rather than a very
// quiet sound, so a muted group is really off.
#pragma once

namespace engine {

// The quietest level that still sounds; at or below it a group is silent.
constexpr float silenceDecibels = -80.f;
// The loudest a group may be raised.
constexpr float maxDecibels = 20.f;

// 10^(dB/20), 0 at or below silenceDecibels (and for NaN), capped at maxDecibels.
float DecibelsToGain(float decibels);

} // namespace engine
