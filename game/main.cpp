// The game's entry point: reads the command line, loads and checks the design
// data (while the window opens and the logo shows), opens the window (or runs
// headless) and starts on the logo scene.
#include "engine/app/Application.h"
#include "engine/audio/AudioBackend.h"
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
#include "game/model/StartTexts.h"
#include "game/screens/GameScreens.h"
#include "game/services/AdsController.h"
#include "game/services/AudioController.h"
#include "game/services/PackLoading.h"
#include "game/services/SoundBank.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <charconv>
#include <chrono>
#include <future>
#include <limits>
#include <iostream>
#include <optional>
#include <string>

namespace {
	// The game's name, on the window and in the command line's help.
	constexpr const char* gameName = "Dice Heroes";

	// Broken content never starts the game: every problem is printed, and in
	// a window also shown, before the program exits non-zero.
	int ReportBrokenContent(const LoadResult& result, bool headless)
	{
		std::string text;
		for(const std::string& problem : result.problems) {
			std::cerr << problem << '\n';
			text += problem + '\n';
		}
		if(!headless)
			SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "The game's content is broken", text.c_str(), nullptr);
		return 2;
	}

	// A whole number in [lowest, highest], said plainly when it is not: the
	// library's own range check prints the bounds of a double.
	CLI::Validator WholeNumber(long long lowest, long long highest)
	{
		return CLI::Validator(
			[lowest, highest](std::string& input) -> std::string {
				long long value = 0;
				const char* end = input.data() + input.size();
				const auto [stop, error] = std::from_chars(input.data(), end, value);
				if(input.empty() || stop != end || error == std::errc::invalid_argument)
					return "\"" + input + "\" is not a whole number";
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
	int battleStage = 0;
	cli.add_option("--battle", battleStage,
		"Developers: start a run of this stage with the first heroes and open its first battle")
		->check(WholeNumber(1, std::numeric_limits<int>::max()));
	bool battleAutoplay = false;
	cli.add_flag("--battle-autoplay", battleAutoplay, "Developers: the --battle battle confirms every planning at once");
	bool developer = false;
#if GAME_DEVELOPER_BUILD
	cli.add_flag("--developer", developer, "Developers: every screen offers the cheat popup, the battle its damage meter");
#endif
	CLI11_PARSE(cli, argc, argv);
	options.screenshot = screenshot;

	// The content pack loads and the sound device opens, each on a thread of
	// its own, once the logo's first frame is shown: each takes a while,
	// nothing of the logo needs them, and the logo waits long enough.
	PackLoading pack(contentDir);
	std::future<std::unique_ptr<engine::AudioBackend>> openingAudio;
	auto beginLoading = [&]() {
		if(pack.Started())
			return;
		pack.Start();
		openingAudio = std::async(std::launch::async,
			[headless = options.headless]() { return engine::OpenAudioBackend({.headless = headless}); });
	};
	// With nothing to show first, the pack is checked before anything else.
	if(options.headless || battleStage > 0) {
		beginLoading();
		if(!pack.Wait())
			return ReportBrokenContent(pack.Content(), options.headless);
		if(battleStage > 0 && !pack.Content().content->stages.Find(battleStage)) {
			std::cerr << "--battle: there is no stage " << battleStage << " in " << contentDir << '\n';
			return static_cast<int>(CLI::ExitCodes::ValidationError);
		}
	}

	const std::filesystem::path dataFolder = engine::ResolveDataFolder(dataDir);
	engine::Preferences preferences(dataFolder / "preferences.json");
	engine::SystemClock clock;
	engine::SeededRandom random(static_cast<std::uint64_t>(
		std::chrono::steady_clock::now().time_since_epoch().count()));

	engine::Services services;
	services.analytics = std::make_unique<engine::JsonLinesAnalytics>(dataFolder);
	if(sandboxAds)
		services.ads = std::make_unique<engine::SandboxAds>();
	if(sandboxPurchases)
		services.purchases = std::make_unique<engine::SandboxPurchases>();
	AnalyticsController::SetService(services.analytics.get());

	// The content and sounds are filled in once the pack is in.
	GameEnvironment environment;
	environment.clock = &clock;
	environment.random = &random;
	environment.preferences = &preferences;
	environment.dataFolder = dataFolder;
	environment.device = engine::DetectDeviceFacts(GAME_VERSION, "com.dicegame.heroes");
	environment.services = &services;
	environment.developer = developer;

	std::unique_ptr<engine::AudioBackend> audioBackend;
	std::optional<AudioController> audio;
	std::unique_ptr<const StartTexts> startTexts;

	engine::Application app(options);
	if(!app.Open()) {
		engine::Log::Error("Try --headless on a machine without a display.");
		return 1;
	}
	// Sprites of the screens are paths in the content folder; their
	// rasterisations for this window, and the widths of the texts measured,
	// are kept for the next start.
	app.UI().SetContentFolder(contentDir);
	const std::filesystem::path cacheFolder = engine::ResolveCacheFolder(dataDir, dataFolder);
	app.Renderer().SetCacheFolder(cacheFolder / "pictures");
	app.Text().Renderer().Fonts().KeepWidthsIn(cacheFolder / "text-widths.txt");
	engine::Engine& engine = app.GetEngine();
	engine.AddFrameStep(engine::FramePhase::Tweens, [&audio, &engine]() {
		if(audio)
			audio->Update(engine.GetTime().DeltaTime(), engine.GetTime().UnscaledDeltaTime());
	});
	RegisterGameScreens();
	ScreenRegistry::RegisterScenes(app.Scenes(), environment);
	BattleScreen::contentFolder = contentDir;
	BattleScreen::developerStage = battleStage;
	BattleScreen::developerAutoplay = battleAutoplay;

	// Once the pack is in, the game model is made: in the first scene when
	// the pack came first, else at the start of the frame after it came, the
	// logo showing meanwhile with the start texts. A broken pack ends the game
	// with its problems, in a window as soon as they are known.
	bool started = false;
	int brokenCode = 0;
	auto finishStart = [&](bool sceneShown) {
		if(started || !pack.Ready())
			return;
		started = true;
		if(!pack.Wait()) {
			brokenCode = ReportBrokenContent(pack.Content(), options.headless);
			app.Quit(brokenCode);
			return;
		}
		environment.content = pack.Content().content.get();
		environment.sounds = pack.Sounds();
		audioBackend = openingAudio.get();
		audio.emplace(*audioBackend, preferences, pack.Sounds()->effects);
		if(sceneShown) {
			ScreenRegistry::MakeGameController(environment);
			StartTexts::shown = nullptr;
		}
	};
	finishStart(false);
	if(!started) {
		startTexts = StartTexts::Read(contentDir, &preferences, environment.device.systemLanguage);
		StartTexts::shown = startTexts.get();
		// Without them the logo waits for the pack, as every other scene does.
		if(!startTexts) {
			beginLoading();
			pack.Wait();
			finishStart(false);
		}
	}
	if(brokenCode)
		return brokenCode;
	// After the app's own drawing: the first frame has been presented.
	engine.AddFrameStep(engine::FramePhase::Draw, beginLoading);
	engine.AddFrameStep(engine::FramePhase::FrameStart, [&finishStart]() { finishStart(true); });
	int exitCode = app.Run(battleStage > 0 ? SceneIndex::Battle : SceneIndex::Logo);
	// The game may end before the pack is in; its problems are still told.
	if(!started) {
		beginLoading();
		pack.Wait();
		finishStart(false);
	}
	if(brokenCode)
		exitCode = brokenCode;
	StartTexts::shown = nullptr;
	AnalyticsController::SetService(nullptr);
	return exitCode;
}
