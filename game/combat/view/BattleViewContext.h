// What every piece of the battle screen reads besides its own unit: the
// design data, the language, where the art is, the stage's levels for the
// size of the numbers, the presentation's own random stream, and the
// screen's answers to taps on units.
#pragma once

#include "game/model/CombatEnums.h"

#include "engine/platform/Random.h"
#include "engine/render/Types.h"

#include <filesystem>
#include <functional>
#include <string>

class Globals;
class GridSpace;
class Language;
class LocaleText;
class Stage;
class UnitController;
struct Presented;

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
	// Whether a unit's ability is readied, planned or confirmed.
	std::function<bool(const UnitController*)> abilityReady;
	// Whether the dice of the round can pay a unit's ability.
	std::function<bool(const UnitController*)> canPay;
	// Where a space stands on the screen.
	std::function<engine::Vec2(const GridSpace*)> homeOf;
	// The screen's own texts by id.
	std::function<const LocaleText*(const std::string&)> texts;
	// The looping visual a status type shows on its unit; none for no visual.
	std::function<const std::string*(StatusEffectType)> statusVisual;
	// Told of everything the screen starts showing or playing.
	std::function<void(const Presented&)> presented;

	// A text of the screen in the language; empty when it is missing.
	static std::string Say(const BattleViewContext* context, const std::string& id);
};
