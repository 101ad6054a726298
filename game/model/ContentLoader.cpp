#include "game/model/ContentLoader.h"

#include "game/model/PackLoader.h"

#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif



bool LoadResult::Ok() const
{
	return content && problems.empty();
}

std::filesystem::path ContentLoader::DefaultFolder()
{
	return GAME_CONTENT_DIR;
}

LoadResult ContentLoader::Load(const std::filesystem::path& folder)
{
	LoadResult result;
	try {
		PackLoader loader(folder, result.problems);
		result.content = loader.Run();
	}
	catch(const std::exception& error)
	{
		// Nothing above should throw; if something does, the pack is still
		// refused with a line instead of taking the program down.
		result.problems.push_back(folder.string() + ": internal error while loading: " + error.what());
		result.content.reset();
	}
	if(!result.problems.empty())
		result.content.reset();
#if defined(__GLIBC__)
	// The files' documents were parsed on reader threads, whose heaps keep
	// the freed pages unless asked to hand them back.
	malloc_trim(0);
#endif
	return result;
}
