// The window backend: an SDL window with its 2D renderer, the canvas fitted
// into it with black bars, and mouse, touch and keys turned into the game's
// input events. Draw calls queue into SDL's batches; the path allocates
// nothing once its scratch buffer has grown to the largest geometry drawn.
#pragma once

#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureStore.h"

#include <SDL.h>

#include <array>
#include <memory>
#include <vector>

namespace engine {

class SdlBackend final : public RenderBackend {
public:
	// The window's first size: half the canvas, so it fits a desktop screen.
	static constexpr int initialWidth = 540;
	static constexpr int initialHeight = 960;
	// Fingers tracked at once; further ones are ignored until one lifts.
	static constexpr int maxFingers = 10;

	// Open the window, or null with SDL's error logged.
	static std::unique_ptr<SdlBackend> Create();
	~SdlBackend() override;
	SdlBackend(const SdlBackend&) = delete;
	SdlBackend& operator=(const SdlBackend&) = delete;

	// Frame and draws.
	void BeginFrame(Color clear) override;
	void EndFrame() override;
	void FillRect(const RectF& rect, Color color) override;
	void DrawTexture(TextureId texture, const RectF* source, const RectF& dest, Color tint,
		float angleDegrees = 0.f, Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false) override;
	void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
		std::span<const int> indices = {}) override;
	void SetClip(const RectF* clip) override;

	// Textures.
	TextureId LoadTexture(const std::filesystem::path& path, int width = 0, int height = 0) override;
	TextureId LoadTextureFor(const std::filesystem::path& path, int width, int height, Vec2 drawn) override;
	void SetCacheFolder(const std::filesystem::path& folder) override;
	TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override;
	TextureId CreateTexture(SDL_Surface& surface) override;
	void DestroyTexture(TextureId texture) override;
	Vec2 TextureSize(TextureId texture) const override;

	// Screenshot and input.
	bool Screenshot(const std::filesystem::path& png) override;
	bool PollEvents(std::vector<InputEvent>& out) override;

	// The SDL objects, for the few things that need them (text input, tests).
	SDL_Window* Window() const;
	SDL_Renderer* Renderer() const;
	// The current fit of the canvas into the window.
	const Letterbox& CurrentLetterbox() const;

private:
	SdlBackend(SDL_Window* window, SDL_Renderer* renderer);

	// Refit the canvas to the window's current size and apply it.
	void UpdateLetterbox();
	void ApplyViewport();
	// Input.
	void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
	void Pointer(InputEvent::Type type, int pointerId, Vec2 output, std::vector<InputEvent>& out);
	int FingerPointer(SDL_FingerID finger, bool claim);

	SDL_Window* window = nullptr;
	SDL_Renderer* renderer = nullptr;
	TextureStore textures;
	Letterbox letterbox;
	// Output pixels per window unit (above 1 on high-density screens).
	Vec2 outputPerWindow = {1.f, 1.f};
	Vec2 windowSize;
	// Set by an empty clip: SDL would read an empty clip as no clip at all.
	bool clippedAway = false;
	bool open = true;
	std::vector<SDL_Vertex> scratch;
	// Which pointers have a press reported, by pointer id (0 is the mouse).
	std::array<bool, maxFingers + 1> pressed = {};
	// The SDL finger held by each finger pointer (1 and up).
	std::array<SDL_FingerID, maxFingers + 1> fingers = {};
};

} // namespace engine
