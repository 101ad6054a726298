/*
 * Starts and stops a ring's turn and glow through the current TweenSystem, and keeps a flag of the
 * last request, which changes even when no tween system exists.
 */
#include "game/forge/ForgeRing.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"
#include "game/forge/ForgeArt.h"

namespace {
	void Tween(void (engine::TweenSystem::*action)(std::string_view, engine::Object*), std::string_view id,
		engine::Object* within)
	{
		if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
			(tweens->*action)(id, within);
	}
}



void ForgeRing::EnableGlow()
{
	glowing = true;
	ForgeArt::Show(glowAnimator, true);
	Tween(&engine::TweenSystem::Play, "loop", parentAnimator.Get());
	Tween(&engine::TweenSystem::Play, "glow", glowAnimator.Get());
}



void ForgeRing::DisableGlow()
{
	glowing = false;
	Tween(&engine::TweenSystem::Pause, "loop", parentAnimator.Get());
	// Rewound before it is hidden, so the next glow does not begin halfway through.
	Tween(&engine::TweenSystem::Rewind, "glow", glowAnimator.Get());
	ForgeArt::Show(glowAnimator, false);
}



bool ForgeRing::Glowing() const
{
	return glowing;
}
