// A ring behind one of the forge's ingredients: it turns and glows while its
// ingredient is complete. Its three parts carry the tweens "loop" (the turn),
// "glow" and "bright".
#pragma once

#include "engine/core/Handle.h"

namespace engine {
class Object;
}

class ForgeRing {
public:
	// The turn and the glow, on and off.
	void EnableGlow();
	void DisableGlow();
	bool Glowing() const;

	// The turning ring, its glow and its flash.
	engine::Handle<engine::Object> parentAnimator;
	engine::Handle<engine::Object> glowAnimator;
	engine::Handle<engine::Object> brightAnimator;

private:
	bool glowing = false;
};
