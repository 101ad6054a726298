#include "game/model/ContentLoader.h"

#include "game/model/Ability.h"
#include "game/model/CombatEffect.h"
#include "game/model/Item.h"
#include "game/model/Trait.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Every effect type that some rule acts on or reads, and every trigger the
// battle raises, is carried by an ability, an item or a trait of the pack,
// directly or through the effects they apply, trigger and chain to. The
// types with no rule and the triggers nothing raises are left out.
TEST(PackCoverage, EveryActingEffectTypeAndRaisedTriggerIsCarried)
{
	LoadResult result = ContentLoader::Load(ContentLoader::DefaultFolder());
	ASSERT_TRUE(result.Ok()) << (result.problems.empty() ? "" : result.problems.front());
	const Content& content = *result.content;

	std::vector<const CombatEffect*> pending;
	for(const Ability* ability : content.abilities.All())
		pending.insert(pending.end(), ability->combatEffects.begin(), ability->combatEffects.end());
	for(const Trait* trait : content.traits.All())
		pending.insert(pending.end(), trait->persistentEffects.begin(), trait->persistentEffects.end());
	for(const Item* item : content.items.All())
		if(const auto* battleItem = dynamic_cast<const BattleItem*>(item))
			pending.insert(pending.end(), battleItem->persistentEffects.begin(), battleItem->persistentEffects.end());
	std::set<const CombatEffect*> seen;
	std::set<EffectType> types;
	std::set<TriggerType> triggers;
	while(!pending.empty())
	{
		const CombatEffect* effect = pending.back();
		pending.pop_back();
		if(!effect || !seen.insert(effect).second)
			continue;
		types.insert(effect->effectType);
		triggers.insert(effect->triggerType);
		pending.insert(pending.end(), effect->persistentEffects.begin(), effect->persistentEffects.end());
		pending.push_back(effect->nextCombatEffect);
	}

	const std::set<EffectType> ruleless = {EffectType::None, EffectType::AddDie, EffectType::CameraShake,
		EffectType::Damage, EffectType::DamageBonus, EffectType::Miss, EffectType::UpgradeAbility,
		EffectType::UpgradeCombatEffect, EffectType::Move, EffectType::SameManaImmune,
		// The battle's own critical effect comes from the globals.
		EffectType::Crit};
	for(int value = 0; value <= static_cast<int>(EffectType::OppositeManaImmune); ++value)
	{
		const auto type = static_cast<EffectType>(value);
		EXPECT_TRUE(ruleless.count(type) || types.count(type)) << "effect type " << value;
	}
	const std::set<TriggerType> neverRaised = {TriggerType::None, TriggerType::AfterMovePhase,
		TriggerType::BeforeMoving, TriggerType::BeginningOfTurn, TriggerType::EndOfTurn, TriggerType::OnMiss,
		TriggerType::OnSlowed, TriggerType::OnStunned, TriggerType::EnemyMoveIntoRow};
	for(int value = 0; value <= static_cast<int>(TriggerType::EnemyMoveIntoRow); ++value)
	{
		const auto trigger = static_cast<TriggerType>(value);
		EXPECT_TRUE(neverRaised.count(trigger) || triggers.count(trigger)) << "trigger " << value;
	}
}

} // namespace
