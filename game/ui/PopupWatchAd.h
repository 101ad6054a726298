// The rewarded-video offer, opened from Home: the reward of one ad, the views
// left today and the time to the daily refresh, and the watch button, which
// is usable exactly when an ad is ready and views are left. While open it
// refreshes twice a second and at once after an ad was watched. Without ads
// (the default build) the button stays disabled and the rest reads as usual.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/ui/Popup.h"

#include <string>

namespace engine {
class Button;
class Image;
class Object;
}
class LocaleObject;

class PopupWatchAd : public Popup {
public:
	// Seconds of game time between refreshes while open.
	static constexpr float refreshPeriod = 0.5f;

	// Engine hooks: start binds the watch button; activation also listens
	// for watched ads.
	void Start() override;
	void OnEnable() override;
	void OnDisable() override;

	// Fill with the reward and start the refreshes; nothing without a reward.
	void Initialize();
	// Views left, time to the refresh and the button's state.
	void UpdateUI();
	// Bound to the watch button.
	void ShowRewardedVideo();

	// Build the popup under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Image> rewardIcon;
	engine::Handle<LocaleObject> rewardQuantity;
	engine::Handle<LocaleObject> remainingViews;
	engine::Handle<LocaleObject> remainingTime;
	std::string myPlacementId = "rewardedVideo";
	engine::Handle<engine::Button> watchButton;

private:
	engine::Task<> RefreshLoop();
	// The watch button's look follows its state.
	void ShowWatchButton(bool usable);

	engine::Connection adWatched;
	bool refreshing = false;
};
