#include "game/model/ItemQuantity.h"

#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/StageAttempt.h"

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
	return quantity - QuantityUsed();
}
