/*
 * Ties a popup's events to its activation state. ClosePopup raises no event itself: it starts the
 * animation and a timed sequence, and the SetActive(false) at the end of that sequence brings on
 * OnDisable, which reports the close.
 */
#include "game/ui/Popup.h"

#include "engine/tween/TweenSystem.h"
#include "game/model/EventManager.h"
#include "game/services/AudioController.h"

void Popup::OnEnable()
{
	PlayOpenAnimation();
	EventManager::OpenPopup();
}



void Popup::OnDisable()
{
	EventManager::ClosePopup();
}



void Popup::ClosePopup()
{
	if(!IsActiveAndEnabled())
		return;
	if(auto* tweens = engine::TweenSystem::Current())
		tweens->Restart("close", GetObject());
	StartSequence(SetInactive());
}



void Popup::SelectCurrency(const Currency* currency)
{
	EventManager::SelectCurrency(currency);
}



void Popup::PlaySound(const Sound* sound)
{
	if(AudioController::instance)
		AudioController::instance->PlaySound(sound);
}



void Popup::PlayButtonClick()
{
	if(AudioController::instance)
		AudioController::instance->PlayButtonClick();
}



engine::Task<> Popup::SetInactive()
{
	co_await engine::Wait(closeDelay);
	GetObject()->SetActive(false);
}



void Popup::PlayOpenAnimation()
{
	if(auto* tweens = engine::TweenSystem::Current()) {
		// Rewinding comes first so that the end state of an earlier close does not linger under
		// the opening.
		tweens->Rewind("close", GetObject());
		tweens->Restart("open", GetObject());
	}
}
