// One pooled effect object of a unit or a grid space: a fixed set of sprites
// that plays any recipe of the visual library (VfxLibrary) on scaled time, so
// the battle's pause and speed reach it. Playing takes no new object; a recipe
// that needs more sprites than the object has shows the first ones only. The
// scatter of each play comes from the presentation's own random stream.
//
// A one-shot plays once and then holds nothing; a status loop plays until the
// object is deactivated. Whoever owns the pool deactivates a one-shot's object
// when its time is up, which returns it to the pool.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Types.h"

#include <filesystem>
#include <vector>

namespace engine {
class Image;
class Random;
}
struct VfxParticles;
struct VfxRecipe;

class CombatVfx : public engine::Behaviour {
public:
	// Sprites of an impact or cast object.
	static constexpr int spriteCount = 20;
	// The box of a visual, in its parent's units.
	static constexpr float box = 220.f;

	// Makes the sprites under the object, all hidden.
	void Build(const std::filesystem::path& contentFolder, float scale, int sprites = spriteCount);
	// Starts a recipe from its beginning; none hides everything. Mirrored
	// turns it to face left.
	void PlayAnimation(const VfxRecipe* recipe, engine::Random* random, bool mirrored);
	const VfxRecipe* Playing() const;
	// Seconds since it started.
	float Time() const;
	// Sprites showing now.
	int Shown() const;

	void Update() override;
	void OnDisable() override;

private:
	// One sprite's draw of the scatter.
	struct Sprite {
		engine::Image* image = nullptr;
		const VfxParticles* layer = nullptr;
		float start = 0.f;
		float angle = 0.f;
		float travel = 1.f;
		float turn = 0.f;
		engine::Vec2 from;
	};

	void Pose(Sprite& sprite, float time);
	void Hide();

	std::filesystem::path folder;
	float scale = 1.f;
	std::vector<Sprite> sprites;
	const VfxRecipe* recipe = nullptr;
	bool mirrored = false;
	float time = 0.f;
};
