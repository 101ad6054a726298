// The window backend: an SDL window with its 2D renderer, the canvas fitted
// into it with black bars, and mouse, touch and keys turned into the game's
// input events.
//
// A frame's draws are written down as they come and made at its end. A frame
// that draws exactly what the last one drew (same textures, places, colours
// and clips, same window) is neither drawn nor presented: the window keeps
// showing it, and a screen where nothing moves costs no drawing. Whatever the
// window system may have spoilt (the window shown again, resized, exposed)
// is drawn anew. The path allocates nothing once its lists have grown to the
// largest frame drawn.
#pragma once

#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureStore.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdlBackend final : public RenderBackend {
public:
	// The window's first size: half the canvas, so it fits a desktop screen.
	static constexpr int initialWidth = 540;
	static constexpr int initialHeight = 960;
	// Fingers tracked at once; further ones are ignored until one lifts.
	static constexpr int maxFingers = 10;

	// Open the window under the program's title (at the first size unless a
	// size is given), or null with SDL's error logged.
	static std::unique_ptr<SdlBackend> Create(const std::string& title, int width = 0, int height = 0);
	~SdlBackend() override;
	SdlBackend(const SdlBackend&) = delete;
	SdlBackend& operator=(const SdlBackend&) = delete;

	// Frame and draws.
	void BeginFrame(Color clear) override;
	void EndFrame() override;
	bool FramePresented() const override;
	// Draw and present every frame, changed or not (for measuring drawing).
	void SetSkipUnchangedFrames(bool skip);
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
	// The renderer's texture behind an id (null for an empty or stale one).
	SDL_Texture* NativeTexture(TextureId texture) const;

private:
	// One draw of a frame, as it was asked.
	struct Command {
		enum class Kind : std::uint8_t { Fill, Texture, Geometry, Clip, NoClip };
		Kind kind = Kind::Fill;
		bool hasSource = false;
		bool flipX = false;
		bool flipY = false;
		TextureId texture;
		// The filled rectangle, the texture's destination or the clip.
		RectF rect;
		RectF source;
		Color color;
		float angle = 0.f;
		Vec2 pivot;
		// Geometry's vertices and indices in the frame's lists.
		std::uint32_t firstVertex = 0;
		std::uint32_t vertexCount = 0;
		std::uint32_t firstIndex = 0;
		std::uint32_t indexCount = 0;
	};
	// What a frame drew, to compare with the next one.
	struct FrameRecord {
		Color clear;
		Letterbox letterbox;
		std::vector<Command> commands;
		std::vector<Vertex> vertices;
		std::vector<int> indices;

		void Clear();
		bool Same(const FrameRecord& other) const;
	};

	SdlBackend(SDL_Window* window, SDL_Renderer* renderer);

	// Make the frame's draws from the first not yet made; from then on the
	// frame's draws are made as they come.
	void Flush();
	void Execute(const Command& command);
	void Clear(Color clear);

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
	// This frame's draws and the last presented frame's.
	FrameRecord frame;
	FrameRecord shown;
	// Draws of this frame already made (all of them once the frame is flushed).
	size_t made = 0;
	bool flushed = false;
	bool shownValid = false;
	bool redraw = true;
	bool skipUnchanged = true;
	bool presented = true;
	// Which pointers have a press reported, by pointer id (0 is the mouse).
	std::array<bool, maxFingers + 1> pressed = {};
	// The SDL finger held by each finger pointer (1 and up).
	std::array<SDL_FingerID, maxFingers + 1> fingers = {};
};

} // namespace engine
