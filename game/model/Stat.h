// The description behind a stat tooltip (health, attack, ...).
#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/ValueRecords.h"

#include <string>

class LocaleText;

class Stat {
public:
	// Identity.
	int id = 0;
	std::string name;

	const LocaleText* statName = nullptr;
	const LocaleText* statDesc = nullptr;
	Icon icon;
	StatType statType = StatType::None;
};
