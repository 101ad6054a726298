#include "engine/render/SdlBackend.h"

#include "engine/platform/Log.h"

#include <SDL_image.h>

#include <cmath>

namespace engine {

namespace {
	Uint8 ToByte(float component)
	{
		// Written so that NaN gives 0 instead of an undefined conversion.
		if(!(component > 0.f))
			return 0;
		if(component >= 1.f)
			return 255;
		return static_cast<Uint8>(component * 255.f + 0.5f);
	}

	SDL_Color ToSdl(Color color)
	{
		return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
	}

	// Clip rectangles are whole canvas units, rounded outward so a clipped
	// view never loses its edge pixels; the bound keeps absurd values from
	// overflowing the integer rectangle.
	int ClipEdge(float value, bool up)
	{
		constexpr float bound = 1.e6f;
		const float rounded = up ? std::ceil(value) : std::floor(value);
		return static_cast<int>(rounded < -bound ? -bound : rounded > bound ? bound : rounded);
	}

	SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface& surface)
	{
		SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, &surface);
		if(texture) {
			SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
			SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
		}
		return texture;
	}
}



std::unique_ptr<SdlBackend> SdlBackend::Create()
{
	// Batching must be asked for explicitly: choosing a render driver by
	// hint switches it off otherwise.
	SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
	SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
	if(SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
		Log::Error("Cannot start SDL video: {}", SDL_GetError());
		return nullptr;
	}

	SDL_Window* window = SDL_CreateWindow("Dice Heroes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
		initialWidth, initialHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
	if(!window) {
		Log::Error("Cannot open the window: {}", SDL_GetError());
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		return nullptr;
	}
	SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
	if(!renderer) {
		Log::Error("Cannot create the renderer: {}", SDL_GetError());
		SDL_DestroyWindow(window);
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		return nullptr;
	}
	// Asked for after creation: requiring it up front would rule out the
	// software renderer, which then simulates it.
	SDL_RenderSetVSync(renderer, 1);
	return std::unique_ptr<SdlBackend>(new SdlBackend(window, renderer));
}



SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer)
	: window(window), renderer(renderer),
	textures([renderer](SDL_Surface& surface) { return Upload(renderer, surface); })
{
	SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
	UpdateLetterbox();
	ApplyViewport();
}



SdlBackend::~SdlBackend()
{
	textures.Clear();
	SDL_DestroyRenderer(renderer);
	SDL_DestroyWindow(window);
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}



void SdlBackend::BeginFrame(Color clear)
{
	UpdateLetterbox();
	ApplyViewport();
	SDL_RenderSetClipRect(renderer, nullptr);
	clippedAway = false;

	// Clearing covers the whole window, bars included; the canvas colour is
	// then filled over the canvas only.
	SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
	SDL_RenderClear(renderer);
	const SDL_Color color = ToSdl(clear);
	const SDL_FRect canvas{0.f, 0.f, canvasSize.x, canvasSize.y};
	SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
	SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
	SDL_RenderFillRectF(renderer, &canvas);
	SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}



void SdlBackend::EndFrame()
{
	SDL_RenderPresent(renderer);
}



void SdlBackend::FillRect(const RectF& rect, Color color)
{
	if(clippedAway)
		return;
	const SDL_Color c = ToSdl(color);
	const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
	SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
	SDL_RenderFillRectF(renderer, &r);
}



void SdlBackend::DrawTexture(TextureId texture, const RectF* source, const RectF& dest, Color tint,
	float angleDegrees, Vec2 pivot, bool flipX, bool flipY)
{
	SDL_Texture* native = textures.Native(texture);
	if(!native || clippedAway)
		return;

	const SDL_Color c = ToSdl(tint);
	SDL_SetTextureColorMod(native, c.r, c.g, c.b);
	SDL_SetTextureAlphaMod(native, c.a);
	SDL_Rect src;
	if(source) {
		// Source rectangles are in the units of the texture's size; a picture
		// rasterised for a smaller window has fewer pixels than that.
		const Vec2 k = textures.PixelScale(texture);
		src = {static_cast<int>(std::lround(source->x * k.x)), static_cast<int>(std::lround(source->y * k.y)),
			static_cast<int>(std::lround(source->w * k.x)), static_cast<int>(std::lround(source->h * k.y))};
	}
	const SDL_FRect dst{dest.x, dest.y, dest.w, dest.h};
	const SDL_FPoint center{dest.w * pivot.x, dest.h * pivot.y};
	const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
	SDL_RenderCopyExF(renderer, native, source ? &src : nullptr, &dst, angleDegrees, &center,
		static_cast<SDL_RendererFlip>(flip));
}



void SdlBackend::DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices)
{
	if(clippedAway || vertices.empty())
		return;
	SDL_Texture* native = nullptr;
	if(texture) {
		native = textures.Native(texture);
		if(!native)
			return;
		// The vertex colours alone tint geometry, not a tint left from a sprite.
		SDL_SetTextureColorMod(native, 255, 255, 255);
		SDL_SetTextureAlphaMod(native, 255);
	}

	scratch.resize(vertices.size());
	for(size_t i = 0; i < vertices.size(); ++i) {
		const Vertex& v = vertices[i];
		scratch[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
	}
	SDL_RenderGeometry(renderer, native, scratch.data(), static_cast<int>(scratch.size()),
		indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}



void SdlBackend::SetClip(const RectF* clip)
{
	clippedAway = false;
	if(!clip) {
		SDL_RenderSetClipRect(renderer, nullptr);
		return;
	}
	const int left = ClipEdge(clip->x, false);
	const int top = ClipEdge(clip->y, false);
	const int right = ClipEdge(clip->x + clip->w, true);
	const int bottom = ClipEdge(clip->y + clip->h, true);
	// Negated so that NaN sizes hide too.
	if(!(clip->w > 0.f && clip->h > 0.f) || right <= left || bottom <= top) {
		clippedAway = true;
		return;
	}
	const SDL_Rect rect{left, top, right - left, bottom - top};
	SDL_RenderSetClipRect(renderer, &rect);
}



TextureId SdlBackend::LoadTexture(const std::filesystem::path& path, int width, int height)
{
	return textures.Load(path, width, height);
}



TextureId SdlBackend::LoadTextureFor(const std::filesystem::path& path, int width, int height, Vec2 drawn)
{
	return textures.Load(path, width, height, drawn);
}



void SdlBackend::SetCacheFolder(const std::filesystem::path& folder)
{
	textures.SetCacheFolder(folder);
}



TextureId SdlBackend::CreateTexture(int width, int height, const std::uint8_t* rgba)
{
	return textures.Create(width, height, rgba);
}



TextureId SdlBackend::CreateTexture(SDL_Surface& surface)
{
	return textures.Create(surface);
}



void SdlBackend::DestroyTexture(TextureId texture)
{
	textures.Destroy(texture);
}



Vec2 SdlBackend::TextureSize(TextureId texture) const
{
	return textures.Size(texture);
}



bool SdlBackend::Screenshot(const std::filesystem::path& png)
{
	if(letterbox.w <= 0 || letterbox.h <= 0)
		return false;
	// SDL resets the viewport when the window is resized; reading with the
	// canvas viewport guarantees the read matches the buffer's size.
	ApplyViewport();
	SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, letterbox.w, letterbox.h, 32, SDL_PIXELFORMAT_RGBA32);
	const bool saved = surface
		&& SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0
		&& IMG_SavePNG(surface, png.c_str()) == 0;
	if(!saved)
		Log::Warning("Cannot save a screenshot to {}: {}", png.string(), SDL_GetError());
	SDL_FreeSurface(surface);
	return saved;
}



bool SdlBackend::PollEvents(std::vector<InputEvent>& out)
{
	UpdateLetterbox();
	SDL_Event event;
	while(SDL_PollEvent(&event))
		Translate(event, out);
	return open;
}



SDL_Window* SdlBackend::Window() const
{
	return window;
}



SDL_Renderer* SdlBackend::Renderer() const
{
	return renderer;
}



const Letterbox& SdlBackend::CurrentLetterbox() const
{
	return letterbox;
}



void SdlBackend::UpdateLetterbox()
{
	int outputWidth = 0;
	int outputHeight = 0;
	int windowWidth = 0;
	int windowHeight = 0;
	SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
	SDL_GetWindowSize(window, &windowWidth, &windowHeight);
	letterbox = Letterbox::Fit(outputWidth, outputHeight, canvasSize);
	// Pictures loaded from now on are rasterised for this window.
	textures.SetRasterScale(letterbox.scale);
	outputPerWindow = {1.f, 1.f};
	if(windowWidth > 0 && windowHeight > 0)
		outputPerWindow = {static_cast<float>(outputWidth) / static_cast<float>(windowWidth),
			static_cast<float>(outputHeight) / static_cast<float>(windowHeight)};
	windowSize = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
}



// The viewport is set in output pixels at scale 1, then the scale turns
// canvas units into output pixels: the order SDL's own logical size uses.
void SdlBackend::ApplyViewport()
{
	if(!(letterbox.scale > 0.f))
		return;
	SDL_RenderSetScale(renderer, 1.f, 1.f);
	const SDL_Rect viewport{letterbox.x, letterbox.y, letterbox.w, letterbox.h};
	SDL_RenderSetViewport(renderer, &viewport);
	SDL_RenderSetScale(renderer, letterbox.scale, letterbox.scale);
}



void SdlBackend::Translate(const SDL_Event& event, std::vector<InputEvent>& out)
{
	switch(event.type) {
	case SDL_QUIT:
		open = false;
		out.push_back({InputEvent::Type::Quit, {}, 0});
		break;
	case SDL_WINDOWEVENT:
		if(event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
			UpdateLetterbox();
		break;
	case SDL_KEYDOWN:
		if(!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
			out.push_back({InputEvent::Type::Back, {}, 0});
		break;

	// Touches also arrive as synthetic mouse events (and the mouse may arrive
	// as synthetic touches); only the real device of each kind is read.
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
		if(event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
			Pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
				0, {static_cast<float>(event.button.x) * outputPerWindow.x,
					static_cast<float>(event.button.y) * outputPerWindow.y}, out);
		break;
	case SDL_MOUSEMOTION:
		// Dragging with the button held from a press that was dropped is no
		// hover either.
		if(event.motion.which != SDL_TOUCH_MOUSEID && (pressed[0] || !(event.motion.state & SDL_BUTTON_LMASK)))
			Pointer(InputEvent::Type::PointerMove, 0, {static_cast<float>(event.motion.x) * outputPerWindow.x,
				static_cast<float>(event.motion.y) * outputPerWindow.y}, out);
		break;
	case SDL_FINGERDOWN:
	case SDL_FINGERUP:
	case SDL_FINGERMOTION: {
		if(event.tfinger.touchId == SDL_MOUSE_TOUCHID)
			break;
		const bool down = event.type == SDL_FINGERDOWN;
		const int pointer = FingerPointer(event.tfinger.fingerId, down);
		if(pointer < 0)
			break;
		// Finger positions are fractions of the window.
		const Vec2 output{event.tfinger.x * windowSize.x * outputPerWindow.x,
			event.tfinger.y * windowSize.y * outputPerWindow.y};
		const InputEvent::Type type = down ? InputEvent::Type::PointerDown
			: event.type == SDL_FINGERUP ? InputEvent::Type::PointerUp : InputEvent::Type::PointerMove;
		Pointer(type, pointer, output, out);
		break;
	}
	default:
		break;
	}
}



// A press on a bar is dropped, and so is everything that pointer does until
// it lifts. A press on the canvas is followed wherever it goes, and its
// release always arrives, even off the canvas, so no widget stays held.
void SdlBackend::Pointer(InputEvent::Type type, int pointerId, Vec2 output, std::vector<InputEvent>& out)
{
	bool& held = pressed[static_cast<size_t>(pointerId)];
	switch(type) {
	case InputEvent::Type::PointerDown:
		if(held || !letterbox.Contains(output))
			return;
		held = true;
		break;
	case InputEvent::Type::PointerUp:
		if(!held)
			return;
		held = false;
		break;
	default:
		// The mouse also moves unpressed; only over the canvas does it count.
		if(!held && (pointerId != 0 || !letterbox.Contains(output)))
			return;
		break;
	}
	out.push_back({type, letterbox.ToCanvas(output), pointerId});
}



// The finger pointer that holds an SDL finger; with claim, a free one for a
// new finger. -1 when there is none.
int SdlBackend::FingerPointer(SDL_FingerID finger, bool claim)
{
	for(int pointer = 1; pointer <= maxFingers; ++pointer)
		if(pressed[static_cast<size_t>(pointer)] && fingers[static_cast<size_t>(pointer)] == finger)
			return claim ? -1 : pointer;
	if(!claim)
		return -1;
	for(int pointer = 1; pointer <= maxFingers; ++pointer)
		if(!pressed[static_cast<size_t>(pointer)]) {
			fingers[static_cast<size_t>(pointer)] = finger;
			return pointer;
		}
	return -1;
}

} // namespace engine
