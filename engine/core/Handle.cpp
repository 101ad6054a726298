/*
 * Implements the object side of Handle's life check: Kill, also run on destruction, clears the
 * shared flag.
 */
#include "engine/core/Handle.h"

namespace engine {

Trackable::~Trackable()
{
	Kill();
}



bool Trackable::Alive() const
{
	return life->alive;
}



std::weak_ptr<LifeToken> Trackable::Life() const
{
	return life;
}



void Trackable::Kill()
{
	life->alive = false;
}

} // namespace engine
