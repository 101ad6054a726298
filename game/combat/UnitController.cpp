/*
 * Keeps the lasting effects of one combatant and works out its stats, statuses and costs from
 * them. Set-up binds the team and the instance, then sends item, passive and critical effects
 * through AddEffect, which tests immunity, stacks onto a held tracker or makes a new one, and
 * announces the change through CombatEventManager. The queries walk the same
 * persistentEffectTrackers list on each call, so a bonus counts from the moment its tracker is
 * listed until RemoveEffect erases it. currentHealth is stored instead, and set-up fills it once.
 * The battle pointer has to be set before set-up, because item level bonuses, the critical unlock
 * level and the caster's space are read through it. Between Activate and Deactivate the unit also
 * answers questions from the event bus.
 */
#include "game/combat/UnitController.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatCalculator.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/EnemyUnitController.h"
#include "game/combat/GridController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/TeamController.h"
#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/model/Item.h"
#include "game/model/StageAttempt.h"
#include "game/model/Trait.h"
#include "game/model/UnitInstance.h"

#include "engine/core/Numbers.h"
#include "engine/core/Pool.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

UnitController::UnitController() = default;

UnitController::~UnitController() = default;

TeamController* UnitController::CurrentTeamController() const
{
	return teamController;
}

TeamController* UnitController::OpposingTeam() const
{
	if(!battle)
		return nullptr;
	TeamController* players = battle->playerController.get();
	TeamController* enemies = battle->enemyController.get();
	// The comparison is only with the players' team, so a unit of another team gets the players as
	// its opponents.
	return teamController == players ? enemies : players;
}

PlayerSide UnitController::OpposingSide() const
{
	return playerSide == PlayerSide::Player ? PlayerSide::Enemy : PlayerSide::Player;
}

bool UnitController::HasInitiative() const
{
	return teamController && battle && battle->firstTeam == teamController;
}

const Adventurer* UnitController::GetAdventurer() const
{
	return unitInstance ? unitInstance->unit : nullptr;
}

EnemyUnitController* UnitController::AsEnemy()
{
	return nullptr;
}

const EnemyUnitController* UnitController::AsEnemy() const
{
	return nullptr;
}

const StageUnitTracker* UnitController::GetStageUnitTracker() const
{
	return stageUnitTracker.get();
}

const std::string& UnitController::Name() const
{
	// Static because the function returns a reference, which has to stay valid after the call when
	// there is no definition to point into.
	static const std::string none = "none";
	const Adventurer* adventurer = GetAdventurer();
	return adventurer ? adventurer->name : none;
}

float UnitController::MaxHealth() const
{
	return CombatCalculator::GetTotalHealth(this);
}

float UnitController::HealthPercent() const
{
	// A unit whose health rounds to nothing has no fraction left, rather
	// than a division by zero.
	float maxHealth = MaxHealth();
	// A fraction rather than a number out of 100: 30 health of 120 gives 0.25. It is not clamped,
	// so it exceeds 1 if the maximum drops below currentHealth.
	return maxHealth > 0.f ? currentHealth / maxHealth : 0.f;
}

float UnitController::Attack() const
{
	return CombatCalculator::GetTotalAttack(this);
}

float UnitController::Speed() const
{
	if(Stunned() || Rooted())
		return 0.f;
	return CombatCalculator::GetTotalSpeed(this);
}

const Ability* UnitController::BasicAttack() const
{
	const Adventurer* adventurer = GetAdventurer();
	return adventurer ? adventurer->basicAttack : nullptr;
}

const Ability* UnitController::ControlledAttack() const
{
	const Adventurer* adventurer = GetAdventurer();
	return adventurer ? adventurer->controlledAttack : nullptr;
}

const Ability* UnitController::PassiveAbility() const
{
	const Adventurer* adventurer = GetAdventurer();
	return adventurer ? adventurer->passiveAbility : nullptr;
}

const Ability* UnitController::CriticalAbility() const
{
	const Adventurer* adventurer = GetAdventurer();
	return adventurer ? adventurer->criticalAbility : nullptr;
}

const Ability* UnitController::SpecialAbility() const
{
	const Adventurer* adventurer = GetAdventurer();
	if(!adventurer)
		return nullptr;
	// With no secondary abilities the definition's own ability is the special. Otherwise it is the
	// unit's current choice, which Initialize sets to the first of the list and NextAbility moves
	// along.
	return adventurer->secondaryAbilities.empty() ? adventurer->ability : specialAbility;
}

int UnitController::AbilityCost() const
{
	const Ability* ability = SpecialAbility();
	if(!ability)
		return 1;
	// Each reduction type is summed over its trackers first and then rounded on its own. A red
	// ability of cost 3 with a general reduction of 1 and a red reduction of 1 costs 1; a further
	// reduction would give 0, which the clamp raises back to 1. Blue reductions do not touch a red
	// ability, nor red ones a blue.
	int cost = ability->cost - engine::RoundToInt(FindEffectTypeValue(EffectType::ReduceManaCost));
	if(ability->manaType == ManaType::Blue)
		cost -= engine::RoundToInt(FindEffectTypeValue(EffectType::ReduceBlueManaCost));
	else if(ability->manaType == ManaType::Red)
		cost -= engine::RoundToInt(FindEffectTypeValue(EffectType::ReduceRedManaCost));
	return std::clamp(cost, 1, 3);
}

void UnitController::NextAbility()
{
	const Adventurer* adventurer = GetAdventurer();
	if(!adventurer)
		return;
	const std::vector<const Ability*>& list = adventurer->secondaryAbilities;
	auto at = std::find(list.begin(), list.end(), specialAbility);
	// This also covers an empty list, so front() below is reached only when there is an entry.
	// From the last of three abilities the step lands on end() and wraps to the first.
	if(at == list.end())
		return;
	++at;
	specialAbility = at == list.end() ? list.front() : *at;
	CombatEventManager::UpdateUI();
}

// Adds up EffectValue over the matching trackers, giving 0 when none match. Requirements are asked
// again on each call, so a conditional bonus can come and go while its tracker stays in the list.
// The list must hold no null trackers, here and in the other walks.
float UnitController::FindEffectTypeValue(EffectType effectType) const
{
	float value = 0.f;
	for(const std::shared_ptr<PersistentEffectTracker>& tracker : persistentEffectTrackers)
		if(tracker->persistentEffect && tracker->persistentEffect->effectType == effectType
				&& CombatCalculator::CheckPersistentEffectRequirements(*tracker))
			value += tracker->EffectValue();
	return value;
}

std::vector<std::shared_ptr<PersistentEffectTracker>> UnitController::HeldEffectsOfType(EffectType effectType) const
{
	std::vector<std::shared_ptr<PersistentEffectTracker>> held;
	for(const std::shared_ptr<PersistentEffectTracker>& tracker : persistentEffectTrackers)
		if(tracker->persistentEffect && tracker->persistentEffect->effectType == effectType)
			held.push_back(tracker);
	return held;
}

// Since requirements are not asked, a type can be present here while FindEffectTypeValue gives 0
// for it. The status queries below rest on this, so a held stun counts even when its requirements
// fail.
bool UnitController::HasEffectType(EffectType effectType) const
{
	return std::any_of(persistentEffectTrackers.begin(), persistentEffectTrackers.end(),
		[effectType](const std::shared_ptr<PersistentEffectTracker>& tracker) {
			return tracker->persistentEffect && tracker->persistentEffect->effectType == effectType;
		});
}

bool UnitController::HasStatusEffect(const StatusEffect* statusEffect) const
{
	return std::any_of(persistentEffectTrackers.begin(), persistentEffectTrackers.end(),
		[statusEffect](const std::shared_ptr<PersistentEffectTracker>& tracker) {
			return tracker->persistentEffect && tracker->persistentEffect->statusEffect == statusEffect;
		});
}

// Stricter than HasStatusEffect: a status whose effect does not meet its requirements is left out
// here, though HasStatusEffect still reports it. Two effects sharing one status give a single
// entry.
std::vector<const StatusEffect*> UnitController::StatusEffects() const
{
	std::vector<const StatusEffect*> statuses;
	for(const std::shared_ptr<PersistentEffectTracker>& tracker : persistentEffectTrackers)
	{
		const PersistentEffect* effect = tracker->persistentEffect;
		if(!effect || !effect->statusEffect || !CombatCalculator::CheckPersistentEffectRequirements(*tracker))
			continue;
		if(std::find(statuses.begin(), statuses.end(), effect->statusEffect) == statuses.end())
			statuses.push_back(effect->statusEffect);
	}
	return statuses;
}

float UnitController::Armor() const
{
	float armor = FindEffectTypeValue(EffectType::BuffArmor);
	engine::Log::Debug("Armor = {}", armor);
	return armor;
}

float UnitController::AbilityPower() const
{
	return FindEffectTypeValue(EffectType::BuffAbilityPower);
}

float UnitController::ShieldValue() const
{
	float shield = FindEffectTypeValue(EffectType::Shield);
	engine::Log::Debug("Shield Value = {}", shield);
	return shield;
}

float UnitController::CriticalChance() const
{
	const Adventurer* adventurer = GetAdventurer();
	// The sum is not limited here: a base of 0.9 with a bonus of 0.3 returns 1.2.
	return adventurer ? adventurer->critChance + FindEffectTypeValue(EffectType::BuffCriticalChance) : 0.f;
}

float UnitController::CriticalPotency() const
{
	float base = battle && battle->globals ? battle->globals->baseCritBonus : 0.f;
	// A unit without a definition still gets the battle's base bonus, but its effects are not
	// counted. Without a battle or its globals the base is 0.
	return GetAdventurer() ? base + FindEffectTypeValue(EffectType::BuffCriticalPotency) : base;
}

float UnitController::HealingGiven() const
{
	// A factor around 1, so a bonus of 0.25 gives 1.25. Unlike the two received factors below, it
	// is returned without limits.
	return GetAdventurer() ? 1.f + FindEffectTypeValue(EffectType::BuffHealGiven) : 1.f;
}

float UnitController::HealingReceived() const
{
	// The lower limit keeps healing from turning into damage: penalties adding up to -1.3 would
	// give -0.3 and are held at 0. ShieldsReceived uses the same limits.
	return GetAdventurer() ? std::clamp(1.f + FindEffectTypeValue(EffectType::BuffHealingReceived), 0.f, 100.f)
		: 1.f;
}

float UnitController::ShieldsReceived() const
{
	return GetAdventurer() ? std::clamp(1.f + FindEffectTypeValue(EffectType::BuffShield), 0.f, 100.f) : 1.f;
}

int UnitController::TokenValue() const
{
	// The saturating sum stops at the integer limit instead of wrapping when many stolen tokens
	// meet a large bonus.
	return engine::AddSaturating(engine::RoundToInt(FindEffectTypeValue(EffectType::IncreaseValue)), stolenTokens);
}

bool UnitController::Stunned() const
{
	return HasEffectType(EffectType::Stun);
}

bool UnitController::Rooted() const
{
	return HasEffectType(EffectType::Root);
}

bool UnitController::Blinded() const
{
	return HasEffectType(EffectType::Blind);
}

bool UnitController::Slowed() const
{
	return HasEffectType(EffectType::Slow);
}

bool UnitController::Silenced() const
{
	return HasEffectType(EffectType::Silence);
}

bool UnitController::Controlled() const
{
	return HasEffectType(EffectType::Controlled);
}

bool UnitController::HasCrit() const
{
	return HasEffectType(EffectType::Crit);
}

bool UnitController::CanMove() const
{
	return !Rooted() && !Stunned();
}

// The third argument of this short form is the delay, not a value. A call such as
// AddEffect(effect, this, 0.f) therefore sets no override, and the effect is added with its own
// numbers.
void UnitController::AddEffect(const PersistentEffect* persistentEffect, UnitController* castingUnit,
	float effectDelay)
{
	AddEffect(persistentEffect, castingUnit, 0.f, nullptr, nullptr, effectDelay);
}

void UnitController::AddEffect(const PersistentEffect* persistentEffect, UnitController* castingUnit,
	float overrideEffectValue, const std::vector<ModifierOverride>* overrideModifiers, const BattleItem* battleItem,
	float effectDelay)
{
	// The shield display's delay belongs to the presentation, which follows
	// the events raised here.
	(void)effectDelay;
	if(!persistentEffect)
		return;
	engine::Log::Debug("Unitcontroller: AddEffect for {}, Override EffectValue = {}", persistentEffect->name,
		overrideEffectValue);
	// Tested before stacking, so an immune unit neither gains instances nor has the lifespan of an
	// effect it already holds refreshed.
	if(CheckImmuneToEffect(persistentEffect))
	{
		engine::Log::Debug("{} is immune to {}", Name(), persistentEffect->name);
		return;
	}

	// A second application stacks onto the first tracker of the effect,
	// which keeps its caster, its value and its item.
	if(PersistentEffectTracker* existing = GetPersistentEffect(persistentEffect))
	{
		// The refresh comes before the limit test, so an effect already at its limit still has its
		// lifespan renewed. With maxInstances 3 and 3 instances held, another application
		// refreshes and then stops; a maxInstances of 0 means no limit.
		if(persistentEffect->refreshesLifespan)
			existing->RefreshLifespan();
		if(persistentEffect->maxInstances != 0 && existing->instances >= persistentEffect->maxInstances)
		{
			engine::Log::Debug("Already has Max Instances!");
			return;
		}
		engine::Log::Debug("Adding instances!");
		// Stacking ends here without the global effect, the ApplyPersistentEffect event, the OnAdd
		// effect or the OnNewEffect trigger. Those belong to the first application alone.
		existing->AddInstances();
		CombatEventManager::UpdateUI();
		CombatEventManager::UpdatePersistentEffectQuantity();
		CombatEventManager::UpdateUnitState(this);
		return;
	}

	// Raised before the unit's own tracker exists, so a listener that looks at this unit does not
	// find the effect yet.
	if(persistentEffect->globalInstance)
		CombatEventManager::ApplyGlobalEffect(persistentEffect, castingUnit);
	// An item, modifiers or a value other than 0 each choose the longer constructor. A value of 0
	// counts as no override only when neither of the others is given.
	std::shared_ptr<PersistentEffectTracker> tracker = battleItem || overrideModifiers || overrideEffectValue != 0.f
		? engine::MakePooled<PersistentEffectTracker>(persistentEffect, this, castingUnit, overrideEffectValue,
			overrideModifiers, battleItem)
		: engine::MakePooled<PersistentEffectTracker>(persistentEffect, this, castingUnit);
	tracker->ActivateTriggers();
	// The tracker is listed before the events below, so listeners that query the unit already see
	// its bonus. The local shared pointer keeps it alive to the end even if one of them removes it
	// from the list.
	persistentEffectTrackers.push_back(tracker);
	CombatEventManager::UpdateUI();
	CombatEventManager::ApplyPersistentEffect(persistentEffect);
	if(persistentEffect->triggerType == TriggerType::OnAdd)
		tracker->QueueCombatEffect(TriggerType::OnAdd);
	CombatEventManager::UpdatePersistentEffectQuantity();
	CombatEventManager::CheckTriggerTarget(TriggerType::OnNewEffect, this);
	CombatEventManager::UpdateUnitState(this);
}

void UnitController::Cleanse()
{
	// The copy shares ownership of each tracker, so Removed() can still be asked of one that an
	// earlier removal in this walk has taken off the list.
	for(const std::shared_ptr<PersistentEffectTracker>& tracker :
			std::vector<std::shared_ptr<PersistentEffectTracker>>(persistentEffectTrackers))
		if(!tracker->Removed() && tracker->persistentEffect && tracker->persistentEffect->removeOnCleanse)
			tracker->RemoveFromOwner();
}

// Takes the effect off whether or not a cleanse would, as removeOnCleanse is not consulted.
void UnitController::DestroyTargetEffect(const PersistentEffect* persistentEffect)
{
	for(const std::shared_ptr<PersistentEffectTracker>& tracker :
			std::vector<std::shared_ptr<PersistentEffectTracker>>(persistentEffectTrackers))
		if(!tracker->Removed() && tracker->persistentEffect == persistentEffect)
			tracker->RemoveFromOwner();
}

void UnitController::RemoveEffect(PersistentEffectTracker* persistentEffectTracker)
{
	auto found = std::find_if(persistentEffectTrackers.begin(), persistentEffectTrackers.end(),
		[persistentEffectTracker](const std::shared_ptr<PersistentEffectTracker>& tracker) {
			return tracker.get() == persistentEffectTracker;
		});
	// A tracker that is no longer listed is ignored, so a repeated removal raises no second event.
	if(found == persistentEffectTrackers.end())
		return;
	engine::Log::Debug("RemoveEFfect for {}",
		persistentEffectTracker->persistentEffect ? std::string_view(persistentEffectTracker->persistentEffect->name) : "none");
	// The caller holds the tracker; erasing may drop the list's reference.
	persistentEffectTrackers.erase(found);
	CombatEventManager::UpdateUnitState(this);
}

void UnitController::AddStunEffect()
{
	// Goes through AddEffect like other effects, so immunity to stuns blocks it and a second stun
	// stacks onto the first.
	if(battle && battle->globals && battle->globals->stunEffect)
		AddEffect(battle->globals->stunEffect, this, 0.f);
}

bool UnitController::CheckImmuneToEffect(const PersistentEffect* persistentEffect) const
{
	if(!persistentEffect)
		return false;
	for(const std::shared_ptr<PersistentEffectTracker>& tracker : persistentEffectTrackers)
	{
		const PersistentEffect* effect = tracker->persistentEffect;
		if(!effect || effect->effectType != EffectType::EffectTypeImmune)
			continue;
		// The listed effects serve as examples of a type: an immunity that lists one stun blocks
		// other effects of type Stun too, whatever their name or strength. The immunity's own
		// requirements are not asked.
		for(const PersistentEffect* example : effect->persistentEffects)
			if(example && example->effectType == persistentEffect->effectType)
				return true;
	}
	return false;
}

bool UnitController::HasPersistentEffect(const PersistentEffect* persistentEffect) const
{
	return std::any_of(persistentEffectTrackers.begin(), persistentEffectTrackers.end(),
		[persistentEffect](const std::shared_ptr<PersistentEffectTracker>& tracker) {
			// Needs at least one instance, while GetPersistentEffect returns a tracker whatever
			// its count. AddEffect uses the latter, so a tracker still listed with no instances is
			// stacked onto rather than doubled.
			return tracker->persistentEffect == persistentEffect && tracker->instances >= 1;
		});
}

PersistentEffectTracker* UnitController::GetPersistentEffect(const PersistentEffect* persistentEffect) const
{
	for(const std::shared_ptr<PersistentEffectTracker>& tracker : persistentEffectTrackers)
		if(tracker->persistentEffect == persistentEffect)
			return tracker.get();
	return nullptr;
}

int UnitController::GetPersistentEffectInstances(const PersistentEffect* targetPersistentEffect) const
{
	int count = 0;
	for(const std::shared_ptr<PersistentEffectTracker>& tracker : persistentEffectTrackers)
		if(tracker->persistentEffect == targetPersistentEffect)
			count = engine::AddSaturating(count, tracker->instances);
	return count;
}

// Reads the first tracker of the effect only and does not ask its requirements, unlike the sums by
// type.
float UnitController::FindPersistentEffectValue(const PersistentEffect* targetPersistentEffect) const
{
	PersistentEffectTracker* tracker = GetPersistentEffect(targetPersistentEffect);
	return tracker ? tracker->EffectValue() : 0.f;
}

// A fixed list of types, separate from the test in AddItemEffects, which asks the battle's
// IsUpgradedEffectType. Changing this list does not change how item values are scaled there.
bool UnitController::ItemEffectUpgraded(const PersistentEffect* persistentEffect)
{
	if(!persistentEffect)
		return false;
	switch(persistentEffect->effectType)
	{
		case EffectType::AbilityDamage:
		case EffectType::AttackDamage:
		case EffectType::BuffAbilityPower:
		case EffectType::BuffArmor:
		case EffectType::BuffAttack:
		case EffectType::BuffCriticalChance:
		case EffectType::BuffHealingReceived:
		case EffectType::BuffMaxHealth:
		case EffectType::BuffShield:
		case EffectType::BuffSpeed:
		case EffectType::Heal:
		case EffectType::Shield:
			return true;
		default:
			return false;
	}
}

std::vector<GridSpace*> UnitController::FindTargetPersistentEffect(const Target& target,
	const CombatEffect* combatEffect) const
{
	(void)combatEffect;
	std::vector<GridSpace*> spaces;
	if(!target.targetPersistentEffect || !battle)
		return spaces;
	// Walks the units of both sides without looking at side or alive, so callers narrow the result
	// themselves. The count is a minimum: 2 accepts units with 2 or more instances, and 0 accepts
	// a unit holding none.
	for(UnitController* unit : battle->unitControllers)
		if(unit && unit->GetPersistentEffectInstances(target.targetPersistentEffect)
				>= target.targetPersistentEffectCount)
			spaces.push_back(unit->gridSpace);
	return spaces;
}

bool UnitController::CheckTargetParameters(const Target& target, TargetClass targetType)
{
	return target.targetParameters == targetType;
}

// Answers the bus question by adding the unit's space to the asking tracker's targets. Each
// subscribed unit adds its own, so the asker collects the spaces of the readied units on the side
// it named, or on both for Any.
void UnitController::CheckReadiedAbility(PlayerSide side, CombatEffectTracker* combatEffectTracker)
{
	if(combatEffectTracker && abilityReady && (side == PlayerSide::Any || side == playerSide))
		combatEffectTracker->targetGridSpaces.push_back(gridSpace);
}

void UnitController::SetGridSpace(GridSpace* newGridSpace)
{
	gridSpace = newGridSpace;
}

// Despite its name this stores the given space, just as SetGridSpace does, and returns nothing.
void UnitController::GetCurrentGridSpace(GridSpace* currentGridSpace)
{
	gridSpace = currentGridSpace;
}

void UnitController::Initialize(TeamController* newTeamController, std::shared_ptr<StageUnitTracker> newDungeonUnitTracker)
{
	stageUnitTracker = std::move(newDungeonUnitTracker);
	// Team and side are set before the early return, so a unit given no equipment tracker still
	// knows its side, but gets no instance, health or effects here.
	teamController = newTeamController;
	if(teamController)
		playerSide = teamController->playerSide;
	if(!stageUnitTracker)
		return;
	// Set before the items are added, because AddEffect and the stat queries reach the definition
	// through the instance.
	unitInstance = stageUnitTracker->unitInstance;
	// Items first, so that the full health below counts their bonuses.
	for(const BattleItem* item : stageUnitTracker->battleItems)
		if(item)
			AddItemEffects(item);
	Initialize(newTeamController, unitInstance);
}

void UnitController::Initialize(TeamController* initializingController, std::shared_ptr<UnitInstance> newUnitInstance)
{
	engine::Log::Debug("Initialize UnitController");
	unitInstance = std::move(newUnitInstance);
	teamController = initializingController;
	alive = true;
	if(!unitInstance)
		return;
	// Fills health from the effects held at this moment. Passive and critical effects are added
	// further down, so this figure does not include them; moving the line below them would change
	// the starting health.
	currentHealth = CombatCalculator::GetTotalHealth(this);
	if(teamController)
		playerSide = teamController->playerSide;
	const Adventurer* adventurer = GetAdventurer();
	if(!adventurer)
		return;
	range = adventurer->rangeType;
	if(!adventurer->secondaryAbilities.empty())
		specialAbility = adventurer->secondaryAbilities.front();

	// Takes only the lasting effects of an ability; the cast gives null for other kinds and for
	// null entries, and both are skipped. The unit is the caster of its own passives.
	auto addLasting = [this](const Ability* ability) {
		for(const CombatEffect* effect : ability->combatEffects)
			if(const auto* lasting = dynamic_cast<const PersistentEffect*>(effect))
				AddEffect(lasting, this, 0.f);
	};
	if(adventurer->passiveAbility)
		addLasting(adventurer->passiveAbility);
	// The unlock level itself qualifies: with 5, a unit of level 4 goes without the critical
	// effects and one of level 5 gets them. Without globals the threshold is 0.
	int unlockLevel = battle && battle->globals ? battle->globals->criticalAbilityUnlockLevel : 0;
	if(adventurer->criticalAbility && unitInstance->level >= unlockLevel)
		addLasting(adventurer->criticalAbility);
	CombatEventManager::UpdateUI();
}

void UnitController::AddItemEffects(const BattleItem* battleItem)
{
	if(!battleItem)
		return;
	engine::Log::Debug("Adding Item Effects for {}", battleItem->name);
	// With no bonus function set on the battle the multiplier handed on is 1.
	float levelBonus = battle && battle->itemLevelBonus ? battle->itemLevelBonus(battleItem) : 1.f;
	engine::Log::Debug("Level Bonus = {}", levelBonus);

	struct Entry {
		const PersistentEffect* effect;
		float base;
		std::vector<ModifierOverride> modifierOverrides;
	};
	std::vector<Entry> entries;
	// A cloned item is described by its overrides alone, and its persistentEffects list is not
	// read. Other items use each effect's own value and carry no modifier overrides.
	if(battleItem->clonedItem)
		for(const EffectOverride& effectOverride : battleItem->effectOverrides)
		{
			// A variant's modifiers are the effect's with the variant's amounts;
			// a variant that gives none keeps the effect's own amounts.
			Entry entry{effectOverride.basePersistentEffect, effectOverride.overrideEffectValue,
				effectOverride.modifierOverrides};
			if(entry.effect && entry.modifierOverrides.empty())
				for(const CombatEffectModifier& modifier : entry.effect->modifiers)
					entry.modifierOverrides.emplace_back(&modifier);
			entries.push_back(std::move(entry));
		}
	else
		for(const PersistentEffect* effect : battleItem->persistentEffects)
			if(effect)
				entries.push_back({effect, effect->value, {}});

	for(const Entry& entry : entries)
	{
		if(!entry.effect)
			continue;
		float value = entry.base;
		// Only types the battle counts as upgraded are scaled by level; the rest keep their base
		// value.
		if(battle && battle->IsUpgradedEffectType(entry.effect->effectType))
			value = CombatCalculator::ItemEffectValue(entry.effect->effectType, entry.base, levelBonus);
		// The item is passed each time, so a new tracker gets the value given here even when it is
		// 0. If two items carry the same effect, with values 5 and 8, the second stacks onto the
		// first tracker and the 8 is not used.
		AddEffect(entry.effect, this, value, entry.modifierOverrides.empty() ? nullptr : &entry.modifierOverrides,
			battleItem, 0.f);
	}
}

// A reduced set-up for the unit that casts on the battle's behalf: its side is Enemy whatever team
// is given, and no passive, critical or item effects are added.
void UnitController::InitializeCombatCaster(TeamController* initializingController,
	std::shared_ptr<UnitInstance> newUnitInstance)
{
	unitInstance = std::move(newUnitInstance);
	teamController = initializingController;
	currentHealth = CombatCalculator::GetTotalHealth(this);
	playerSide = PlayerSide::Enemy;
	if(battle)
		gridSpace = battle->layout.enemyGridSpaces.empty() ? nullptr
			: GridController::GetGridSpace(Row::Top, Column::Front, battle->layout.enemyGridSpaces);
}

void UnitController::AddTrait(const Trait* trait)
{
	if(!trait)
		return;
	// Trait effects belong to the battle's caster rather than to the unit that carries them.
	// Outside a battle the caster is null.
	UnitController* caster = battle ? battle->combatCaster.get() : nullptr;
	for(const PersistentEffect* effect : trait->persistentEffects)
		AddEffect(effect, caster, 0.f);
}

void UnitController::AddTraits(const std::vector<const Trait*>& traits)
{
	for(const Trait* trait : traits)
		AddTrait(trait);
}

void UnitController::ResetDamageTaken()
{
	damageTaken = 0;
}

// The handlers capture this, so they must not outlive the unit. A second call without Deactivate
// between would subscribe again, and the unit would then add its space twice to a readied-ability
// check.
void UnitController::Activate()
{
	connections += CombatEventManager::OnCombatStarted.Subscribe([this]() { ResetDamageTaken(); });
	connections += CombatEventManager::OnReadiedAbilityCheck.Subscribe(
		[this](PlayerSide side, CombatEffectTracker* tracker) { CheckReadiedAbility(side, tracker); });
}

void UnitController::Deactivate()
{
	connections.DisconnectAll();
}

float UnitController::DescribedValue(const CombatEffect& effect, float enemyStatMultiplier) const
{
	float factor = 1.f;
	// Ability power raises just these four types, and not when the effect ignores it. With a bonus
	// of 0.5 a total of 40 is shown as 60.
	const bool powered = effect.effectType == EffectType::AbilityDamage || effect.effectType == EffectType::AttackDamage
		|| effect.effectType == EffectType::Heal || effect.effectType == EffectType::Shield;
	if(powered && !effect.ignoreAbilityPower)
		factor = 1.f + FindEffectTypeValue(EffectType::BuffAbilityPower);
	// The unit stands as both caster and target, since a description has no real target to
	// measure.
	float total = factor * CombatCalculator::FindTotalValue(this, this, effect.value, effect.modifiers);
	// Applies to an enemy's effects of whatever type, after ability power: the 60 above with a
	// multiplier of 1.5 becomes 90.
	if(dynamic_cast<const EnemyUnitController*>(this))
		total *= enemyStatMultiplier;
	return total;
}
