/*
 * Turns a duration split into days, hours, minutes and seconds, or a raw tick count, into a float
 * length; the millisecond and minute forms scale the result of the seconds form.
 */
#include "game/model/TimeHandler.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Clock.h"
#include "game/model/ValueRecords.h"

float TimeHandler::GetTimeInSeconds(const TimeQuantity& timeQuantity)
{
	// Each part is turned to float on its own and the parts summed in float.
	const float days = static_cast<float>(engine::MultiplySaturating(timeQuantity.days, 86400));
	const float hours = static_cast<float>(engine::MultiplySaturating(timeQuantity.hours, 3600));
	const float minutes = static_cast<float>(engine::MultiplySaturating(timeQuantity.minutes, 60));
	return days + hours + minutes + static_cast<float>(timeQuantity.seconds);
}



float TimeHandler::GetTimeInMilliseconds(const TimeQuantity& timeQuantity)
{
	return GetTimeInSeconds(timeQuantity) * 1000.f;
}



float TimeHandler::GetTimeInMinutes(const TimeQuantity& timeQuantity)
{
	return GetTimeInSeconds(timeQuantity) / 60.f;
}



float TimeHandler::GetTimeInSeconds(std::uint64_t ticksRemaining)
{
	// Divides as integers first, so a started second is dropped: ticks worth 2.9 seconds give 2.
	return static_cast<float>(ticksRemaining / static_cast<std::uint64_t>(engine::TicksPerSecond));
}
