// Turns the target selectors of a queued record into the list of spaces it
// acts on. A chain link first inherits the previous link's targets when it
// asks for them (spaces for a space effect, units for a unit effect), units
// already on the record add their spaces, then each selector adds spaces in
// list order: duplicates stay, so a unit found twice is hit twice unless the
// effect removes duplicates. Lasting effects and units answer the selectors
// by effect, status, effect type and readied ability through the combat
// event bus, in the order they subscribed.
//
// The forecast variant is what the enemy planner sees: the selectors alone,
// nothing inherited, nothing changed on any unit.
#pragma once

#include <memory>
#include <vector>

class BattleState;
class CombatEffectTracker;
class GridSpace;
struct Target;
namespace engine { class Random; }

class TargetResolver {
public:
	TargetResolver() = delete;

	// Resolves the record's spaces. False when the record is skipped: an
	// OnHit link whose previous link missed resolves nothing, and the queue
	// completes it without applying it.
	static bool ResolveTargets(CombatEffectTracker& combatEffectTracker, BattleState& battle, engine::Random& random);
	// The space a grid-space selector names, seen from the record's owner.
	static GridSpace* FindTargetSpace(const Target& target, const CombatEffectTracker& combatEffectTracker,
		BattleState& battle, engine::Random& random);
	// The spaces a unit selector names.
	static std::vector<GridSpace*> FindTargetUnits(const Target& target, const CombatEffectTracker& combatEffectTracker,
		BattleState& battle);
	// The planner's forecast: the selectors only.
	static void FindCombatEffectTargets(CombatEffectTracker& combatEffectTracker, BattleState& battle,
		engine::Random& random);

	// The record followed by one record per next link of its chain, each with
	// the same owner, caster and mana colour and pointing at the link before.
	static std::vector<std::shared_ptr<CombatEffectTracker>> WithChain(std::shared_ptr<CombatEffectTracker> first);

private:
	static void ResolveSelectors(CombatEffectTracker& combatEffectTracker, BattleState& battle,
		engine::Random& random, bool forecast);
};
