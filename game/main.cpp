// The game's entry point: reads the command line, opens the window (or runs
// headless) and starts on the logo scene.
#include "engine/app/Application.h"
#include "engine/platform/Log.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/Scenes.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

int main(int argc, char** argv)
{
	CLI::App cli{"Dice Heroes: a dice-battle role-playing game."};
	std::optional<std::string> dataDir;
	engine::ApplicationOptions options;
	std::string screenshot;
	cli.add_option("--data-dir", dataDir, "Folder for the save file and preferences");
	cli.add_flag("--headless", options.headless, "Run with no window and no sound");
	cli.add_option("--frames", options.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
	cli.add_option("--screenshot", screenshot, "Save the last frame as a PNG (with --frames)");
	CLI11_PARSE(cli, argc, argv);
	options.screenshot = screenshot;

	engine::Application app(options);
	if(!app.Open()) {
		engine::Log::Error("Try --headless on a machine without a display.");
		return 1;
	}
	RegisterScenes(app.Scenes());
	return app.Run(SceneIndex::Logo);
}
