// The backend of tests and command-line tools: no window, nothing drawn, no
// input. Textures still load and keep their sizes, because the layout of a
// screen depends on them and a headless test must lay out as the game does.
#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/TextureStore.h"

namespace engine {

class HeadlessBackend final : public RenderBackend {
public:
	HeadlessBackend();

	// Frame and draws: nothing happens.
	void BeginFrame(Color clear) override;
	void EndFrame() override;
	void FillRect(const RectF& rect, Color color) override;
	void DrawTexture(TextureId texture, const RectF* source, const RectF& dest, Color tint,
		float angleDegrees = 0.f, Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false) override;
	void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
		std::span<const int> indices = {}) override;
	void SetClip(const RectF* clip) override;

	// Textures: sizes only.
	TextureId LoadTexture(const std::filesystem::path& path, int width = 0, int height = 0) override;
	TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override;
	TextureId CreateTexture(SDL_Surface& surface) override;
	void DestroyTexture(TextureId texture) override;
	Vec2 TextureSize(TextureId texture) const override;

	// There is no picture to save and no input to read; it never closes.
	bool Screenshot(const std::filesystem::path& png) override;
	bool PollEvents(std::vector<InputEvent>& out) override;

private:
	TextureStore textures;
};

} // namespace engine
