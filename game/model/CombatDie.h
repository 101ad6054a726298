// Dice sets and their faces. All four dice of a team roll from one set; a
// roll draws faces by the weights the set gives them.
#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/ValueRecords.h"

#include <array>
#include <string>
#include <vector>

class LocaleText;
class VIPLevel;

// One die face.
class DieResult {
public:
	// Identity.
	int id = 0;
	std::string name;

	const LocaleText* resultName = nullptr;
	const LocaleText* resultDesc = nullptr;
	Icon icon;
	DieResultType type = DieResultType::BlueMana;
	// Not used by the roll: the set's weights decide.
	float weight = 1.f;
	// Combat tokens the face yields when its die is left unassigned.
	int tokens = 1;
};


// One face of a set with its weight.
struct DieResultWeight {
	const DieResult* dieResult = nullptr;
	float weight = 0.f;
};


// One scripted throw of the four dice, for tutorial battles.
struct DiceResults {
	std::array<const DieResult*, 4> diceResults{};
};


class CombatDie {
public:
	// Identity.
	int id = 0;
	std::string name;

	// Display.
	const LocaleText* diceName = nullptr;
	const LocaleText* diceDesc = nullptr;
	Color textColor;
	Icon icon;
	Icon diceFace;

	// The faces and their weights.
	std::vector<DieResultWeight> dieResults;
	// Rerolls per round.
	int baseRerolls = 2;
	// The VIP level that unlocks the set.
	const VIPLevel* vipLevel = nullptr;
};
