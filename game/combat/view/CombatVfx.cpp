/*
 * Plays a recipe's particle layers on a fixed set of image sprites, working out each pose afresh
 * from the time since the start instead of adding up frame by frame. Build makes the sprites;
 * PlayAnimation deals them out to the layers in order and draws each one's random angle, reach and
 * turn. Update then advances the shared clock, and Pose turns it into position, size, rotation and
 * colour. The sprites keep pointers into the recipe, so it must outlive the play. Deactivating the
 * object ends the play.
 */
#include "game/combat/view/CombatVfx.h"

#include "game/combat/view/VfxLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
	constexpr float pi = std::numbers::pi_v<float>;

	// Cubic, fast first: half the time covers 0.875 of the way. Pose's burst heading uses its
	// slope, 3(1 - t)², so the two must change together.
	float EaseOut(float t)
	{
		const float u = 1.f - t;
		return 1.f - u * u * u;
	}

	float EaseIn(float t)
	{
		return t * t;
	}

	float Degrees(float radians)
	{
		return radians * 180.f / pi;
	}

	// The art is drawn large on a phone: rasterised at twice its own size.
	engine::Vec2 RasterOf(const std::string& sprite)
	{
		if(sprite == "spark" || sprite == "shard")
			return {256.f, 128.f};
		if(sprite == "pillar" || sprite == "bolt")
			return {256.f, 512.f};
		return {256.f, 256.f};
	}
}

void CombatVfx::Build(const std::filesystem::path& contentFolder, float newScale, int count)
{
	folder = contentFolder / "art" / "vfx";
	scale = newScale;
	engine::Object* object = GetObject();
	if(engine::RectTransform* rect = engine::RectTransform::Of(object))
		rect->sizeDelta = {box * scale, box * scale};
	sprites.resize(static_cast<size_t>(std::max(count, 0)));
	for(int i = 0; i < count; ++i)
	{
		engine::RectTransform* rect = engine::RectTransform::Create("Sprite" + std::to_string(i), object);
		rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
		engine::Image* image = rect->GetObject()->AddComponent<engine::Image>();
		image->raycastTarget = false;
		rect->GetObject()->SetActive(false);
		sprites[static_cast<size_t>(i)].image = image;
	}
}

void CombatVfx::PlayAnimation(const VfxRecipe* newRecipe, engine::Random* random, bool newMirrored)
{
	recipe = newRecipe;
	mirrored = newMirrored && recipe && recipe->facing;
	time = 0.f;
	// Comes before the null check, so a null recipe also clears what was showing.
	Hide();
	if(!recipe)
		return;
	// Without a random stream each draw is the middle of its range, which makes the play
	// repeatable.
	auto draw = [random](float low, float high) { return random ? random->Range(low, high) : (low + high) * 0.5f; };
	size_t next = 0;
	for(const VfxParticles& layer : recipe->layers)
		for(int i = 0; i < layer.count && next < sprites.size(); ++i, ++next)
		{
			Sprite& sprite = sprites[next];
			sprite.layer = &layer;
			sprite.start = layer.delay + layer.stagger * static_cast<float>(i);
			// Evenly round the arc, shaken a little, so a burst never bunches up.
			const float share = layer.count > 1 ? (static_cast<float>(i) + draw(0.2f, 0.8f))
				/ static_cast<float>(layer.count) : 0.5f;
			// With direction 0, arc 90, three sprites and middle draws, the shares 1/6, 1/2 and
			// 5/6 give -30, 0 and 30 degrees.
			const float arc = layer.arc >= 360.f ? 360.f : layer.arc;
			sprite.angle = (layer.direction - arc * 0.5f + arc * share) * pi / 180.f;
			// An orbit ignores direction and arc: four sprites start exactly 90 degrees apart.
			if(layer.motion == VfxParticles::Motion::Orbit)
				sprite.angle = 2.f * pi * static_cast<float>(i) / static_cast<float>(std::max(layer.count, 1));
			sprite.travel = 1.f + draw(-layer.jitter, layer.jitter);
			sprite.turn = layer.turn + (layer.randomTurn ? draw(0.f, 360.f) : 0.f);
			sprite.from = {layer.offset.x + draw(-0.5f, 0.5f) * layer.scatter,
				layer.offset.y + draw(-0.25f, 0.25f) * layer.scatter};
			engine::Image* image = sprite.image;
			const std::filesystem::path file = folder / (layer.sprite + ".svg");
			if(image->Sprite() != file)
			{
				const engine::Vec2 raster = RasterOf(layer.sprite);
				image->SetSprite(file, static_cast<int>(raster.x), static_cast<int>(raster.y));
			}
		}
	// Sprites left over from a longer recipe must lose their layer, or Update would go on posing
	// them from the old one.
	for(; next < sprites.size(); ++next)
		sprites[next].layer = nullptr;
	if(engine::RectTransform* rect = engine::RectTransform::Of(GetObject()))
		rect->localScale = {mirrored ? -1.f : 1.f, 1.f};
	for(Sprite& sprite : sprites)
		if(sprite.layer)
			Pose(sprite, 0.f);
}

// Stays set after a one-shot's last sprite has gone; only a null recipe or deactivation clears it.
const VfxRecipe* CombatVfx::Playing() const
{
	return recipe;
}

float CombatVfx::Time() const
{
	return time;
}

int CombatVfx::Shown() const
{
	int shown = 0;
	for(const Sprite& sprite : sprites)
		if(sprite.image && sprite.image->GetObject()->ActiveSelf())
			++shown;
	return shown;
}

void CombatVfx::Update()
{
	if(!recipe)
		return;
	time += GetEngine().GetTime().DeltaTime();
	for(Sprite& sprite : sprites)
		if(sprite.layer)
			Pose(sprite, time);
}

void CombatVfx::OnDisable()
{
	recipe = nullptr;
	Hide();
}

void CombatVfx::Pose(Sprite& sprite, float now)
{
	const VfxParticles& layer = *sprite.layer;
	engine::Object* object = sprite.image->GetObject();
	float local = now - sprite.start;
	// Each sprite wraps on its own life, so staggered starts stay out of step: life 1, start 0.2
	// and time 2.5 give 0.3.
	if(recipe->loop && local >= 0.f && layer.life > 0.f)
		local = std::fmod(local, layer.life);
	// A life of zero or less stops here too, which keeps the divisions below valid.
	if(local < 0.f || local > layer.life || layer.life <= 0.f)
	{
		if(object->ActiveSelf())
			object->SetActive(false);
		return;
	}
	if(!object->ActiveSelf())
		object->SetActive(true);
	const float t = std::clamp(local / layer.life, 0.f, 1.f);
	const engine::Vec2 direction = {std::cos(sprite.angle), std::sin(sprite.angle)};
	const float distance = layer.distance * sprite.travel;
	engine::Vec2 at = sprite.from;
	float heading = Degrees(sprite.angle);
	using Motion = VfxParticles::Motion;
	switch(layer.motion)
	{
		case Motion::Still:
			break;
		case Motion::Burst:
		{
			const float along = distance * EaseOut(t);
			at = {at.x + direction.x * along, at.y + direction.y * along + 0.5f * layer.gravity * local * local};
			// Falling sparks turn with their fall.
			const float vy = direction.y * distance * 3.f * (1.f - t) * (1.f - t) / layer.life + layer.gravity * local;
			// The speed is the slope of the eased path over the layer's life; at zero speed the
			// launch heading stands.
			const float vx = direction.x * distance * 3.f * (1.f - t) * (1.f - t) / layer.life;
			if(vx != 0.f || vy != 0.f)
				heading = Degrees(std::atan2(vy, vx));
			break;
		}
		case Motion::Rise:
			// Y grows downwards, so rising subtracts; the sprite's angle only shifts the phase of
			// the sway.
			at = {at.x + std::sin(t * 2.f * pi + sprite.angle) * 8.f, at.y - distance * t};
			heading = -90.f;
			break;
		case Motion::Fall:
			// Starts the full distance above its resting point and lands there at t = 1, with
			// three quarters still to fall at half time.
			at.y -= distance * (1.f - EaseIn(t));
			heading = 90.f;
			break;
		case Motion::Orbit:
		{
			const float a = sprite.angle + t * 2.f * pi;
			// One flattened turn per life, ending where it began, so a loop joins without a jump.
			at = {at.x + std::cos(a) * distance, at.y + std::sin(a) * distance * 0.35f};
			break;
		}
		case Motion::Gather:
		{
			const float left = distance * (1.f - EaseIn(t));
			at = {at.x + direction.x * left, at.y + direction.y * left};
			heading += 180.f;
			break;
		}
	}
	const float grow = 1.f + (layer.grow - 1.f) * EaseOut(t);
	float alpha = 1.f;
	if(layer.fadeIn > 0.f && t < layer.fadeIn)
		alpha = t / layer.fadeIn;
	// Where the two fades overlap, the fainter wins.
	if(layer.fadeOut > 0.f && t > 1.f - layer.fadeOut)
		alpha = std::min(alpha, (1.f - t) / layer.fadeOut);
	engine::RectTransform* rect = engine::RectTransform::Of(object);
	rect->anchoredPosition = {at.x * scale, at.y * scale};
	rect->sizeDelta = {layer.size.x * grow * scale, layer.size.y * grow * scale};
	float rotation = sprite.turn + layer.spin * t + (layer.aligned ? heading : 0.f);
	// A mirrored parent flips the drawing, so the turn runs the other way.
	rect->rotation = mirrored ? -rotation : rotation;
	engine::Color colour = layer.colour;
	colour.a *= std::clamp(alpha, 0.f, 1.f);
	sprite.image->color = colour;
}

void CombatVfx::Hide()
{
	for(Sprite& sprite : sprites)
		if(sprite.image && sprite.image->GetObject()->ActiveSelf())
			sprite.image->GetObject()->SetActive(false);
}
