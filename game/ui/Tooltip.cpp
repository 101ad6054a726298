/*
 * Opens and closes a tooltip by driving its tweens by the names "open" and "close" and tracking
 * the state in tooltipOpen. Enabling subscribes to the close event and disabling drops that
 * subscription, so an inactive tooltip hears nothing. A close request plays the closing tweens and
 * starts a coroutine that deactivates the object after a short wait.
 */
#include "game/ui/Tooltip.h"

#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "game/model/EventManager.h"

void Tooltip::OnCreate()
{
	hasAnimation = HasTweens();
}



void Tooltip::OnEnable()
{
	Open(true);
}



void Tooltip::OnDisable()
{
	closeSubscription.Disconnect();
}



void Tooltip::CloseTooltip()
{
	engine::Log::Info("Closing Tooltip!");
	tooltipOpen = false;
	if(auto* tweens = engine::TweenSystem::Current())
		tweens->Restart("close", GetObject());
	if(IsActiveAndEnabled())
		StartSequence(SetInactive());
}



engine::Connection Tooltip::ListenForClose()
{
	return EventManager::OnTooltipClosed.Subscribe([this]() { CloseTooltip(); });
}



engine::Task<> Tooltip::SetInactive()
{
	co_await engine::WaitRealtime(closeDelay);
	// Asked again after the wait: if Open ran meanwhile, the flag is true and the tooltip stays
	// up.
	if(!tooltipOpen) {
		engine::Log::Info("Tooltip is false!");
		GetObject()->SetActive(false);
	}
}



bool Tooltip::HasTweens() const
{
	return !GetObject()->GetComponentsInChildren<engine::Tween>(true).empty();
}



void Tooltip::Open(bool log)
{
	if(log)
		engine::Log::Info("Tooltip Enabled!");
	tooltipOpen = true;
	// A tooltip built in code may get its tweens after this component; asked
	// again here, it opens visibly after a close faded it out.
	if(!hasAnimation)
		hasAnimation = HasTweens();
	auto* tweens = engine::TweenSystem::Current();
	if(hasAnimation && tweens) {
		// Stopped and wound back first, or a close still running would pull against the opening
		// tweens.
		tweens->Pause("close", GetObject());
		tweens->Rewind("close", GetObject());
		tweens->Restart("open", GetObject());
	} else if(log)
		engine::Log::Info("Can't find tooltip animator!");
	closeSubscription = ListenForClose();
}
