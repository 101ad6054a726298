/*
 * Asks for a store rating and decides when to ask. RequestDue is a plain test on the controller
 * that needs no popup. RateApp opens the store page, marks the game as rated if that worked, and
 * closes through the base class. Build lays out the window and binds its two buttons to RateApp
 * and ClosePopup.
 */
#include "game/ui/PopupRateApp.h"

#include "engine/core/Object.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/GameController.h"
#include "game/model/Stage.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

void PopupRateApp::Initialize()
{
}



void PopupRateApp::RateApp()
{
	GameController* controller = GameController::instance.Get();
	if(controller) {
		const std::string page = StorePage(controller->Environment().device.applicationId);
		// An opener set in openUrl takes the place of the engine's, and its result counts in the
		// same way.
		const bool opened = openUrl ? openUrl(page) : engine::OpenUrl(page);
		// A page that did not open is no rating: the request comes back after
		// its interval instead of never again.
		if(opened)
			controller->SetRatedApp(true);
	}
	// The popup closes whatever happened above, even without a controller or when the page failed
	// to open.
	ClosePopup();
}



std::string PopupRateApp::StorePage(std::string_view applicationId)
{
	// The market scheme is the one Android's store app answers to, with the application id naming
	// the page.
	return "market://details?id=" + std::string(applicationId);
}



bool PopupRateApp::RequestDue(const GameController& controller)
{
	// The stage is tested for null before its id is read. An id of 4 is the lowest that passes,
	// since 3 > 3 is false, and the timer is not asked until the stage has passed.
	return controller.currentStage && controller.currentStage->id > 3 && controller.CheckRequestReviewTimer()
		&& !controller.ratedApp;
}



engine::Object* PopupRateApp::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupRateApp", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupRateApp>();
	UIBuilder::AddPopupTweens(object);

	engine::RectTransform* window = UIBuilder::Rect("Window", object, {900.f, 760.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::RectTransform* title = UIBuilder::Rect("Title", window->GetObject(), {760.f, 120.f},
		{0.5f, 0.f}, {0.f, 60.f});
	UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("rate.title"), 64.f, UIBuilder::darkText);
	engine::RectTransform* stars = UIBuilder::Rect("Stars", window->GetObject(), {600.f, 130.f},
		{0.5f, 0.f}, {0.f, 190.f});
	for(int star = 0; star < 5; ++star) {
		// Stars are 110 wide and placed 122 apart, so the five span 4 * 122 + 110 = 598 of the
		// row's 600.
		engine::RectTransform* rect = UIBuilder::Rect("Star" + std::to_string(star + 1), stars->GetObject(),
			{110.f, 110.f}, {0.f, 0.5f}, {static_cast<float>(star) * 122.f, 0.f});
		UIBuilder::Picture(rect, "art/ui/star_filled.svg")->raycastTarget = false;
	}
	engine::RectTransform* body = UIBuilder::Rect("Body", window->GetObject(), {760.f, 180.f},
		{0.5f, 0.f}, {0.f, 340.f});
	UIBuilder::Label("Text", body->GetObject(), UIBuilder::FindText("rate.body"), 44.f, UIBuilder::darkText);

	engine::RectTransform* later = UIBuilder::Rect("LaterButton", window->GetObject(), {340.f, 140.f},
		{0.f, 1.f}, {70.f, -60.f});
	// Later closes without touching ratedApp, so RequestDue can come true again.
	UIBuilder::Button(later, UIBuilder::secondaryButton, UIBuilder::FindText("rate.later"))->AddListener(
		[popup]() { popup->ClosePopup(); });
	engine::RectTransform* rate = UIBuilder::Rect("RateButton", window->GetObject(), {340.f, 140.f},
		{1.f, 1.f}, {-70.f, -60.f});
	UIBuilder::Button(rate, UIBuilder::primaryButton, UIBuilder::FindText("rate.rate"))->AddListener(
		[popup]() { popup->RateApp(); });
	return object;
}
