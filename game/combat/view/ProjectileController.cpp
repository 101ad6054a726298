/*
 * Launch builds one root object holding three ghost images and a body image, and stores the end
 * points, the flight time and the angle in it. From then on Update adds frame time to elapsed and
 * Place turns the elapsed share of the flight into positions for the images. The root itself stays
 * put; only the images inside it move. Both end points are copies, so nothing that happens to the
 * units later bends the flight.
 */
#include "game/combat/view/ProjectileController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
	constexpr engine::Vec2 size = {128.f, 64.f};
	// How far behind the body each ghost of the trail is, as a share of the flight.
	constexpr float trailGap = 0.06f;
}

ProjectileController* ProjectileController::Launch(engine::Object* layer, const std::filesystem::path& sprite,
	engine::Vec2 from, engine::Vec2 to, float flightTime)
{
	// Nothing has been created yet, so a refused launch returns null and leaves the layer
	// untouched.
	if(!layer || flightTime <= 0.f)
		return nullptr;
	engine::RectTransform* root = engine::RectTransform::Create("Projectile", layer);
	root->anchorMin = root->anchorMax = {0.f, 0.f};
	root->sizeDelta = {1.f, 1.f};
	engine::Object* object = root->GetObject();
	auto* projectile = object->AddComponent<ProjectileController>();
	projectile->start = from;
	projectile->target = to;
	projectile->flight = flightTime;
	projectile->angle = FlightAngle(from, to);
	// The trail first, so the body is drawn over it.
	for(int i = trailLength - 1; i >= 0; --i)
	{
		engine::RectTransform* rect = engine::RectTransform::Create("Trail" + std::to_string(i), object);
		rect->anchorMin = rect->anchorMax = {0.f, 0.f};
		// Higher indices are smaller and fainter: ghost 0 has 85% of the size at alpha 0.45, ghost
		// 2 has 55% at alpha 0.21.
		const float shrink = 1.f - 0.15f * static_cast<float>(i + 1);
		rect->sizeDelta = {size.x * shrink, size.y * shrink};
		auto* image = rect->GetObject()->AddComponent<engine::Image>();
		image->SetSprite(sprite, 256, 128);
		image->raycastTarget = false;
		image->color = {1.f, 1.f, 1.f, 0.45f - 0.12f * static_cast<float>(i)};
		projectile->trail[static_cast<size_t>(i)] = image;
	}
	engine::RectTransform* rect = engine::RectTransform::Create("Body", object);
	rect->anchorMin = rect->anchorMax = {0.f, 0.f};
	rect->sizeDelta = size;
	projectile->body = rect->GetObject()->AddComponent<engine::Image>();
	projectile->body->SetSprite(sprite, 256, 128);
	projectile->body->raycastTarget = false;
	// Puts the body at the start before the first Update; the ghosts' shares are negative here, so
	// they begin disabled.
	projectile->Place(0.f);
	return projectile;
}

float ProjectileController::FlightAngle(engine::Vec2 from, engine::Vec2 to)
{
	const float dx = to.x - from.x;
	const float dy = to.y - from.y;
	if(dx == 0.f && dy == 0.f)
		return 0.f;
	// With y pointing down, dx 0 and dy 10 give 90 degrees, which is straight down the screen.
	return std::atan2(dy, dx) * 180.f / std::numbers::pi_v<float>;
}

engine::Vec2 ProjectileController::Position() const
{
	// A flight of zero counts as arrived, which also avoids dividing by zero.
	const float t = flight > 0.f ? std::clamp(elapsed / flight, 0.f, 1.f) : 1.f;
	return {start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t};
}

float ProjectileController::Angle() const
{
	return angle;
}

void ProjectileController::Update()
{
	elapsed += GetEngine().GetTime().DeltaTime();
	if(elapsed >= flight)
	{
		engine::Object::Destroy(GetObject());
		return;
	}
	Place(elapsed / flight);
}

void ProjectileController::Place(float t)
{
	auto at = [this](float share) {
		const float k = std::clamp(share, 0.f, 1.f);
		return engine::Vec2{start.x + (target.x - start.x) * k, start.y + (target.y - start.y) * k};
	};
	if(body)
	{
		engine::RectTransform* rect = engine::RectTransform::Of(body->GetObject());
		rect->anchoredPosition = at(t);
		rect->rotation = angle;
	}
	for(size_t i = 0; i < trail.size(); ++i)
		if(engine::Image* ghost = trail[i])
		{
			// At t = 0.15 the ghosts' shares are 0.09, 0.03 and -0.03, so the third stays hidden
			// until the body has left the start far enough behind.
			const float behind = t - trailGap * static_cast<float>(i + 1);
			ghost->SetEnabled(behind > 0.f);
			engine::RectTransform* rect = engine::RectTransform::Of(ghost->GetObject());
			rect->anchoredPosition = at(behind);
			rect->rotation = angle;
		}
}
