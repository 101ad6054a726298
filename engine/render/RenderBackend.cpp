/*
 * Gives the answers for backends that do not override them, so a plain one counts each frame as
 * presented, ignores the drawn size and keeps no cache, and chooses which backend to build.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlBackend.h"

namespace engine {

Vec2 RenderBackend::CanvasSize() const
{
	return canvasSize;
}



bool RenderBackend::FramePresented() const
{
	return true;
}



TextureId RenderBackend::LoadTextureFor(const std::filesystem::path& path, int width, int height, Vec2)
{
	return LoadTexture(path, width, height);
}



void RenderBackend::SetCacheFolder(const std::filesystem::path&)
{
}



std::unique_ptr<RenderBackend> CreateRenderBackend(bool headless, const std::string& windowTitle, int width,
	int height)
{
	if(headless)
		return std::make_unique<HeadlessBackend>();
	return SdlBackend::Create(windowTitle, width, height);
}

} // namespace engine
