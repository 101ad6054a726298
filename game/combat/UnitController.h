// One combatant of a battle: a hero, an enemy, or the battle's caster unit,
// which owns the effects that belong to the battle itself. A plain rule
// object: the battle's presentation follows it through the combat event bus.
//
// The unit's stats are its instance's grown stats with the bonuses of its
// lasting effects; its statuses (stunned, rooted, ...) are the presence of
// lasting effects of their types. Every query here only reads: the view,
// the tooltips and the enemy planner ask them as often as they like.
//
// A unit without a definition (the caster unit may have none) answers with
// neutral values: no abilities, cost 1, no critical chance, healing and
// shield factors of 1.
#pragma once

#include "game/model/CombatEffect.h"
#include "game/model/CombatEnums.h"
#include "game/model/DefinitionEnums.h"
#include "game/model/DescribedUnit.h"

#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

class Ability;
class Adventurer;
class BattleItem;
class BattleState;
class CombatEffectTracker;
class EnemyUnitController;
class GridSpace;
class PersistentEffectTracker;
class StageUnitTracker;
class StatusEffect;
class TeamController;
class Trait;
class UnitInstance;

class UnitController : public DescribedUnit {
public:
	UnitController();
	virtual ~UnitController();
	UnitController(const UnitController&) = delete;
	UnitController& operator=(const UnitController&) = delete;

	// Identity and sides. OpposingSide is Player for any side but Player.
	TeamController* CurrentTeamController() const;
	TeamController* OpposingTeam() const;
	PlayerSide OpposingSide() const;
	bool HasInitiative() const;
	const Adventurer* GetAdventurer() const;
	// The unit as an enemy; null for a hero or the caster. The rules that
	// treat enemies apart ask this many times a round.
	virtual EnemyUnitController* AsEnemy();
	virtual const EnemyUnitController* AsEnemy() const;
	// The hero's equipment of the run; none for enemies and the caster.
	const StageUnitTracker* GetStageUnitTracker() const;
	// The definition's name for logs; "none" without one.
	const std::string& Name() const;

	// Health and stats with the lasting effects' bonuses.
	float MaxHealth() const;
	float HealthPercent() const;
	float Attack() const;
	// 0 while stunned or rooted.
	float Speed() const;

	// Abilities; none without a definition.
	const Ability* BasicAttack() const;
	const Ability* ControlledAttack() const;
	const Ability* PassiveAbility() const;
	const Ability* CriticalAbility() const;
	const Ability* SpecialAbility() const;
	// The special's cost after reductions, from 1 to 3.
	int AbilityCost() const;
	// Moves to the next secondary ability, wrapping; nothing off the list.
	void NextAbility();

	// Lasting-effect queries: the summed value of a type over trackers whose
	// requirements hold, presence of a type or a status (requirements not
	// asked), and the distinct statuses shown, in order of first appearance.
	float FindEffectTypeValue(EffectType effectType) const;
	bool HasEffectType(EffectType effectType) const;
	// The trackers of a type, held: a walk over them that uses one up still
	// reaches the others. Empty (and nothing allocated) when there is none.
	std::vector<std::shared_ptr<PersistentEffectTracker>> HeldEffectsOfType(EffectType effectType) const;
	bool HasStatusEffect(const StatusEffect* statusEffect) const;
	std::vector<const StatusEffect*> StatusEffects() const;
	// The number an ability description shows for one of this unit's effects.
	float DescribedValue(const CombatEffect& effect, float enemyStatMultiplier) const override;

	// Values read from effect types.
	float Armor() const;
	float AbilityPower() const;
	float ShieldValue() const;
	float CriticalChance() const;
	float CriticalPotency() const;
	float HealingGiven() const;
	float HealingReceived() const;
	float ShieldsReceived() const;
	int TokenValue() const;

	// Statuses.
	bool Stunned() const;
	bool Rooted() const;
	bool Blinded() const;
	bool Slowed() const;
	bool Silenced() const;
	bool Controlled() const;
	bool HasCrit() const;
	bool CanMove() const;

	// Holding lasting effects: adding (or stacking onto the first tracker of
	// the same effect), immunity and lookups by effect.
	void AddEffect(const PersistentEffect* persistentEffect, UnitController* castingUnit, float effectDelay);
	void AddEffect(const PersistentEffect* persistentEffect, UnitController* castingUnit, float overrideEffectValue,
		const std::vector<ModifierOverride>* overrideModifiers, const BattleItem* battleItem, float effectDelay);
	bool CheckImmuneToEffect(const PersistentEffect* persistentEffect) const;
	bool HasPersistentEffect(const PersistentEffect* persistentEffect) const;
	PersistentEffectTracker* GetPersistentEffect(const PersistentEffect* persistentEffect) const;
	int GetPersistentEffectInstances(const PersistentEffect* targetPersistentEffect) const;
	float FindPersistentEffectValue(const PersistentEffect* targetPersistentEffect) const;
	static bool ItemEffectUpgraded(const PersistentEffect* persistentEffect);

	// Losing lasting effects: every one a cleanse removes, every one of an
	// effect, and the list entry alone (the tracker's own removal calls it).
	// The walks go over a copy of the list and skip trackers already gone,
	// since one removal may take others with it.
	void Cleanse();
	void DestroyTargetEffect(const PersistentEffect* persistentEffect);
	void RemoveEffect(PersistentEffectTracker* persistentEffectTracker);
	// The dice's stun, put on by the unit itself.
	void AddStunEffect();

	// Targeting: spaces of the battle's units holding enough instances of the
	// selector's effect, the selector's class, and the readied-ability query.
	std::vector<GridSpace*> FindTargetPersistentEffect(const Target& target, const CombatEffect* combatEffect) const;
	static bool CheckTargetParameters(const Target& target, TargetClass targetType);
	void CheckReadiedAbility(PlayerSide side, CombatEffectTracker* combatEffectTracker);
	// Records the space; the presentation moves the body.
	void SetGridSpace(GridSpace* newGridSpace);
	void GetCurrentGridSpace(GridSpace* currentGridSpace);

	// Set-up: a hero with its run's equipment, any unit from an instance,
	// item effects, the battle's caster unit, traits.
	void Initialize(TeamController* newTeamController, std::shared_ptr<StageUnitTracker> newDungeonUnitTracker);
	void Initialize(TeamController* initializingController, std::shared_ptr<UnitInstance> newUnitInstance);
	void AddItemEffects(const BattleItem* battleItem);
	void InitializeCombatCaster(TeamController* initializingController, std::shared_ptr<UnitInstance> newUnitInstance);
	virtual void AddTrait(const Trait* trait);
	void AddTraits(const std::vector<const Trait*>& traits);
	// Damage taken counts from the start of each round's combat.
	void ResetDamageTaken();
	// Subscribes to the bus questions a unit answers and to the start of
	// combat; ended by Deactivate.
	virtual void Activate();
	virtual void Deactivate();

public:
	BattleState* battle = nullptr;
	TeamController* teamController = nullptr;
	PlayerSide playerSide = PlayerSide::Player;
	std::shared_ptr<UnitInstance> unitInstance;
	bool alive = true;
	bool abilityReady = false;
	int roundsSinceAbility = 1;
	float currentHealth = 0.f;
	const Ability* specialAbility = nullptr;
	// In the order they were added.
	std::vector<std::shared_ptr<PersistentEffectTracker>> persistentEffectTrackers;
	RangeType range = RangeType::None;
	GridSpace* gridSpace = nullptr;
	GridSpace* nextGridSpace = nullptr;
	int stolenTokens = 0;
	std::shared_ptr<StageUnitTracker> stageUnitTracker;
	UnitController* lastDamagedBy = nullptr;
	int damageTaken = 0;

protected:
	engine::ConnectionList connections;
};
