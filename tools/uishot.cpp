// Opens the game window on one screen, shows one popup or tooltip of the
// screen registry on it and saves the last frame as a PNG, so screens and
// popups can be checked by eye in every language:
//   DICEGAME_LANGUAGE=22 xvfb-run -a -s '-screen 0 1280x1024x24' uishot --scene 1
//       --open PopupGeneric --frames 60 --out shot.png --data-dir "$(mktemp -d)"
// Without --open it shows the screen alone; scene 0 is the logo. Each --tap
// names a control to tap, in order, half a second apart from the 10th frame,
// to reach a view of the screen (a team selection, a stage's map):
//   uishot --scene 3 --tap EnterStageButton --tap HeroCard1 --frames 120 ...
// A tap may name a path below the first object of a name: GachaEntry2/BuyButton.
// Each --hold ID=N sets what the player holds of an item before the screen
// starts, to look at a screen with things to show (shards, spare copies):
//   uishot --scene 7 --hold 201=25 --tap ShardsTab ...
// --tutorial names the tutorial running as the screen starts (as another
// screen would have left it), and --size the window's size:
//   uishot --scene 3 --tutorial StageTutorial --tap TutorialView --size 720x1280 ...
#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/render/InputEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/combat/view/BattleScreen.h"
#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Tutorial.h"
#include "game/screens/GameScreens.h"
#include "game/services/SoundBank.h"
#include "game/ui/BaseState.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
	CLI::App cli{"Shows a screen of the game with one of its popups and saves a picture of it."};
	std::optional<std::string> dataDir;
	std::string contentDir = ContentLoader::DefaultFolder().string();
	int scene = SceneIndex::Home;
	std::string open;
	int frames = 60;
	std::string out = "uishot.png";
	cli.add_option("--data-dir", dataDir, "Folder for the save file and preferences");
	cli.add_option("--content", contentDir, "Folder of the design data")->capture_default_str();
	cli.add_option("--scene", scene, "Build index of the screen")->capture_default_str();
	cli.add_option("--open", open, "Name of the popup or tooltip to show");
	cli.add_option("--frames", frames, "Frames to run before the picture")->check(CLI::PositiveNumber);
	cli.add_option("--out", out, "PNG to write")->capture_default_str();
	std::vector<std::string> taps;
	cli.add_option("--tap", taps, "Name of a control to tap, in order (repeatable)");
	std::vector<std::string> holds;
	cli.add_option("--hold", holds, "ID=N: what the player holds of an item when the screen starts (repeatable)");
	std::string size;
	cli.add_option("--size", size, "WxH: the window's size in pixels (540x960 unless given)");
	std::string tutorial;
	cli.add_option("--tutorial", tutorial, "Name of the tutorial running when the screen starts");
	bool developer = false;
	cli.add_flag("--developer", developer, "Show the developers' controls, as a developer's game does");
	int battleStage = 0;
	cli.add_option("--battle", battleStage, "With --scene 2: a run of this stage with the first heroes, at its first battle");
	CLI11_PARSE(cli, argc, argv);
	int width = 0;
	int height = 0;
	if(!size.empty() && (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
		std::cerr << "--size takes WxH, such as 720x1280.\n";
		return 1;
	}

	LoadResult content = ContentLoader::Load(contentDir);
	std::unique_ptr<SoundBank> sounds = SoundBank::Load(contentDir, content.problems);
	if(!content.Ok() || !sounds) {
		for(const std::string& problem : content.problems)
			std::cerr << problem << '\n';
		return 2;
	}
	// Every screen's popups are in the registry once the screens are registered.
	RegisterGameScreens();
	const ScreenRegistry::PopupEntry* popup = open.empty() ? nullptr : ScreenRegistry::FindPopup(open);
	if(!open.empty() && !popup) {
		std::cerr << "No popup named " << open << " in the registry.\n";
		return 1;
	}

	const std::filesystem::path dataFolder = engine::ResolveDataFolder(dataDir);
	engine::Preferences preferences(dataFolder / "preferences.json");
	engine::SystemClock clock;
	engine::SeededRandom random(1);
	GameEnvironment environment;
	environment.content = content.content.get();
	environment.clock = &clock;
	environment.random = &random;
	environment.preferences = &preferences;
	environment.dataFolder = dataFolder;
	environment.device = engine::DetectDeviceFacts(GAME_VERSION, "com.dicegame.heroes");
	environment.sounds = sounds.get();
	environment.developer = developer;
	BattleScreen::developerStage = battleStage;

	engine::ApplicationOptions options;
	options.frames = frames;
	options.screenshot = out;
	options.windowTitle = "uishot";
	options.windowWidth = width;
	options.windowHeight = height;
	engine::Application app(options);
	if(!app.Open())
		return 1;
	app.UI().SetContentFolder(contentDir);
	engine::Engine& engine = app.GetEngine();
	// The popup opens a few frames in, once the screen has started, so its
	// opening animation has ended by the picture.
	int frame = 0;
	engine.AddFrameStep(engine::FramePhase::FrameStart, [&]() {
		if(++frame != 5 || !popup)
			return;
		engine::Object* object = engine.Find(SceneIndex::Name(scene));
		BaseState* screen = object ? object->GetComponent<BaseState>() : nullptr;
		if(!screen || !popup->open(*screen))
			engine::Log::Error("The screen could not show " + open);
	});
	// The taps: a press on one frame and the release on the next, as a finger does.
	constexpr int firstTap = 10;
	constexpr int tapPeriod = 30;
	engine::Vec2 pressed;
	engine.AddFrameStep(engine::FramePhase::FrameStart, [&]() {
		const int since = frame - firstTap;
		if(since < 0 || since / tapPeriod >= static_cast<int>(taps.size()))
			return;
		const std::string& name = taps[static_cast<size_t>(since / tapPeriod)];
		if(since % tapPeriod == 0) {
			// "name" or "name/child/...": the first object of that name, then
			// the path below it.
			const size_t slash = name.find('/');
			const std::string head = name.substr(0, slash);
			engine::Object* target = engine.Find(head);
			for(engine::Object* top : engine.Roots())
				if(!target)
					target = top->Find(head);
			if(target && slash != std::string::npos)
				target = target->Find(name.substr(slash + 1));
			if(!target || !target->ActiveInHierarchy()) {
				engine::Log::Error("Nothing shown to tap named " + name);
				return;
			}
			app.UI().Layout();
			pressed = engine::RectTransform::Of(target)->WorldCenter();
			app.UI().PushInput({engine::InputEvent::Type::PointerDown, pressed});
		}
		else if(since % tapPeriod == 1)
			app.UI().PushInput({engine::InputEvent::Type::PointerUp, pressed});
	});
	ScreenRegistry::RegisterScenes(app.Scenes(), environment);
	// The holdings go in once the scene is built and before its first frame.
	auto held = app.Scenes().OnSceneLoaded.Subscribe([&holds, &tutorial](int) {
		GameController* controller = GameController::instance.Get();
		if(controller && !tutorial.empty()) {
			for(const Tutorial* each : controller->GetContent().globals.tutorials)
				if(each->name == tutorial)
					controller->currentTutorial = each;
			if(!controller->currentTutorial)
				engine::Log::Error("No tutorial named " + tutorial);
			tutorial.clear();
		}
		for(const std::string& hold : holds) {
			const size_t equals = hold.find('=');
			const Item* item = controller && equals != std::string::npos
				? controller->GetContent().items.Find(std::atoi(hold.substr(0, equals).c_str())) : nullptr;
			if(!item) {
				engine::Log::Error("No item to hold in " + hold);
				continue;
			}
			controller->SetItemQuantity(item, std::atoi(hold.substr(equals + 1).c_str()));
		}
		holds.clear();
	});
	return app.Run(scene);
}
