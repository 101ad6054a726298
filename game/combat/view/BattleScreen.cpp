/*
 * Turns the current stage attempt into a running battle and answers tooltip requests from the
 * event bus. Start makes the tray input and the view, passes both to the combat behaviour, and
 * builds the view only once Begin has produced a controller that has reached a round. The rules
 * and the view are given the same seed. Bus subscriptions last from OnEnable to OnDisable,
 * independent of whether Start got as far as a battle.
 */
#include "game/combat/view/BattleScreen.h"

#include "game/combat/BattleContent.h"
#include "game/combat/BattleSetup.h"
#include "game/combat/CombatBehaviour.h"
#include "game/combat/view/BattleView.h"
#include "game/combat/view/ConditionTooltip.h"
#include "game/combat/view/StatusEffectTooltip.h"
#include "game/combat/view/TrayInput.h"
#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/model/SceneParameters.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/UITemplates.h"

#include "engine/core/Object.h"
#include "engine/platform/ContentPath.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"

BattleScreen::BattleScreen(const GameEnvironment& newEnvironment)
	: environment(newEnvironment)
{
	battleScreen = true;
	Make({SharedObject::StatusEffectTooltip, SharedObject::ConditionTooltip, SharedObject::StatTooltip,
		SharedObject::AbilityTooltip});
}

void BattleScreen::OnEnable()
{
	BaseState::OnEnable();
	tooltipSubscriptions += EventManager::OnStatusEffectSelected.Subscribe(this,
		&BattleScreen::ShowStatusEffectTooltip);
	tooltipSubscriptions += EventManager::OnTraitSelected.Subscribe(this, &BattleScreen::ShowConditionTooltip);
	// The unit info popup's stats and abilities, and its closing.
	tooltipSubscriptions += EventManager::OnUnitStatSelected.Subscribe(
		[this](const Stat* stat, UnitController* unit) { ShowStatTooltip(stat, unit); });
	tooltipSubscriptions += EventManager::OnUnitAbilitySelected.Subscribe(
		[this](UnitController* unit, const Ability* ability) { ShowAbilityTooltip(unit, ability); });
	// Unpausing can be announced while there is no view, before Start or after it returned without
	// a run, so the pointer is checked.
	tooltipSubscriptions += EventManager::OnGameUnpaused.Subscribe([this]() {
		if(view)
			view->CloseUnitInfo();
	});
}

void BattleScreen::OnDisable()
{
	// OnEnable adds the subscriptions anew each time; without this, a screen enabled twice would
	// answer each event twice.
	tooltipSubscriptions.DisconnectAll();
	BaseState::OnDisable();
}

void BattleScreen::ShowStatusEffectTooltip(const StatusEffect* statusEffect)
{
	if(statusEffect)
		ShowSharedTooltip<StatusEffectTooltip>(SharedObject::StatusEffectTooltip, statusEffect);
}

void BattleScreen::ShowConditionTooltip(const Trait* condition)
{
	if(!condition)
		return;
	// Without a game or a run the tooltip still opens, with a null stage.
	GameController* game = GameController::instance.Get();
	ShowSharedTooltip<ConditionTooltip>(SharedObject::ConditionTooltip, condition,
		game && game->stageAttempt ? game->stageAttempt->stage : nullptr);
}

// The referee and the screen go before the input they were handed.
BattleScreen::~BattleScreen() = default;

void BattleScreen::Start()
{
	BaseState::Start();
	GameController* game = GameController::instance.Get();
	if(!game)
		return;
	// The id is cleared whether or not the run could start, so the next battle scene does not
	// start the developer's run again. A failed start leaves any existing stage attempt in place,
	// and that one is then played.
	if(developerStage > 0)
	{
		if(!StartDeveloperRun(*game, developerStage))
			engine::Log::Warning("Stage ID not found!");
		developerStage = 0;
	}
	if(!game->stageAttempt)
	{
		engine::Log::Info("No level attempt found!");
		return;
	}
	if(AudioController::instance && environment.sounds)
		AudioController::instance->PlaySong(environment.sounds->battleMusic);

	// One draw fills the upper 32 bits and another the lower: 2 above and 5 below give 2 *
	// 4294967296 + 5 = 8589934597. The cast comes before the shift because a 32-bit value cannot
	// be shifted by 32. Without a random source the seed is 1, so the battle's seed is the same
	// each time.
	const std::uint64_t seed = environment.random
		? (static_cast<std::uint64_t>(environment.random->NextUInt()) << 32) | environment.random->NextUInt() : 1;
	input = std::make_unique<TrayInput>();
	input->confirmAtOnce = developerAutoplay;
	engine::Object* parent = canvas ? canvas.Get() : GetObject();
	engine::RectTransform* viewRect = engine::RectTransform::Create("BattleView", parent);
	viewRect->Stretch();
	view = viewRect->GetObject()->AddComponent<BattleView>();
	combat = engine::Object::Create("Combat", GetObject())->AddComponent<CombatBehaviour>();

	// The view is handed over before it is built; its reports about single units return early
	// until Build has run.
	CombatSettings settings;
	settings.view = view;
	settings.input = input.get();
	settings.seed = seed;
	settings.game = game;
	// Each skull the player rolls hurts a hero; the other faces only pace the
	// reveal of the dice.
	if(environment.content)
		BattleContent::Of(*environment.content).Into(settings);
	combat->Begin(BattleSetup::FromGame(*game), settings);
	CombatController* controller = combat->Controller();
	// A round counter still at 0 counts as a failed start. The view and the combat object then
	// exist, but the input stays unattached and the view unbuilt.
	if(!controller || controller->RoundCounter() == 0)
	{
		engine::Log::Warning("The battle could not be built");
		return;
	}
	input->Attach(*controller, view, settings.moveTime);
	BattleViewSettings viewSettings;
	viewSettings.content = environment.content;
	viewSettings.language = game->language;
	viewSettings.contentFolder = engine::ContentFolderPath(contentFolder.empty() ? ContentLoader::DefaultFolder() : contentFolder);
	viewSettings.preferences = environment.preferences;
	viewSettings.sounds = environment.sounds;
	viewSettings.seed = seed;
	// Build needs the controller and its placed units, so it has to follow Begin.
	view->Build(viewSettings, *controller, input.get());
	unitInfo = Instantiate(templates->unitInfoPopup, popupsTransform.Get());
	view->unitInfoOpener = [this](UnitController* unit) {
		return ShowInstance<InitializedWith<UnitController*>>(unitInfo, unit) != nullptr;
	};
	if(DeveloperControls())
		debugPanel = Instantiate(templates->combatDebugPopup, developerTransform.Get());
}

void BattleScreen::OpenDebugPopup()
{
	CombatController* controller = combat ? combat->Controller() : nullptr;
	if(DeveloperControls() && controller)
		ShowInstance<InitializedWith<CombatController*, BattleView*>>(debugPanel, controller, view);
}

CombatBehaviour* BattleScreen::Combat() const
{
	return combat;
}

BattleView* BattleScreen::View() const
{
	return view;
}

TrayInput* BattleScreen::Input() const
{
	return input.get();
}

// Each check that can fail comes before the first write to the game or the scene parameters, so a
// false result leaves both as they were.
bool BattleScreen::StartDeveloperRun(GameController& game, int stageId)
{
	const Stage* stage = game.GetContent().stages.Find(stageId);
	if(!stage)
		return false;
	// Takes up to four heroes in list order, passing over null and locked entries: if only the
	// second of six is locked, heroes one, three, four and five go and the sixth stays out.
	std::vector<std::shared_ptr<StageUnitTracker>> team;
	for(const std::shared_ptr<UnitInstance>& hero : game.unitInstances)
		if(hero && hero->unlocked && team.size() < 4)
			team.push_back(std::make_shared<StageUnitTracker>(hero));
	if(team.empty())
		return false;
	auto run = std::make_shared<StageAttempt>(stage, team);
	if(run->enemyGroupTrackers.empty())
		return false;
	// Taking the front is valid only because an empty list was turned away above.
	run->currentEnemyGroup = run->enemyGroupTrackers.front();
	// Lost until the battle reports a win, as a run's battle is.
	run->teamDefeated = true;
	game.stageAttempt = run;
	SceneParameters::currentBattle = run->CurrentBattle();
	return true;
}
