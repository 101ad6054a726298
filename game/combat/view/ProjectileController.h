// A projectile in flight: its body and a short fading trail, flying in a
// straight line from where it left to where its target stood at the launch,
// turned along its flight, on scaled time. It goes when its flight time is
// over, wherever it is; the impact is the effect's business, not its own.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Types.h"

#include <array>
#include <filesystem>

namespace engine {
class Image;
}

class ProjectileController : public engine::Behaviour {
public:
	// Ghost copies behind the body.
	static constexpr int trailLength = 3;

	// Makes a projectile under the layer with the art of its effect and sends it off.
	static ProjectileController* Launch(engine::Object* layer, const std::filesystem::path& sprite,
		engine::Vec2 from, engine::Vec2 to, float flightTime);

	// The flight's angle in degrees, 0 along +x, clockwise on screen (y down);
	// 0 for no direction.
	static float FlightAngle(engine::Vec2 from, engine::Vec2 to);
	engine::Vec2 Position() const;
	float Angle() const;

	void Update() override;

private:
	void Place(float t);

	engine::Vec2 start;
	engine::Vec2 target;
	float flight = 0.f;
	float elapsed = 0.f;
	float angle = 0.f;
	engine::Image* body = nullptr;
	std::array<engine::Image*, trailLength> trail{};
};
