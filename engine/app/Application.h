// The running program: the engine, the scenes, the window (or its headless
// twin), the widgets and tweens, and the frame loop. Input is read at the
// start of each frame and handed to the widgets and to whoever listens;
// drawing happens in the engine's draw phase between the backend's begin and
// end of frame, the widgets over whatever the listeners draw.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextEngineDrawer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ApplicationOptions {
	// No window and no sound: frames advance by the fixed step.
	bool headless = false;
	// Stop after this many frames (negative: run until the window closes).
	int frames = -1;
	// Save a picture of the last frame here (windowed only).
	std::filesystem::path screenshot;
	// The window's title: the program's name.
	std::string windowTitle;
	// The window's first size in pixels; 0 keeps the backend's own.
	int windowWidth = 0;
	int windowHeight = 0;
};


class Application {
public:
	explicit Application(ApplicationOptions options);
	~Application();
	Application(const Application&) = delete;
	Application& operator=(const Application&) = delete;

	static Application* Current();

	// Open the window or the headless backend; false (with a log line) if
	// the window could not be opened. A backend given here is used instead,
	// so a tool can put its own in front of the window (a benchmark records
	// the draws of a frame through it).
	bool Open(std::unique_ptr<RenderBackend> backend = nullptr);
	// Load the first scene and run frames until asked to stop; returns the
	// program's exit code.
	int Run(int firstScene);
	// Stop after the current frame.
	void Quit(int exitCode = 0);

	Engine& GetEngine();
	SceneManager& Scenes();
	RenderBackend& Renderer();
	// The widgets of every screen (made by Open) and the tweens.
	UISystem& UI();
	// The text engine the widgets draw with; the game sets the language's fonts on it.
	TextEngineDrawer& Text();
	TweenSystem& Tweens();
	bool Headless() const;
	const ApplicationOptions& Options() const;

	// This frame's input, and the events raised for each piece of it.
	const std::vector<InputEvent>& FrameInput() const;
	Event<const InputEvent&> OnInput;
	// Raised in the draw phase, between the backend's begin and end of frame.
	Event<RenderBackend&> OnDraw;
	// The colour the canvas is cleared to.
	Color clearColor = {0.f, 0.f, 0.f, 1.f};

	// Save a picture of the next frame drawn.
	void RequestScreenshot(std::filesystem::path png);

	// Frames in a row that showed nothing new before the loop sleeps, and
	// the longest sleep: behaviours that change something of their own
	// accord (a countdown) are looked at this often.
	static constexpr int quietFramesBeforeIdle = 3;
	static constexpr int longestIdleMs = 250;

private:
	void ReadInput();
	void Draw();
	// How long the loop may sleep now: 0 while something moves or may move.
	double IdleMilliseconds();

	static Application* current;

	ApplicationOptions options;
	Engine engine;
	SceneManager scenes{engine};
	TweenSystem tweens{engine};
	std::unique_ptr<RenderBackend> renderer;
	std::unique_ptr<TextEngineDrawer> text;
	std::unique_ptr<UISystem> ui;
	std::vector<InputEvent> frameInput;
	std::filesystem::path pendingScreenshot;
	bool running = false;
	int exitCode = 0;
	int quietFrames = 0;
};

} // namespace engine
