// The game's entry point: reads the command line, sets up the player's data,
// services and preferences, opens the window (or runs headless) and starts
// the game (GameStart: the logo first, the design data loading behind it).
#include "engine/app/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/Services.h"
#include "game/combat/view/BattleScreen.h"
#include "game/model/AnalyticsController.h"
#include "game/model/ContentLoader.h"
#include "game/model/GameEnvironment.h"
#include "game/screens/GameStart.h"
#include "game/services/AdsController.h"
#include "game/ui/SceneIndex.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <limits>
#include <iostream>
#include <optional>
#include <string>

namespace {
	// The game's name, on the window and in the command line's help.
	constexpr const char* gameName = "Dice Heroes";

	// A whole number in [lowest, highest], said plainly when it is not: the
	// library's own range check prints the bounds of a double.
	CLI::Validator WholeNumber(long long lowest, long long highest)
	{
		// The library takes an empty result as accepted and any other text as the error message.
		// The last argument is the description shown in the help.
		return CLI::Validator(
			[lowest, highest](std::string& input) -> std::string {
				long long value = 0;
				const char* end = input.data() + input.size();
				// Parsing stops at the first character that does not fit, so the end is compared
				// too: "12x" stops at the x and is refused. A leading space or plus sign is
				// refused as well.
				const auto [stop, error] = std::from_chars(input.data(), end, value);
				if(input.empty() || stop != end || error == std::errc::invalid_argument)
					return "\"" + input + "\" is not a whole number";
				// A number too large for long long leaves value at 0, which could lie inside the
				// range, so the error code is tested along with the bounds.
				if(error == std::errc::result_out_of_range || value < lowest || value > highest)
					return input + " is out of range: give " + std::to_string(lowest) + " to " + std::to_string(highest);
				return {};
			},
			"INT in [" + std::to_string(lowest) + ", " + std::to_string(highest) + "]");
	}
}



int main(int argc, char** argv)
{
	CLI::App cli{std::string(gameName) + ": a dice-battle role-playing game."};
	// Stays empty when the option is not given, which differs from an empty path.
	std::optional<std::string> dataDir;
	std::string contentDir = ContentLoader::DefaultFolder().string();
	engine::ApplicationOptions options;
	options.windowTitle = gameName;
	std::string screenshot;
	cli.add_option("--data-dir", dataDir, "Folder for the save file and preferences");
	cli.add_option("--content", contentDir, "Folder of the design data")->capture_default_str();
	cli.add_flag("--headless", options.headless, "Run with no window and no sound");
	cli.add_option("--frames", options.frames, "Run this many frames, then exit")->check(WholeNumber(0, std::numeric_limits<int>::max()));
	cli.add_option("--screenshot", screenshot, "Save the last frame as a PNG (with --frames)");
	bool sandboxPurchases = false;
	cli.add_flag("--sandbox-purchases", sandboxPurchases,
		"Sell every product as a labelled test purchase that completes or fails, taking no money");
	bool sandboxAds = false;
	cli.add_flag("--sandbox-ads", sandboxAds, "Show labelled test ads that end as finished or skipped");
	cli.add_option("--ads-game-id", AdsController::configuredGameId, "Game id of the ads account");
	// Zero means that no battle was asked for; the check below starts at 1, so a given stage
	// cannot be mistaken for it.
	int battleStage = 0;
	cli.add_option("--battle", battleStage,
		"Developers: start a run of this stage with the first heroes and open its first battle")
		->check(WholeNumber(1, std::numeric_limits<int>::max()));
	bool battleAutoplay = false;
	cli.add_flag("--battle-autoplay", battleAutoplay, "Developers: the --battle battle confirms every planning at once");
	// Declared in every build because the environment reads it below; without the developer flag
	// it stays false.
	bool developer = false;
#if GAME_DEVELOPER_BUILD
	cli.add_flag("--developer", developer, "Developers: every screen offers the cheat popup, the battle its damage meter");
#endif
	// Fills the variables bound above. On a bad argument or a help request it returns from main,
	// before any folder or service is set up.
	CLI11_PARSE(cli, argc, argv);
	options.screenshot = screenshot;

	// With nothing to show first, the pack is checked before anything else.
	GameStart start(contentDir, options.headless);
	// A requested battle also needs the pack now, because its stage number can only be checked
	// against loaded content.
	if(options.headless || battleStage > 0) {
		if(!start.LoadNow())
			return start.BrokenCode();
		if(battleStage > 0 && !start.Content().content->stages.Find(battleStage)) {
			std::cerr << "--battle: there is no stage " << battleStage << " in " << contentDir << '\n';
			// The same exit code as the parser's own failed checks, since this is a bad argument
			// found late.
			return static_cast<int>(CLI::ExitCodes::ValidationError);
		}
	}

	const std::filesystem::path dataFolder = engine::ResolveDataFolder(dataDir);
	engine::Preferences preferences(dataFolder / "preferences.json");
	engine::SystemClock clock;
	// The seed is taken from the running clock, so separate runs normally get different random
	// sequences.
	engine::SeededRandom random(static_cast<std::uint64_t>(
		std::chrono::steady_clock::now().time_since_epoch().count()));

	// Declared before the application and the environment, so it is destroyed after both of them.
	engine::Services services;
	services.analytics = std::make_unique<engine::JsonLinesAnalytics>(dataFolder);
	if(sandboxAds)
		services.ads = std::make_unique<engine::SandboxAds>();
	if(sandboxPurchases)
		services.purchases = std::make_unique<engine::SandboxPurchases>();
	// The controller borrows the pointer, while services keeps ownership.
	AnalyticsController::SetService(services.analytics.get());

	// The content and sounds are filled in once the pack is in.
	GameEnvironment environment;
	// The environment points at locals of main, which therefore have to live until the application
	// has finished running.
	environment.clock = &clock;
	environment.random = &random;
	environment.preferences = &preferences;
	environment.dataFolder = dataFolder;
	environment.device = engine::DetectDeviceFacts(GAME_VERSION, "com.dicegame.heroes");
	environment.services = &services;
	environment.developer = developer;

	engine::Application app(options);
	if(!app.Open()) {
		engine::Log::Error("Try --headless on a machine without a display.");
		return 1;
	}
	// Needs the opened application and the filled environment, and must succeed before the first
	// scene runs.
	if(!start.Prepare(app, environment, engine::ResolveCacheFolder(dataDir, dataFolder)))
		return start.BrokenCode();
	// Set before Run, because the battle scene may be the first one it opens.
	BattleScreen::developerStage = battleStage;
	BattleScreen::developerAutoplay = battleAutoplay;
	// With a stage given the logo is skipped. Finish receives the code from Run and decides the
	// one the process returns.
	const int exitCode = start.Finish(app.Run(battleStage > 0 ? SceneIndex::Battle : SceneIndex::Logo));
	// Detached while the service still exists; it is destroyed when main returns, and the static
	// pointer would dangle.
	AnalyticsController::SetService(nullptr);
	return exitCode;
}
