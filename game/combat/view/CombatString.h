// One floating text waiting to be shown over a unit: a word (miss, blocked,
// an effect's own text) or a number (damage, healing), with what decides its
// look.
#pragma once

#include "game/model/DefinitionEnums.h"

#include <string>

struct CombatString {
	std::string combatString;
	DamageType damageType = DamageType::None;
	float fontSize = 10.f;
	float combatValue = 0.f;
	bool effectBoosted = false;
};
