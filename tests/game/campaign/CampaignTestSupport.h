// The game's scenes headless for the campaign: the scenes the Campaign and
// its battles reach, a driver that taps by name and a silent audio player;
// and the run the save file on disk holds.
#pragma once

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/armory/ArmoryScreens.h"
#include "game/campaign/Campaign.h"
#include "game/campaign/CampaignScreens.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatBehaviour.h"
#include "game/combat/CombatController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/chests/ChestScreens.h"
#include "game/combat/view/BattleScreens.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/TrayInput.h"
#include "game/economy/EconomyWidgets.h"
#include "game/items/ItemWidgets.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/ObjectPooler.h"
#include "game/model/SaveFile.h"
#include "game/services/AudioController.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "tests/support/SceneHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class CampaignScenes : public SceneHarness {
public:
	// A player past the tutorials, unless a test follows them.
	explicit CampaignScenes(std::uint64_t seed = 1, bool tutorialsDone = true)
		: SceneHarness(seed), tutorialsDone(tutorialsDone)
	{
		RegisterBattleScreens();
		RegisterCampaignScreens();
		RegisterArmoryScreens();
		RegisterItemWidgets();
		RegisterEconomyWidgets();
		RegisterChestScreens();
		ScreenRegistry::RegisterScenes(scenes, game.environment);
	}

	// The first load makes the game (from the save in the folder then).
	void Load(int index)
	{
		if(tutorialsDone) {
			tutorialsDone = false;
			GameController& controller = game.Controller();
			controller.completedTutorials = controller.globals->tutorials;
		}
		SceneHarness::Load(index);
	}

	Campaign* ActiveCampaign() const
	{
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Campaign));
		return object && scenes.ActiveSceneIndex() == SceneIndex::Campaign ? object->GetComponent<Campaign>() : nullptr;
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

	engine::NullAudioBackend backend;
	AudioController audio{backend, *game.preferences, AudioControllerSounds{}};

private:
	bool tutorialsDone;
};

inline std::vector<engine::Object*> ShownEntries(const ObjectPooler& pool)
{
	std::vector<engine::Object*> shown;
	for(const engine::Handle<engine::Object>& object : pool.objects)
		if(object && object->ActiveInHierarchy())
			shown.push_back(object.Get());
	return shown;
}

inline bool Interactable(CampaignScenes& scenes, std::string_view path)
{
	engine::Object* object = scenes.Locate(path);
	auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
	return button && button->Interactable();
}

inline int Energy(GameController& game)
{
	return game.GetItemQuantity(game.globals->pveEnergy);
}

// From Home through the browser and the team selection to the run's map,
// with every hero the list offers, up to four.
inline void StartRun(CampaignScenes& scenes)
{
	scenes.Load(SceneIndex::Home);
	ASSERT_TRUE(scenes.Tap("CampaignButton"));
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_NE(campaign, nullptr);
	ASSERT_TRUE(scenes.Shown("StageInfoView"));
	ASSERT_TRUE(scenes.Tap("EnterStageButton"));
	ASSERT_TRUE(scenes.Shown("TeamSelectView"));
	EXPECT_FALSE(Interactable(scenes, "StartStageButton"));
	for(engine::Object* card : ShownEntries(campaign->unitEntries))
		ASSERT_TRUE(scenes.Tap(*card));
	EXPECT_TRUE(Interactable(scenes, "StartStageButton"));
	ASSERT_TRUE(scenes.Tap("StartStageButton"));
	ASSERT_TRUE(scenes.Shown("StageProgressView"));
	// The markers drop in after half a second, a quarter apart.
	scenes.Seconds(Campaign::markerDelay + Campaign::markerStep * 3.f);
}

// Open the first group's popup from its marker.
inline void OpenFirstGroup(CampaignScenes& scenes)
{
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_NE(campaign, nullptr);
	const std::vector<engine::Object*> markers = ShownEntries(campaign->enemyGroupEntries);
	ASSERT_FALSE(markers.empty());
	ASSERT_TRUE(scenes.Tap(*markers.front(), 30));
	ASSERT_TRUE(scenes.Shown("PopupEnemyProgress"));
}

inline BattleScreen* ActiveBattle(CampaignScenes& scenes)
{
	engine::Object* object = scenes.game.engine.Find(SceneIndex::Name(SceneIndex::Battle));
	return object && scenes.scenes.ActiveSceneIndex() == SceneIndex::Battle ? object->GetComponent<BattleScreen>()
		: nullptr;
}

// Press the battle button and wait for the battle scene to be under way.
inline BattleScreen* LaunchFirstBattle(CampaignScenes& scenes)
{
	if(!scenes.Tap("BattleButton"))
		return nullptr;
	scenes.game.engine.RunUntil([&]() {
		BattleScreen* battle = ActiveBattle(scenes);
		return battle && battle->Combat() && battle->Input();
	}, 2000);
	return ActiveBattle(scenes);
}


// Play the battle under way as a player who confirms every planning; its outcome.
inline BattleOutcome PlayBattle(CampaignScenes& scenes, BattleScreen& battle)
{
	TrayInput* input = battle.Input();
	CombatController* combat = battle.Combat()->Controller();
	for(int frame = 0; frame < 30000 && combat->Outcome() == BattleOutcome::None; ++frame) {
		if(input->Planning())
			scenes.driver.Tap("ConfirmButton");
		else
			scenes.game.engine.Step();
	}
	return combat->Outcome();
}

// A lost battle: every hero falls.
inline void LoseBattle(BattleScreen& battle)
{
	CombatController* combat = battle.Combat()->Controller();
	for(UnitController* hero : combat->Battle().playerController->unitControllers)
		if(hero && combat->Outcome() == BattleOutcome::None)
			combat->Die(*hero);
}

// Wait until a control is shown and takes taps.
inline bool WaitForButton(CampaignScenes& scenes, std::string_view path, int frames = 2000)
{
	return scenes.game.engine.RunUntil([&]() { return scenes.Shown(path) && Interactable(scenes, path); }, frames);
}

} // namespace test
