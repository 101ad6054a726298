// A game model for tests: the real content pack, a fake clock, a seeded
// random source and preferences in a temporary folder, and a GameController
// built on an object as the scenes build it.
#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "game/model/ContentLoader.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "tests/support/TempDir.h"

#include <memory>

namespace test {

class GameFixture {
public:
	// The real pack, loaded once per test program.
	static const Content& Pack();
	// Local noon of 2026-03-10, a Tuesday.
	static std::uint64_t DefaultStart();

	// On the real pack unless a test brings its own.
	explicit GameFixture(std::uint64_t seed = 1, const Content& content = Pack());
	~GameFixture();

	// Make a controller on a new object (the first becomes the instance).
	GameController* CreateController();
	// The single instance.
	GameController& Controller();

	engine::FakeClock clock;
	engine::SeededRandom random;
	TempDir dir;
	std::unique_ptr<engine::Preferences> preferences;
	GameEnvironment environment;
	// Last, so that it goes first: the objects' destruction hooks run as the
	// game's do at quitting, with the clock, the folder and the rest in place.
	engine::Engine engine;
};

} // namespace test
