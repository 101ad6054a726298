// The battle on the battle scene's object: it owns the battle's state and
// its referee and moves the battle's clock on by each frame's scaled time,
// so the battle speed and the pause stretch or stop the battle without
// changing its order of events. The rules themselves never need it: tests
// and the headless runner drive CombatController's clock directly.
#pragma once

#include "game/combat/CombatController.h"

#include "engine/core/Behaviour.h"

#include <memory>

class BattleState;
struct BattleSettings;

class CombatBehaviour : public engine::Behaviour {
public:
	CombatBehaviour();
	~CombatBehaviour() override;

	// Builds the battle under its referee, so that what the set-up queues
	// waits for the first round, and starts that round.
	void Begin(const BattleSettings& battleSettings, CombatSettings settings);
	CombatController* Controller() const;

	// Engine hook: the frame's scaled time passes on the battle's clock.
	void Update() override;

private:
	std::unique_ptr<BattleState> battle;
	std::unique_ptr<CombatController> controller;
};
