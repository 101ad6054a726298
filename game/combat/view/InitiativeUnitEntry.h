// One unit's line in the initiative tooltip: its portrait and its speed, the
// speed red while the unit is stunned, rooted or slowed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <filesystem>

namespace engine {
class Image;
class Object;
class Text;
}
class Globals;
class UnitController;

class InitiativeUnitEntry : public engine::Behaviour {
public:
	// Fill with a unit; a unit without an adventurer leaves the line as it is.
	void Initiative(UnitController* unit, const Globals* globals, const std::filesystem::path& contentFolder);

	// Build a line under a parent, hidden.
	static InitiativeUnitEntry* Build(engine::Object* parent, int index);

public:
	engine::Handle<engine::Image> unitImage;
	engine::Handle<engine::Text> speedText;
	UnitController* unitController = nullptr;
};
