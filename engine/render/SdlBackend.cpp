#include "engine/render/SdlBackend.h"

#include "engine/platform/Log.h"

#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <utility>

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



std::unique_ptr<SdlBackend> SdlBackend::Create(const std::string& title, int width, int height)
{
	// Batching must be asked for explicitly: choosing a render driver by
	// hint switches it off otherwise.
	SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
	SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
	if(SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
		Log::Error("Cannot start SDL video: {}", SDL_GetError());
		return nullptr;
	}

	SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
		width > 0 ? width : initialWidth, height > 0 ? height : initialHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
	frame.Clear();
	frame.clear = clear;
	frame.letterbox = letterbox;
	made = 0;
	flushed = !skipUnchanged;
	if(flushed)
		Clear(clear);
}



void SdlBackend::EndFrame()
{
	presented = flushed || redraw || !shownValid || !frame.Same(shown);
	if(presented) {
		Flush();
		SDL_RenderPresent(renderer);
	}
	std::swap(frame, shown);
	shownValid = true;
	redraw = false;
	flushed = false;
}



bool SdlBackend::FramePresented() const
{
	return presented;
}



void SdlBackend::SetSkipUnchangedFrames(bool skip)
{
	skipUnchanged = skip;
}



void SdlBackend::FillRect(const RectF& rect, Color color)
{
	Command& command = frame.commands.emplace_back();
	command.kind = Command::Kind::Fill;
	command.rect = rect;
	command.color = color;
	if(flushed)
		Execute(frame.commands[made++]);
}



void SdlBackend::DrawTexture(TextureId texture, const RectF* source, const RectF& dest, Color tint,
	float angleDegrees, Vec2 pivot, bool flipX, bool flipY)
{
	Command& command = frame.commands.emplace_back();
	command.kind = Command::Kind::Texture;
	command.texture = texture;
	command.hasSource = source != nullptr;
	if(source)
		command.source = *source;
	command.rect = dest;
	command.color = tint;
	command.angle = angleDegrees;
	command.pivot = pivot;
	command.flipX = flipX;
	command.flipY = flipY;
	if(flushed)
		Execute(frame.commands[made++]);
}



void SdlBackend::DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices)
{
	if(vertices.empty())
		return;
	Command& command = frame.commands.emplace_back();
	command.kind = Command::Kind::Geometry;
	command.texture = texture;
	command.firstVertex = static_cast<std::uint32_t>(frame.vertices.size());
	command.vertexCount = static_cast<std::uint32_t>(vertices.size());
	command.firstIndex = static_cast<std::uint32_t>(frame.indices.size());
	command.indexCount = static_cast<std::uint32_t>(indices.size());
	frame.vertices.insert(frame.vertices.end(), vertices.begin(), vertices.end());
	frame.indices.insert(frame.indices.end(), indices.begin(), indices.end());
	if(flushed)
		Execute(frame.commands[made++]);
}



void SdlBackend::SetClip(const RectF* clip)
{
	Command& command = frame.commands.emplace_back();
	command.kind = clip ? Command::Kind::Clip : Command::Kind::NoClip;
	if(clip)
		command.rect = *clip;
	if(flushed)
		Execute(frame.commands[made++]);
}



void SdlBackend::Flush()
{
	if(!flushed) {
		Clear(frame.clear);
		flushed = true;
	}
	while(made < frame.commands.size())
		Execute(frame.commands[made++]);
}



void SdlBackend::Clear(Color clear)
{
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



void SdlBackend::Execute(const Command& command)
{
	switch(command.kind) {
	case Command::Kind::Fill: {
		if(clippedAway)
			return;
		const SDL_Color c = ToSdl(command.color);
		const SDL_FRect r{command.rect.x, command.rect.y, command.rect.w, command.rect.h};
		SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
		SDL_RenderFillRectF(renderer, &r);
		return;
	}
	case Command::Kind::Texture: {
		SDL_Texture* native = textures.Native(command.texture);
		if(!native || clippedAway)
			return;
		const SDL_Color c = ToSdl(command.color);
		SDL_SetTextureColorMod(native, c.r, c.g, c.b);
		SDL_SetTextureAlphaMod(native, c.a);
		SDL_Rect src;
		if(command.hasSource) {
			// Source rectangles are in the units of the texture's size; a
			// picture rasterised for a smaller window has fewer pixels than that.
			const RectF& source = command.source;
			const Vec2 k = textures.PixelScale(command.texture);
			src = {static_cast<int>(std::lround(source.x * k.x)), static_cast<int>(std::lround(source.y * k.y)),
				static_cast<int>(std::lround(source.w * k.x)), static_cast<int>(std::lround(source.h * k.y))};
		}
		const RectF& dest = command.rect;
		const SDL_FRect dst{dest.x, dest.y, dest.w, dest.h};
		const SDL_FPoint center{dest.w * command.pivot.x, dest.h * command.pivot.y};
		const int flip = (command.flipX ? SDL_FLIP_HORIZONTAL : 0) | (command.flipY ? SDL_FLIP_VERTICAL : 0);
		SDL_RenderCopyExF(renderer, native, command.hasSource ? &src : nullptr, &dst, command.angle, &center,
			static_cast<SDL_RendererFlip>(flip));
		return;
	}
	case Command::Kind::Geometry: {
		if(clippedAway)
			return;
		SDL_Texture* native = nullptr;
		if(command.texture) {
			native = textures.Native(command.texture);
			if(!native)
				return;
			// The vertex colours alone tint geometry, not a tint left from a sprite.
			SDL_SetTextureColorMod(native, 255, 255, 255);
			SDL_SetTextureAlphaMod(native, 255);
		}
		scratch.resize(command.vertexCount);
		for(size_t i = 0; i < command.vertexCount; ++i) {
			const Vertex& v = frame.vertices[command.firstVertex + i];
			scratch[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
		}
		SDL_RenderGeometry(renderer, native, scratch.data(), static_cast<int>(scratch.size()),
			command.indexCount ? frame.indices.data() + command.firstIndex : nullptr,
			static_cast<int>(command.indexCount));
		return;
	}
	case Command::Kind::NoClip:
		clippedAway = false;
		SDL_RenderSetClipRect(renderer, nullptr);
		return;
	case Command::Kind::Clip: {
		clippedAway = false;
		const RectF& clip = command.rect;
		const int left = ClipEdge(clip.x, false);
		const int top = ClipEdge(clip.y, false);
		const int right = ClipEdge(clip.x + clip.w, true);
		const int bottom = ClipEdge(clip.y + clip.h, true);
		// Negated so that NaN sizes hide too.
		if(!(clip.w > 0.f && clip.h > 0.f) || right <= left || bottom <= top) {
			clippedAway = true;
			return;
		}
		const SDL_Rect rect{left, top, right - left, bottom - top};
		SDL_RenderSetClipRect(renderer, &rect);
		return;
	}
	}
}



void SdlBackend::FrameRecord::Clear()
{
	commands.clear();
	vertices.clear();
	indices.clear();
}



bool SdlBackend::FrameRecord::Same(const FrameRecord& other) const
{
	auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
	if(!same(clear, other.clear) || letterbox.scale != other.letterbox.scale || letterbox.x != other.letterbox.x
		|| letterbox.y != other.letterbox.y || letterbox.w != other.letterbox.w || letterbox.h != other.letterbox.h
		|| commands.size() != other.commands.size() || vertices.size() != other.vertices.size()
		|| indices.size() != other.indices.size())
		return false;
	for(size_t i = 0; i < commands.size(); ++i) {
		const Command& a = commands[i];
		const Command& b = other.commands[i];
		if(a.kind != b.kind || a.hasSource != b.hasSource || a.flipX != b.flipX || a.flipY != b.flipY
			|| a.texture != b.texture || !same(a.rect, b.rect) || !same(a.source, b.source) || !same(a.color, b.color)
			|| !same(a.angle, b.angle) || !same(a.pivot, b.pivot) || a.firstVertex != b.firstVertex
			|| a.vertexCount != b.vertexCount || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount)
			return false;
	}
	return (vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) == 0)
		&& (indices.empty() || std::memcmp(indices.data(), other.indices.data(), indices.size() * sizeof(int)) == 0);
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
	// A texture drawn earlier in this frame is drawn before it goes; one on
	// the screen now must leave it even if a stale id still draws it.
	if(!texture)
		return;
	if(!flushed)
		for(size_t i = made; i < frame.commands.size(); ++i)
			if(frame.commands[i].texture == texture) {
				Flush();
				break;
			}
	if(!redraw)
		for(const Command& command : shown.commands)
			if(command.texture == texture) {
				redraw = true;
				break;
			}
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
	// What was asked so far is drawn now, and the frame is presented.
	Flush();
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



SDL_Texture* SdlBackend::NativeTexture(TextureId texture) const
{
	return textures.Native(texture);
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
		// Shown, exposed, resized, restored...: the window's pixels may be gone.
		redraw = true;
		break;
	case SDL_RENDER_TARGETS_RESET:
	case SDL_RENDER_DEVICE_RESET:
		redraw = true;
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
