/*
 * Combines one hero's own stats with the items worn during a run. EquipItem places an item in the
 * slot given by its type's position in Globals::itemTypes, and the stat methods add up the worn
 * items through GetTotalEffectTypeValue. That sum looks up each item's collection record in the
 * controller, so the record's level bonus counts. Without a controller the effect bonuses and item
 * costs are 0 and nothing can be equipped.
 */
#include "game/model/StageUnitTracker.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "game/model/CollectionItem.h"
#include "game/model/CombatEffect.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"

#include <algorithm>

namespace {
	const Globals* GameGlobals()
	{
		GameController* controller = GameController::instance.Get();
		return controller ? controller->globals : nullptr;
	}

	// An item's own value for an effect type: a variant counts its overrides
	// of the copied item's effects, any other item its lasting effects.
	float ItemValue(const BattleItem& item, EffectType effectType)
	{
		float value = 0.f;
		// The two sources are never mixed: a variant's persistentEffects are ignored, and so are
		// the overrides of an item that copies none.
		if(item.clonedItem) {
			engine::Log::Debug("Item is cloned!");
			// The base effect only tells which type is overridden; the amount comes from the
			// override, so a base of 0.1 overridden with 0.3 counts as 0.3.
			for(const EffectOverride& effectOverride : item.effectOverrides)
				if(effectOverride.basePersistentEffect && effectOverride.basePersistentEffect->effectType == effectType)
					value += effectOverride.overrideEffectValue;
		}
		else {
			engine::Log::Debug("Item is NOT cloned!");
			for(const PersistentEffect* effect : item.persistentEffects)
				if(effect && effect->effectType == effectType)
					value += effect->value;
		}
		return value;
	}
}



StageUnitTracker::StageUnitTracker(std::shared_ptr<UnitInstance> newUnitInstance)
	: unitInstance(std::move(newUnitInstance))
{
	engine::Log::Info("CREATING NEW STAGE UNIT TRACKER");
}



int StageUnitTracker::Tokens() const
{
	return tokens;
}



void StageUnitTracker::SetTokens(int value)
{
	tokens = value;
}



float StageUnitTracker::CurrentHealth() const
{
	return currentHealth;
}



void StageUnitTracker::SetCurrentHealth(float value)
{
	// Stored as given, with no limit against MaxHealth, so callers keep it in range.
	currentHealth = value;
}



float StageUnitTracker::Power() const
{
	if(!unitInstance)
		return 0.f;
	const float power = unitInstance->Power();
	float total = power;
	// Each item adds a share of the hero's own power, not of the running total: 100 with modifiers
	// 0.1 and 0.2 gives 130, not 132. The order of the items therefore does not matter.
	for(const BattleItem* item : battleItems)
		if(item)
			total += item->PowerModifier * power;
	return total;
}



float StageUnitTracker::MaxHealth() const
{
	// Item values are fractions that are summed before they multiply: 1000 health with 0.1 and 0.2
	// gives 1300. Attack and Speed work the same way.
	return unitInstance ? unitInstance->MaxHealth() * (1.f + GetTotalEffectTypeValue(EffectType::BuffMaxHealth)) : 0.f;
}



float StageUnitTracker::Attack() const
{
	return unitInstance ? unitInstance->Attack() * (1.f + GetTotalEffectTypeValue(EffectType::BuffAttack)) : 0.f;
}



float StageUnitTracker::AbilityPower() const
{
	// Ability power is added flat, not as a fraction: 50 with items worth 10 gives 60. The two
	// critical stats are added in the same way.
	return unitInstance ? unitInstance->AbilityPower() + GetTotalEffectTypeValue(EffectType::BuffAbilityPower) : 0.f;
}



float StageUnitTracker::Speed() const
{
	return unitInstance ? unitInstance->Speed() * (1.f + GetTotalEffectTypeValue(EffectType::BuffSpeed)) : 0.f;
}



float StageUnitTracker::Armor() const
{
	// Armor comes from items alone; the hero is tested only so that an empty tracker gives 0, as
	// the other stats do.
	return unitInstance ? GetTotalEffectTypeValue(EffectType::BuffArmor) : 0.f;
}



float StageUnitTracker::CriticalChance() const
{
	if(!unitInstance)
		return 0.f;
	const float chance = unitInstance->CritChance() + GetTotalEffectTypeValue(EffectType::BuffCriticalChance);
	engine::Log::Debug("Critical Chance = {}", chance);
	return chance;
}



float StageUnitTracker::CriticalPotency() const
{
	return unitInstance ? unitInstance->CritBonus() + GetTotalEffectTypeValue(EffectType::BuffCriticalPotency) : 0.f;
}



float StageUnitTracker::GetTotalEffectTypeValue(EffectType effectType) const
{
	GameController* controller = GameController::instance.Get();
	if(!controller)
		return 0.f;
	float total = 0.f;
	// Empty slots are skipped, and an item for which the controller returns no record adds
	// nothing.
	for(const BattleItem* item : battleItems)
		if(item)
			if(auto record = controller->GetCollectionItem(item))
				total += GetItemEffectValue(record.get(), effectType);
	return total;
}



float StageUnitTracker::GetItemEffectValue(const CollectionItem* collectionItem, EffectType effectType)
{
	engine::Log::Debug("Get ItemEffect Value");
	if(!collectionItem || !collectionItem->item)
		return 0.f;
	// The level bonus is a factor on the whole item value: 0.2 with a bonus of 1.5 gives 0.3.
	const float value = ItemValue(*collectionItem->item, effectType) * collectionItem->LevelBonus();
	engine::Log::Debug("Item value is {}", value);
	return value;
}



float StageUnitTracker::GetItemEffectValue(const BattleItem* battleItem, EffectType effectType)
{
	engine::Log::Debug("Get ItemEffect Value");
	if(!battleItem)
		return 0.f;
	// This overload has no collection record to read, so it gives the plain value without a level
	// bonus.
	const float value = ItemValue(*battleItem, effectType);
	engine::Log::Debug("Item value is {}", value);
	return value;
}



int StageUnitTracker::NextItemCost() const
{
	const Globals* globals = GameGlobals();
	if(!globals)
		return 0;
	// The price depends on how many items are worn, not on which slots they fill: with two worn,
	// the next costs equipCosts[2]. Past the end of the list the answer is 0, which
	// StageAttempt::CanEquipItem reads as nothing to buy.
	const auto equipped = static_cast<size_t>(std::count_if(battleItems.begin(), battleItems.end(),
		[](const BattleItem* item) { return item != nullptr; }));
	return equipped < globals->equipCosts.size() ? globals->equipCosts[equipped] : 0;
}



bool StageUnitTracker::ItemTypeAlreadyEquipped(const ItemType* itemType) const
{
	return ItemTypeItem(itemType) != nullptr;
}



bool StageUnitTracker::ItemTypeAlreadyEquipped(const BattleItem* battleItem) const
{
	return battleItem && ItemTypeAlreadyEquipped(battleItem->itemType);
}



const BattleItem* StageUnitTracker::ItemTypeItem(const ItemType* itemType) const
{
	for(const BattleItem* item : battleItems)
		if(item && item->itemType == itemType)
			return item;
	return nullptr;
}



bool StageUnitTracker::ItemAlreadyEquipped(const BattleItem* battleItem) const
{
	// The null test matters because empty slots hold null, and searching for null would report an
	// empty slot as a worn item.
	return battleItem && std::find(battleItems.begin(), battleItems.end(), battleItem) != battleItems.end();
}



bool StageUnitTracker::HasOpenSlot() const
{
	// This looks at every slot, including those beyond the hero's ItemSlots count; NeedsMoreSlots
	// looks only at the slots within it.
	return std::find(battleItems.begin(), battleItems.end(), nullptr) != battleItems.end();
}



bool StageUnitTracker::NeedsMoreSlots() const
{
	if(!unitInstance)
		return false;
	// The clamp keeps the end of the range inside the array. With 0 slots the range is empty and
	// all_of is true, so such a hero needs more slots.
	const int opened = std::clamp(unitInstance->ItemSlots(), 0, Globals::ItemSlots);
	return std::all_of(battleItems.begin(), battleItems.begin() + opened,
		[](const BattleItem* item) { return item != nullptr; });
}



const BattleItem* StageUnitTracker::GetCurrentItem(const BattleItem* battleItem) const
{
	if(!battleItem)
		return nullptr;
	// Uses the same mapping as EquipItem, so the answer is the item that equipping this one would
	// replace, or null for an empty slot.
	const int slot = SlotOf(battleItem->itemType);
	return slot >= 0 ? battleItems[slot] : nullptr;
}



int StageUnitTracker::EquipItem(const BattleItem* battleItem)
{
	if(!battleItem)
		return -1;
	// An item whose type has no slot cannot be worn; the design data lists
	// every equipment type in Globals::itemTypes.
	const int slot = SlotOf(battleItem->itemType);
	if(slot < 0) {
		engine::Log::Info("Item type has no equipment slot: {}", battleItem->name);
		return -1;
	}
	// Replaces whatever was worn in that slot. No price is taken and ItemSlots is not checked
	// here, so callers handle both.
	battleItems[slot] = battleItem;
	return slot;
}



int StageUnitTracker::SlotOf(const ItemType* itemType)
{
	const Globals* globals = GameGlobals();
	if(!globals || !itemType)
		return -1;
	const auto& types = globals->itemTypes;
	// The position in this list is the slot number, so reordering the types changes which slot
	// each one uses.
	const auto found = std::find(types.begin(), types.end(), itemType);
	if(found == types.end())
		return -1;
	const auto slot = found - types.begin();
	// Types past the fifth have no slot either.
	return slot < Globals::ItemSlots ? static_cast<int>(slot) : -1;
}
