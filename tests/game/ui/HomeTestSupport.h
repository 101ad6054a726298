// The Home screen headless: the game's scenes with a driver that taps by
// name, the platform services the test chooses and a silent audio player,
// so the mute switches have somewhere to go.
#pragma once

#include "engine/audio/NullAudioBackend.h"
#include "engine/services/Services.h"
#include "game/services/AudioController.h"
#include "game/ui/Home.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "tests/support/SceneHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

class HomeTest : public ::testing::Test, public SceneHarness {
protected:
	HomeTest()
	{
		game.environment.services = &services;
		ScreenRegistry::RegisterScenes(scenes, game.environment);
	}

	// Switch to sandbox ads; before the first scene.
	engine::SandboxAds& UseSandboxAds()
	{
		auto sandbox = std::make_unique<engine::SandboxAds>();
		engine::SandboxAds& made = *sandbox;
		services.ads = std::move(sandbox);
		return made;
	}

	Home* ActiveHome() const
	{
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Home));
		return object ? object->GetComponent<Home>() : nullptr;
	}

	engine::Services services;
	engine::NullAudioBackend backend;
	AudioController audio{backend, *game.preferences, AudioControllerSounds{}};
};

} // namespace test
