/*
 * Turns a unit's definition, level and evolution into stats, and answers what its shards and level
 * allow next. A stat takes its base from the definition, and the growing ones pass through
 * GrownAt, which finds the factor with Growth and applies it with Grown. The shard questions read
 * owned quantities and prices from the running GameController. The progressions change a field and
 * then request a save; they test no price, so the matching CanBe question has to come first.
 */
#include "game/model/UnitInstance.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "game/model/Adventurer.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"

#include <algorithm>

namespace {
	const Globals* GameGlobals()
	{
		GameController* controller = GameController::instance.Get();
		return controller ? controller->globals : nullptr;
	}

	int OwnedQuantity(const Item* item)
	{
		GameController* controller = GameController::instance.Get();
		return controller && item ? controller->GetItemQuantity(item) : 0;
	}

	// Without a running game the change stays in memory only.
	void RequestSave()
	{
		if(GameController* controller = GameController::instance.Get())
			controller->InvokeSave();
	}
}



// The starting evolution is stored as the definition gives it, even 0; Growth does the clamping
// when a stat is read.
UnitInstance::UnitInstance(const Adventurer* newUnit, bool unlock)
	: unit(newUnit), evoLevel(newUnit ? newUnit->startingEvoLevel : 1), unlocked(unlock)
{
}



UnitInstance::UnitInstance(const Adventurer* newUnit, int newLevel, int newEvoLevel)
	: unit(newUnit), level(newLevel), evoLevel(newEvoLevel), unlocked(true)
{
}



int UnitInstance::UnitLevel() const
{
	return level;
}



// The value is taken as it is: neither of the level caps CanBeLeveledUp tests is applied.
void UnitInstance::SetUnitLevel(int value)
{
	engine::Log::Info("Setting UnitLevel()");
	level = value;
	RequestSave();
}



int UnitInstance::EvoLevel() const
{
	return evoLevel;
}



void UnitInstance::SetEvoLevel(int value)
{
	engine::Log::Info("Setting Unit Evo Level()");
	evoLevel = value;
	RequestSave();
}



// Base 50, growth 0.25, level 4: 12.5 a level, 37.5 gained, 87.5 in total, 88 returned. At level 1
// nothing is gained and the result is the base rounded up.
float UnitInstance::Grown(float base, float growth, int level)
{
	// Each step rounded to float, in this order: the product of base and
	// factor, then times the levels gained, then added to the base.
	const float perLevel = base * growth;
	const float gained = perLevel * static_cast<float>(level - 1);
	const float total = base + gained;
	return static_cast<float>(engine::CeilToInt(total));
}



float UnitInstance::Growth(int evolution) const
{
	// Evolution runs from 1 to 7. A definition that keeps the default
	// starting evolution 0, a saved value out of range, or the "before" of
	// evolution 1 would index outside the table; they grow as the nearest
	// evolution that exists.
	const Globals* table = globals ? globals : GameGlobals();
	// A factor of 0 leaves each stat at its rounded-up base, whatever the level.
	if(!table)
		return 0.f;
	// Evolution 0 reads index 0 and evolution 9 reads index 6.
	const int index = std::clamp(evolution, 1, Globals::EvolutionLevels) - 1;
	return table->evoLevels[index];
}



float UnitInstance::GrownAt(float base, int evolution) const
{
	return Grown(base, Growth(evolution), level);
}



float UnitInstance::MaxHealth() const
{
	return unit ? GrownAt(unit->Health, evoLevel) : 0.f;
}



float UnitInstance::Attack() const
{
	return unit ? GrownAt(unit->Attack, evoLevel) : 0.f;
}



float UnitInstance::Speed() const
{
	return unit ? GrownAt(unit->Speed, evoLevel) : 0.f;
}



float UnitInstance::AbilityPower() const
{
	return unit ? GrownAt(unit->abilityPower, evoLevel) : 0.f;
}



float UnitInstance::Power() const
{
	if(!unit)
		return 0.f;
	const float power = GrownAt(unit->basePower, evoLevel);
	// The multiplier comes after the rounding, so an enemy's power can be fractional: 11 * 1.5
	// gives 16.5.
	return dynamic_cast<const EnemyUnit*>(unit) ? power * enemyStatModifier : power;
}



float UnitInstance::CritChance() const
{
	return unit ? unit->critChance : 0.f;
}



float UnitInstance::CritBonus() const
{
	return unit ? unit->critBonus : 0.f;
}



// Uses the present level, so only the evolution differs from MaxHealth. At evolution 1 both clamp
// to the same factor and the two values are equal.
float UnitInstance::OldHealth() const
{
	return unit ? GrownAt(unit->Health, evoLevel - 1) : 0.f;
}



float UnitInstance::OldAttack() const
{
	return unit ? GrownAt(unit->Attack, evoLevel - 1) : 0.f;
}



float UnitInstance::OldSpeed() const
{
	return unit ? GrownAt(unit->Speed, evoLevel - 1) : 0.f;
}



int UnitInstance::ItemSlots() const
{
	if(level > 44)
		return 5;
	if(level > 34)
		return 4;
	return 3;
}



bool UnitInstance::CanBeLeveledUp() const
{
	GameController* controller = GameController::instance.Get();
	if(!unlocked || !controller || !controller->playerLevel)
		return false;
	// Both caps are exclusive: with caps of 20 and 60, a hero at 20 is finished for now. Gold and
	// hero experience are not looked at.
	return level < controller->playerLevel->maxHeroLevel && level < controller->globals->maxHeroLevel;
}



int UnitInstance::ShardsNeeded() const
{
	const Globals* globals = GameGlobals();
	if(!unit || !unit->shardType || !globals)
		return 0;
	// GameGlobals found a table, so the controller exists and can be used without another test.
	if(!unlocked)
		return GameController::instance->GetUnitUnlockRequirementCount(*this);
	// The step from the current evolution; none at the top or past the table.
	if(evoLevel < 0 || evoLevel >= Globals::EvolutionLevels
			|| evoLevel >= static_cast<int>(globals->evoCosts.size()))
		return 0;
	// The index is the current evolution: going from 2 to 3 costs entry 2. Entries below the
	// starting evolution are part of the unlock price instead.
	return globals->evoCosts[evoLevel].shardQuantity;
}



int UnitInstance::ShardsLeft() const
{
	if(!unit || !unit->shardType)
		return 0;
	// Goes below zero when more is owned than needed: 30 needed and 45 owned gives -15.
	return engine::AddSaturating(ShardsNeeded(), -OwnedQuantity(unit->shardType));
}



// Tests shards only; the step's gold price is left to the caller.
bool UnitInstance::CanBeEvolved() const
{
	const Globals* globals = GameGlobals();
	if(!unlocked || !unit || !unit->shardType || !globals)
		return false;
	// Without a price for the step there is no evolution to buy: a short
	// table must not make the next evolution free.
	if(evoLevel < 0 || evoLevel >= Globals::EvolutionLevels
			|| evoLevel >= static_cast<int>(globals->evoCosts.size()))
		return false;
	return OwnedQuantity(unit->shardType) >= ShardsNeeded();
}



bool UnitInstance::CanBeUnlocked() const
{
	if(unlocked || !unit || !unit->shardType)
		return false;
	return OwnedQuantity(unit->shardType) >= ShardsNeeded();
}



bool UnitInstance::CanBeUpgraded() const
{
	return CanBeEvolved() || CanBeLeveledUp() || CanBeUnlocked();
}



void UnitInstance::LevelUp()
{
	level = engine::AddSaturating(level, 1);
	engine::Log::Info("LevelUp Save");
	RequestSave();
}



void UnitInstance::Evolve()
{
	if(evoLevel < Globals::EvolutionLevels)
		++evoLevel;
	engine::Log::Info("Evolve Save");
	RequestSave();
}



void UnitInstance::Unlock()
{
	// Set before the event, so that whatever the event runs at once finds the unit unlocked.
	unlocked = true;
	EventManager::UnlockUnit();
	engine::Log::Info("Unlock Save");
	RequestSave();
}



void UnitInstance::AddBattleItem(const BattleItem* battleItem)
{
	// Takes the first empty slot of the whole array, without asking ItemSlots(). With no empty
	// slot the item is not added.
	auto slot = std::find(battleItems.begin(), battleItems.end(), nullptr);
	if(slot != battleItems.end())
		*slot = battleItem;
}



void UnitInstance::RemoveBattle(const BattleItem* battleItem)
{
	// Clears one slot only, even if the item sits in two. The gap stays where it is, and the next
	// AddBattleItem fills the first one.
	auto slot = std::find(battleItems.begin(), battleItems.end(), battleItem);
	if(slot != battleItems.end())
		*slot = nullptr;
}



void UnitInstance::ClearBattleItems()
{
	battleItems.fill(nullptr);
}
