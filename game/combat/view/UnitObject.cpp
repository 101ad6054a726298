/*
 * Maps triggers to animation names and hands them to the animator in one of four ways: looping,
 * once, once and drawn on top, or once with nothing queued behind. PlayAnimation is the way in: it
 * filters the trigger, looks up the name and picks the way. The calls are linked by currentIdle,
 * which an idle trigger sets and the next one-shot queues.
 */
#include "game/combat/view/UnitObject.h"

#include "game/combat/view/IBodyAnimator.h"

#include "engine/platform/Log.h"

void UnitObject::SetAnimator(IBodyAnimator* newAnimator)
{
	animator = newAnimator;
	// Start may not have run when the first trigger comes; without this a one-shot would queue an
	// empty name as its idle.
	if(animator && currentIdle.empty())
		currentIdle = idle01;
}

IBodyAnimator* UnitObject::Animator() const
{
	return animator;
}

void UnitObject::Start()
{
	currentIdle = idle01;
	// An animator already playing something is left alone, so a body given its idle before Start
	// does not begin it again.
	if(animator && animator->CurrentAnimation().empty())
		animator->SetAnimation(currentIdle, true);
}

void UnitObject::PlayAnimation(AnimationTrigger trigger)
{
	engine::Log::Debug("UnitObject - PlayAnimation. AnimationTrigger = {}", static_cast<int>(trigger));
	if(!animator)
		return;
	const bool death = trigger == AnimationTrigger::Death01 || trigger == AnimationTrigger::Death02;
	if(dead && !death)
		return;
	const std::string* name = NameOf(trigger);
	if(!name)
		return;
	switch(trigger)
	{
		case AnimationTrigger::Idle01:
		case AnimationTrigger::Idle02:
			animator->SetAnimation(*name, true);
			// Later one-shots return to this idle: after Idle02, an attack queues idle02.
			currentIdle = *name;
			break;
		case AnimationTrigger::Attack01:
		case AnimationTrigger::Attack02:
		case AnimationTrigger::Ability01:
		case AnimationTrigger::Ability02:
		case AnimationTrigger::Ability03:
		case AnimationTrigger::Ability04:
			PlayOnTop(*name);
			break;
		case AnimationTrigger::Move01:
		case AnimationTrigger::Move02:
		case AnimationTrigger::Hit01:
			PlayOnce(*name);
			break;
		case AnimationTrigger::Hit02:
			PlayOnce(*name);
			// Lowers a body still raised by its own attack at once; the pending ResetLayerOrder
			// then only sets the same order again.
			animator->SetSortingOrder(restingOrder);
			break;
		case AnimationTrigger::Death01:
		case AnimationTrigger::Death02:
			// No idle is queued here, so nothing follows the death.
			animator->SetAnimation(*name, false);
			dead = true;
			break;
		default:
			break;
	}
}

bool UnitObject::Dead() const
{
	return dead;
}

void UnitObject::PlayOnTop(const std::string& name)
{
	const float length = animator->SetAnimation(name, false);
	animator->SetSortingOrder(attackingOrder);
	animator->AddAnimation(currentIdle, true);
	CancelInvoke("ResetLayerOrder");
	// Without an animation the body stays on top, as it would with real art;
	// an unknown name must not leave it there for the rest of the battle.
	Invoke("ResetLayerOrder", length > 0.f ? length : 0.f, [this]() {
		if(animator)
			animator->SetSortingOrder(restingOrder);
	});
}

void UnitObject::PlayOnce(const std::string& name)
{
	animator->SetAnimation(name, false);
	animator->AddAnimation(currentIdle, true);
}

const std::string* UnitObject::NameOf(AnimationTrigger trigger) const
{
	switch(trigger)
	{
		case AnimationTrigger::Idle01: return &idle01;
		case AnimationTrigger::Idle02: return &idle02;
		case AnimationTrigger::Attack01: return &attack01;
		case AnimationTrigger::Attack02: return &attack02;
		case AnimationTrigger::Ability01: return &ability01;
		case AnimationTrigger::Ability02: return &ability02;
		case AnimationTrigger::Ability03: return &ability03;
		case AnimationTrigger::Ability04: return &ability04;
		case AnimationTrigger::Move01: return &move01;
		case AnimationTrigger::Move02: return &move02;
		case AnimationTrigger::Hit01: return &hit01;
		case AnimationTrigger::Hit02: return &hit02;
		case AnimationTrigger::Death01: return &death01;
		case AnimationTrigger::Death02: return &death02;
		default: return nullptr;
	}
}
