/*
 * Looks up the battle's caster unit and dice effects in the pack by fixed ids, then passes the
 * effects alone to the referee's settings.
 */
#include "game/combat/BattleContent.h"

#include "game/combat/CombatController.h"
#include "game/model/Content.h"

BattleContent BattleContent::Of(const Content& content)
{
	BattleContent pieces;
	pieces.casterUnit = content.units.Find(CasterUnitId);
	pieces.skullEffect = content.effects.Find(SkullEffectId);
	pieces.fillerEffect = content.effects.Find(FillerEffectId);
	return pieces;
}

void BattleContent::Into(CombatSettings& settings) const
{
	settings.goldManaDamage = skullEffect;
	settings.goldManaFiller = fillerEffect;
}
