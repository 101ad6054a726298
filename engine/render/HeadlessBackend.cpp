/*
 * Answers the backend calls without a window: drawing calls discard their arguments, while texture
 * calls go to the TextureStore, which is built with a null pointer and does the loading, sizing
 * and destroying.
 */
#include "engine/render/HeadlessBackend.h"

namespace engine {

HeadlessBackend::HeadlessBackend()
	: textures(nullptr)
{
}



void HeadlessBackend::BeginFrame(Color)
{
}



void HeadlessBackend::EndFrame()
{
}



void HeadlessBackend::FillRect(const RectF&, Color)
{
}



void HeadlessBackend::DrawTexture(TextureId, const RectF*, const RectF&, Color, float, Vec2, bool, bool)
{
}



void HeadlessBackend::DrawGeometry(TextureId, std::span<const Vertex>, std::span<const int>)
{
}



void HeadlessBackend::SetClip(const RectF*)
{
}



TextureId HeadlessBackend::LoadTexture(const std::filesystem::path& path, int width, int height)
{
	return textures.Load(path, width, height);
}



TextureId HeadlessBackend::CreateTexture(int width, int height, const std::uint8_t* rgba)
{
	return textures.Create(width, height, rgba);
}



TextureId HeadlessBackend::CreateTexture(SDL_Surface& surface)
{
	return textures.Create(surface);
}



void HeadlessBackend::DestroyTexture(TextureId texture)
{
	textures.Destroy(texture);
}



Vec2 HeadlessBackend::TextureSize(TextureId texture) const
{
	return textures.Size(texture);
}



bool HeadlessBackend::Screenshot(const std::filesystem::path&)
{
	return false;
}



// Leaves the list as it was and reports that the window is still open, so a loop waiting for false
// here needs another way to end.
bool HeadlessBackend::PollEvents(std::vector<InputEvent>&)
{
	return true;
}

} // namespace engine
