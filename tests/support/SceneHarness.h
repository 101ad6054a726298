// The game's scenes headless: the game fixture with a UI system, tweens, a
// scene manager and a driver that taps controls by name, as a player would.
// The screens a test needs are registered by the test itself.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace test {

class SceneHarness {
public:
	explicit SceneHarness(std::uint64_t seed = 1)
		: game(seed)
	{
	}

	void Load(int index)
	{
		ASSERT_TRUE(scenes.LoadScene(index));
		game.engine.Step(3);
		ASSERT_EQ(scenes.ActiveSceneIndex(), index);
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
		return object && Tap(*object, frames);
	}

	bool Tap(engine::Object& object, int frames = 3)
	{
		if(!object.ActiveInHierarchy())
			return false;
		const engine::Vec2 at = driver.CenterOf(object);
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
	engine::UISystem ui{game.engine};
	engine::TweenSystem tweens{game.engine};
	engine::SceneManager scenes{game.engine};
	engine::UIDriver driver{ui};
};

} // namespace test
