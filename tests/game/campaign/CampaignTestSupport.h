// The game's scenes headless for the campaign: the game fixture with a UI
// system, tweens, every scene as the program registers them (the Campaign,
// the battle and the stand-ins), a driver that taps by name and a silent
// audio player; and the run the save file on disk holds.
#pragma once

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "game/campaign/Campaign.h"
#include "game/campaign/CampaignScreens.h"
#include "game/chests/ChestScreens.h"
#include "game/combat/view/BattleScreens.h"
#include "game/economy/EconomyWidgets.h"
#include "game/items/ItemWidgets.h"
#include "game/model/SaveFile.h"
#include "game/services/AudioController.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace test {

class CampaignScenes {
public:
	explicit CampaignScenes(std::uint64_t seed = 1)
		: game(seed)
	{
		RegisterBattleScreens();
		RegisterCampaignScreens();
		RegisterItemWidgets();
		RegisterEconomyWidgets();
		RegisterChestScreens();
		ScreenRegistry::RegisterScenes(scenes, game.environment);
	}

	void Load(int index)
	{
		ASSERT_TRUE(scenes.LoadScene(index));
		game.engine.Step(3);
		ASSERT_EQ(scenes.ActiveSceneIndex(), index);
	}

	Campaign* ActiveCampaign() const
	{
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Campaign));
		return object && scenes.ActiveSceneIndex() == SceneIndex::Campaign ? object->GetComponent<Campaign>() : nullptr;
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

	std::string TextOf(std::string_view path) const
	{
		engine::Object* object = Locate(path);
		auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
		return text ? text->text : std::string("<none>");
	}

	// Frames of game time.
	void Seconds(float seconds)
	{
		game.engine.Step(static_cast<int>(seconds * 60.f) + 1);
	}

	// The save on disk, decoded; none when there is none or it does not read.
	std::optional<PlayerData> Stored() const
	{
		std::ifstream file(game.dir.Path() / "playerInfo.dat", std::ios::binary);
		if(!file)
			return std::nullopt;
		const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
		auto decoded = SaveFile::Decode(bytes);
		if(!decoded)
			return std::nullopt;
		return *decoded;
	}

	GameFixture game;
	engine::UISystem ui{game.engine};
	engine::TweenSystem tweens{game.engine};
	engine::SceneManager scenes{game.engine};
	engine::UIDriver driver{ui};
	engine::NullAudioBackend backend;
	AudioController audio{backend, *game.preferences, AudioControllerSounds{}};
};

} // namespace test
