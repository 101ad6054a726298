/*
 * Computes a duration's length and copies a reward through a pointer.
 */
#include "game/model/ValueRecords.h"

long long TimeQuantity::TotalSeconds() const
{
	return days * 86400LL + hours * 3600LL + minutes * 60LL + seconds;
}

Reward::Reward(const Reward* other)
{
	if(other)
		*this = *other;
}
