// The Home screen headless: the game fixture with a UI system, tweens, the
// game's scenes, a driver that taps by name, the platform services the test
// chooses and a silent audio player, so the mute switches have somewhere to go.
#pragma once

#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "game/services/AudioController.h"
#include "game/ui/Home.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace test {

class HomeTest : public ::testing::Test {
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

	void Load(int index)
	{
		ASSERT_TRUE(scenes.LoadScene(index));
		game.engine.Step(3);
		ASSERT_EQ(scenes.ActiveSceneIndex(), index);
	}

	Home* ActiveHome() const
	{
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Home));
		return object ? object->GetComponent<Home>() : nullptr;
	}

	// An object by "name" or "name/child/...": the first object of that
	// name anywhere, then the path below it.
	engine::Object* Locate(std::string_view path) const
	{
		const size_t slash = path.find('/');
		engine::Object* head = driver.Find(path.substr(0, slash));
		if(!head || slash == std::string_view::npos)
			return head;
		return head->Find(path.substr(slash + 1));
	}

	// Tap a control and let the frames after it run.
	bool Tap(std::string_view path, int frames = 3)
	{
		engine::Object* object = Locate(path);
		if(!object || !object->ActiveInHierarchy())
			return false;
		const engine::Vec2 at = driver.CenterOf(*object);
		driver.Press(at);
		driver.Release(at);
		game.engine.Step(frames);
		return true;
	}

	bool Shown(std::string_view path) const
	{
		engine::Object* object = Locate(path);
		return object && object->ActiveInHierarchy();
	}

	// The text an object shows, or "<none>".
	std::string TextOf(std::string_view path) const
	{
		engine::Object* object = Locate(path);
		auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
		return text ? text->text : std::string("<none>");
	}

	GameFixture game;
	engine::Services services;
	engine::UISystem ui{game.engine};
	engine::TweenSystem tweens{game.engine};
	engine::SceneManager scenes{game.engine};
	engine::UIDriver driver{ui};
	engine::NullAudioBackend backend;
	AudioController audio{backend, *game.preferences, AudioControllerSounds{}};
};

} // namespace test
