// A stage condition or enemy trait: lasting effects that a battle applies at
// its start to the heroes, the enemies or the battle's own caster.
#pragma once

#include "game/model/ValueRecords.h"

#include <string>
#include <vector>

class Adventurer;
class LocaleText;
class PersistentEffect;

class Trait {
public:
	// Identity.
	int id = 0;
	std::string name;

	// Display.
	const LocaleText* traitName = nullptr;
	const LocaleText* traitDescription = nullptr;
	Icon icon;

	// Who receives the effects.
	bool heroes = false;
	bool enemies = false;
	bool combatCaster = false;
	// Applied in list order, with the battle's caster unit as their source.
	std::vector<const PersistentEffect*> persistentEffects;
	// When not empty, only team members of these definitions receive them.
	std::vector<const Adventurer*> targetUnits;
};


// A weighted possible condition of a defense run on a map.
struct TraitProbability {
	const Trait* trait = nullptr;
	float probability = 0.f;
};
