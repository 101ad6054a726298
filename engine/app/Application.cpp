/*
 * Runs the game's frame loop on top of a render backend. Open hangs two steps on the engine's
 * frame, one for input and one for drawing, and Run loads the first scene and calls engine.Frame
 * until Quit or the frame limit ends it. Events go from the backend to the widgets, then to the
 * OnInput listeners. Renderer(), Text() and UI() dereference pointers that Open fills, so call
 * them only after it has succeeded.
 */
#include "engine/app/Application.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

Application* Application::current = nullptr;



Application::Application(ApplicationOptions options)
	: options(std::move(options))
{
	current = this;
}



Application::~Application()
{
	// The scenes' objects go before the backend their textures live in.
	engine.DestroySceneObjects();
	engine.FreeDestroyed();
	// A later Application takes over the pointer in its constructor, so an earlier one must not
	// clear it.
	if(current == this)
		current = nullptr;
}



Application* Application::Current()
{
	return current;
}



bool Application::Open(std::unique_ptr<RenderBackend> backend)
{
	// A backend handed in is used as it is, and the window options then count for nothing.
	renderer = backend ? std::move(backend) : CreateRenderBackend(options.headless, options.windowTitle,
		options.windowWidth, options.windowHeight);
	if(!renderer) {
		Log::Error("The game window could not be opened.");
		return false;
	}
	engine.AddFrameStep(FramePhase::Input, [this]() { ReadInput(); });
	engine.AddFrameStep(FramePhase::Draw, [this]() { Draw(); });
	// Made after the input step, so the widgets take this frame's input in this frame.
	// Headless, texts are measured with the real fonts and drawn nowhere.
	text = std::make_unique<TextEngineDrawer>(options.headless ? nullptr : renderer.get());
	ui = std::make_unique<UISystem>(engine, renderer.get(), text.get());
	return true;
}



int Application::Run(int firstScene)
{
	// A caller may have opened already; a second Open would add the frame steps twice.
	if(!renderer && !Open())
		return 1;
	if(!scenes.LoadScene(firstScene))
		return 1;
	running = true;

	const Uint64 frequency = SDL_GetPerformanceFrequency();
	Uint64 last = SDL_GetPerformanceCounter();
	int frame = 0;
	while(running) {
		// A negative limit means no limit.
		if(options.frames >= 0 && frame >= options.frames)
			break;
		// Asked for before the last frame runs, so that its Draw takes it: with a limit of 10,
		// when frame is 9.
		if(!options.screenshot.empty() && options.frames > 0 && frame == options.frames - 1)
			RequestScreenshot(options.screenshot);
		if(options.headless)
			engine.Frame(Engine::fixedStep);
		else {
			// Measured from frame start to frame start, so the delta includes the sleep after the
			// previous frame.
			Uint64 now = SDL_GetPerformanceCounter();
			float delta = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
			last = now;
			engine.Frame(delta);
			quietFrames = renderer->FramePresented() ? 0 : quietFrames + 1;
			// Keep to about 60 frames a second without burning a core; once
			// nothing has changed on screen for a while and nothing animates,
			// sleep until input comes or the next timer is due.
			Uint64 spent = SDL_GetPerformanceCounter() - now;
			double spentMs = 1000.0 * static_cast<double>(spent) / static_cast<double>(frequency);
			const double idleMs = IdleMilliseconds();
			// With a null event SDL leaves what woke it in the queue for the next ReadInput.
			// Otherwise the rest of 16 ms is slept: after 5 ms of work, 11 ms.
			if(idleMs > 16.0)
				SDL_WaitEventTimeout(nullptr, static_cast<int>(idleMs));
			else if(spentMs < 16.0)
				SDL_Delay(static_cast<Uint32>(16.0 - spentMs));
		}
		++frame;
	}
	return exitCode;
}



double Application::IdleMilliseconds()
{
	// Zero keeps the normal pace; a waiting screenshot needs a Draw soon.
	if(quietFrames < quietFramesBeforeIdle || tweens.Playing() || ui->PointerDown() || !pendingScreenshot.empty())
		return 0.;
	const double due = 1000. * engine.GetScheduler().SecondsUntilDue();
	return std::min(due, static_cast<double>(longestIdleMs));
}



void Application::Quit(int code)
{
	// The frame in hand still finishes, as Run tests the flag only between frames.
	exitCode = code;
	running = false;
}



Engine& Application::GetEngine()
{
	return engine;
}



SceneManager& Application::Scenes()
{
	return scenes;
}



RenderBackend& Application::Renderer()
{
	return *renderer;
}



TextEngineDrawer& Application::Text()
{
	return *text;
}



UISystem& Application::UI()
{
	return *ui;
}



TweenSystem& Application::Tweens()
{
	return tweens;
}



bool Application::Headless() const
{
	return options.headless;
}



const ApplicationOptions& Application::Options() const
{
	return options;
}



const std::vector<InputEvent>& Application::FrameInput() const
{
	return frameInput;
}



void Application::RequestScreenshot(std::filesystem::path png)
{
	pendingScreenshot = std::move(png);
}



void Application::ReadInput()
{
	frameInput.clear();
	if(!renderer->PollEvents(frameInput))
		Quit(0);
	for(const InputEvent& event : frameInput) {
		if(event.type == InputEvent::Type::Quit)
			Quit(0);
		// Quit events are passed on too.
		ui->PushInput(event);
		OnInput.Raise(event);
	}
}



void Application::Draw()
{
	renderer->BeginFrame(clearColor);
	OnDraw.Raise(*renderer);
	ui->Draw(*renderer);
	// Taken before EndFrame, since SDL does not keep the drawn picture once it is presented.
	if(!pendingScreenshot.empty()) {
		if(renderer->Screenshot(pendingScreenshot))
			Log::Info("Saved a screenshot to {}", pendingScreenshot.string());
		else
			Log::Warning("Could not save a screenshot to {}", pendingScreenshot.string());
		// Cleared after a failure too, so it is not tried again every frame.
		pendingScreenshot.clear();
	}
	renderer->EndFrame();
}

} // namespace engine
