/*
 * Raises triggers through CombatEventManager and checks which records the lasting effects add to
 * the battle's queue. AddEffect puts an effect on a holder; a matching raise then queues a
 * CombatEffectTracker carrying the holder as owner, the unit that applied the effect as caster,
 * and the aimed units and value. The records are inspected in the queue and not played out. Adding
 * an effect can itself raise triggers, so the queue is cleared between setup and the raise under
 * test.
 */
#include "game/combat/PersistentEffectTracker.h"

#include "game/combat/CombatEventManager.h"
#include "game/combat/UnitController.h"
#include "tests/game/combat/LastingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::LastingBattle;

// Selects which CombatEventManager call raises the trigger, and so what the raise carries: the
// type alone, the unit it is about, that unit plus the triggering unit, or a lasting effect.
enum class Raiser {
	Type,
	Target,
	Unit,
	Effect
};

// The holder is a hero at Top Front, the other unit an enemy at Top Front.
// A lasting effect of the trigger, aimed at the triggering unit, answers
// the trigger raised as the battle raises it; a raise about another unit,
// or of another type, queues nothing.
TEST(EffectTriggers, EveryRaisedTriggerQueuesItsHoldersEffect)
{
	using T = TriggerType;
	struct Case {
		TriggerType type;
		Raiser raiser;
	};
	// Pairs each trigger type with the kind of raise that carries it. A new type belongs in the
	// group whose call the battle uses for it, because that choice also decides whether a
	// triggering unit is expected in the record.
	const std::vector<Case> cases = {
		{T::BeginningOfCombat, Raiser::Type}, {T::BeginningOfRound, Raiser::Type}, {T::EndOfRound, Raiser::Type},
		{T::OnBasicAttack, Raiser::Target}, {T::OnCritRoll, Raiser::Target}, {T::OnDeath, Raiser::Target},
		{T::OnFatalDamaged, Raiser::Target}, {T::OnKill, Raiser::Target}, {T::OnNewEffect, Raiser::Target},
		{T::OnFatalDamage, Raiser::Target}, {T::OnHardCCed, Raiser::Target},
		{T::AfterMoving, Raiser::Unit}, {T::OnAbility, Raiser::Unit}, {T::OnAbilityDamaged, Raiser::Unit},
		{T::OnAttackDamaged, Raiser::Unit}, {T::OnCriticalAbility, Raiser::Unit},
		{T::OnCriticalBasicAttack, Raiser::Unit}, {T::OnCriticallyHit, Raiser::Unit}, {T::OnDamaged, Raiser::Unit},
		{T::OnDodge, Raiser::Unit}, {T::OnHeal, Raiser::Unit}, {T::OnHealed, Raiser::Unit}, {T::OnHit, Raiser::Unit},
		{T::OnHitBy, Raiser::Unit}, {T::OnMeleeDamagedBy, Raiser::Unit}, {T::OnRangedDamagedBy, Raiser::Unit},
		{T::OnAllyDeath, Raiser::Unit}, {T::OnSilencedAbility, Raiser::Unit},
		{T::OnEffectRemoved, Raiser::Effect}, {T::OnShieldDestroyed, Raiser::Effect},
	};
	// A fresh battle for each case keeps the holders and effects of earlier cases from answering
	// this raise.
	for(const Case& c : cases)
	{
		LastingBattle b;
		UnitController& holder = b.Hero(0, test::TF);
		UnitController& other = b.Enemy(0, test::TF);
		// The two shields have the same type and value, so an effect raise can tell them apart by
		// identity alone.
		PersistentEffect& watched = b.Lasting(EffectType::Shield, 5.f);
		PersistentEffect& unrelated = b.Lasting(EffectType::Shield, 5.f);
		PersistentEffect& effect = b.Lasting(EffectType::None);
		effect.triggerType = c.type;
		// Set in every case, though it matters for the effect raises; the other kinds must still
		// fire with it present.
		effect.triggeringEffect = &watched;
		Target aim;
		aim.targetParameters = TargetClass::Unit;
		aim.unitType = UnitType::TriggeringUnit;
		effect.targets.push_back(aim);
		holder.AddEffect(&effect, &holder, 0.f);
		// A new-effect trigger hears its own arrival.
		b.ClearQueue();
		// The numeric value of the type identifies the failing case in the output.
		const std::string name = "trigger " + std::to_string(static_cast<int>(c.type));
		// OnHeal swaps with OnHealed here, so the wrong type is never the type under test.
		const TriggerType otherType = c.type == T::OnHeal ? T::OnHealed : T::OnHeal;

		// Each branch makes its near misses first and the matching raise last. The single record
		// expected afterwards therefore shows both that the match fired and that the near misses
		// did not.
		switch(c.raiser)
		{
			case Raiser::Type:
				CombatEventManager::CheckTriggerType(otherType);
				CombatEventManager::CheckTriggerType(c.type);
				break;
			case Raiser::Target:
				CombatEventManager::CheckTriggerTarget(c.type, &other);
				CombatEventManager::CheckTriggerTarget(otherType, &holder);
				CombatEventManager::CheckTriggerTarget(c.type, &holder);
				break;
			case Raiser::Unit:
				// The first unit is the one the raise is about, the second the one that caused it.
				// Swapping them makes the raise concern the other unit, which holds no such
				// effect.
				CombatEventManager::CheckTriggeringUnit(c.type, &other, &holder);
				CombatEventManager::CheckTriggeringUnit(otherType, &holder, &other);
				CombatEventManager::CheckTriggeringUnit(c.type, &holder, &other);
				break;
			case Raiser::Effect:
				CombatEventManager::CheckTriggeringEffect(c.type, &unrelated);
				CombatEventManager::CheckTriggeringEffect(c.type, &watched);
				break;
		}
		// This has to stop the test on failure, because front() on an empty queue is undefined.
		ASSERT_EQ(b.Queue().size(), 1u) << name;
		const CombatEffectTracker& record = *b.Queue().front();
		EXPECT_EQ(record.combatEffect, &effect) << name;
		EXPECT_EQ(record.owner, &holder) << name;
		EXPECT_EQ(record.caster, &holder) << name;
		// These raises come from outside any queued record, so the record is the first step of its
		// chain.
		EXPECT_EQ(record.triggerDepth, 1) << name;
		// The effect aims at the triggering unit, and just the unit raises supply one. The other
		// kinds still queue their record, with an empty target list.
		const std::vector<UnitController*> aimed = c.raiser == Raiser::Unit ? std::vector<UnitController*>{&other}
			: std::vector<UnitController*>{};
		EXPECT_EQ(record.targetUnitControllers, aimed) << name;
	}
}

TEST(EffectTriggers, ActivationOnAddAndRaisesOfTheLastingEffectsThemselves)
{
	LastingBattle b;
	UnitController& hero = b.Hero(0, test::TF);
	UnitController& ally = b.Hero(1, test::TB);
	UnitController& enemy = b.Enemy(0, test::TF);

	// Activation by effect reaches every holder; aimed activation adds the unit.
	PersistentEffect& bomb = b.Lasting(EffectType::AbilityDamage, 4.f);
	// The enemy gets the effect before the ally, and the records below come in that order. Both
	// are cast by hero, who is neither holder.
	enemy.AddEffect(&bomb, &hero, 0.f);
	ally.AddEffect(&bomb, &hero, 0.f);
	CombatEventManager::ActivatePersistentEffect(&bomb);
	ASSERT_EQ(b.Queue().size(), 2u);
	EXPECT_EQ(b.Queue()[0]->owner, &enemy);
	EXPECT_EQ(b.Queue()[1]->owner, &ally);
	EXPECT_EQ(b.Queue()[0]->caster, &hero);
	b.ClearQueue();
	// Both holders answer again. The second record is now aimed at the enemy and carries the
	// effect's own value of 4, although 0 was passed when it was added.
	CombatEventManager::UnitTriggerPersistentEffect(&bomb, &enemy);
	ASSERT_EQ(b.Queue().size(), 2u);
	EXPECT_EQ(b.Queue()[1]->targetUnitControllers, std::vector<UnitController*>{&enemy});
	EXPECT_EQ(b.Queue()[1]->effectValue, 4.f);
	b.ClearQueue();

	// OnAdd fires when added, not when stacked.
	PersistentEffect& blessing = b.Lasting(EffectType::Heal, 3.f);
	blessing.triggerType = TriggerType::OnAdd;
	// With this setting the second AddEffect below stacks on the first, so two adds leave one
	// record.
	blessing.maxInstances = 0;
	hero.AddEffect(&blessing, &hero, 0.f);
	hero.AddEffect(&blessing, &hero, 0.f);
	EXPECT_EQ(b.Queue().size(), 1u);
	b.ClearQueue();

	// A new effect (not a stack) and a new hard control tell their holder.
	PersistentEffect& adaptive = b.Lasting(EffectType::None);
	adaptive.triggerType = TriggerType::OnNewEffect;
	PersistentEffect& unbreakable = b.Lasting(EffectType::Cleanse);
	unbreakable.triggerType = TriggerType::OnHardCCed;
	ally.AddEffect(&adaptive, &ally, 0.f);
	ally.AddEffect(&unbreakable, &ally, 0.f);
	// The adaptive effect answers its own arrival and that of the next effect, so those records
	// are dropped before the stun is added.
	b.ClearQueue();
	PersistentEffect& stun = b.Lasting(EffectType::Stun);
	stun.maxInstances = 0;
	ally.AddEffect(&stun, &enemy, 0.f);
	// The hard control trigger is raised before the new effect trigger. The order follows the
	// raises and not the holder's effects, since adaptive was added first.
	ASSERT_EQ(b.Queue().size(), 2u);
	EXPECT_EQ(b.Queue()[0]->combatEffect, &unbreakable);
	EXPECT_EQ(b.Queue()[1]->combatEffect, &adaptive);
	ally.AddEffect(&stun, &enemy, 0.f);
	// The second stun is a stack and raises neither trigger, so the count stays at 2.
	EXPECT_EQ(b.Queue().size(), 2u);
	b.ClearQueue();

	// A shield breaking and an effect leaving tell holders anywhere.
	PersistentEffect& barrier = b.Lasting(EffectType::Shield, 5.f);
	PersistentEffect& backlash = b.Lasting(EffectType::None);
	backlash.triggerType = TriggerType::OnShieldDestroyed;
	backlash.triggeringEffect = &barrier;
	PersistentEffect& afterglow = b.Lasting(EffectType::None);
	afterglow.triggerType = TriggerType::OnEffectRemoved;
	afterglow.triggeringEffect = &barrier;
	// The watchers sit on the enemy while the barrier sits on the hero, so these raises must cross
	// both units and sides.
	enemy.AddEffect(&backlash, &enemy, 0.f);
	enemy.AddEffect(&afterglow, &enemy, 0.f);
	hero.AddEffect(&barrier, &hero, 0.f);
	b.ClearQueue();
	// 9 damage exceeds the shield's 5 and breaks it. That queues backlash at once, but the spent
	// barrier has not left the hero yet, so afterglow stays silent.
	LastingBattle::Tracker(hero, barrier)->DamageShield(9.f);
	ASSERT_EQ(b.Queue().size(), 1u);
	EXPECT_EQ(b.Queue()[0]->combatEffect, &backlash);
	// The broken barrier is removed during this pass, which raises OnEffectRemoved and puts
	// afterglow behind backlash.
	CombatEventManager::CheckUnitDeaths();
	ASSERT_EQ(b.Queue().size(), 2u);
	EXPECT_EQ(b.Queue()[1]->combatEffect, &afterglow);
}

TEST(EffectTriggers, AimingEnemyMovesRaisesWithoutATargetAndCreationOrder)
{
	LastingBattle b;
	UnitController& hero = b.Hero(0, test::TF);
	UnitController& below = b.Hero(1, test::BF);
	UnitController& behind = b.Hero(2, test::TB);
	UnitController& enemy = b.Enemy(0, test::TF);
	UnitController& enemyAlly = b.Enemy(1, test::TB);

	// Ambush: an enemy of the holder moves; an ally moving is nothing.
	PersistentEffect& ambush = b.Lasting(EffectType::AttackDamage, 2.f);
	ambush.triggerType = TriggerType::OnEnemyMove;
	Target aim;
	aim.targetParameters = TargetClass::Unit;
	aim.unitType = UnitType::TriggeringUnit;
	ambush.targets.push_back(aim);
	hero.AddEffect(&ambush, &hero, 0.f);
	// The unit passed is the one that moved, and its side is compared with the holder's. Below is
	// on the hero's side, so ambush ignores it.
	CombatEventManager::CheckTriggerTarget(TriggerType::OnEnemyMove, &below);
	EXPECT_TRUE(b.Queue().empty());
	CombatEventManager::CheckTriggerTarget(TriggerType::OnEnemyMove, &enemy);
	ASSERT_EQ(b.Queue().size(), 1u);
	EXPECT_EQ(b.Queue()[0]->targetUnitControllers, std::vector<UnitController*>{&enemy});
	b.ClearQueue();
	// With no selectors at all it never fires.
	PersistentEffect& blind = b.Lasting(EffectType::None);
	blind.triggerType = TriggerType::OnEnemyMove;
	enemyAlly.AddEffect(&blind, &enemyAlly, 0.f);
	// The hero is an enemy of blind's holder, so the side matches and the missing selectors alone
	// keep it quiet. Ambush stays out as well, because here its own holder is the one moving.
	CombatEventManager::CheckTriggerTarget(TriggerType::OnEnemyMove, &hero);
	EXPECT_TRUE(b.Queue().empty());

	// Neighbours of the triggering unit, in selector order; a raise without a
	// target reaches every holder of the type.
	PersistentEffect& spread = b.Lasting(EffectType::None);
	spread.triggerType = TriggerType::OnSilencedAbility;
	// Listed with the triggering unit last, so the result shows that selector order decides. For
	// hero at Top Front the vertical neighbour is below, the horizontal one is behind, and hero
	// itself comes third.
	for(UnitType type : {UnitType::VerticalToTriggeringUnit, UnitType::HorizontalToTriggeringUnit,
			UnitType::TriggeringUnit})
	{
		Target target;
		target.targetParameters = TargetClass::Unit;
		target.unitType = type;
		spread.targets.push_back(target);
	}
	enemy.AddEffect(&spread, &enemy, 0.f);
	enemyAlly.AddEffect(&spread, &enemyAlly, 0.f);
	// The null first argument names no unit for the raise to be about, so both holders queue a
	// record, while hero still serves as the triggering unit for the aim.
	CombatEventManager::CheckTriggeringUnit(TriggerType::OnSilencedAbility, nullptr, &hero);
	ASSERT_EQ(b.Queue().size(), 2u);
	EXPECT_EQ(b.Queue()[0]->owner, &enemy);
	EXPECT_EQ(b.Queue()[0]->targetUnitControllers, (std::vector<UnitController*>{&below, &behind, &hero}));
	EXPECT_EQ(b.Queue()[1]->owner, &enemyAlly);
	b.ClearQueue();

	// Two end-of-round effects queue in the order they were created, and an
	// item's value goes with its record.
	PersistentEffect& first = b.Lasting(EffectType::AbilityDamage, 1.f);
	first.triggerType = TriggerType::EndOfRound;
	PersistentEffect& second = b.Lasting(EffectType::AbilityDamage, 1.f);
	second.triggerType = TriggerType::EndOfRound;
	// The first effect goes to behind, a unit created after hero, so the expected order cannot
	// come from the order of the units.
	behind.AddEffect(&first, &behind, 0.f);
	// This longer form passes 7 as the item's value. The record must carry 7 and not the 1 from
	// the effect's definition.
	hero.AddEffect(&second, &hero, 7.f, nullptr, nullptr, 0.f);
	CombatEventManager::CheckTriggerType(TriggerType::EndOfRound);
	ASSERT_EQ(b.Queue().size(), 2u);
	EXPECT_EQ(b.Queue()[0]->combatEffect, &first);
	EXPECT_EQ(b.Queue()[1]->combatEffect, &second);
	EXPECT_EQ(b.Queue()[1]->effectValue, 7.f);
}

} // namespace
