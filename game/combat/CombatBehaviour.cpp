/*
 * Ties the battle's state and referee to a scene object: Begin replaces both, and Update feeds
 * frame time to the referee's clock.
 */
#include "game/combat/CombatBehaviour.h"

#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"

#include "engine/core/Engine.h"

CombatBehaviour::CombatBehaviour() = default;

// The referee goes first: it holds references into the state.
CombatBehaviour::~CombatBehaviour()
{
	controller.reset();
	battle.reset();
}

void CombatBehaviour::Begin(const BattleSettings& battleSettings, CombatSettings settings)
{
	// An earlier battle is dropped in the destructor's order, since the old referee still refers
	// to the old state.
	controller.reset();
	battle.reset();
	controller = std::make_unique<CombatController>(settings);
	battle = BattleSetup::Build(battleSettings);
	if(battle)
		controller->Initialize(*battle);
}

CombatController* CombatBehaviour::Controller() const
{
	return controller.get();
}

void CombatBehaviour::Update()
{
	if(controller)
		controller->Clock().Advance(engine::Engine::Current().GetTime().DeltaTime());
}
