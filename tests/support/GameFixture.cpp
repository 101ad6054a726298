/*
 * Assembles the model tests run on: the content pack, a clock set to a fixed start, a seeded
 * random source and preferences in a temporary folder. The constructor wires these into one
 * environment, which CreateController() hands to a GameController component on a new object.
 */
#include "tests/support/GameFixture.h"

#include "engine/core/Object.h"
#include "game/model/SceneParameters.h"

#include <cstdlib>
#include <iostream>

namespace test {

const Content& GameFixture::Pack()
{
	static LoadResult result = ContentLoader::Load(ContentLoader::DefaultFolder());
	if(!result.Ok()) {
		for(const auto& problem : result.problems)
			std::cerr << problem << '\n';
		std::abort();
	}
	return *result.content;
}



std::uint64_t GameFixture::DefaultStart()
{
	return engine::TicksFromDate(2026, 3, 10, 12, 0, 0);
}



GameFixture::GameFixture(std::uint64_t seed, const Content& content)
	: random(seed)
{
	clock.Set(DefaultStart());
	preferences = std::make_unique<engine::Preferences>(dir / "preferences.json");
	// The environment keeps pointers to the caller's content and to this fixture's members, so the
	// content must outlive the fixture.
	environment.content = &content;
	environment.clock = &clock;
	environment.random = &random;
	environment.preferences = preferences.get();
	environment.dataFolder = dir.Path();
	environment.device.systemLanguage = 10;
	environment.device.languageCode = "10";
	environment.device.applicationVersion = GAME_VERSION;
	environment.device.applicationId = "com.dicegame.heroes";
	SceneParameters::Reset();
}



GameFixture::~GameFixture()
{
	// Runs before any member is destroyed, the engine included.
	SceneParameters::Reset();
}



GameController* GameFixture::CreateController()
{
	return engine::Object::Create("GameController")->AddComponent<GameController>(environment);
}



GameController& GameFixture::Controller()
{
	if(!GameController::instance)
		CreateController();
	return *GameController::instance.Get();
}

} // namespace test
