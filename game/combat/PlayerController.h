// The heroes' side: built from the stage run's team, hero i of the run in
// slot i, each with its equipped items.
#pragma once

#include "game/combat/TeamController.h"

#include <array>
#include <vector>

class Item;
class StageAttempt;

class PlayerController : public TeamController {
public:
	PlayerController();

	// Builds the side from the run's heroes on the given unit objects, then
	// places them. A run with more heroes than slots fields the first four.
	void Initialize(const StageAttempt& newStageAttempt, const std::array<UnitController*, Slots>& unitObjects,
		std::vector<GridSpace*>* newGridSpaces);
	// Keeps each given item.
	void AddToStash(const std::vector<const Item*>& items);

public:
	std::vector<const Item*> stash;
	int heroesDefeated = 0;
};
