// What the two loading screens share: the game's splash art with its logo,
// and a progress bar that stays hidden while the screen waits and then fills
// as the Home screen loads. The load goes straight to the scene manager, not
// through GameController::LoadScene, so the back button's memory of the last
// screen is left as it was.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Slider;
}

class BootScreen : public engine::Behaviour {
public:
	// The bar is full once the load reports this much progress.
	static constexpr float loadedProgress = 0.9f;

	// Engine hooks: creation builds the screen, start begins the load sequence.
	void OnCreate() override;
	void Start() override;

	// Wait (and, at start, until the game model is made), then load the Home
	// screen while the bar fills. The scene argument is not used: both
	// screens always go Home.
	engine::Task<> LoadScene(int scene);
	// The bar's value for a load's progress.
	static float BarValue(float progress);

public:
	engine::Handle<engine::Object> progressBar;
	engine::Handle<engine::Slider> progressBarSlider;

protected:
	// Seconds of game time before the load starts.
	explicit BootScreen(float delay);

private:
	// Ready Home's pictures while the screen waits.
	engine::Task<> PrepareHome();

	float delay;
};
