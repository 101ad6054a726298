// Who acts first: both sides' speeds (the faster side green, ties to the
// heroes) and a line per unit of each side. While it is open the battle is
// paused; it resumes when the tooltip goes.
#pragma once

#include "game/ui/Tooltip.h"

#include "engine/core/Handle.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace engine {
class Object;
class Text;
}
class BattleState;
class InitiativeUnitEntry;

class InitiativeTooltip : public Tooltip {
public:
	// Refill from the battle: every line handed back, then one per unit of
	// each side in slot order.
	void Initialize(BattleState& battle, const std::filesystem::path& contentFolder);

	// Activation pauses the battle's speed, deactivation resumes it.
	void OnEnable() override;
	void OnDisable() override;

	// Build the tooltip under a parent, hidden, with four lines a side.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Text> heroesSpeedText;
	engine::Handle<engine::Text> enemiesSpeedText;
	std::vector<InitiativeUnitEntry*> heroUnitEntries;
	std::vector<InitiativeUnitEntry*> enemyUnitEntries;
	// Told true on activation and false on deactivation, to pause and resume
	// the battle; none pauses nothing.
	std::function<void(bool paused)> onPaused;
};
