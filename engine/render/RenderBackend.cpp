#include "engine/render/RenderBackend.h"

#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlBackend.h"

namespace engine {

Vec2 RenderBackend::CanvasSize() const
{
	return canvasSize;
}



std::unique_ptr<RenderBackend> CreateRenderBackend(bool headless)
{
	if(headless)
		return std::make_unique<HeadlessBackend>();
	return SdlBackend::Create();
}

} // namespace engine
