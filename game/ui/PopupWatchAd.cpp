/*
 * Shows the offer of a rewarded ad and keeps its numbers current while open. Build makes the
 * objects and fills the handles that the other methods use, and Start binds the watch button.
 * Initialize sets the parts that stay the same, the icon and the quantity, then starts
 * RefreshLoop. That loop and the OnAdWatched event both lead to UpdateUI, which writes the views
 * and the time and decides through ShowWatchButton whether the button is usable. The refreshing
 * flag, shared by Initialize, RefreshLoop and OnDisable, keeps a second loop from starting beside
 * a running one.
 */
#include "game/ui/PopupWatchAd.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/TimeHandler.h"
#include "game/services/AdsController.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	// The watch button's frame is rasterised at this size (corners of 40 units).
	constexpr int buttonArt = 120;
}



void PopupWatchAd::Start()
{
	if(engine::Button* button = watchButton.Get())
		button->AddListener([this]() { ShowRewardedVideo(); });
}



void PopupWatchAd::OnEnable()
{
	Popup::OnEnable();
	adWatched = EventManager::OnAdWatched.Subscribe(this, &PopupWatchAd::UpdateUI);
}



void PopupWatchAd::OnDisable()
{
	// OnEnable subscribes anew on each activation, so the connection is dropped here and a hidden
	// popup is not updated by watched ads.
	adWatched.Disconnect();
	// Sequences stop with the popup; the next Initialize starts a new loop.
	refreshing = false;
	Popup::OnDisable();
}



void PopupWatchAd::Initialize()
{
	GameController* controller = GameController::instance.Get();
	// Leaving here also skips the loop and UpdateUI, so the labels keep the text they had.
	if(!controller || !controller->globals || !controller->globals->watchAdReward.item)
		return;
	const Reward& reward = controller->globals->watchAdReward;
	if(engine::Image* icon = rewardIcon.Get())
		icon->SetSprite(reward.item->icon.sprite, 200, 200);
	// The label's own locale text is the pattern the number is put into; without a result the
	// label stays as it is.
	if(LocaleObject* quantity = rewardQuantity.Get())
		if(auto text = TextHandler::UpdateStringSingleInt(controller->language, quantity->locale, reward.quantity))
			quantity->UpdateText(*text);
	// Initialize may be called again while the popup is open; the running loop then goes on alone.
	if(!refreshing) {
		// Set before the start: if the loop should end inside StartSequence, its own reset to
		// false has to come last, or no later Initialize would start a loop.
		refreshing = true;
		StartSequence(RefreshLoop());
	}
	UpdateUI();
}



void PopupWatchAd::UpdateUI()
{
	GameController* controller = GameController::instance.Get();
	if(!controller || !controller->globals)
		return;
	const int maxAds = controller->globals->dailyMaxAds;
	// With a dailyMaxAds of 5 and 2 ads watched, the label reads 3.
	if(LocaleObject* views = remainingViews.Get())
		if(auto text = TextHandler::UpdateStringSingleInt(controller->language, views->locale,
			maxAds - controller->adsWatched))
			views->UpdateText(*text);
	const float seconds = TimeHandler::GetTimeInSeconds(controller->TimeUntilNextRefresh());
	// At zero seconds or less the label keeps its last text.
	if(LocaleObject* time = remainingTime.Get(); time && seconds > 0.f)
		if(auto text = TextHandler::UpdateStringTime(controller->language, time->locale, seconds))
			time->UpdateText(*text);
	AdsController* ads = AdsController::instance.Get();
	// With a limit of 5, the fifth watched ad makes 5 < 5 false and disables the button, even if
	// another ad is ready.
	ShowWatchButton(ads && ads->IsReady() && controller->adsWatched < maxAds);
}



void PopupWatchAd::ShowRewardedVideo()
{
	// This only asks for the ad; the views and the button change later, when OnAdWatched calls
	// UpdateUI.
	if(AdsController* ads = AdsController::instance.Get())
		ads->ShowRewardedVideo();
}



engine::Task<> PopupWatchAd::RefreshLoop()
{
	while(IsActiveAndEnabled()) {
		UpdateUI();
		co_await engine::Wait(refreshPeriod);
	}
	// Reached when the loop ends by itself; OnDisable resets the flag for a loop stopped during
	// its wait.
	refreshing = false;
}



void PopupWatchAd::ShowWatchButton(bool usable)
{
	engine::Button* button = watchButton.Get();
	if(!button)
		return;
	// UpdateUI comes here on every refresh, so the frame is set only on a change. State and frame
	// must therefore change together: a SetInteractable call made elsewhere would leave the old
	// frame in place.
	if(button->Interactable() == usable)
		return;
	button->SetInteractable(usable);
	// The cast gives null for a target graphic that is not an Image; then only the state changes.
	if(auto* image = dynamic_cast<engine::Image*>(button->TargetGraphic()))
		image->SetSprite(usable ? UIBuilder::primaryButton : UIBuilder::disabledButton, buttonArt, buttonArt);
}



engine::Object* PopupWatchAd::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupWatchAd", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupWatchAd>();
	UIBuilder::AddPopupTweens(object);

	engine::RectTransform* window = UIBuilder::Rect("Window", object, {900.f, 1000.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::RectTransform* title = UIBuilder::Rect("Title", window->GetObject(), {700.f, 120.f},
		{0.5f, 0.f}, {0.f, 60.f});
	UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("ads.title"), 64.f, UIBuilder::darkText);
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", window->GetObject(), {120.f, 120.f},
		{1.f, 0.f}, {20.f, -20.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});

	engine::RectTransform* rewardBack = UIBuilder::Rect("Reward", window->GetObject(), {560.f, 300.f},
		{0.5f, 0.f}, {0.f, 200.f});
	UIBuilder::Frame(rewardBack, UIBuilder::panel, 40.f);
	engine::RectTransform* icon = UIBuilder::Rect("RewardIcon", rewardBack->GetObject(), {200.f, 200.f},
		{0.f, 0.5f}, {50.f, 0.f});
	popup->rewardIcon = icon->GetObject()->AddComponent<engine::Image>();
	popup->rewardIcon->preserveAspect = true;
	// The icon is only a picture and takes no pointer input.
	popup->rewardIcon->raycastTarget = false;
	engine::RectTransform* quantity = UIBuilder::Rect("RewardQuantity", rewardBack->GetObject(), {260.f, 160.f},
		{1.f, 0.5f}, {-40.f, 0.f});
	popup->rewardQuantity = UIBuilder::Label("Text", quantity->GetObject(), UIBuilder::FindText("ads.reward"), 84.f,
		UIBuilder::goldText);

	engine::RectTransform* views = UIBuilder::Rect("RemainingViews", window->GetObject(), {760.f, 80.f},
		{0.5f, 0.f}, {0.f, 540.f});
	popup->remainingViews = UIBuilder::Label("Text", views->GetObject(), UIBuilder::FindText("ads.views_left"), 46.f,
		UIBuilder::darkText);
	engine::RectTransform* time = UIBuilder::Rect("RemainingTime", window->GetObject(), {760.f, 70.f},
		{0.5f, 0.f}, {0.f, 630.f});
	popup->remainingTime = UIBuilder::Label("Text", time->GetObject(), UIBuilder::FindText("ads.refresh"), 40.f,
		UIBuilder::darkText);

	engine::RectTransform* watch = UIBuilder::Rect("WatchButton", window->GetObject(), {420.f, 150.f},
		{0.5f, 1.f}, {0.f, -70.f});
	// No listener is added here, since Start binds the button through this handle, which has to be
	// set before Start runs.
	popup->watchButton = UIBuilder::Button(watch, UIBuilder::primaryButton, UIBuilder::FindText("ads.watch"));
	return object;
}
