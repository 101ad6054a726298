// The battle's effect visuals: every name an effect definition may give its
// cast, impact or critical visual (the effect state machine's trigger names),
// and the looping visuals a unit shows while it carries a status, each a
// recipe of sprites from content/art/vfx that move, grow, turn and fade.
// Slashes, blunt impacts, magic bursts, explosions, flames, fire pillars,
// frost, lightning, heals, shields, slime, smoke, poison, wounds, rocks and
// magic circles each have their own recipe; colour variants tint them and
// the critical variants are larger, with a white flash and a shock ring.
//
// Recipes are in the 220-unit box of a visual, centred where it plays (over
// a unit's body, or at a space's feet for ground visuals), y downwards.
#pragma once

#include "engine/render/Types.h"

#include <string>
#include <vector>

// One group of sprites of a visual, all alike but for their scatter.
struct VfxParticles {
	enum class Motion {
		// Where they start, the whole life.
		Still,
		// Outwards from the start in every direction (or within an arc).
		Burst,
		// Up by the distance, swaying a little.
		Rise,
		// Down by the distance onto the start point.
		Fall,
		// Round the start on a flat ellipse.
		Orbit,
		// In from the distance onto the start point (a gathering cast).
		Gather
	};

	// The picture, under art/vfx, and its tint.
	std::string sprite;
	engine::Color colour = {1.f, 1.f, 1.f, 1.f};
	int count = 1;
	Motion motion = Motion::Still;
	// Seconds after the start, and more for each further sprite.
	float delay = 0.f;
	float stagger = 0.f;
	// Seconds each sprite shows.
	float life = 0.4f;
	// Size at the start, and the factor it grows by over the life.
	engine::Vec2 size = {100.f, 100.f};
	float grow = 1.f;
	// How far they travel; how far apart they start; how much travel varies.
	float distance = 0.f;
	float scatter = 0.f;
	float jitter = 0.f;
	// For a burst: the middle of the arc and its width, in degrees (0 is +x,
	// 90 is down); a full circle by default.
	float direction = 0.f;
	float arc = 360.f;
	// Pull down (negative: up) in units per second squared.
	float gravity = 0.f;
	// Degrees turned over the life; the starting turn, and whether it is random.
	float spin = 0.f;
	float turn = 0.f;
	bool randomTurn = false;
	// Turned along their travel (sparks and shards point +x in their art).
	bool aligned = false;
	// Where the group starts, from the centre of the visual.
	engine::Vec2 offset;
	// Shares of the life spent fading in and out.
	float fadeIn = 0.08f;
	float fadeOut = 0.45f;
};


struct VfxRecipe {
	std::string name;
	std::vector<VfxParticles> layers;
	// Played at the feet of a unit or space instead of over its body.
	bool ground = false;
	// A status visual: every sprite starts over when its life ends.
	bool loop = false;
	// Mirrored when it plays on a hero (hit from the right).
	bool facing = false;

	// Seconds until the last sprite of a one-shot is gone.
	float Length() const;
	// Sprites it needs at once.
	int Sprites() const;
};


class VfxLibrary {
public:
	// The recipe of a name; none for "None", an empty name or an unknown one.
	static const VfxRecipe* Find(const std::string& name);
	// Every name of the effect visuals, in the state machine's order ("None" first).
	static const std::vector<std::string>& Names();
};
