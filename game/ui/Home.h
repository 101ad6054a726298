// The Home screen, scene 1: the hub of the game. Over a village map that
// gives a little under the finger it shows the player's level, VIP level and
// experience towards the next level, the wallet's main currencies, badges
// where something waits (chests, heroes, inventory, daily tasks, daily
// rewards), the forge locked until the player's level allows it, the
// starter-pack offer with its countdown, and the ways to every other screen
// and to its own popups (daily tasks, the rewarded-ad offer, player info,
// starter pack, daily rewards, settings) and the ad-watched tooltip.
//
// The settings popup lives in a layer of its own between the popups and the
// tooltips, with its own dim panel and tooltip closer, driven by the
// settings events; closing it drains the popup queue like any other popup.
// The screen also places the scene's AdsController, and its tutorial driver
// through UITemplates::homeTutorial (the tutorials sit above this folder).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/ui/BaseState.h"

#include <array>
#include <vector>

namespace engine {
class Button;
class ScrollRect;
class Slider;
}
class Currency;
class GameController;
class LocaleObject;
class Shop;

class Home : public BaseState {
public:
	// How far the map gives under a drag, in canvas units, each way.
	static constexpr float dragLimit = 100.f;
	// The forge attention loop and the starter-pack countdown, in game seconds.
	static constexpr float forgeLoopPeriod = 1.f;
	static constexpr float starterPackPeriod = 0.5f;

	Home();

	// Engine hooks: activation adds the screen's subscriptions to the base's;
	// start makes the screen's own popups and fills it; the update holds the
	// dragged map within its limits.
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;
	void Update() override;

	// Refresh every label, badge and the forge lock.
	void UpdateUI();
	// The first fill, after the popups are made.
	void Initialize();

	// Popup openers; each does nothing without its instance.
	void OpenDailyTasksPopup();
	void OpenWatchAdsPopup();
	void OpenPlayerInfoPopup();
	void OpenSettingsPopup();
	void OpenDailyRewardsPopup() override;
	void OpenStarterPackPopup();
	void OpenVip();
	void OpenGemCard();
	void ShowAdWatchedTooltip();

	// Screen changes.
	void LoadCampaign();
	void LoadArmory();
	void LoadShop(const Shop* shop);
	void LoadGacha();
	void LoadRoster();
	void LoadInventory();
	void LoadSplashScreen();

	// The home map's drag.
	void OnDragStart();
	void OnDragEnd();

	// The settings layer.
	engine::Object* CreateSettingsTooltip(const ObjectTemplate& tooltipTemplate);
	void SettingsPopupOpened();
	void SettingsPopupClosed();
	void SettingsTooltipOpened();
	void SettingsTooltipClosed();

	// The player's progress as the bar shows it: owned over required, held
	// to [0, 1]; full when nothing is required.
	static float ProgressValue(int owned, int required);
	// Whether some hero can be levelled up or evolved now.
	static bool CanUpgradeHeroes(const GameController& controller);
	// Whether the starter-pack popup opens by itself on entering Home.
	static bool ShowStarterPackOnEntry(const GameController& controller);
	// Rasterise the screen's largest picture (its map) for the window ahead
	// of time, so the first frame of Home has nothing big left to draw; the
	// loading screens call it while they wait. Nothing happens headless.
	static void PrepareArt();

public:
	// The map, the player's level and progress.
	engine::Handle<engine::ScrollRect> homeScroll;
	engine::Handle<LocaleObject> playerLevelText;
	engine::Handle<LocaleObject> vipLevelText;
	engine::Handle<LocaleObject> playerLevelProgressText;
	engine::Handle<engine::Object> maxLevelText;
	engine::Handle<engine::Slider> progressBar;
	// Badges and the forge lock.
	engine::Handle<engine::Object> chestsBadge;
	engine::Handle<engine::Object> heroesBadge;
	engine::Handle<engine::Object> forgeLocked;
	engine::Handle<LocaleObject> forgeLockedText;
	engine::Handle<engine::Button> forgeButton;
	engine::Handle<engine::Object> inventoryBadge;
	engine::Handle<engine::Object> dailyTasksBadge;
	engine::Handle<engine::Object> dailyRewardsBadge;
	// The settings layer.
	engine::Handle<engine::Object> closeSettingsTooltipButton;
	engine::Handle<engine::Object> settingsPopupTransform;
	engine::Handle<engine::Object> settingsTooltipsTransform;
	engine::Handle<engine::Object> settingsPopupPanel;
	// Offers on the map.
	engine::Handle<engine::Object> starterPackView;
	engine::Handle<LocaleObject> starterPackTimer;
	engine::Handle<engine::Object> gemCardView;
	// The forge's attention mark, shown once the forge is open.
	engine::Handle<engine::Object> forgeAnimation;
	// The screen's own popups: templates and instances.
	ObjectTemplate dailyTasksPopup;
	engine::Handle<engine::Object> dailyTasksPopupInstance;
	ObjectTemplate popupWatchAds;
	engine::Handle<engine::Object> popupWatchAdsInstance;
	ObjectTemplate popupPlayerInfo;
	engine::Handle<engine::Object> popupPlayerInfoInstance;
	ObjectTemplate popupStarterPack;
	engine::Handle<engine::Object> popupStarterPackInstance;
	ObjectTemplate popupSettings;
	engine::Handle<engine::Object> popupSettingsInstance;
	ObjectTemplate adWatchedTooltip;
	engine::Handle<engine::Object> adWatchedTooltipInstance;
	ObjectTemplate dailyRewardsPopup;
	engine::Handle<engine::Object> dailyRewardsPopupInstance;
	bool beingDragged = false;
	// The screen's tutorial driver, attached in the build through
	// UITemplates::homeTutorial; empty without one.
	engine::Handle<engine::Behaviour> homeTutorial;

protected:
	void Build() override;

private:
	void BuildTopBar(engine::Object* parent);
	void BuildSideButtons(engine::Object* parent);
	void BuildOffers(engine::Object* parent);
	void BuildNavigation(engine::Object* parent);
	void BuildSettingsLayer();
	engine::Task<> ForgeLoop();
	engine::Task<> StarterPackCountdown();

	engine::ConnectionList homeSubscriptions;
};
