// Screens headless: the game fixture's controller with a UI system, tweens,
// scenes and a driver on its engine, and a screen base whose shared popups
// are stubs that count how often they were shown.
#pragma once

#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "game/model/EventManager.h"
#include "game/ui/BaseState.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITemplates.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace test {

// A popup that counts its openings and keeps the model it was opened with,
// filled as the screen base fills each popup of the queue.
class StubPopup : public Popup, public InitializedWith<>, public InitializedWith<const PlayerLevel*>,
	public InitializedWith<std::vector<const VIPLevel*>>, public InitializedWith<const RewardCard*>,
	public InitializedWith<StoreTab>, public InitializedWith<const IAPItem*>, public InitializedWith<const StoreItem*> {
public:
	void OnEnable() override
	{
		++shown;
		Popup::OnEnable();
	}
	void Initialize() override { ++filled; }
	void Initialize(const PlayerLevel* level) override { Fill(level); }
	void Initialize(std::vector<const VIPLevel*> levels) override
	{
		Fill(levels.empty() ? nullptr : levels.back());
		vipLevels = std::move(levels);
	}
	void Initialize(const RewardCard* card) override { Fill(card); }
	void Initialize(StoreTab storeTab) override
	{
		Fill(nullptr);
		tab = storeTab;
	}
	void Initialize(const IAPItem* product) override { Fill(product); }
	void Initialize(const StoreItem* row) override { Fill(row); }

	int shown = 0;
	int filled = 0;
	const void* model = nullptr;
	std::vector<const VIPLevel*> vipLevels;
	StoreTab tab = StoreTab::None;

private:
	void Fill(const void* with)
	{
		++filled;
		model = with;
	}
};


// A template of a stand-in popup that keeps what it was filled with.
inline UITemplates::ObjectTemplate StubPopupTemplate(std::string name)
{
	return [name](engine::Object* parent) {
		engine::RectTransform* rect = UIBuilder::Fill(name, parent);
		rect->GetObject()->AddComponent<StubPopup>();
		UIBuilder::AddPopupTweens(rect->GetObject());
		return rect->GetObject();
	};
}


// The screen base with nothing of its own.
class TestScreen : public BaseState {
public:
	int dailyRewardsOpened = 0;
	void OpenDailyRewardsPopup() override { ++dailyRewardsOpened; }
};


class ScreenTest : public ::testing::Test {
protected:
	ScreenTest()
	{
		// Stubs for the queue's popups, which other parts of the game build.
		templates[SharedObject::PlayerLevelUpPopup] = Stub("PlayerLevelUpPopup");
		templates[SharedObject::PopupRewardCardRewards] = Stub("PopupRewardCardRewards");
		templates[SharedObject::PopupVipLevelUp] = Stub("PopupVipLevelUp");
		templates[SharedObject::PopupStore] = Stub("PopupStore");
		templates[SharedObject::PopupPurchaseSuccessful] = Stub("PopupPurchaseSuccessful");
	}

	static UITemplates::ObjectTemplate Stub(std::string name)
	{
		return StubPopupTemplate(std::move(name));
	}

	// A screen on a new object, created and active.
	TestScreen& MakeScreen(bool globalPopups, bool store, bool battle = false)
	{
		game.Controller();
		engine::Object* object = engine::Object::Create("TestScreen");
		object->SetActive(false);
		auto* screen = object->AddComponent<TestScreen>();
		if(globalPopups)
			screen->Make(SharedGroup::globalPopups);
		if(store)
			screen->Make(SharedGroup::store);
		screen->battleScreen = battle;
		screen->templates = &templates;
		object->SetActive(true);
		game.engine.Step();
		return *screen;
	}

	static int Shown(const engine::Handle<engine::Object>& instance)
	{
		auto* popup = instance ? instance->GetComponent<StubPopup>() : nullptr;
		return popup ? popup->shown : 0;
	}

	static StubPopup* StubOf(const engine::Handle<engine::Object>& instance)
	{
		return instance ? instance->GetComponent<StubPopup>() : nullptr;
	}

	GameFixture game;
	engine::UISystem ui{game.engine};
	engine::TweenSystem tweens{game.engine};
	engine::SceneManager scenes{game.engine};
	engine::UIDriver driver{ui};
	UITemplates templates;
};

} // namespace test
