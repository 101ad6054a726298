// What the game draws with and reads input from: one window on a desktop or a
// phone (SdlBackend), or nothing at all for tests and tools (HeadlessBackend),
// behind the same calls. Everything is in canvas coordinates (see Types.h);
// the backend fits the canvas into the window with bars where the aspect
// differs.
//
// A frame is PollEvents, BeginFrame, any number of draws, EndFrame. Draws go
// out in call order, later ones on top. Textures are owned by the backend and
// live until destroyed or until the backend goes.
#pragma once

#include "engine/render/InputEvent.h"
#include "engine/render/Types.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class RenderBackend {
public:
	// The size every screen is laid out for.
	static constexpr Vec2 canvasSize = {1080.f, 1920.f};

	virtual ~RenderBackend() = default;

	// Frame: clear the canvas (the bars are always black), then present.
	virtual void BeginFrame(Color clear) = 0;
	virtual void EndFrame() = 0;
	// Whether the last EndFrame showed a new picture: false when the frame
	// drew exactly what the one before it did, so nothing needed drawing or
	// presenting. A backend that does not tell says true.
	virtual bool FramePresented() const;

	// Draws. A source rectangle is in the texture's pixels (nullptr takes the
	// whole texture). The angle turns clockwise on screen about the pivot,
	// given as a fraction of dest from its top-left corner; flips mirror the
	// image within dest. The tint multiplies the texture's colour and alpha.
	virtual void FillRect(const RectF& rect, Color color) = 0;
	virtual void DrawTexture(TextureId texture, const RectF* source, const RectF& dest, Color tint,
		float angleDegrees = 0.f, Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false) = 0;
	// Triangles with a colour per vertex, textured or not (the empty id): the
	// vertical gradients of text and bars. Without indices the vertices are
	// taken three at a time.
	virtual void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
		std::span<const int> indices = {}) = 0;
	// Limit later draws to a rectangle (a scroll view's viewport), or nullptr
	// for the whole canvas. An empty rectangle hides everything.
	virtual void SetClip(const RectF* clip) = 0;

	// Textures. A file is PNG or SVG; an SVG is rasterised at the asked size,
	// keeping its aspect when one side is 0, at its own size when both are 0
	// (a PNG always has its own size). Loads are cached by path and size. A
	// missing or broken file logs one warning and gives a visible placeholder
	// of the asked size (square when one side is asked, 64 pixels when none
	// is), so a bad content pack shows where art is missing instead of
	// stopping the game.
	virtual TextureId LoadTexture(const std::filesystem::path& path, int width = 0, int height = 0) = 0;
	// The same for a picture about to be drawn over this many canvas units
	// (unscaled): the window backend rasterises vector art no finer than
	// that covers in the window. The reported size is the asked one all the same.
	virtual TextureId LoadTextureFor(const std::filesystem::path& path, int width, int height, Vec2 drawn);
	// Keep rasterised pictures in this folder between runs (the user's cache
	// folder); by default nothing is kept.
	virtual void SetCacheFolder(const std::filesystem::path& folder);
	// A texture from w*h RGBA pixels (4 bytes each, rows top to bottom, at
	// most 4096 a side), or from a surface such as rendered text; the empty
	// id for no pixels.
	virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
	virtual TextureId CreateTexture(SDL_Surface& surface) = 0;
	// Also drops the texture from the load cache, so a loaded texture goes for
	// everyone who loaded it; unknown ids are ignored.
	virtual void DestroyTexture(TextureId texture) = 0;
	// The size in pixels, (0, 0) for an empty or destroyed id.
	virtual Vec2 TextureSize(TextureId texture) const = 0;

	// Save what was drawn so far this frame (call it before EndFrame) as a
	// PNG of the canvas at window resolution; false when there is nothing to
	// save or writing fails.
	virtual bool Screenshot(const std::filesystem::path& png) = 0;
	Vec2 CanvasSize() const;

	// Append this frame's input; false once the window was asked to close.
	virtual bool PollEvents(std::vector<InputEvent>& out) = 0;
};


// The window backend, titled by the program, or the headless one. When the
// window cannot be opened the SDL error is logged and the result is null:
// the caller says so and exits.
std::unique_ptr<RenderBackend> CreateRenderBackend(bool headless, const std::string& windowTitle, int width = 0,
	int height = 0);

} // namespace engine
