#include "game/model/ModelContext.h"

#include "engine/platform/Clock.h"

std::uint64_t ModelContext::Now() const
{
	return environment.clock ? environment.clock->NowTicks() : 0;
}



void ModelContext::RequestSave() const
{
	if(requestSave)
		requestSave();
}
