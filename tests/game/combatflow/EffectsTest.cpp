// Effect application: the action of every effect type that has one, the
// damage pipeline with its misses, immunities, bonus, mitigation and drains,
// the order of the triggers of one hit, and the per-target rules (proc
// chance, whole-record miss, the opposite-colour guard).
#include "tests/game/combatflow/FlowFixture.h"

#include "game/combat/PersistentEffectTracker.h"
#include "game/model/Item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using test::FlowBattle;

// A hero caster on (Top, Front) and two enemies, all at half health.
struct Duel {
	// Units start at 50 of 100 health, so a check can see a change in either direction: a hit of
	// 10 reads 40, a heal of 10 reads 60.
	Duel()
	{
		caster = &flow.Hero(0, flow.Definition(100.f, 0.f, 5.f), test::TF);
		Adventurer* enemy = flow.Definition(100.f, 0.f, 1.f, true);
		target = &flow.Enemy(0, enemy, test::TF);
		other = &flow.Enemy(1, flow.Definition(100.f, 0.f, 1.f, true), test::BB);
		for(UnitController* unit : {caster, target, other})
			unit->currentHealth = 50.f;
		// Started for its subscriptions; its first round is a second away.
		flow.Start();
	}

	// Builds the text a trigger leaves in the flow's log, with the TriggerType as its number, so
	// it has to match that log's wording exactly. The unit the trigger belongs to comes first: a
	// dodge by the target is Trigger(OnDodge, target, caster).
	std::string Trigger(TriggerType type, const UnitController* a, const UnitController* b) const
	{
		return "trigger " + std::to_string(static_cast<int>(type)) + " " + FlowBattle::Name(a) + " "
			+ FlowBattle::Name(b);
	}

	// The three pointers below refer to units obtained from this battle, so they are of use just
	// as long as the Duel lives.
	FlowBattle flow;
	UnitController* caster = nullptr;
	UnitController* target = nullptr;
	UnitController* other = nullptr;
};

// Runs a table of cases. In a fresh Duel the caster applies one effect of the given type and value
// to the target, the clock moves on, and the case's check reads the result from the units, the
// tokens or the log.
TEST(CombatEffects, EachEffectTypeDoesItsAction)
{
	struct Case {
		const char* name;
		EffectType type;
		float value;
		// May be null. It runs before the effect is applied and can both prepare the units and add
		// lasting effects to the effect itself.
		std::function<void(Duel&, CombatEffect&)> setup;
		// Called without a null test, so a case has to supply it; an empty std::function would
		// throw.
		std::function<void(Duel&)> check;
	};
	// Token cases start from 5. An amount of 3.7 adds 3, since the fraction is dropped, and a
	// negative amount adds nothing rather than taking tokens away.
	const Case cases[] = {
		{"ability damage", EffectType::AbilityDamage, 10.f, nullptr,
			[](Duel& d) { EXPECT_FLOAT_EQ(d.target->currentHealth, 40.f); }},
		{"attack damage", EffectType::AttackDamage, 10.f, nullptr,
			[](Duel& d) { EXPECT_FLOAT_EQ(d.target->currentHealth, 40.f); }},
		{"add tokens", EffectType::AddTokens, 3.7f, nullptr,
			[](Duel& d) { EXPECT_EQ(d.flow.battle.stageAttempt->combatTokens, 5 + 3); }},
		{"add negative tokens", EffectType::AddTokens, -4.f, nullptr,
			[](Duel& d) { EXPECT_EQ(d.flow.battle.stageAttempt->combatTokens, 5); }},
		{"remove tokens", EffectType::RemoveTokens, 2.f, nullptr,
			[](Duel& d) { EXPECT_EQ(d.flow.battle.stageAttempt->combatTokens, 3); }},
		{"steal more than there is", EffectType::Steal, 7.f, nullptr,
			[](Duel& d) {
				// Asking for 7 of 5 tokens empties the pool without going below zero, and the
				// caster is credited with the 5 really taken.
				EXPECT_EQ(d.flow.battle.stageAttempt->combatTokens, 0);
				EXPECT_EQ(d.caster->stolenTokens, 5);
			}},
		{"apply lasting effect", EffectType::ApplyPersistentEffect, 0.f,
			[](Duel& d, CombatEffect& e) { e.persistentEffects.push_back(&d.flow.Lasting(EffectType::Stun, 0.f)); },
			[](Duel& d) { EXPECT_TRUE(d.target->Stunned()); }},
		{"cleanse", EffectType::Cleanse, 0.f,
			[](Duel& d, CombatEffect&) {
				PersistentEffect& poison = d.flow.Lasting(EffectType::Slow, 0.f);
				// Poison alone is marked for cleansing here; the root goes on unmarked and has to
				// survive, which shows that Cleanse picks by this flag and does not clear the
				// whole list.
				poison.removeOnCleanse = true;
				d.target->AddEffect(&poison, d.caster, 0.f);
				d.target->AddEffect(&d.flow.Lasting(EffectType::Root, 0.f), d.caster, 0.f);
			},
			[](Duel& d) {
				EXPECT_FALSE(d.target->HasEffectType(EffectType::Slow));
				EXPECT_TRUE(d.target->HasEffectType(EffectType::Root));
			}},
		{"destroy lasting effect", EffectType::DestroyPersistentEffect, 0.f,
			[](Duel& d, CombatEffect& e) {
				PersistentEffect& shield = d.flow.Lasting(EffectType::Shield, 5.f);
				d.target->AddEffect(&shield, d.caster, 0.f);
				// The effect lists the same PersistentEffect object the target wears, which tells
				// it what to destroy.
				e.persistentEffects.push_back(&shield);
			},
			[](Duel& d) { EXPECT_TRUE(d.target->persistentEffectTrackers.empty()); }},
		{"escape", EffectType::Escape, 0.f, nullptr,
			[](Duel& d) {
				// An escaped unit counts as defeated but not as killed: it is no longer alive,
				// there is one defeat line and no killed line.
				EXPECT_FALSE(d.target->alive);
				EXPECT_EQ(d.flow.Lines("killed"), std::vector<std::string>{});
				EXPECT_EQ(d.flow.Lines("defeat enemy").size(), 1u);
			}},
		{"heal", EffectType::Heal, 10.f, nullptr, [](Duel& d) { EXPECT_FLOAT_EQ(d.target->currentHealth, 60.f); }},
		{"kill the unkillable", EffectType::Kill, 0.f,
			[](Duel& d, CombatEffect&) {
				d.target->AddEffect(&d.flow.Lasting(EffectType::Unkillable, 0.f), d.target, 0.f);
			},
			[](Duel& d) {
				// Unkillable does not hold against a direct Kill effect, which still ends in one
				// ordinary killed line.
				EXPECT_FALSE(d.target->alive);
				EXPECT_EQ(d.flow.Lines("killed").size(), 1u);
			}},
		{"move horizontally", EffectType::MoveHorizontal, 0.f, nullptr,
			[](Duel& d) { EXPECT_EQ(d.flow.Lines("move"), std::vector<std::string>{"move row 0"}); }},
		{"move vertically", EffectType::MoveVertical, 0.f, nullptr,
			[](Duel& d) { EXPECT_EQ(d.flow.Lines("move"), std::vector<std::string>{"move column 0"}); }},
		{"push from the front", EffectType::Push, 0.f, nullptr,
			[](Duel& d) { EXPECT_EQ(d.flow.Lines("move"), std::vector<std::string>{"move row 0"}); }},
		{"push the unstoppable", EffectType::Push, 0.f,
			[](Duel& d, CombatEffect&) {
				d.target->AddEffect(&d.flow.Lasting(EffectType::Unstoppable, 0.f), d.target, 0.f);
			},
			[](Duel& d) {
				// Unstoppable stops a push and tells the view so once. The slide case further down
				// wears the same guard and still moves, so the guard does not cover Slide.
				EXPECT_TRUE(d.flow.Lines("move").empty());
				EXPECT_EQ(d.flow.Lines("view blocked").size(), 1u);
			}},
		{"pull from the front", EffectType::Pull, 0.f, nullptr,
			[](Duel& d) { EXPECT_TRUE(d.flow.Lines("move").empty()); }},
		{"slide the unstoppable", EffectType::Slide, 0.f,
			[](Duel& d, CombatEffect&) {
				d.target->AddEffect(&d.flow.Lasting(EffectType::Unstoppable, 0.f), d.target, 0.f);
			},
			[](Duel& d) { EXPECT_EQ(d.flow.Lines("move"), std::vector<std::string>{"move column 0"}); }},
		{"queue the special ability", EffectType::QueueAbility, 0.f, nullptr,
			[](Duel& d) {
				// The queued records belong to the target, though the caster applied the effect.
				// The ability's follow-up effect is queued right behind it, and both carry the
				// ability's mana type, 1 for the Red special.
				EXPECT_EQ(d.flow.Lines("queued"), (std::vector<std::string>{"queued special enemy1 1",
					"queued special.next enemy1 1"}));
			}},
		{"queue the basic attack", EffectType::QueueBasicAttack, 0.f, nullptr,
			[](Duel& d) {
				// Same line format as above: owned by the target, with 4 as the number of the
				// basic attack's Blue mana.
				EXPECT_EQ(d.flow.Lines("queued"), std::vector<std::string>{"queued basic enemy1 4"});
			}},
		{"next ability", EffectType::NextAbility, 0.f, nullptr,
			[](Duel& d) { EXPECT_EQ(d.target->SpecialAbility()->name, "second"); }},
		{"send target", EffectType::SendTarget, 0.f, nullptr,
			[](Duel& d) { EXPECT_FLOAT_EQ(d.target->currentHealth, 50.f); }},
		{"trigger lasting effect", EffectType::TriggerPersistentEffect, 0.f,
			[](Duel& d, CombatEffect& e) { e.persistentEffects.push_back(&d.flow.Lasting(EffectType::None, 0.f)); },
			[](Duel& d) { EXPECT_EQ(d.flow.Lines("activated").size(), 1u); }},
		{"trigger lasting effect on", EffectType::TriggerPersistentEffectOn, 0.f,
			[](Duel& d, CombatEffect& e) { e.persistentEffects.push_back(&d.flow.Lasting(EffectType::None, 0.f)); },
			[](Duel& d) { EXPECT_EQ(d.flow.Lines("activated on"), std::vector<std::string>{"activated on enemy1"}); }},
	};
	for(const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Duel d;
		// The amount from which the token cases count.
		d.flow.battle.stageAttempt->combatTokens = 5;
		// The target's abilities, for the queueing and next-ability cases.
		CombatEffect& special = d.flow.Effect(EffectType::None, 0.f, "special");
		// A follow-up effect, so that the queueing case can show the whole chain being queued and
		// not just its first link.
		special.nextCombatEffect = &d.flow.Effect(EffectType::None, 0.f, "special.next");
		// GetAdventurer gives a const view, but the definition was made as a non-const Adventurer
		// in Duel, so writing through the cast is well defined.
		auto* adventurer = const_cast<Adventurer*>(d.target->GetAdventurer());
		adventurer->secondaryAbilities = {d.flow.AbilityOf(special, false, ManaType::Red),
			d.flow.AbilityOf(d.flow.Effect(EffectType::None, 0.f, "second"), false)};
		adventurer->basicAttack = d.flow.AbilityOf(d.flow.Effect(EffectType::None, 0.f, "basic"), false,
			ManaType::Blue);
		// The unit existed before these abilities did, so its current ability is set by hand.
		// Starting at the front of the list makes "second" the one NextAbility moves to.
		d.target->specialAbility = adventurer->secondaryAbilities.front();
		// Declared after d, whose log the handlers write to, so it is destroyed before d.
		engine::ConnectionList activations;
		activations += CombatEventManager::OnCombatEffectTriggered.Subscribe([&](CombatEffectTracker* queued) {
			d.flow.log.push_back("queued " + queued->combatEffect->name + " " + FlowBattle::Name(queued->owner) + " "
				+ std::to_string(static_cast<int>(queued->manaType)));
		});
		activations += CombatEventManager::OnPersistentEffectActivated.Subscribe(
			[&](const PersistentEffect*) { d.flow.log.push_back("activated"); });
		// Logs a different text from the handler above, to tell an effect triggered on a named
		// unit from one activated without a unit.
		activations += CombatEventManager::OnPersistentEffectTriggeredByUnit.Subscribe(
			[&](const PersistentEffect*, UnitController* unit) { d.flow.log.push_back("activated on " + unit->Name()); });

		CombatEffect& effect = d.flow.Effect(c.type, c.value, c.name);
		if(c.setup)
			c.setup(d, effect);
		// Setup has to come first: guards must already be on the target, and the lasting effects
		// already in the effect, when the record is applied.
		d.flow.Apply(d.flow.Record(effect, d.caster, {d.target}));
		// Half a second lets delayed work run but stays short of the first round, a second away.
		d.flow.controller->Clock().Advance(0.5);
		c.check(d);
	}
}

// Follows a hit of 10 through the pipeline. A boost of 0.5 makes it 15, a mitigation of 0.2 then
// takes it to 12, and a life steal of 0.25 heals 3 from that final 12. Adding boost and mitigation
// together would give 13, so the two factors apply one after the other.
TEST(CombatEffects, DamagePassesMissesImmunitiesBonusAndMitigationInOrder)
{
	struct Case {
		const char* name;
		EffectType type;
		bool canMiss;
		std::vector<EffectType> casterHas;
		std::vector<EffectType> targetHas;
		float healthLost;
		// Set for a blinded caster or a dodging target. A hit stopped by an immunity costs no
		// health either, yet does not count as a miss.
		bool missed;
		// A dodge raises OnDodge; a miss through the caster's blindness does not.
		bool dodgeTrigger;
		float casterHealed;
	};
	using E = EffectType;
	// Ability damage lands through Blind and Dodge even with canMiss set. A critical multiplies by
	// 1.5, and the critical shield stops the critical hit entirely while letting a plain one
	// through.
	const Case cases[] = {
		{"plain", E::AttackDamage, true, {}, {}, 10.f, false, false, 0.f},
		{"bonus and mitigation", E::AttackDamage, true, {E::EffectBoost}, {E::EffectMitigation}, 12.f, false, false,
			0.f},
		{"life steal after them", E::AttackDamage, true, {E::EffectBoost, E::LifeSteal}, {E::EffectMitigation}, 12.f,
			false, false, 3.f},
		{"blinded caster", E::AttackDamage, true, {E::Blind}, {}, 0.f, true, false, 0.f},
		{"dodging target", E::AttackDamage, true, {}, {E::Dodge}, 0.f, true, true, 0.f},
		{"dodge without a miss rule", E::AttackDamage, false, {}, {E::Dodge}, 10.f, false, false, 0.f},
		{"abilities never miss", E::AbilityDamage, true, {E::Blind}, {E::Dodge}, 10.f, false, false, 0.f},
		{"critical shield against a critical", E::AttackDamage, true, {E::Crit}, {E::CritImmune}, 0.f, false, false,
			0.f},
		{"critical shield against a plain hit", E::AttackDamage, true, {}, {E::CritImmune}, 10.f, false, false, 0.f},
		{"critical", E::AttackDamage, true, {E::Crit}, {}, 15.f, false, false, 0.f},
		{"damage immune", E::AbilityDamage, true, {}, {E::DamageImmune}, 0.f, false, false, 0.f},
		{"mitigation above 1 heals nobody", E::AttackDamage, true, {}, {E::EffectMitigation, E::EffectMitigation},
			0.f, false, false, 0.f},
	};
	for(const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Duel d;
		// Types not listed here get 0, as their presence alone is what counts.
		const std::map<EffectType, float> values = {{E::EffectBoost, 0.5f}, {E::EffectMitigation, 0.2f},
			{E::LifeSteal, 0.25f}};
		for(EffectType type : c.casterHas)
			d.caster->AddEffect(&d.flow.Lasting(type, values.count(type) ? values.at(type) : 0.f), d.caster, 0.f);
		// Two mitigations of 0.6 add up to 1.2, which would turn the hit of 10 into -2. The damage
		// has to stop at 0 instead of healing the target.
		const bool twoMitigations = std::count(c.targetHas.begin(), c.targetHas.end(), E::EffectMitigation) > 1;
		for(EffectType type : c.targetHas)
			d.target->AddEffect(&d.flow.Lasting(type, twoMitigations ? 0.6f : values.count(type) ? values.at(type) : 0.f),
				d.target, 0.f);
		CombatEffect& effect = d.flow.Effect(c.type, 10.f, "hit");
		effect.canMiss = c.canMiss;
		// Shorter than the 0.5 the clock moves below, so the hit has landed by the time of the
		// checks.
		effect.effectDelay = 0.2f;
		// Drops what the setup logged, so the trigger count covers just this hit.
		d.flow.log.clear();
		// Kept in a variable because the miss flag is read from the record afterwards.
		auto record = d.flow.Record(effect, d.caster, {d.target});
		d.flow.Apply(record);
		d.flow.controller->Clock().Advance(0.5);

		EXPECT_FLOAT_EQ(50.f - d.target->currentHealth, c.healthLost);
		EXPECT_EQ(record->missed, c.missed);
		EXPECT_EQ(d.flow.Lines(d.Trigger(TriggerType::OnDodge, d.target, d.caster)).size(), c.dodgeTrigger ? 1u : 0u);
		EXPECT_FLOAT_EQ(d.caster->currentHealth - 50.f, c.casterHealed);
	}
}

TEST(CombatEffects, ADrainLandingAfterItsCasterDiedHealsNobody)
{
	Duel d;
	d.caster->AddEffect(&d.flow.Lasting(EffectType::LifeSteal, 0.5f), d.caster, 0.f);
	CombatEffect& effect = d.flow.Effect(EffectType::AttackDamage, 10.f, "hit");
	// The delay leaves a gap between applying the hit and its landing, in which the caster can
	// die.
	effect.effectDelay = 0.3f;
	d.flow.Apply(d.flow.Record(effect, d.caster, {d.target}));
	// Sets the flag directly instead of killing the unit, so no death handling interferes. A
	// living caster would be healed by half of 10, to 55.
	d.caster->alive = false;
	d.flow.controller->Clock().Advance(0.5);
	EXPECT_FLOAT_EQ(d.caster->currentHealth, 50.f);
}

// The order matters to effects that react to one another, so the full sequence is compared. The
// clock is not moved: these triggers are raised while the record is being applied.
TEST(CombatEffects, OneHitRaisesItsTriggersInOrder)
{
	Duel d;
	d.caster->AddEffect(&d.flow.Lasting(EffectType::Crit, 0.f), d.caster, 0.f);
	d.caster->AddEffect(&d.flow.Lasting(EffectType::LifeSteal, 0.1f), d.caster, 0.f);
	CombatEffect& effect = d.flow.Effect(EffectType::AttackDamage, 10.f, "hit");
	// Turns on the four flags together, so that one hit goes through the ability, basic attack,
	// damage and hit triggers.
	effect.appliesOnAbility = effect.appliesOnBasicAttack = effect.AppliesOnDamage = effect.AppliesOnHit = true;
	effect.range = Range::Melee;
	d.flow.log.clear();
	d.flow.Apply(d.flow.Record(effect, d.caster, {d.target}));

	std::vector<std::string> triggers;
	// Searching backwards from position 0 can match just at the start of the line, which makes
	// rfind a prefix test.
	for(const std::string& line : d.flow.log)
		if(line.rfind("trigger", 0) == 0 || line.rfind("target", 0) == 0)
			triggers.push_back(line);
	UnitController* c = d.caster;
	UnitController* t = d.target;
	using T = TriggerType;
	// The drain's heal triggers come right after the damage ones, before those of the ability. The
	// caster stands on both sides of them because it heals itself. The basic attack appears as a
	// "target" line that names the caster alone.
	EXPECT_EQ(triggers, (std::vector<std::string>{d.Trigger(T::OnAttackDamaged, t, c),
		d.Trigger(T::OnCriticalBasicAttack, c, t), d.Trigger(T::OnHeal, c, c), d.Trigger(T::OnHealed, c, c),
		d.Trigger(T::OnAbility, c, t), d.Trigger(T::OnCriticalAbility, c, t),
		"target " + std::to_string(static_cast<int>(T::OnBasicAttack)) + " " + c->Name(),
		d.Trigger(T::OnDamaged, t, c), d.Trigger(T::OnMeleeDamagedBy, t, c), d.Trigger(T::OnCriticallyHit, t, c),
		d.Trigger(T::OnHit, c, t), d.Trigger(T::OnHitBy, t, c)}));
}

// One target's dodge marks the shared record as missed. The other target still loses 10 health,
// but the record's damage and hit triggers and its camera shake are dropped for it too.
TEST(CombatEffects, AMissBelongsToTheWholeRecord)
{
	Duel d;
	d.target->AddEffect(&d.flow.Lasting(EffectType::Dodge, 0.f), d.target, 0.f);
	CombatEffect& effect = d.flow.Effect(EffectType::AttackDamage, 10.f, "hit");
	effect.canMiss = effect.AppliesOnDamage = effect.AppliesOnHit = effect.cameraShake = true;
	d.flow.log.clear();
	// The dodging target comes first, so the record is already marked when the second one is
	// handled.
	d.flow.Apply(d.flow.Record(effect, d.caster, {d.target, d.other}));

	EXPECT_FLOAT_EQ(d.target->currentHealth, 50.f);
	EXPECT_FLOAT_EQ(d.other->currentHealth, 40.f);
	EXPECT_TRUE(d.flow.Lines(d.Trigger(TriggerType::OnDamaged, d.other, d.caster)).empty());
	EXPECT_TRUE(d.flow.Lines(d.Trigger(TriggerType::OnHit, d.caster, d.other)).empty());
	EXPECT_TRUE(d.flow.Lines("view shake").empty());
}

TEST(CombatEffects, TheProcChanceIsDrawnForEachTarget)
{
	const std::uint64_t seed = 11;
	Duel d;
	// The Duel's own controller goes first, to be replaced by one whose seed the test knows.
	d.flow.controller.reset();
	CombatSettings settings;
	settings.seed = seed;
	d.flow.Controller(settings);
	CombatEffect& effect = d.flow.Effect(EffectType::Heal, 1.f, "heal");
	effect.chanceToProc = true;
	effect.procChance = 0.5f;
	// The same unit is listed six times and gets a draw for each entry. With a heal of 1, the
	// health gained is the number of draws that succeeded.
	d.flow.Apply(d.flow.Record(effect, d.caster, {d.target, d.target, d.target, d.target, d.target, d.target}));

	// Replays the controller's draws from the same seed, one per target. An extra draw made
	// elsewhere in applying the record would shift the sequence and break the match.
	engine::SeededRandom same(seed);
	int expected = 0;
	for(int i = 0; i < 6; ++i)
		expected += same.Range(0.f, 1.f) < 0.5f ? 1 : 0;
	EXPECT_FLOAT_EQ(d.target->currentHealth, 50.f + static_cast<float>(expected));
	// Together with the next check, makes sure the seed gives a mixed result; with 0 or 6
	// successes, a single draw for the whole record could pass as well.
	EXPECT_GT(expected, 0);
	EXPECT_LT(expected, 6);
}

TEST(CombatEffects, AUnitGuardedAgainstTheOtherColourIgnoresItsEffectsAndTheirTriggers)
{
	struct Case {
		// The colour of the target's special ability, which serves as the unit's own colour for
		// the guard.
		ManaType special;
		ManaType record;
		bool blocked;
	};
	// Red and Blue block each other in both directions, while a record without colour or of the
	// unit's own colour gets through.
	for(const Case& c : {Case{ManaType::Red, ManaType::Blue, true}, Case{ManaType::Blue, ManaType::Red, true},
			Case{ManaType::Red, ManaType::None, false}, Case{ManaType::Red, ManaType::Red, false}})
	{
		Duel d;
		auto* adventurer = const_cast<Adventurer*>(d.target->GetAdventurer());
		adventurer->secondaryAbilities = {d.flow.AbilityOf(d.flow.Effect(EffectType::None, 0.f, "s"), false,
			c.special)};
		d.target->specialAbility = adventurer->secondaryAbilities.front();
		d.target->AddEffect(&d.flow.Lasting(EffectType::OppositeManaImmune, 0.f), d.target, 0.f);
		CombatEffect& effect = d.flow.Effect(EffectType::AttackDamage, 10.f, "hit");
		// Without this flag no OnHit would be raised at all, and its absence would prove nothing
		// about the guard.
		effect.AppliesOnHit = true;
		auto record = d.flow.Record(effect, d.caster, {d.target});
		record->manaType = c.record;
		d.flow.log.clear();
		d.flow.Apply(record);
		EXPECT_FLOAT_EQ(d.target->currentHealth, c.blocked ? 50.f : 40.f);
		EXPECT_EQ(d.flow.Lines("view blocked").size(), c.blocked ? 1u : 0u);
		EXPECT_EQ(d.flow.Lines(d.Trigger(TriggerType::OnHit, d.caster, d.target)).empty(), c.blocked);
	}
	// A guarded unit without a special ability has no colour to be guarded by.
	Duel d;
	// The guard is worn and the record is Blue, yet with no special ability to compare against,
	// the full 10 lands.
	d.target->specialAbility = nullptr;
	d.target->AddEffect(&d.flow.Lasting(EffectType::OppositeManaImmune, 0.f), d.target, 0.f);
	auto record = d.flow.Record(d.flow.Effect(EffectType::AttackDamage, 10.f, "hit"), d.caster, {d.target});
	record->manaType = ManaType::Blue;
	d.flow.Apply(record);
	EXPECT_FLOAT_EQ(d.target->currentHealth, 40.f);
}

} // namespace

// A mitigation of 0.5 with two uses halves two hits, 50 to 45 to 40, and the third takes the full
// 10, down to 30.
TEST(CombatEffects, MitigationSpendsAUseOnEachHitItSoftens)
{
	Duel d;
	PersistentEffect& guard = d.flow.Lasting(EffectType::EffectMitigation, 0.5f);
	guard.uses = 2;
	d.target->AddEffect(&guard, d.target, 0.f);
	CombatEffect& effect = d.flow.Effect(EffectType::AttackDamage, 10.f, "hit");
	const float expectedHealth[] = {45.f, 40.f, 30.f};
	const int expectedUses[] = {1, 0, 0};
	for(int hit = 0; hit < 3; ++hit)
	{
		SCOPED_TRACE(hit);
		d.flow.Apply(d.flow.Record(effect, d.caster, {d.target}));
		d.flow.controller->Clock().Advance(0.5);
		EXPECT_FLOAT_EQ(d.target->currentHealth, expectedHealth[hit]);
		// Stays 0 if no tracker of the guard is found, so a spent guard reads the same whether or
		// not it is still on the list.
		int uses = 0;
		for(const std::shared_ptr<PersistentEffectTracker>& tracker : d.target->persistentEffectTrackers)
			if(tracker->persistentEffect == &guard)
				uses = tracker->UsesLeft();
		EXPECT_EQ(uses, expectedUses[hit]);
	}
}

TEST(CombatEffects, ADrainHealsItsCasterWhenTheHitLandsNotBefore)
{
	Duel d;
	d.caster->AddEffect(&d.flow.Lasting(EffectType::LifeSteal, 0.5f), d.caster, 0.f);
	CombatEffect& effect = d.flow.Effect(EffectType::AttackDamage, 10.f, "hit");
	// The clock moves 0.2 and then 0.4, so the first check falls before the landing at 0.4 and the
	// second after it.
	effect.effectDelay = 0.4f;
	d.flow.Apply(d.flow.Record(effect, d.caster, {d.target}));
	d.flow.controller->Clock().Advance(0.2);
	EXPECT_FLOAT_EQ(d.caster->currentHealth, 50.f);
	d.flow.controller->Clock().Advance(0.4);
	// Half of the 10 damage, paid on landing.
	EXPECT_FLOAT_EQ(d.caster->currentHealth, 55.f);
}

TEST(CombatEffects, TeamSpeedIsTheLivingUnitsMeanRoundedHalfToEven)
{
	struct Case {
		std::vector<float> speeds;
		float teamSpeed;
	};
	// The means are 11.5, 10.5, about 11.33 and 9. The two ties go to the even neighbour, 12 and
	// 10; rounding halves up would give 11 for the second.
	const Case cases[] = {
		{{11.f, 12.f}, 12.f},
		{{10.f, 11.f}, 10.f},
		{{10.f, 11.f, 13.f}, 11.f},
		{{9.f}, 9.f},
	};
	for(const Case& c : cases)
	{
		FlowBattle flow;
		// Four places, so a case can list at most four speeds.
		const test::Place places[] = {test::TF, test::TB, test::BF, test::BB};
		for(size_t i = 0; i < c.speeds.size(); ++i)
			flow.Hero(static_cast<int>(i), flow.Definition(100.f, 0.f, c.speeds[i]), places[i]);
		EXPECT_FLOAT_EQ(flow.battle.playerController->TeamSpeed(), c.teamSpeed) << c.speeds.size() << " units";
	}
}

// A worn lasting effect that shields its wearer when hit: the base item's
// shield is 10% of the wearer's health, the variant's applied override makes
// it 30%, the override travelling from the item to the wearer's tracker and
// on to the record the trigger queues.
TEST(CombatEffects, AnItemsAppliedOverridesReachTheEffectsItsLastingEffectsPutOn)
{
	for(const bool variant : {false, true})
	{
		SCOPED_TRACE(variant ? "variant" : "base item");
		Duel d;
		PersistentEffect& shield = d.flow.Lasting(EffectType::Shield, 0.f);
		shield.turns = 2;
		shield.ignoreAbilityPower = true;
		CombatEffectModifier health;
		health.modifierType = ModifierType::MaxHealth;
		health.modifyingUnit = ModifyingUnit::Caster;
		// A tenth of the maximum health of 100 gives 10. The wearer has just 50 left, so a shield
		// based on current health would come out as 5.
		health.modifierAmount = 0.1f;
		// Has to be filled before the override below takes the address of its first element;
		// assigning the vector again later could leave that pointer dangling.
		shield.modifiers = {health};
		PersistentEffect& bark = d.flow.Lasting(EffectType::ApplyPersistentEffect, 0.f);
		bark.triggerType = TriggerType::OnDamaged;
		bark.permanent = true;
		bark.persistentEffects = {&shield};
		Target self;
		self.targetParameters = TargetClass::Unit;
		self.targetUnit = TargetUnit::Self;
		bark.targets = {self};

		BattleItem base;
		base.persistentEffects = {&bark};
		BattleItem ironbark;
		// The variant lists no lasting effects of its own and gets the bark through the item it
		// clones.
		ironbark.clonedItem = &base;
		ironbark.effectOverrides = {EffectOverride{&bark, 0.f, {}}};
		ModifierOverride stronger(&shield.modifiers[0]);
		stronger.overrideModifierAmount = 0.3f;
		// Keyed to the shield, the effect the bark puts on, while the overrides above are keyed to
		// the bark itself.
		ironbark.applyEffectOverrides = {EffectOverride{&shield, 0.f, {stronger}}};
		d.target->AddItemEffects(variant ? &ironbark : &base);
		// An ASSERT, because the lines below index the first tracker and must not run on an empty
		// list.
		ASSERT_EQ(d.target->persistentEffectTrackers.size(), 1u);
		const std::vector<EffectOverride>* copied = d.target->persistentEffectTrackers[0]->ApplyEffectOverrides();
		// The base item may yield no list at all, which counts as 0 overrides.
		EXPECT_EQ(copied ? copied->size() : 0u, variant ? 1u : 0u);

		// The record the worn effect queues when its trigger comes.
		auto record = std::make_shared<CombatEffectTracker>(&bark, d.target, d.target, 0.f,
			d.target->persistentEffectTrackers[0]->applyEffectOverrides, nullptr);
		// The record is built by hand instead of by a trigger, so the wearer's own space is filled
		// in as its target.
		record->targetGridSpaces = {d.target->gridSpace};
		d.flow.Apply(record);
		d.flow.controller->Clock().Advance(0.5);
		// Stays 0 if the shield was not put on, which fails both variants.
		float shielded = 0.f;
		for(const std::shared_ptr<PersistentEffectTracker>& tracker : d.target->persistentEffectTrackers)
			if(tracker->persistentEffect == &shield)
				shielded = tracker->LastShieldValue();
		EXPECT_FLOAT_EQ(shielded, variant ? 30.f : 10.f);
	}
}
