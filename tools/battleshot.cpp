// Opens a battle of a stage in the game window, plays it by itself (each
// planning readies what the dice pay for and confirms) and saves the frame
// of one moment of its presentation as a PNG, so the battle screen can be
// checked by eye:
//   xvfb-run -a -s '-screen 0 1280x1024x24' battleshot --stage 1 --at projectile --out shot.png
// The moments: projectile (one in flight), hit (a melee attacker's impact
// with its flash), crit (a critical impact with its harder shake), status (a
// status tooltip opened from the label over a unit), indicator (a planning,
// with the heroes' special indicators), victory (the battle won, its popup
// with the stars, rewards and loot once --after has let them show). --after waits that many seconds of
// time past the moment; --skip passes over that many moments first.
//
// The battles are those of a player past the tutorials, unless --tutorial names one: then the battle
// is the one that tutorial plays (first, second or boss, of the first stage, with the team the
// Campaign picks for a new player), played as a player plays it (a tap on the tutorial's view, a
// press on the copy of the control the hand points at), and the moment is the step --step of it:
//   battleshot --tutorial first --step 10 --window 720 1280 --out step10.png
// --window sizes the window first.
#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatBehaviour.h"
#include "game/combat/CombatController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/BattleScreens.h"
#include "game/combat/view/BattleView.h"
#include "game/combat/view/CombatTutorial.h"
#include "game/combat/view/Presented.h"
#include "game/combat/view/StatusEffectText.h"
#include "game/combat/view/TrayInput.h"
#include "game/combat/view/UnitView.h"
#include "game/economy/EconomyWidgets.h"
#include "game/items/ItemWidgets.h"
#include "game/model/ContentLoader.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/ListHandler.h"
#include "game/model/SceneParameters.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/model/GameEnvironment.h"
#include "game/services/SoundBank.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

#include "engine/render/SdlBackend.h"
#include "engine/ui/Button.h"

#include <SDL.h>

#include <CLI/CLI.hpp>

#include <algorithm>

#include <iostream>
#include <map>
#include <optional>
#include <string>

int main(int argc, char** argv)
{
	CLI::App cli{"Plays a battle of a stage in a window and saves a picture of one moment of it."};
	std::optional<std::string> dataDir;
	std::string contentDir = ContentLoader::DefaultFolder().string();
	int stage = 1;
	std::string at = "projectile";
	float after = 0.f;
	int skip = 0;
	std::uint32_t seed = 1;
	float timeout = 240.f;
	std::string out = "battleshot.png";
	cli.add_option("--data-dir", dataDir, "Folder for the save file and preferences");
	cli.add_option("--content", contentDir, "Folder of the design data")->capture_default_str();
	cli.add_option("--stage", stage, "The stage whose first battle is played")->capture_default_str();
	cli.add_option("--at", at, "The moment: projectile, hit, crit, status, indicator or victory")
		->check(CLI::IsMember({"projectile", "hit", "crit", "status", "indicator", "victory"}))->capture_default_str();
	cli.add_option("--after", after, "Seconds past the moment")->check(CLI::Range(0.f, 10.f));
	cli.add_option("--skip", skip, "Moments passed over before the one taken")->check(CLI::Range(0, 100));
	cli.add_option("--seed", seed, "Seed of the battle")->capture_default_str();
	cli.add_option("--timeout", timeout, "Seconds of play before giving up")->check(CLI::Range(1.f, 3600.f));
	cli.add_option("--out", out, "PNG to write")->capture_default_str();
	std::string tutorialName;
	int step = 0;
	std::vector<int> windowSize;
	cli.add_option("--tutorial", tutorialName, "A battle tutorial to play: first, second or boss")
		->check(CLI::IsMember({"first", "second", "boss"}));
	cli.add_option("--step", step, "With --tutorial: the step whose picture is taken")->check(CLI::Range(0, 100));
	cli.add_option("--window", windowSize, "Size the window first, e.g. --window 720 1280")
		->expected(2)->check(CLI::PositiveNumber);
	CLI11_PARSE(cli, argc, argv);

	LoadResult content = ContentLoader::Load(contentDir);
	std::unique_ptr<SoundBank> sounds = SoundBank::Load(contentDir, content.problems);
	if(!content.Ok() || !sounds)
	{
		for(const std::string& problem : content.problems)
			std::cerr << problem << '\n';
		return 2;
	}
	if(!content.content->stages.Find(stage))
	{
		std::cerr << "--stage: there is no stage " << stage << " in " << contentDir << '\n';
		return 1;
	}

	const std::filesystem::path dataFolder = engine::ResolveDataFolder(dataDir);
	engine::Preferences preferences(dataFolder / "preferences.json");
	engine::SystemClock clock;
	engine::SeededRandom random(seed);
	GameEnvironment environment;
	environment.content = content.content.get();
	environment.clock = &clock;
	environment.random = &random;
	environment.preferences = &preferences;
	environment.dataFolder = dataFolder;
	environment.device = engine::DetectDeviceFacts(GAME_VERSION, "com.dicegame.heroes");
	environment.sounds = sounds.get();

	engine::ApplicationOptions options;
	options.windowTitle = "battleshot";
	engine::Application app(options);
	if(!app.Open())
		return 1;
	app.UI().SetContentFolder(contentDir);
	engine::Engine& engine = app.GetEngine();
	if(windowSize.size() == 2)
		if(auto* window = dynamic_cast<engine::SdlBackend*>(&app.Renderer()))
			SDL_SetWindowSize(window->Window(), windowSize[0], windowSize[1]);

	// Before the battle starts: the player, and under a tutorial the run the
	// Campaign would start, with that tutorial running.
	bool prepared = false;
	auto prepare = [&]() {
		GameController* game = GameController::instance.Get();
		if(prepared || !game)
			return;
		prepared = true;
		const Globals& globals = game->GetContent().globals;
		if(tutorialName.empty()) {
			for(const Tutorial* tutorial : globals.tutorials)
				if(std::find(game->completedTutorials.begin(), game->completedTutorials.end(), tutorial)
					== game->completedTutorials.end())
					game->completedTutorials.push_back(tutorial);
			return;
		}
		BattleScreen::developerStage = 0;
		std::vector<std::shared_ptr<UnitInstance>> heroes;
		for(const std::shared_ptr<UnitInstance>& hero : game->unitInstances)
			if(hero && hero->unlocked)
				heroes.push_back(hero);
		std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
			return ListHandler::SortTeamSelect(a.get(), b.get()) < 0;
		});
		std::vector<std::shared_ptr<StageUnitTracker>> team;
		for(size_t i = 0; i < heroes.size() && i < 2; ++i)
			team.push_back(std::make_shared<StageUnitTracker>(heroes[i]));
		auto run = std::make_shared<StageAttempt>(content.content->stages.Find(stage), team);
		if(run->enemyGroupTrackers.size() < 2)
			return;
		const bool boss = tutorialName == "boss";
		run->currentEnemyGroup = run->enemyGroupTrackers[boss ? 1 : 0];
		run->currentEnemyGroup->SetBattlesCompleted(tutorialName == "first" ? 0 : 1);
		run->teamDefeated = true;
		game->stageAttempt = run;
		SceneParameters::currentBattle = run->CurrentBattle();
		game->currentTutorial = tutorialName == "first" ? globals.firstCombatTutorial
			: tutorialName == "second" ? globals.secondCombatTutorial : globals.bossBattleTutorial;
	};
	double heldSince = -1.;
	double pressedAt = -1.;

	// Each frame: follow the screen, play its plannings, and take the picture
	// once the moment has come and the wait after it has passed.
	BattleView* watched = nullptr;
	engine::Connection presented;
	const UnitController* dasher = nullptr;
	int seen = 0;
	double due = -1.;
	double planningSince = -1.;
	bool tapped = false;
	bool counted = false;
	bool won = false;
	bool shot = false;
	auto moment = [&]() {
		if(due < 0. && seen++ >= skip)
			due = engine.GetTime().UnscaledNow() + after;
	};
	engine.AddFrameStep(engine::FramePhase::FrameStart, [&]() {
		const double now = engine.GetTime().UnscaledNow();
		if(shot)
		{
			app.Quit(0);
			return;
		}
		if(now > timeout)
		{
			std::cerr << "No " << at << " was seen in " << timeout << " s of play.\n";
			app.Quit(3);
			return;
		}
		prepare();
		engine::Object* object = engine.Find(SceneIndex::Name(SceneIndex::Battle));
		BattleScreen* screen = object ? object->GetComponent<BattleScreen>() : nullptr;
		BattleView* view = screen ? screen->View() : nullptr;
		TrayInput* input = screen ? screen->Input() : nullptr;
		if(!view || !input)
			return;
		if(!tutorialName.empty())
		{
			// The tutorial's step: the player does what it asks until that step shows.
			CombatTutorial* tutorial = screen->TutorialDriver();
			if(!tutorial)
				return;
			if(due >= 0.)
			{
				if(now >= due)
				{
					app.RequestScreenshot(out);
					shot = true;
				}
				return;
			}
			const bool viewShown = tutorial->tutorialView && tutorial->tutorialView->ActiveInHierarchy();
			TutorialOverlay* pointed = tutorial->PointedAt();
			// The step shows once its hand points, or its view takes a tap, or it has no view.
			if(tutorial->CurrentTutorialStep() >= step)
			{
				if(!viewShown || pointed || tutorial->tutorialButton->Interactable())
					due = now + std::max(after, 0.8f);
				return;
			}
			if(viewShown && pointed && pointed->Shown() && pointed->Target())
			{
				if(pointed->GetObject()->Name() != CombatTutorial::unitInfoName)
				{
					// A moment for the hand to be seen before each press.
					if(pressedAt < 0. || now - pressedAt > 0.8)
					{
						pointed->GetButton()->Click();
						pressedAt = now;
					}
					return;
				}
				if(heldSince < 0.)
				{
					heldSince = now;
					tutorial->OnPress();
				}
				else if(now - heldSince > CombatTutorial::longPress + 0.2)
				{
					tutorial->OnRelease();
					heldSince = -1.;
				}
				return;
			}
			if(viewShown && tutorial->tutorialButton->Interactable() && tutorial->CanPress())
			{
				tutorial->PressNextTutorialStep();
				return;
			}
			// Details opened under the view are closed once the view is gone
			// (the heroes' popup where the game registers it, else the battle's own).
			for(const char* name : {"PopupUnitInfo", "UnitInfoPopup"})
			{
				engine::Object* details = screen->GetObject()->Find(name);
				if(viewShown || !details || !details->ActiveInHierarchy())
					continue;
				if(engine::Object* close = details->Find("CloseButton"))
					if(auto* button = close->GetComponent<engine::Button>())
						button->Click();
				return;
			}
			if(!viewShown && input->Planning())
				input->Confirm();
			return;
		}
		if(view != watched)
		{
			watched = view;
			presented = view->onPresented.Subscribe([&](const Presented& what) {
				if(what.kind == Presented::Kind::Dash)
					dasher = what.unit;
				if(at == "projectile" && what.kind == Presented::Kind::Projectile)
					moment();
				else if(at == "crit" && what.kind == Presented::Kind::Shake && what.name == "critshake")
					moment();
				else if(at == "hit" && dasher && what.kind == Presented::Kind::Visual && what.unit
					&& what.unit->playerSide != dasher->playerSide)
				{
					dasher = nullptr;
					moment();
				}
			});
		}
		if(at == "victory" && !won && screen->Combat()->Controller()->Outcome() == BattleOutcome::Won)
		{
			won = true;
			moment();
		}
		if(due >= 0. && now >= due)
		{
			app.RequestScreenshot(out);
			shot = true;
			return;
		}
		if(!input->Planning())
		{
			planningSince = -1.;
			counted = false;
			return;
		}
		if(planningSince < 0.)
			planningSince = now;
		// The dice have settled a little after the planning starts.
		if(now - planningSince < 1.5)
			return;
		if(at == "indicator")
		{
			// One moment a planning.
			if(!counted)
				moment();
			counted = true;
			return;
		}
		const auto& heroes =
			screen->Combat()->Controller()->Battle().playerController->unitControllers;
		if(at == "status")
		{
			for(UnitController* hero : screen->Combat()->Controller()->Battle().unitControllers)
				if(UnitView* shown = hero ? view->ViewOf(hero) : nullptr; shown && shown->StatusLabel()
					&& shown->StatusLabel()->Showing() && !tapped)
				{
					// Opened as a tap on the label opens it, shown once its opening has played.
					tapped = shown->StatusLabel()->Tap();
					if(tapped)
						due = now + std::max(after, 0.6f);
				}
			if(tapped)
				return;
			// A planning whose units carry statuses waits for their labels.
			for(UnitController* unit : screen->Combat()->Controller()->Battle().unitControllers)
				if(unit && unit->alive && !unit->StatusEffects().empty() && now - planningSince < 8.)
					return;
		}
		for(UnitController* hero : heroes)
			if(hero && input->CanToggle(hero) && !input->AbilityReady(hero))
				input->ToggleAbility(hero);
		input->Confirm();
	});
	RegisterBattleScreens();
	RegisterItemWidgets();
	RegisterEconomyWidgets();
	ScreenRegistry::RegisterScenes(app.Scenes(), environment);
	BattleScreen::contentFolder = contentDir;
	BattleScreen::developerStage = stage;
	return app.Run(SceneIndex::Battle);
}
