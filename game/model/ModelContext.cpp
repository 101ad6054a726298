#include "game/model/ModelContext.h"

#include "engine/platform/Clock.h"
#include "game/model/Globals.h"

std::uint64_t ModelContext::Now() const
{
	return environment.clock ? environment.clock->NowTicks() : 0;
}



void ModelContext::RequestSave() const
{
	if(requestSave)
		requestSave();
}



const Globals& ModelContext::Design() const
{
	// A controller made without a pack (a tool that only reads a save): every
	// list empty, every named definition none.
	static const Globals none{};
	return designData ? *designData : none;
}
