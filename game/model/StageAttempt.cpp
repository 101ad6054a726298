#include "game/model/StageAttempt.h"

StageUnitTracker::StageUnitTracker(std::shared_ptr<UnitInstance> newUnitInstance)
	: unitInstance(std::move(newUnitInstance))
{
}
