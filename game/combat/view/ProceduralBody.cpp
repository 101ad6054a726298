/*
 * Animates a figure made of six layered pictures by computing a pose from the running clip and its
 * time. SetAnimation and AddAnimation choose the current and the queued track, Update moves the
 * time on, PoseAt turns it into angles and offsets, and Apply places the pictures. Build has to
 * come first, since it loads the pictures and picks the joints they turn about. Coordinates are
 * those of the 256 x 256 art, with y downwards.
 */
#include "game/combat/view/ProceduralBody.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {
	// Back to front, as the art is layered.
	constexpr std::array<const char*, 6> partFiles = {"shadow", "arm_back", "body", "head", "weapon", "arm_front"};
	// The values index both partFiles and parts, so the order has to match the file list above.
	enum Part { Shadow, BackArm, Body, Head, Weapon, FrontArm };
	// The pivot of the whole figure's lean, near the bottom of the 256 box.
	constexpr engine::Vec2 feet = {128.f, 240.f};
	constexpr engine::Vec2 centre = {128.f, 128.f};
	constexpr float tau = 2.f * std::numbers::pi_v<float>;

	// A point turned about a pivot, clockwise on screen, in degrees.
	engine::Vec2 Turn(engine::Vec2 point, engine::Vec2 pivot, float degrees)
	{
		// With y downwards a positive angle runs clockwise: (138, 128) turned 90 degrees about
		// (128, 128) lands on (128, 138), below the pivot.
		const float radians = degrees * std::numbers::pi_v<float> / 180.f;
		const float c = std::cos(radians);
		const float s = std::sin(radians);
		const float x = point.x - pivot.x;
		const float y = point.y - pivot.y;
		return {pivot.x + x * c - y * s, pivot.y + x * s + y * c};
	}

	// Eases in and out, with no speed at either end: 0.25 gives about 0.16 and 0.5 gives 0.5. The
	// clamp keeps a time outside the range at the nearer end.
	float Smooth(float t)
	{
		t = std::clamp(t, 0.f, 1.f);
		return t * t * (3.f - 2.f * t);
	}

	// From a to b as t runs from t0 to t1.
	float Segment(float t, float t0, float t1, float a, float b)
	{
		// An empty span would divide by zero, so it counts as finished.
		if(t1 <= t0)
			return b;
		return a + (b - a) * Smooth((t - t0) / (t1 - t0));
	}
}

ProceduralBody::Joints ProceduralBody::JointsOf(const std::string& folder)
{
	// The joints of the art whose figure differs from a standing human.
	static const std::map<std::string, Joints> table = {
		{"garrow", {{128, 127}, {101, 135}, {155, 135}, {170, 190}}},
		{"pip", {{128, 147}, {106, 154}, {150, 154}, {162, 199}}},
		{"bog_goblin", {{128, 151}, {107, 158}, {149, 158}, {161, 201}}},
		{"reed_archer", {{128, 151}, {107, 158}, {149, 158}, {161, 201}}},
		{"mire_shaman", {{128, 149}, {106, 156}, {150, 156}, {162, 200}}},
		{"grizelda", {{128, 128}, {101, 136}, {155, 136}, {170, 190}}},
		{"cinder_imp", {{128, 156}, {108, 162}, {148, 162}, {159, 203}}},
		{"sister_cinder", {{128, 126}, {100, 134}, {156, 134}, {170, 189}}},
		{"thornback_boar", {{128, 175}, {106, 200}, {150, 200}, {150, 240}}},
		{"ember_hound", {{128, 166}, {109, 198}, {147, 198}, {147, 240}}},
		{"ash_golem", {{128, 148}, {82, 163}, {174, 163}, {187, 215}}},
		{"slag_brute", {{128, 108}, {62, 130}, {194, 130}, {212, 204}}},
		{"magmaw", {{128, 108}, {62, 130}, {194, 130}, {212, 204}}},
		{"rootjaw", {{128, 150}, {90, 130}, {166, 130}, {222, 200}}},
	};
	// A folder that is not in the table gets the default joints.
	auto found = table.find(folder);
	return found == table.end() ? Joints{} : found->second;
}

// Several names share one clip, so attack and attack2 look and last the same, while idle2 has a
// length and strength of its own. Names must match exactly.
ProceduralBody::Clip ProceduralBody::ClipOf(const std::string& name)
{
	static const std::map<std::string, Clip> clips = {
		{"idle", Clip::Idle}, {"idle2", Clip::Idle2},
		{"attack", Clip::Attack}, {"attack2", Clip::Attack},
		{"ability", Clip::Ability}, {"ability2", Clip::Ability}, {"ability3", Clip::Ability}, {"ability4", Clip::Ability},
		{"move", Clip::Move}, {"move2", Clip::Move},
		{"hit", Clip::Hit}, {"hit2", Clip::Hit},
		{"death", Clip::Death}, {"death2", Clip::Death},
	};
	auto found = clips.find(name);
	return found == clips.end() ? Clip::None : found->second;
}

// The lengths both time the tracks and scale the poses, so changing one stretches its whole
// movement. A playable clip needs a length above zero, because Update takes the remainder by it;
// the negative answer stands for an unknown name.
float ProceduralBody::LengthOf(Clip clip)
{
	switch(clip)
	{
		case Clip::Idle: return 1.2f;
		case Clip::Idle2: return 0.8f;
		case Clip::Attack: return 0.65f;
		case Clip::Ability: return 0.9f;
		case Clip::Move: return 0.35f;
		case Clip::Hit: return 0.3f;
		case Clip::Death: return 0.9f;
		default: return -1.f;
	}
}

void ProceduralBody::Build(const std::filesystem::path& artFolder, const std::string& folder, bool newMirrored,
	int newBaseOrder)
{
	mirrored = newMirrored;
	baseOrder = newBaseOrder;
	// Chosen before the Apply at the end, which already turns the parts about these joints.
	joints = JointsOf(folder);
	engine::Object* object = GetObject();
	canvas = object->GetComponent<engine::Canvas>();
	if(!canvas)
		canvas = object->AddComponent<engine::Canvas>(baseOrder + sortingOrder);
	group = object->GetComponent<engine::CanvasGroup>();
	if(!group)
		group = object->AddComponent<engine::CanvasGroup>();
	for(size_t i = 0; i < parts.size(); ++i)
	{
		engine::RectTransform* rect = engine::RectTransform::Create(partFiles[i], object);
		rect->Stretch();
		engine::Image* image = rect->GetObject()->AddComponent<engine::Image>();
		image->raycastTarget = false;
		const std::filesystem::path file = artFolder / folder / (std::string(partFiles[i]) + ".svg");
		std::error_code error;
		// The error_code form reports a failed lookup as false instead of throwing. A part without
		// a file keeps its slot in parts but is not drawn, so a figure may lack a weapon, for
		// example.
		if(std::filesystem::exists(file, error))
			image->SetSprite(file, 256, 256);
		else
			image->SetEnabled(false);
		parts[i] = image;
	}
	// Puts the parts in the default pose, so the body is in place before its first animation.
	Apply({});
}

// The hand's resting place in the art's coordinates; it does not follow the arm as the pose moves.
engine::Vec2 ProceduralBody::ProjectilePoint() const
{
	return joints.frontHand;
}

float ProceduralBody::SetAnimation(const std::string& name, bool loop)
{
	const Clip clip = ClipOf(name);
	if(clip == Clip::None)
	{
		// Repeating the same wrong name warns once; a different wrong name warns again. The
		// running animation and the queue are left untouched.
		if(warned != name)
			engine::Log::Warning("The body has no animation " + name);
		warned = name;
		return -1.f;
	}
	current = {name, clip, loop, 0.f};
	// A direct change drops what was waiting, so an old follow-up cannot start after the new
	// animation.
	hasQueued = false;
	return LengthOf(clip);
}

void ProceduralBody::AddAnimation(const std::string& name, bool loop)
{
	const Clip clip = ClipOf(name);
	if(clip == Clip::None)
		return;
	if(current.clip == Clip::None || current.loop)
	{
		current = {name, clip, loop, 0.f};
		return;
	}
	// There is one waiting place, so a second call replaces the first. A one-shot that has already
	// ended still counts as current, and the queued track then starts on the next Update.
	queued = {name, clip, loop, 0.f};
	hasQueued = true;
}

float ProceduralBody::AnimationLength(const std::string& name) const
{
	return LengthOf(ClipOf(name));
}

const std::string& ProceduralBody::CurrentAnimation() const
{
	return current.name;
}

// The order is kept even without a canvas, and Build adds it to the base order when it creates
// one.
void ProceduralBody::SetSortingOrder(int order)
{
	sortingOrder = order;
	if(canvas)
		canvas->sortOrder = baseOrder + order;
}

int ProceduralBody::SortingOrder() const
{
	return sortingOrder;
}

void ProceduralBody::Update()
{
	if(current.clip == Clip::None)
		return;
	current.time += GetEngine().GetTime().DeltaTime();
	const float length = LengthOf(current.clip);
	if(current.loop)
		current.time = std::fmod(current.time, length);
	else if(current.time >= length)
	{
		if(hasQueued)
		{
			// The time past the end carries over to the next track, so chains do not lose a little
			// each frame: a hit of 0.3 s reaching 0.34 s starts the next at 0.04 s.
			const float over = current.time - length;
			current = queued;
			current.time = current.loop ? std::fmod(over, LengthOf(current.clip)) : over;
			hasQueued = false;
		}
		else
			current.time = length;
	}
	Apply(PoseAt(current));
}

ProceduralBody::Pose ProceduralBody::PoseAt(const Track& track) const
{
	Pose pose;
	const float length = LengthOf(track.clip);
	// Time as a share of the clip, 0 to 1. The clamp covers a carried-over time that is longer
	// than the new clip.
	const float t = length > 0.f ? std::clamp(track.time / length, 0.f, 1.f) : 1.f;
	switch(track.clip)
	{
		case Clip::Idle:
		case Clip::Idle2:
		{
			// Both waves are back at zero when t reaches 1, so the loop has no jump. The body
			// rises by 3 at the middle, or 4.8 for Idle2, and the arms swing against each other.
			const float amount = track.clip == Clip::Idle ? 1.f : 1.6f;
			const float wave = std::sin(tau * t);
			pose.offset.y = -3.f * amount * (0.5f - 0.5f * std::cos(tau * t));
			pose.head = 2.f * amount * wave;
			pose.frontArm = -3.f * amount * wave;
			pose.backArm = 3.f * amount * wave;
			break;
		}
		case Clip::Attack:
			// Wind up, strike forward, come back.
			if(t < 0.3f)
			{
				pose.frontArm = Segment(t, 0.f, 0.3f, 0.f, 40.f);
				pose.lean = Segment(t, 0.f, 0.3f, 0.f, -6.f);
			}
			else if(t < 0.5f)
			{
				pose.frontArm = Segment(t, 0.3f, 0.5f, 40.f, -85.f);
				pose.weapon = Segment(t, 0.3f, 0.5f, 0.f, -25.f);
				pose.lean = Segment(t, 0.3f, 0.5f, -6.f, 10.f);
				pose.offset.x = Segment(t, 0.3f, 0.5f, 0.f, 26.f);
			}
			else
			{
				pose.frontArm = Segment(t, 0.5f, 1.f, -85.f, 0.f);
				pose.weapon = Segment(t, 0.5f, 1.f, -25.f, 0.f);
				pose.lean = Segment(t, 0.5f, 1.f, 10.f, 0.f);
				pose.offset.x = Segment(t, 0.5f, 1.f, 26.f, 0.f);
			}
			break;
		case Clip::Ability:
		{
			// Half a sine wave: the arms are highest at the middle, 0.45 s in, and back at rest at
			// the end.
			const float up = std::sin(std::numbers::pi_v<float> * t);
			pose.frontArm = -130.f * up;
			pose.backArm = -110.f * up;
			pose.weapon = -20.f * up;
			pose.offset.y = -12.f * up;
			pose.head = -6.f * up;
			break;
		}
		case Clip::Move:
		{
			const float hop = std::sin(std::numbers::pi_v<float> * t);
			pose.offset.y = -28.f * hop;
			pose.lean = 6.f * hop;
			break;
		}
		case Clip::Hit:
		{
			// Full at once and then fading: the blow knocks the figure back 16 in the first
			// moment, 8 at half time and 0 at the end, so it finishes at rest.
			const float left = 1.f - Smooth(t);
			pose.offset.x = -16.f * left;
			pose.lean = -10.f * left;
			pose.head = -8.f * left;
			pose.flash = left;
			break;
		}
		case Clip::Death:
			// Falls backwards about the feet while fading to nothing; unlike the other clips it
			// does not return to rest.
			pose.lean = -75.f * Smooth(t);
			pose.offset.y = 8.f * t;
			pose.frontArm = 30.f * Smooth(t);
			pose.alpha = 1.f - Smooth(t);
			break;
		default:
			break;
	}
	return pose;
}

void ProceduralBody::Apply(const Pose& pose)
{
	// Each part's turns, innermost first; the lean turns everything but the
	// shadow about the feet.
	struct Turning {
		engine::Vec2 pivot;
		float degrees;
	};
	auto place = [&](int index, std::initializer_list<Turning> turns, engine::Vec2 offset) {
		engine::Image* image = parts[static_cast<size_t>(index)];
		if(!image)
			return;
		// A picture turns about its own centre, so turning about a joint is done by moving that
		// centre and adding up the angles. A lean of 10 degrees moves the body's centre from (128,
		// 128) to about (147.4, 129.7).
		engine::Vec2 at = centre;
		float total = 0.f;
		for(const Turning& turn : turns)
		{
			at = Turn(at, turn.pivot, turn.degrees);
			total += turn.degrees;
		}
		engine::RectTransform* rect = engine::RectTransform::Of(image->GetObject());
		rect->anchoredPosition = {at.x - centre.x + offset.x, at.y - centre.y + offset.y};
		// A mirrored box flips the drawing, so a turn must run the other way.
		rect->rotation = mirrored ? -total : total;
		// Lowers green and blue together, down to 0.45 at full flash, which tints the part red. At
		// flash 0 the colour is plain white again.
		const float red = 1.f - 0.55f * std::clamp(pose.flash, 0.f, 1.f);
		image->color = {1.f, red, red, 1.f};
	};
	// Takes the sideways offset alone, so the shadow stays on the ground while the body hops.
	place(Shadow, {}, {pose.offset.x, 0.f});
	place(BackArm, {{joints.backShoulder, pose.backArm}, {feet, pose.lean}}, pose.offset);
	place(Body, {{feet, pose.lean}}, pose.offset);
	place(Head, {{joints.neck, pose.head}, {feet, pose.lean}}, pose.offset);
	// The pivots are resting positions, so the turn nearest the part must come first: the weapon
	// about the hand, then with the arm about the shoulder, then with the body. In another order
	// the weapon would come away from the hand.
	place(Weapon, {{joints.frontHand, pose.weapon}, {joints.frontShoulder, pose.frontArm}, {feet, pose.lean}},
		pose.offset);
	place(FrontArm, {{joints.frontShoulder, pose.frontArm}, {feet, pose.lean}}, pose.offset);
	// The fade works on the group, so all parts vanish together, the shadow included.
	if(group)
		group->alpha = std::clamp(pose.alpha, 0.f, 1.f);
}
