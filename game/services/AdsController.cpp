#include "game/services/AdsController.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	// Above every layer of the screens: a test ad covers the game as a real one would.
	constexpr int testAdOrder = 100;
}



void AdsController::OnCreate()
{
	if(!instance)
		instance = this;
	gameId = configuredGameId;
	if(auto* sandbox = dynamic_cast<engine::SandboxAds*>(Service()))
		testAdPopup = BuildTestAdPopup(GetObject(), *sandbox);
}



void AdsController::Start()
{
	if(engine::AdsService* service = Service())
		service->Initialize(gameId);
}



void AdsController::Update()
{
	engine::Object* popup = testAdPopup.Get();
	auto* sandbox = dynamic_cast<engine::SandboxAds*>(Service());
	if(!popup || !sandbox)
		return;
	// A show left waiting by an earlier scene comes back up here, so the
	// service is never stuck with an ad nobody can end.
	if(popup->ActiveSelf() != sandbox->Pending())
		popup->SetActive(sandbox->Pending());
}



bool AdsController::IsReady() const
{
	engine::AdsService* service = Service();
	return service && service->IsReady(myPlacementId);
}



void AdsController::ShowRewardedVideo()
{
	engine::AdsService* service = Service();
	GameController* controller = GameController::instance.Get();
	if(!service || !controller || !controller->globals)
		return;
	if(controller->adsWatched >= controller->globals->dailyMaxAds) {
		engine::Log::Info("No ad views left today.");
		return;
	}
	service->Show(myPlacementId, &AdsController::HandleShowResult);
}



void AdsController::HandleShowResult(engine::ShowResult result)
{
	switch(result) {
		case engine::ShowResult::Failed:
			engine::Log::Warning("The ad did not finish due to error.");
			return;
		case engine::ShowResult::Skipped:
			engine::Log::Info("User skipped ad.");
			return;
		case engine::ShowResult::Finished:
			break;
	}
	GameController* controller = GameController::instance.Get();
	if(!controller || !controller->globals)
		return;
	controller->AddItemQuantity(controller->globals->watchAdReward);
	EventManager::WatchAd();
}



engine::AdsService* AdsController::Service()
{
	GameController* controller = GameController::instance.Get();
	if(!controller || !controller->Environment().services)
		return nullptr;
	return controller->Environment().services->ads.get();
}



engine::Object* AdsController::BuildTestAdPopup(engine::Object* parent, engine::SandboxAds& sandbox)
{
	engine::Canvas* canvas = engine::Canvas::Create("TestAdPopup", testAdOrder, parent);
	engine::Object* root = canvas->GetObject();
	engine::RectTransform* rootRect = engine::RectTransform::Of(root);
	// Blocks the screen underneath while the "ad" runs.
	UIBuilder::Plain(rootRect, {0.02f, 0.02f, 0.04f, 0.92f});

	engine::RectTransform* window = UIBuilder::Rect("Window", root, {900.f, 900.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::RectTransform* titleRect = UIBuilder::Rect("Title", window->GetObject(), {780.f, 140.f},
		{0.5f, 0.f}, {0.f, 70.f});
	UIBuilder::Label("Text", titleRect->GetObject(), nullptr, 80.f, UIBuilder::darkText)->UpdateText("Test ad");
	engine::RectTransform* bodyRect = UIBuilder::Rect("Body", window->GetObject(), {760.f, 330.f},
		{0.5f, 0.f}, {0.f, 230.f});
	UIBuilder::Label("Text", bodyRect->GetObject(), nullptr, 44.f, UIBuilder::darkText)->UpdateText(
		"Sandbox mode: this stands in for a rewarded video ad. Nothing real is shown. "
		"Finish pays the reward as a watched ad would; Skip pays nothing.");

	engine::RectTransform* finish = UIBuilder::Rect("FinishButton", window->GetObject(), {340.f, 140.f},
		{0.f, 1.f}, {70.f, -70.f});
	UIBuilder::Button(finish, UIBuilder::primaryButton, nullptr)->AddListener([&sandbox]() { sandbox.Finish(); });
	engine::RectTransform* skip = UIBuilder::Rect("SkipButton", window->GetObject(), {340.f, 140.f},
		{1.f, 1.f}, {-70.f, -70.f});
	UIBuilder::Button(skip, UIBuilder::secondaryButton, nullptr)->AddListener([&sandbox]() { sandbox.Skip(); });
	// Plain labels: the sandbox is a developer's tool and reads the same in every language.
	for(auto [button, label] : {std::pair{finish, "Finish"}, std::pair{skip, "Skip"}}) {
		LocaleObject* text = UIBuilder::Label("Label", button->GetObject(), nullptr, 56.f,
			button == finish ? UIBuilder::darkText : UIBuilder::lightText);
		text->UpdateText(label);
	}
	root->SetActive(false);
	return root;
}
