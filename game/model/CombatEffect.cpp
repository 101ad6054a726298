#include "game/model/CombatEffect.h"

const char* CombatEffect::KindName() const
{
	return "CombatEffect";
}

const char* PersistentEffect::KindName() const
{
	return "PersistentEffect";
}
