/*
 * Resolves combat effects against a small fixed battle grid and compares the grid spaces the
 * resolver leaves in the tracker, where order and duplicates count. An effect carries its
 * selectors, a CombatEffectTracker pairs it with its owner and caster, and TargetResolver fills
 * the tracker's targetGridSpaces. Tests of a follow-up effect work in two steps: the first tracker
 * is resolved and InitializeTargetUnits is called on it, then the second tracker, which points
 * back to the first, is resolved. The fixture's Resolve covers a single effect with no previous
 * link, in battle or in forecast.
 */
#include "game/combat/TargetResolver.h"

#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "tests/game/combat/CombatTestUnits.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using test::BB;
using test::BF;
using test::Grids;
using test::TB;
using test::TF;

// The fields not set here keep Target's own defaults, so a test that selects by effect type,
// lasting effect or status fills in that one field afterwards.
Target Selector(TargetClass kind, TargetUnit side, UnitType unitType = UnitType::None)
{
	Target target;
	target.targetParameters = kind;
	target.targetUnit = side;
	target.unitType = unitType;
	return target;
}

Target Space(TargetRow row, TargetColumn column, TargetUnit side)
{
	Target target = Selector(TargetClass::GridSpace, side);
	target.targetRow = row;
	target.targetColumn = column;
	return target;
}

class TargetResolverTest : public ::testing::Test {
protected:
	// The event manager's state is static and outlives a test, while the units that Activate
	// belong to the fixture's grids. Clearing here comes before those grids are destroyed, so
	// nothing from this test carries into the next one.
	void TearDown() override
	{
		CombatEventManager::ClearAll();
	}

	// The owner also serves as caster. The list is returned by value because the tracker ends with
	// this call, while the spaces it points to live on in the fixture's grids. In battle
	// ResolveTargets must return true, which does not mean something was found: several tests
	// expect true together with an empty list. The forecast path has no such result to check.
	std::vector<GridSpace*> Resolve(const CombatEffect& effect, UnitController& owner, bool forecast = false)
	{
		CombatEffectTracker tracker(&effect, &owner, &owner);
		tracker.simulatedEffect = forecast;
		if(forecast)
			TargetResolver::FindCombatEffectTargets(tracker, grids.units.battle, random);
		else
			EXPECT_TRUE(TargetResolver::ResolveTargets(tracker, grids.units.battle, random));
		return tracker.targetGridSpaces;
	}

	// Gives expected values as pointers into the same layout the resolver works on, so comparisons
	// are by identity of the space.
	GridSpace* SpaceOf(PlayerSide side, test::Place place)
	{
		return GridController::GetGridSpace(place.first, place.second, grids.units.battle.layout.Spaces(side));
	}

	// Both sides use the same layout. The tests count on units at Top Front, Top Back and Bottom
	// Back, and on an empty space at Bottom Front.
	Grids grids{"LL.L-", "LL.L-"};
	engine::ScriptedRandom random;
};


// An attack that can miss, then a link that needs the hit and hits the same
// units: a miss skips the link; a hit gives it exactly the attacked units.
TEST_F(TargetResolverTest, OnHitLinkFollowsThePreviousHit)
{
	CombatEffect attack, followUp;
	attack.canMiss = true;
	attack.nextCombatEffect = &followUp;
	attack.targets = {Space(TargetRow::TopRow, TargetColumn::FrontColumn, TargetUnit::Enemy)};
	followUp.triggerType = TriggerType::OnHit;
	followUp.targets = {Selector(TargetClass::Unit, TargetUnit::Enemy, UnitType::PreviousTarget)};
	UnitController& hero = *grids.At(PlayerSide::Player, TF);

	// Each outcome gets a fresh chain, because the trackers keep the spaces, units and missed flag
	// of the earlier pass.
	for(bool missed : {true, false})
	{
		auto chain = TargetResolver::WithChain(std::make_shared<CombatEffectTracker>(&attack, &hero, &hero));
		ASSERT_EQ(chain.size(), 2u);
		EXPECT_EQ(chain[1]->previousCombatEffectTracker, chain[0]);
		ASSERT_TRUE(TargetResolver::ResolveTargets(*chain[0], grids.units.battle, random));
		// The link takes its units from the previous tracker, so the resolved spaces have to be
		// turned into units before the link is resolved.
		chain[0]->InitializeTargetUnits();
		// The outcome is set by hand, which makes both branches certain without a roll. It must be
		// set before the link is resolved, since the OnHit condition is judged there.
		chain[0]->missed = missed;
		bool resolved = TargetResolver::ResolveTargets(*chain[1], grids.units.battle, random);
		EXPECT_EQ(resolved, !missed);
		if(missed)
			EXPECT_TRUE(chain[1]->targetGridSpaces.empty());
		else
			EXPECT_EQ(chain[1]->targetGridSpaces, (std::vector<GridSpace*>{SpaceOf(PlayerSide::Enemy, TF)}));
	}
}

// Both links carry the same selector and differ in the effect's own targetType, so it is the
// effect and not the selector that decides whether empty spaces are inherited.
TEST_F(TargetResolverTest, PreviousTargetsByTargetType)
{
	CombatEffect first, spaceLink, unitLink;
	// Bottom Front is empty and Top Front holds a unit. The bottom space is named first, and the
	// space link below must keep that order.
	first.targets = {Space(TargetRow::BotRow, TargetColumn::FrontColumn, TargetUnit::Enemy),
		Space(TargetRow::TopRow, TargetColumn::FrontColumn, TargetUnit::Enemy)};
	spaceLink.targetType = TargetClass::GridSpace;
	unitLink.targetType = TargetClass::Unit;
	for(CombatEffect* link : {&spaceLink, &unitLink})
		link->targets = {Selector(TargetClass::Unit, TargetUnit::Enemy, UnitType::PreviousTarget)};
	UnitController& hero = *grids.At(PlayerSide::Player, TF);
	auto previous = std::make_shared<CombatEffectTracker>(&first, &hero, &hero);
	TargetResolver::ResolveTargets(*previous, grids.units.battle, random);
	previous->InitializeTargetUnits();

	// A space link inherits the empty space too; a unit link only the unit.
	CombatEffectTracker spaces(&spaceLink, &hero, &hero);
	spaces.previousCombatEffectTracker = previous;
	TargetResolver::ResolveTargets(spaces, grids.units.battle, random);
	EXPECT_EQ(spaces.targetGridSpaces, (std::vector<GridSpace*>{SpaceOf(PlayerSide::Enemy, BF),
		SpaceOf(PlayerSide::Enemy, TF)}));
	CombatEffectTracker units(&unitLink, &hero, &hero);
	units.previousCombatEffectTracker = previous;
	TargetResolver::ResolveTargets(units, grids.units.battle, random);
	EXPECT_EQ(units.targetGridSpaces, (std::vector<GridSpace*>{SpaceOf(PlayerSide::Enemy, TF)}));
}

// One enemy holds three lasting effects that differ in type, caster and status: burn and chill
// share BuffAttack and come from hero, mark is BuffArmor and comes from otherHero, and chill alone
// has a status. Each selector must pick out its own subset.
TEST_F(TargetResolverTest, LastingEffectSelectors)
{
	UnitController& hero = *grids.At(PlayerSide::Player, TF);
	UnitController& otherHero = *grids.At(PlayerSide::Player, TB);
	UnitController& enemy = *grids.At(PlayerSide::Enemy, BB);
	StatusEffect poisoned;
	PersistentEffect& mark = grids.units.Lasting(EffectType::BuffArmor, 0.f);
	PersistentEffect& burn = grids.units.Lasting(EffectType::BuffAttack, -0.1f);
	PersistentEffect& chill = grids.units.Lasting(EffectType::BuffAttack, -0.2f);
	chill.statusEffect = &poisoned;
	enemy.AddEffect(&burn, &hero, 0.f);
	enemy.AddEffect(&chill, &hero, 0.f);
	enemy.AddEffect(&mark, &otherHero, 0.f);

	// Two lasting effects of the type list the enemy twice; removing
	// duplicates hits it once.
	CombatEffect byType;
	byType.targets = {Selector(TargetClass::EffectType, TargetUnit::Enemy)};
	byType.targets[0].targetEffectType = EffectType::BuffAttack;
	EXPECT_EQ(Resolve(byType, hero).size(), 2u);
	byType.removeDuplicateTargets = true;
	// Resolve returns spaces alone, so this tracker is built by hand to reach the unit list that
	// InitializeTargetUnits fills.
	CombatEffectTracker once(&byType, &hero, &hero);
	TargetResolver::ResolveTargets(once, grids.units.battle, random);
	once.InitializeTargetUnits();
	EXPECT_EQ(once.targetUnitControllers, (std::vector<UnitController*>{&enemy}));
	// Allies hold none of that type.
	byType.targets[0].targetUnit = TargetUnit::Ally;
	EXPECT_TRUE(Resolve(byType, hero).empty());

	// Only the caster who put the mark there finds it.
	CombatEffect byEffect;
	byEffect.targets = {Selector(TargetClass::PersistentEffect, TargetUnit::Enemy)};
	// The selector matches this very effect object. Hero has two other effects on the same enemy
	// and still gets nothing, while otherHero, who cast the mark, gets one space.
	byEffect.targets[0].targetPersistentEffect = &mark;
	EXPECT_TRUE(Resolve(byEffect, hero).empty());
	EXPECT_EQ(Resolve(byEffect, otherHero).size(), 1u);

	CombatEffect byStatus;
	byStatus.targets = {Selector(TargetClass::StatusEffect, TargetUnit::Enemy)};
	// Chill is the one effect of the three with this status, so the enemy's space appears once.
	byStatus.targets[0].targetStatusEffect = &poisoned;
	EXPECT_EQ(Resolve(byStatus, hero), (std::vector<GridSpace*>{enemy.gridSpace}));
	// Without a status the battle selects nothing; the forecast asks for
	// effects that show none.
	byStatus.targets[0].targetStatusEffect = nullptr;
	EXPECT_TRUE(Resolve(byStatus, hero).empty());
	// Burn and mark have no status, so the enemy's space is listed twice, once for each; chill is
	// left out.
	EXPECT_EQ(Resolve(byStatus, hero, true).size(), 2u);
}

// Sides are relative to the caster. The enemy unit casts here, so TargetUnit::Enemy means the hero
// and TargetUnit::Ally finds the caster itself.
TEST_F(TargetResolverTest, ReadiedAbilitySides)
{
	UnitController& hero = *grids.At(PlayerSide::Player, TF);
	UnitController& enemy = *grids.At(PlayerSide::Enemy, TB);
	for(UnitController* unit : {&hero, &enemy})
	{
		unit->abilityReady = true;
		unit->Activate();
	}
	CombatEffect readied;
	readied.targets = {Selector(TargetClass::ReadiedAbility, TargetUnit::None)};
	EXPECT_EQ(Resolve(readied, enemy), (std::vector<GridSpace*>{hero.gridSpace}));
	// With no side given, the battle lists just the hero, while the forecast takes readied units
	// of both sides, the player's first.
	EXPECT_EQ(Resolve(readied, enemy, true), (std::vector<GridSpace*>{hero.gridSpace, enemy.gridSpace}));
	readied.targets[0].targetUnit = TargetUnit::Enemy;
	EXPECT_EQ(Resolve(readied, enemy), (std::vector<GridSpace*>{hero.gridSpace}));
	readied.targets[0].targetUnit = TargetUnit::Ally;
	EXPECT_EQ(Resolve(readied, enemy), (std::vector<GridSpace*>{enemy.gridSpace}));

	// Activated units also start each round's combat with no damage taken.
	hero.damageTaken = 12;
	CombatEventManager::StartCombat();
	EXPECT_EQ(hero.damageTaken, 0);
	// After Deactivate the start of combat no longer reaches the hero, so the 3 damage stays where
	// the earlier 12 was reset to 0.
	hero.Deactivate();
	hero.damageTaken = 3;
	CombatEventManager::StartCombat();
	EXPECT_EQ(hero.damageTaken, 3);
	EXPECT_TRUE(Resolve(readied, enemy) == std::vector<GridSpace*>{enemy.gridSpace});
}

TEST_F(TargetResolverTest, UnitSelectors)
{
	UnitController& hero = *grids.At(PlayerSide::Player, TF);
	// The name is printed with a failed comparison, since all cases share one assertion.
	struct Case {
		const char* name;
		std::vector<Target> targets;
		std::vector<GridSpace*> expected;
	};
	// Lowers one enemy to 3 health so that the lowest-health case has a single clear answer at Top
	// Back.
	grids.At(PlayerSide::Enemy, TB)->currentHealth = 3.f;
	// Self and CastingUnit both give the caster, whatever the health rule or the side says. The
	// adjacency case comes out empty because Resolve sets no previous tracker. In the last case
	// BackColumn and FurthestColumn both land on Top Back, and the space stays twice because
	// removeDuplicateTargets is not set.
	const std::vector<Case> cases = {
		{"self wins over lowest health", {Selector(TargetClass::Unit, TargetUnit::Self, UnitType::LowestHealth)},
			{hero.gridSpace}},
		{"lowest health of the enemies", {Selector(TargetClass::Unit, TargetUnit::Enemy, UnitType::LowestHealth)},
			{SpaceOf(PlayerSide::Enemy, TB)}},
		{"highest health has no rule", {Selector(TargetClass::Unit, TargetUnit::Enemy, UnitType::HighestHealth)},
			{}},
		{"the casting unit", {Selector(TargetClass::Unit, TargetUnit::Enemy, UnitType::CastingUnit)},
			{hero.gridSpace}},
		{"adjacency needs a previous link", {Selector(TargetClass::Unit, TargetUnit::Enemy,
			UnitType::HorizontalAdjacent)}, {}},
		{"two selectors of one space list it twice", {Space(TargetRow::TopRow, TargetColumn::BackColumn,
			TargetUnit::Enemy), Space(TargetRow::TopRow, TargetColumn::FurthestColumn, TargetUnit::Enemy)},
			{SpaceOf(PlayerSide::Enemy, TB), SpaceOf(PlayerSide::Enemy, TB)}},
	};
	for(const Case& c : cases)
	{
		CombatEffect effect;
		effect.targets = c.targets;
		EXPECT_EQ(Resolve(effect, hero), c.expected) << c.name;
	}
}

// The first effect hits Top Front. Its horizontal neighbour is Top Back and its vertical one
// Bottom Front, listed in selector order, and the struck space itself is not included.
TEST_F(TargetResolverTest, AdjacencyAroundThePreviousTargets)
{
	UnitController& hero = *grids.At(PlayerSide::Player, TF);
	CombatEffect first, splash;
	first.targets = {Space(TargetRow::TopRow, TargetColumn::FrontColumn, TargetUnit::Enemy)};
	splash.targets = {Selector(TargetClass::Unit, TargetUnit::Enemy, UnitType::HorizontalAdjacent),
		Selector(TargetClass::Unit, TargetUnit::Enemy, UnitType::VerticalAdjacent)};
	auto previous = std::make_shared<CombatEffectTracker>(&first, &hero, &hero);
	TargetResolver::ResolveTargets(*previous, grids.units.battle, random);
	previous->InitializeTargetUnits();
	CombatEffectTracker tracker(&splash, &hero, &hero);
	tracker.previousCombatEffectTracker = previous;
	TargetResolver::ResolveTargets(tracker, grids.units.battle, random);
	EXPECT_EQ(tracker.targetGridSpaces, (std::vector<GridSpace*>{SpaceOf(PlayerSide::Enemy, TB),
		SpaceOf(PlayerSide::Enemy, BF)}));
	// Bottom Front is empty, so two spaces are targeted but just one of them holds a valid unit.
	EXPECT_EQ(tracker.ValidTargetUnits(), 1);
}

} // namespace
