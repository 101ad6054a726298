// The stand-in for a unit's skeletal body: the six parts of the unit's art
// (content/art/bodies/<unit>/: shadow, back arm, body, head, weapon, front
// arm) drawn on one anchor and moved by hand-made clips: an idle bob, a
// lunge for attacks, raised arms for abilities, a hop for steps, a flinch
// with a red flash for hits, and a fall that fades for deaths. The clips
// run on scaled time, so the battle's pause and speed reach them; a
// one-shot holds its last pose when nothing is queued behind it.
//
// The object it sits on is the body's 256-unit box, feet at (128, 240);
// mirroring the box (enemies) mirrors the parts and their turns. The box
// also carries a canvas, so the body's draw order is a canvas order.
#pragma once

#include "game/combat/view/IBodyAnimator.h"

#include "engine/core/Behaviour.h"
#include "engine/render/Types.h"

#include <array>
#include <filesystem>
#include <string>

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
}

class ProceduralBody : public engine::Behaviour, public IBodyAnimator {
public:
	// The kinds of clip a name can stand for.
	enum class Clip {
		None,
		Idle,
		Idle2,
		Attack,
		Ability,
		Move,
		Hit,
		Death
	};

	// Where each part turns, in the 256-unit space of the art.
	struct Joints {
		engine::Vec2 neck = {128.f, 132.f};
		engine::Vec2 backShoulder = {102.f, 140.f};
		engine::Vec2 frontShoulder = {154.f, 140.f};
		engine::Vec2 frontHand = {168.f, 192.f};
	};

	// The joints of a unit's art, by its folder name.
	static Joints JointsOf(const std::string& folder);
	// The clip a name stands for and its length.
	static Clip ClipOf(const std::string& name);
	static float LengthOf(Clip clip);

	// Builds the parts from the folder (a missing file draws nothing); base
	// order is the canvas order of a body at draw order 0.
	void Build(const std::filesystem::path& artFolder, const std::string& folder, bool mirrored, int baseOrder);
	// Where the projectiles leave the body, in the box's units.
	engine::Vec2 ProjectilePoint() const;

	// IBodyAnimator.
	float SetAnimation(const std::string& name, bool loop) override;
	void AddAnimation(const std::string& name, bool loop) override;
	float AnimationLength(const std::string& name) const override;
	const std::string& CurrentAnimation() const override;
	void SetSortingOrder(int order) override;
	int SortingOrder() const override;

	void Update() override;

private:
	struct Pose {
		engine::Vec2 offset;
		float lean = 0.f;
		float head = 0.f;
		float backArm = 0.f;
		float frontArm = 0.f;
		float weapon = 0.f;
		float flash = 0.f;
		float alpha = 1.f;
	};
	struct Track {
		std::string name;
		Clip clip = Clip::None;
		bool loop = false;
		float time = 0.f;
	};

	Pose PoseAt(const Track& track) const;
	void Apply(const Pose& pose);

	std::array<engine::Image*, 6> parts{};
	engine::Canvas* canvas = nullptr;
	engine::CanvasGroup* group = nullptr;
	Joints joints;
	bool mirrored = false;
	int baseOrder = 0;
	int sortingOrder = 1;
	Track current;
	Track queued;
	bool hasQueued = false;
	std::string warned;
};
