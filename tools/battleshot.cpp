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
#include "game/combat/view/Presented.h"
#include "game/combat/view/StatusEffectText.h"
#include "game/combat/view/TrayInput.h"
#include "game/combat/view/UnitView.h"
#include "game/economy/EconomyWidgets.h"
#include "game/items/ItemWidgets.h"
#include "game/model/ContentLoader.h"
#include "game/model/GameEnvironment.h"
#include "game/services/SoundBank.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

#include <CLI/CLI.hpp>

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
		engine::Object* object = engine.Find(SceneIndex::Name(SceneIndex::Battle));
		BattleScreen* screen = object ? object->GetComponent<BattleScreen>() : nullptr;
		BattleView* view = screen ? screen->View() : nullptr;
		TrayInput* input = screen ? screen->Input() : nullptr;
		if(!view || !input)
			return;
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
