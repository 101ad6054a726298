/*
 * Runs the content and sound loads as one asynchronous task, whose result the first Wait moves
 * from the future into an optional. Content and Sounds read that optional unchecked, so Wait must
 * come first.
 */
#include "game/services/PackLoading.h"

#include <chrono>
#include <utility>

PackLoading::PackLoading(std::filesystem::path contentFolder)
	: folder(std::move(contentFolder))
{
}



void PackLoading::Start()
{
	if(Started())
		return;
	loading = std::async(std::launch::async, [folder = folder]() {
		Loaded result;
		result.content = ContentLoader::Load(folder);
		result.sounds = SoundBank::Load(folder, result.content.problems);
		return result;
	});
}



bool PackLoading::Started() const
{
	return loaded || loading.valid();
}



PackLoading::~PackLoading()
{
	if(loading.valid())
		loading.wait();
}



bool PackLoading::Ready()
{
	return loaded || (loading.valid() && loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}



bool PackLoading::Wait()
{
	if(!loaded) {
		Start();
		// get() leaves the future invalid, so from here on Started and Ready rely on loaded.
		loaded.emplace(loading.get());
	}
	return loaded->content.Ok() && loaded->sounds;
}



const LoadResult& PackLoading::Content() const
{
	return loaded->content;
}



const SoundBank* PackLoading::Sounds() const
{
	return loaded->sounds.get();
}
