/*
 * Works out how many copies of an item are free by subtracting those equipped in the running stage
 * attempt, then those the forge sets aside. Counts are recomputed on each call from the controller
 * and the claimed forge, so nothing needs invalidating.
 */
#include "game/model/ItemQuantity.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/StageAttempt.h"

#include <algorithm>

namespace {
	engine::Handle<engine::Behaviour>& ReservationOwner()
	{
		static engine::Handle<engine::Behaviour> owner;
		return owner;
	}

	// available less what is set aside, inside 0 .. available (and 0 when
	// more copies are equipped than owned).
	int Less(int available, int setAside)
	{
		// With 3 available and 5 set aside, -2 is raised to 0; with -1 set aside, 4 is cut back to
		// 3.
		return std::max(0, std::min(available - setAside, available));
	}
}



const ItemReservations* ItemReservations::Current()
{
	// Casts across from Behaviour to its sibling base. An empty handle, or an owner that is no
	// ItemReservations, gives null.
	return dynamic_cast<const ItemReservations*>(ReservationOwner().Get());
}



void ItemReservations::Claim(engine::Behaviour* owner)
{
	ReservationOwner() = owner;
}



ItemQuantity::ItemQuantity(const Item* item, int quantity)
	: item(item), quantity(quantity)
{
}



int ItemQuantity::QuantityUsed() const
{
	GameController* controller = GameController::instance.Get();
	if(!controller || !controller->stageAttempt)
		return 0;
	int used = 0;
	for(const auto& tracker : controller->stageAttempt->stageUnitTrackers)
		for(const auto* slot : tracker->battleItems)
			if(slot && static_cast<const Item*>(slot) == item)
				++used;
	return used;
}



int ItemQuantity::AvailableQuantity() const
{
	// Not clamped: owning 1 with 2 equipped gives -1.
	return quantity - QuantityUsed();
}



int ItemQuantity::AvailableCraftingQuantity() const
{
	const ItemReservations* forge = ItemReservations::Current();
	if(!forge)
		return AvailableQuantity();
	return Less(AvailableQuantity(), forge->GetItemsNeeded(item));
}



int ItemQuantity::DisassembledQuantity() const
{
	const ItemReservations* forge = ItemReservations::Current();
	if(!forge)
		return AvailableQuantity();
	return Less(AvailableQuantity(), forge->GetItemsInDisassembly(item));
}
