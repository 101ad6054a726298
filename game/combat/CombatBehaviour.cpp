#include "game/combat/CombatBehaviour.h"

#include "game/combat/BattleState.h"

#include "engine/core/Engine.h"

CombatBehaviour::CombatBehaviour() = default;

// The referee goes first: it holds references into the state.
CombatBehaviour::~CombatBehaviour()
{
	controller.reset();
	battle.reset();
}

void CombatBehaviour::Begin(std::unique_ptr<BattleState> newBattle, CombatSettings settings)
{
	controller.reset();
	battle = std::move(newBattle);
	if(!battle)
		return;
	controller = std::make_unique<CombatController>(*battle, settings);
	controller->Initialize();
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
