/*
 * Connects a scene to the ads service: Start initialises the service, ShowRewardedVideo checks the
 * day's limit and asks for an ad, and the outcome comes back through the static HandleShowResult.
 * Service is looked up afresh through the running GameController each time, so no pointer to it is
 * kept here.
 */
#include "game/services/AdsController.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/services/Services.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"

void AdsController::OnCreate()
{
	if(!instance)
		instance = this;
	// Copied once at creation, so configuredGameId has to be set before the controller is made.
	gameId = configuredGameId;
}



void AdsController::Start()
{
	if(engine::AdsService* service = Service())
		service->Initialize(gameId);
}



void AdsController::Update()
{
	engine::Object* popup = testAdPopup.Get();
	// The cast gives null for a missing service and for one that is not the sandbox, so the test
	// screen is then left as it is.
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
	// With dailyMaxAds at 5, a player who has watched 4 still gets an ad and one who has watched 5
	// is refused.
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
