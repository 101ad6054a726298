// What every piece of the battle screen reads besides its own unit: the
// design data, the language, where the art is, the stage's levels for the
// size of the numbers, the presentation's own random stream, and the
// screen's answers to taps on units.
#pragma once

#include "engine/platform/Random.h"

#include <filesystem>
#include <functional>

class Globals;
class Language;
class Stage;
class UnitController;

struct BattleViewContext {
	const Globals* globals = nullptr;
	const Language* language = nullptr;
	const Stage* stage = nullptr;
	std::filesystem::path contentFolder;
	// What is shown draws from here, never from the battle's stream.
	engine::Random* random = nullptr;
	// A short tap and a long press on a unit.
	std::function<void(UnitController*)> onUnitTapped;
	std::function<void(UnitController*)> onUnitHeld;
};
