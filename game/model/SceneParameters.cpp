/*
 * Moves the shared hero selection through the controller's unit list and clears the values that
 * scenes pass on. Both steps start from GetHeroNum, which compares pointers and gives 0 for the
 * first hero as well as for a selection that is not listed.
 */
#include "game/model/SceneParameters.h"

#include "game/model/GameController.h"
#include "game/model/UnitInstance.h"

int SceneParameters::GetHeroNum()
{
	GameController* controller = GameController::instance.Get();
	if(!controller)
		return 0;
	const auto& heroes = controller->unitInstances;
	for(size_t i = 0; i < heroes.size(); ++i)
		if(heroes[i] == selectedUnit)
			return static_cast<int>(i);
	return 0;
}



void SceneParameters::NextHero()
{
	GameController* controller = GameController::instance.Get();
	if(!controller || controller->unitInstances.empty())
		return;
	const auto& heroes = controller->unitInstances;
	// With three heroes, index 2 gives (2 + 1) % 3 = 0. An unlisted selection counts as index 0,
	// so it steps to index 1.
	size_t next = (static_cast<size_t>(GetHeroNum()) + 1) % heroes.size();
	selectedUnit = heroes[next];
}



void SceneParameters::PreviousHero()
{
	GameController* controller = GameController::instance.Get();
	if(!controller || controller->unitInstances.empty())
		return;
	const auto& heroes = controller->unitInstances;
	int at = GetHeroNum();
	size_t previous = at == 0 ? heroes.size() - 1 : static_cast<size_t>(at - 1);
	selectedUnit = heroes[previous];
}



void SceneParameters::Reset()
{
	selectedShop = nullptr;
	selectedUnit.reset();
	currentBattle = nullptr;
	exitFromCombat = false;
}
