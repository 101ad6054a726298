#include "game/combat/view/BattleView.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/GridSpace.h"
#include "game/combat/PlayerController.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleSpeed.h"
#include "game/combat/view/BattleLayers.h"
#include "game/combat/view/BattleWidgets.h"
#include "game/combat/view/FieldLayout.h"
#include "game/combat/view/GridSpaceView.h"
#include "game/combat/view/Presented.h"
#include "game/combat/view/VfxLibrary.h"
#include "game/combat/view/InitiativeTooltip.h"
#include "game/combat/view/TrayInput.h"
#include "game/combat/view/PopupBattleDefeat.h"
#include "game/combat/view/PopupPause.h"
#include "game/combat/view/StatusEffectText.h"
#include "game/combat/view/UnitObject.h"
#include "game/combat/view/UnitView.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatDie.h"
#include "game/model/CombatEffect.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "game/text/TextHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {
	using namespace FieldLayout;

	// Texts on the popups' parchment.
	constexpr engine::Color parchmentText = {0.3f, 0.18f, 0.08f, 1.f};

	constexpr MoveType moveTypes[] = {MoveType::Top, MoveType::Bottom, MoveType::Front, MoveType::Back};

	void RestartTween(engine::Object* object, const char* id)
	{
		if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
			tweens->Restart(id, object);
	}

	std::filesystem::path Sprite(const std::filesystem::path& folder, const std::string& sprite)
	{
		return sprite.empty() ? std::filesystem::path() : folder / sprite;
	}

	// A tile kind as its art files name it.
	std::string TileName(TileType tile)
	{
		switch(tile)
		{
			case TileType::Castle: return "castle";
			case TileType::Desert: return "desert";
			case TileType::Forest: return "forest";
			case TileType::Hills: return "hills";
			case TileType::Ice: return "ice";
			case TileType::Mountain: return "mountain";
			case TileType::Pond: return "pond";
			case TileType::River: return "river";
			case TileType::RiverBed: return "riverbed";
			case TileType::Road: return "road";
			case TileType::Ruins: return "ruins";
			case TileType::Village: return "village";
			case TileType::Cave: return "cave";
			case TileType::Field: return "field";
			case TileType::Town: return "town";
			case TileType::Volcano: return "volcano";
			default: return {};
		}
	}

	// A move button's arrow: up and down for the column moves, sideways for the rows.
	const char* MoveArrow(bool vertical, bool disabled)
	{
		if(vertical)
			return disabled ? "art/battle/move_vertical_disabled.svg" : "art/battle/move_vertical.svg";
		return disabled ? "art/battle/move_horizontal_disabled.svg" : "art/battle/move_horizontal.svg";
	}
}

BattleView::BattleView() = default;

BattleView::~BattleView() = default;

void BattleView::Build(const BattleViewSettings& newSettings, CombatController& newCombat, TrayInput* newInput)
{
	settings = newSettings;
	combat = &newCombat;
	input = newInput;
	random = engine::SeededRandom(settings.seed ^ 0x9e3779b97f4a7c15ull);
	BattleState& battle = combat->Battle();
	context.globals = battle.globals;
	context.language = settings.language;
	context.stage = battle.stageAttempt ? battle.stageAttempt->stage : nullptr;
	context.contentFolder = settings.contentFolder;
	context.random = &random;
	context.onUnitTapped = [this](UnitController* unit) { TapUnit(unit); };
	context.onUnitHeld = [this](UnitController* unit) { OpenUnitInfo(unit); };
	context.homeOf = [this](const GridSpace* space) { return HomeOf(space); };
	context.canPay = [this](const UnitController* unit) {
		return input && input->Planning() && !input->AbilityReady(unit) && input->CanToggle(unit);
	};
	context.abilityReady = [this](const UnitController* unit) {
		return input ? input->AbilityReady(unit) : unit && unit->abilityReady;
	};
	const Content* content = settings.content;
	context.texts = [content](const std::string& id) -> const LocaleText* {
		return content ? content->texts.Find(id) : nullptr;
	};
	context.statusVisual = [](StatusEffectType type) -> const std::string* {
		const std::vector<std::string>& names = VfxLibrary::StatusNames();
		const size_t index = static_cast<size_t>(type);
		return index >= 1 && index <= names.size() ? &names[index - 1] : nullptr;
	};
	context.presented = [this](const Presented& presented) { Present(presented); };
	speed = std::make_unique<BattleSpeed>(GetEngine().GetTime(), settings.preferences);
	speed->Initialize();

	engine::Object* root = GetObject();
	engine::Canvas* fieldCanvas = engine::Canvas::Create("Field", BattleLayers::field, root);
	field = fieldCanvas->GetObject();
	BuildField(field);
	engine::Canvas* hudCanvas = engine::Canvas::Create("Hud", BattleLayers::hud, root);
	BuildHud(hudCanvas->GetObject());
	BuildTray(hudCanvas->GetObject());
	engine::Canvas* popupCanvas = engine::Canvas::Create("Popups", BattleLayers::popups, root);
	BuildPopups(popupCanvas->GetObject());
	built = true;
	if(input)
		input->onChanged.Subscribe([this]() { RefreshTray(); }).Release();
	EnableButtons(false);
	RefreshUI();
}

UnitView* BattleView::ViewOf(const UnitController* unit) const
{
	auto found = units.find(unit);
	return found == units.end() ? nullptr : found->second;
}

BattleSpeed& BattleView::Speed()
{
	return *speed;
}

PopupPause* BattleView::Pause() const
{
	return pausePopup;
}

PopupBattleDefeat* BattleView::Defeat() const
{
	return defeatPopup;
}

InitiativeTooltip* BattleView::Initiative() const
{
	return initiativeTooltip;
}

void BattleView::BuildField(engine::Object* parent)
{
	const std::filesystem::path& art = settings.contentFolder;
	// The camera: everything on the field shakes together, the ground too.
	engine::RectTransform* stage = engine::RectTransform::Create("Stage", parent);
	stage->Stretch();
	// The stage's own ground, a little larger than the screen so a shake
	// never shows its edge; flat colours for a stage without its art.
	const std::filesystem::path backdrop = BattleBackground(art, context.stage);
	if(!backdrop.empty())
	{
		engine::Image* ground = BattleWidgets::Picture("Background", stage->GetObject(), backdrop, {0.5f, 0.5f},
			{0.f, 0.f}, {1080.f * backgroundOverscan, 1920.f * backgroundOverscan});
		ground->raycastTarget = true;
		const std::filesystem::path landmark = HorizonTile(art, context.stage);
		if(!landmark.empty())
			BattleWidgets::Picture("Horizon", ground->GetObject(), landmark, {0.5f, 0.f}, {0.f, horizonY},
				{1080.f, 480.f})->raycastTarget = false;
	}
	else
	{
		engine::RectTransform* sky = engine::RectTransform::Create("Sky", stage->GetObject());
		sky->Stretch();
		sky->GetObject()->AddComponent<engine::Image>()->color = {0.16f, 0.2f, 0.3f, 1.f};
		auto* ground = BattleWidgets::Picture("Ground", stage->GetObject(), {}, {0.5f, 0.f}, {0.f, 930.f},
			{1080.f, 700.f});
		ground->color = {0.24f, 0.3f, 0.2f, 1.f};
	}
	stage->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Shake("shake", {18.f, 10.f}, 0.3f));
	stage->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Shake("critshake", {34.f, 20.f}, 0.42f));

	BattleState& battle = combat->Battle();
	std::vector<UnitController*> placed;
	for(UnitController* unit : battle.unitControllers)
		if(unit && unit->gridSpace)
			placed.push_back(unit);
	// The top row first, so the row in front covers the row behind.
	std::stable_sort(placed.begin(), placed.end(), [](const UnitController* a, const UnitController* b) {
		return HomeY(a->gridSpace) < HomeY(b->gridSpace);
	});
	for(UnitController* unit : placed)
	{
		engine::RectTransform* rect = engine::RectTransform::Create("Unit_" + unit->Name(), stage->GetObject());
		UnitView* view = rect->GetObject()->AddComponent<UnitView>();
		view->Build(unit, &context, HomeOf(unit->gridSpace));
		units[unit] = view;
	}
	// Every space can show an impact, empty or not.
	for(PlayerSide side : {PlayerSide::Player, PlayerSide::Enemy})
		for(GridSpace* space : battle.layout.Spaces(side))
			if(space)
			{
				engine::RectTransform* rect = engine::RectTransform::Create("Space", stage->GetObject());
				GridSpaceView* view = rect->GetObject()->AddComponent<GridSpaceView>();
				view->Build(space, &context, HomeOf(space));
				spaces[space] = view;
			}
	engine::RectTransform* flying = engine::RectTransform::Create("Projectiles", stage->GetObject());
	flying->Stretch();
	flying->GetObject()->AddComponent<engine::Canvas>(BattleLayers::projectiles);
	projectiles = flying->GetObject();
	(void)art;
}

std::filesystem::path BattleView::BattleBackground(const std::filesystem::path& folder, const Stage* stage)
{
	// The battle art of the stage's region, named as its map art is.
	const StageBackground* layout = stage ? stage->stageBackground : nullptr;
	const BackgroundArt* region = layout ? layout->backgroundArt : nullptr;
	if(!region || region->mapArt.empty())
		return {};
	const std::filesystem::path file = folder / "art" / "backgrounds"
		/ std::filesystem::path(region->mapArt).filename();
	std::error_code error;
	return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path();
}

std::filesystem::path BattleView::HorizonTile(const std::filesystem::path& folder, const Stage* stage)
{
	// The landmark of the stage's top tile, from its region's tiles.
	const StageBackground* layout = stage ? stage->stageBackground : nullptr;
	const BackgroundArt* region = layout ? layout->backgroundArt : nullptr;
	if(!region || region->mapArt.empty() || layout->topTile == TileType::None)
		return {};
	const std::string kind = TileName(layout->topTile);
	if(kind.empty())
		return {};
	const std::filesystem::path file = folder / "art" / "maps" / "tiles"
		/ std::filesystem::path(region->mapArt).stem() / (kind + "_top.svg");
	std::error_code error;
	return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path();
}

float BattleView::HomeY(const GridSpace* space)
{
	if(!space)
		return 0.f;
	if(space->row == Row::Center)
		return centrePoint.y;
	return space->row == Row::Top ? topY : bottomY;
}

engine::Vec2 BattleView::HomeOf(const GridSpace* space) const
{
	if(!space)
		return centrePoint;
	const bool enemy = space->playerSide != PlayerSide::Player;
	if(space->column == Column::Center)
		return {enemy ? (enemyFrontX + enemyBackX) * 0.5f : (heroFrontX + heroBackX) * 0.5f, HomeY(space)};
	const bool front = space->column == Column::Front;
	const float x = enemy ? (front ? enemyFrontX : enemyBackX) : (front ? heroFrontX : heroBackX);
	return {x, HomeY(space)};
}

void BattleView::BuildHud(engine::Object* hud)
{
	const std::filesystem::path& art = settings.contentFolder;
	BattleWidgets::MakeButton("PauseButton", hud, art / "art/battle/pause.svg", "", {0.f, 0.f}, {90.f, 100.f},
		{120.f, 120.f}, [this]() { OpenPausePopup(); });
	speedButton = BattleWidgets::MakeButton("SpeedButton", hud, art / "art/battle/speed.svg", "", {1.f, 0.f},
		{-90.f, 100.f}, {120.f, 120.f}, [this]() { ChangeSpeed(); });
	const BattleState& battle = combat->Battle();
	speedButton->SetInteractable(BattleSpeed::Unlocked(context.stage,
		battle.globals ? battle.globals->fastForwardStageUnlock : nullptr));
	if(speed->IncreasedSpeed())
		if(auto* image = speedButton->GetObject()->GetComponent<engine::Image>())
			image->SetSprite(art / "art/battle/speed_highlighted.svg", 120, 120);

	BattleWidgets::Picture("TokensIcon", hud, art / "art/currencies/combat_tokens.svg", {0.5f, 0.f},
		{-70.f, 100.f}, {80.f, 80.f});
	tokensText = BattleWidgets::Label("TokensText", hud, "0", 56.f, {0.5f, 0.f}, {40.f, 100.f}, {160.f, 80.f});
	tokensText->alignment = engine::Alignment::Left;
	tokensText->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("addtokens",
		{0.4f, 0.4f}, 0.3f));
	tokensText->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("removetokens",
		{-0.3f, -0.3f}, 0.3f));

	BattleWidgets::Picture("PlayerSpeedIcon", hud, art / "art/stats/speed.svg", {0.f, 0.f}, {80.f, 250.f},
		{64.f, 64.f});
	playerSpeed = BattleWidgets::Label("PlayerSpeed", hud, "", 48.f, {0.f, 0.f}, {170.f, 250.f}, {120.f, 70.f});
	BattleWidgets::Picture("EnemySpeedIcon", hud, art / "art/stats/speed.svg", {1.f, 0.f}, {-170.f, 250.f},
		{64.f, 64.f});
	enemySpeed = BattleWidgets::Label("EnemySpeed", hud, "", 48.f, {1.f, 0.f}, {-80.f, 250.f}, {120.f, 70.f});
	// A tap on either side's speed opens who acts first.
	for(engine::Text* counter : {playerSpeed, enemySpeed})
	{
		counter->raycastTarget = true;
		auto* button = counter->GetObject()->AddComponent<engine::Button>();
		button->SetTargetGraphic(counter);
		button->AddListener([this]() { ShowInitiativeTooltip(); });
	}

	// The run's condition, when it has one: its stage's condition icon, which
	// opens what the condition does.
	const Trait* condition = battle.stageAttempt ? battle.stageAttempt->Condition() : nullptr;
	const StageBackground* layout = context.stage ? context.stage->stageBackground : nullptr;
	const BackgroundArt* region = layout ? layout->backgroundArt : nullptr;
	if(condition && region && !region->conditionIcon.sprite.empty())
		BattleWidgets::MakeButton("ConditionButton", hud, Sprite(art, region->conditionIcon.sprite), "",
			{0.5f, 0.f}, {0.f, 250.f}, {100.f, 100.f}, [condition]() { EventManager::SelectTrait(condition); });

	// The round banner, faded in and out once a round.
	engine::RectTransform* bannerRect = BattleWidgets::Place("RoundBanner", hud, {0.5f, 0.f}, {0.f, 1150.f},
		{900.f, 220.f});
	banner = bannerRect->GetObject();
	banner->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
	auto* shade = banner->AddComponent<engine::Image>();
	shade->color = {0.f, 0.f, 0.f, 0.45f};
	shade->raycastTarget = false;
	roundText = BattleWidgets::Label("RoundText", banner, "", 96.f, {0.5f, 0.f}, {0.f, 70.f}, {860.f, 110.f});
	firstTeamText = BattleWidgets::Label("FirstTeamText", banner, "", 56.f, {0.5f, 0.f}, {0.f, 165.f},
		{860.f, 70.f});
	banner->AddComponent<engine::Tween>(engine::TweenSettings::Fade("firstteamselected", 0.f, 1.f, 0.3f));
	banner->AddComponent<engine::Tween>(engine::TweenSettings::Fade("bannerout", 1.f, 0.f, 0.4f).WithDelay(1.4f));
}

void BattleView::BuildTray(engine::Object* hud)
{
	const std::filesystem::path& art = settings.contentFolder;
	engine::Image* panel = BattleWidgets::Picture("Tray", hud, {}, {0.5f, 1.f}, {0.f, -330.f}, {1080.f, 660.f});
	panel->SetSprite(art / "art/ui/panel.svg");
	panel->type = engine::Image::Type::Sliced;
	panel->borders = {24.f, 24.f, 24.f, 24.f};
	panel->raycastTarget = true;
	engine::Object* tray = panel->GetObject();
	const CombatDie* die = combat->Battle().currentCombatDie;
	for(int i = 0; i < TeamDice::DiceCount; ++i)
	{
		const float x = (static_cast<float>(i) - 1.5f) * 190.f;
		engine::Button* button = BattleWidgets::MakeButton("Die" + std::to_string(i), tray,
			Sprite(art, die ? die->diceFace.sprite : "art/ui/die_face.svg"), "", {0.5f, 0.f}, {x, 150.f},
			{160.f, 160.f}, [this, i]() {
				if(input && input->SelectDie(i) && AudioController::instance)
				{
					const bool selected = input->heroDice.dice[static_cast<size_t>(i)].selected;
					selected ? AudioController::instance->PlaySelect() : AudioController::instance->PlayDeselect();
				}
			});
		engine::Object* object = button->GetObject();
		auto* glow = BattleWidgets::Picture("Glow", object, {}, {0.5f, 0.5f}, {0.f, 0.f}, {184.f, 184.f});
		glow->color = {1.f, 0.85f, 0.2f, 0.55f};
		glow->GetObject()->SetParent(object);
		glow->GetObject()->SetActive(false);
		BattleWidgets::Picture("Result", object, {}, {0.5f, 0.5f}, {0.f, 0.f}, {112.f, 112.f});
		engine::Text* tokens = BattleWidgets::Label("Tokens", object, "", 60.f, {0.5f, 0.f}, {0.f, -30.f},
			{160.f, 70.f});
		tokens->color = {1.f, 0.85f, 0.3f, 1.f};
		tokens->GetObject()->SetActive(false);
		object->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("roll", {0.35f, 0.35f}, 0.35f));
		object->AddComponent<engine::Tween>(engine::TweenSettings::Rotation("roll", -200.f, 0.f, 0.35f));
		object->AddComponent<engine::CanvasGroup>();
		object->AddComponent<engine::Tween>(engine::TweenSettings::Move("hide", {0.f, 0.f}, {0.f, 300.f}, 0.35f)
			.WithDelay(0.6f).WithEase(engine::Ease::InQuad));
		object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("hide", 1.f, 0.f, 0.3f).WithDelay(0.65f));
		// A die given to an ability sinks into the tray; one given back springs out.
		object->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("assign", {-0.2f, -0.2f}, 0.25f));
		object->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("unassign", {0.25f, 0.25f}, 0.25f));
		dieButtons.push_back(button);
	}
	rerollButton = BattleWidgets::MakeButton("RerollButton", tray, art / "art/battle/reroll.svg", "", {0.f, 0.f},
		{150.f, 380.f}, {150.f, 150.f}, [this]() {
			if(input && input->Reroll())
				CombatEventManager::UpdateUI();
		});
	rerollText = BattleWidgets::Label("RerollText", rerollButton->GetObject(), "", 48.f, {1.f, 1.f}, {0.f, -10.f},
		{70.f, 60.f});
	confirmButton = BattleWidgets::MakeButton("ConfirmButton", tray, art / "art/ui/button_primary.svg",
		Say("battle.confirm"), {1.f, 0.f}, {-170.f, 380.f}, {280.f, 130.f}, [this]() {
			if(input)
				input->Confirm();
		});
	for(size_t i = 0; i < std::size(moveTypes); ++i)
	{
		const MoveType moveType = moveTypes[i];
		const bool vertical = moveType == MoveType::Front || moveType == MoveType::Back;
		const float x = -180.f + 120.f * static_cast<float>(i);
		engine::Button* button = BattleWidgets::MakeButton("Move" + std::to_string(static_cast<int>(moveType)), tray,
			art / MoveArrow(vertical, false), "", {0.5f, 0.f}, {x, 380.f}, {110.f, 110.f}, [this, moveType]() {
				if(input)
					input->ToggleMove(moveType);
			});
		// Hidden until the roll offers moves; shown and hidden by growing and shrinking.
		button->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Scale("show", {0.f, 0.f},
			{1.f, 1.f}, 0.22f).WithEase(engine::Ease::OutBack));
		if(engine::RectTransform* rect = engine::RectTransform::Of(button->GetObject()))
			rect->localScale = {0.f, 0.f};
		engine::Image* badge = BattleWidgets::Picture("Queue", button->GetObject(), art / "art/battle/queue_badge.svg",
			{1.f, 0.f}, {-10.f, 10.f}, {48.f, 48.f});
		BattleWidgets::Label("Number", badge->GetObject(), "", 32.f, {0.5f, 0.5f}, {0.f, 0.f}, {48.f, 48.f});
		badge->GetObject()->SetActive(false);
		moveButtons.push_back(button);
	}
	movesShown.assign(moveButtons.size(), false);
	rolling.assign(dieButtons.size(), false);
	RefreshTray();
}

void BattleView::BuildPopups(engine::Object* layer)
{
	const std::filesystem::path& art = settings.contentFolder;
	engine::Object* pause = BattleWidgets::Popup("PausePopup", layer, art, {820.f, 900.f});
	pausePopup = pause->AddComponent<PopupPause>();
	pausePopup->Build(&context, [this]() { speed->UnpauseCombat(); }, [this]() {
		speed->UnpauseCombat();
		CombatEventManager::QuitCombat();
	});
	// Tooltips live on the screen base's tooltip layer, under its closer, so
	// that every way of closing one takes the closer down with it; a screen
	// without a base keeps it on its own popups.
	engine::Object* initiative = EventManager::CreateTooltip(&InitiativeTooltip::Build);
	if(!initiative)
		initiative = InitiativeTooltip::Build(layer);
	initiativeTooltip = initiative->GetComponent<InitiativeTooltip>();
	initiative->SetActive(false);
	// The screen may go while the tooltip is open; the tooltip's last
	// deactivation must not reach a speed already gone.
	initiativeTooltip->onPaused = [screen = engine::Handle<BattleView>(this)](bool paused) {
		if(BattleView* shown = screen.Get())
			paused ? shown->Speed().PauseCombat() : shown->Speed().UnpauseCombat();
	};
	engine::Object* defeat = BattleWidgets::Popup("DefeatPopup", layer, art, {820.f, 620.f});
	defeatPopup = defeat->AddComponent<PopupBattleDefeat>();
	defeatPopup->Build(&context);

	victoryPopup = BattleWidgets::Popup("VictoryPopup", layer, art, {820.f, 560.f});
	engine::Object* frame = victoryPopup->Find("Frame");
	BattleWidgets::Label("Title", frame, Say("battle.victory"), 96.f, {0.5f, 0.f}, {0.f, 110.f}, {700.f, 120.f})
		->color = {0.75f, 0.45f, 0.05f, 1.f};
	victoryRounds = BattleWidgets::Label("Rounds", frame, "", 48.f, {0.5f, 0.f}, {0.f, 250.f}, {700.f, 70.f});
	victoryRounds->color = parchmentText;
	BattleWidgets::MakeButton("ContinueButton", frame, art / "art/ui/button_primary.svg", Say("battle.continue"),
		{0.5f, 1.f}, {0.f, -100.f}, {520.f, 110.f}, [this]() {
			victoryPopup->SetActive(false);
			CombatEventManager::ExitCombat();
		});

	unitInfoPopup = BattleWidgets::Popup("UnitInfoPopup", layer, art, {760.f, 620.f});
	frame = unitInfoPopup->Find("Frame");
	unitInfoText = BattleWidgets::Label("Info", frame, "", 48.f, {0.5f, 0.f}, {0.f, 250.f}, {640.f, 380.f});
	unitInfoText->color = parchmentText;
	unitInfoText->wrap = true;
	BattleWidgets::MakeButton("CloseButton", frame, art / "art/ui/button_close.svg", "", {1.f, 0.f},
		{-40.f, 40.f}, {96.f, 96.f}, [this]() { CloseUnitInfo(); });
}

void BattleView::RefreshTray()
{
	if(!built)
		return;
	for(int i = 0; i < static_cast<int>(dieButtons.size()); ++i)
		RefreshDie(i);
	const bool planning = input && input->Planning();
	if(rerollButton)
		rerollButton->SetInteractable(planning && buttonsEnabled && input->HasSelection() && input->Rerolls() > 0);
	if(rerollText)
		rerollText->text = std::to_string(input ? input->Rerolls() : 0);
	if(confirmButton)
		confirmButton->SetInteractable(planning && buttonsEnabled);
	for(size_t i = 0; i < moveButtons.size(); ++i)
	{
		const MoveType moveType = moveTypes[i];
		MoverDropHandler* mover = input ? input->heroDice.GetMoveHandler(moveType) : nullptr;
		const bool queued = mover && mover->moveQueued;
		engine::Button* button = moveButtons[i];
		button->SetInteractable(movesShown[i] && planning && buttonsEnabled && input->CanQueue(moveType));
		// A queued move shows its arrow lit, any other its greyed arrow.
		if(auto* image = button->GetObject()->GetComponent<engine::Image>())
		{
			const bool vertical = moveType == MoveType::Front || moveType == MoveType::Back;
			const std::filesystem::path arrow = settings.contentFolder / MoveArrow(vertical, !queued);
			if(image->Sprite() != arrow)
				image->SetSprite(arrow, 128, 128);
		}
		// The queue badge is a planning mark: it goes when planning ends.
		if(engine::Object* badge = button->GetObject()->Find("Queue"))
		{
			badge->SetActive(queued && planning);
			if(engine::Object* number = badge->Find("Number"); number && queued)
				number->GetComponent<engine::Text>()->text = std::to_string(mover->queueNumber + 1);
		}
	}
	for(auto& [unit, view] : units)
		view->UpdateManaUI();
}

void BattleView::ShowMove(size_t index, bool shown)
{
	if(index >= moveButtons.size() || movesShown[index] == shown)
		return;
	movesShown[index] = shown;
	engine::Object* button = moveButtons[index]->GetObject();
	if(auto* tween = button->GetComponent<engine::Tween>())
	{
		tween->Complete(false);
		shown ? tween->Restart() : tween->PlayBackwards();
	}
	RefreshTray();
}

void BattleView::RollDie(int index)
{
	// The dice of one throw start their roll one after the other.
	const std::uint64_t frame = GetEngine().GetTime().FrameCount();
	rollSlot = frame == rollFrame ? rollSlot + 1 : 0;
	rollFrame = frame;
	rolling[static_cast<size_t>(index)] = true;
	Invoke("Roll" + std::to_string(index), rollGap * static_cast<float>(rollSlot), [this, index]() {
		rolling[static_cast<size_t>(index)] = false;
		engine::Object* die = dieButtons[static_cast<size_t>(index)]->GetObject();
		if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
			tweens->Rewind("hide", die);
		if(engine::Object* tokens = die->Find("Tokens"))
			tokens->SetActive(false);
		RefreshDie(index);
		RestartTween(die, "roll");
		Present({Presented::Kind::Roll, {}, nullptr, nullptr, nullptr});
		Invoke("RollSound" + std::to_string(index), 0.05f, []() {
			if(AudioController::instance)
				AudioController::instance->PlayRoll();
		});
	});
}

bool BattleView::Rolling(int index) const
{
	return index >= 0 && static_cast<size_t>(index) < rolling.size() && rolling[static_cast<size_t>(index)];
}

bool BattleView::MoveShown(MoveType moveType) const
{
	for(size_t i = 0; i < moveButtons.size(); ++i)
		if(moveTypes[i] == moveType)
			return movesShown[i];
	return false;
}

void BattleView::RefreshDie(int index)
{
	engine::Object* object = dieButtons[static_cast<size_t>(index)]->GetObject();
	// A die waiting for its turn in the throw keeps what it showed.
	if(Rolling(index))
		return;
	const Die* die = input ? &input->heroDice.dice[static_cast<size_t>(index)] : nullptr;
	object->SetActive(die && die->dieResult);
	if(!die || !die->dieResult)
		return;
	if(engine::Object* glow = object->Find("Glow"))
		glow->SetActive(die->selected);
	if(engine::Object* result = object->Find("Result"))
		if(auto* image = result->GetComponent<engine::Image>())
		{
			const Icon& icon = die->dieResult->icon;
			// An assigned die shows its face greyed.
			const std::string& sprite = die->assigned && !icon.disabledSprite.empty() ? icon.disabledSprite
				: icon.sprite;
			const std::filesystem::path path = Sprite(settings.contentFolder, sprite);
			if(image->Sprite() != path)
				image->SetSprite(path, 112, 112);
			image->color = die->assigned && icon.disabledSprite.empty() ? engine::Color{0.45f, 0.45f, 0.45f, 1.f}
				: engine::Color{1.f, 1.f, 1.f, 1.f};
		}
}

void BattleView::RefreshUI()
{
	if(!built)
		return;
	UpdateTokens();
	RefreshTray();
	for(auto& [unit, view] : units)
		view->UpdateHealthText();
}

void BattleView::UpdateTokens()
{
	const BattleState& battle = combat->Battle();
	if(!tokensText)
		return;
	if(!battle.stageAttempt)
	{
		engine::Log::Debug("No level attempt found!");
		return;
	}
	tokensText->text = engine::FormatGrouped(battle.stageAttempt->combatTokens);
}

void BattleView::OpenPausePopup()
{
	if(!built)
		return;
	if(!pausePopup || combat->TeamDefeated())
		return;
	pausePopup->Initialize();
	speed->PauseCombat();
}

void BattleView::ChangeSpeed()
{
	if(!built)
		return;
	speed->ChangeSpeed();
	if(auto* image = speedButton ? speedButton->GetObject()->GetComponent<engine::Image>() : nullptr)
		image->SetSprite(settings.contentFolder / (speed->IncreasedSpeed() ? "art/battle/speed_highlighted.svg"
			: "art/battle/speed.svg"), 120, 120);
}

void BattleView::OpenUnitInfo(UnitController* unit)
{
	if(!built)
		return;
	if(!unit || !unitInfoPopup || combat->TeamDefeated())
		return;
	if(unitInfoOpener && unitInfoOpener(unit)) {
		speed->PauseCombat();
		return;
	}
	const Adventurer* adventurer = unit->GetAdventurer();
	std::string name = adventurer ? TextHandler::GetLocaleString(settings.language, adventurer->characterName)
		.value_or(unit->Name()) : unit->Name();
	unitInfoText->text = name + "\n" + engine::FormatGrouped(unit->currentHealth) + " / "
		+ engine::FormatGrouped(unit->MaxHealth()) + "\n" + engine::FormatGrouped(unit->Attack()) + "  "
		+ engine::FormatGrouped(unit->Speed());
	BattleWidgets::Open(unitInfoPopup);
	speed->PauseCombat();
}

void BattleView::CloseUnitInfo()
{
	if(!built)
		return;
	if(unitInfoPopup)
		unitInfoPopup->SetActive(false);
	speed->UnpauseCombat();
}

void BattleView::TapUnit(UnitController* unit)
{
	if(!unit)
		return;
	if(unit->playerSide != PlayerSide::Player)
	{
		OpenUnitInfo(unit);
		return;
	}
	// A hero's tap readies or unreadies its ability, and only in planning.
	if(input && buttonsEnabled && input->CanToggle(unit))
		input->ToggleAbility(unit);
}

void BattleView::FirstTeamSelected(const TeamController* team)
{
	if(!built)
		return;
	if(!banner)
		return;
	const Language* language = settings.language;
	roundText->text = TextHandler::UpdateStringSingleInt(language, context.texts("battle.round"),
		combat->RoundCounter()).value_or("");
	const bool heroes = team && team->playerSide == PlayerSide::Player;
	firstTeamText->text = Say(heroes ? "battle.heroes_first" : "battle.enemies_first");
	RestartTween(banner, "firstteamselected");
	RestartTween(banner, "bannerout");
}

void BattleView::EnableButtons(bool enabled)
{
	buttonsEnabled = enabled;
	if(!built)
		return;
	RefreshTray();
}

void BattleView::ShowSpeeds(float playerValue, float enemyValue)
{
	if(!built)
		return;
	const BattleState& battle = combat->Battle();
	if(playerSpeed)
	{
		playerSpeed->text = engine::FormatGrouped(playerValue);
		if(battle.globals)
		{
			const Color& colour = playerValue >= enemyValue ? battle.globals->greenTextColor
				: battle.globals->redTextColor;
			playerSpeed->color = {colour.r, colour.g, colour.b, colour.a};
		}
	}
	if(enemySpeed)
		enemySpeed->text = engine::FormatGrouped(enemyValue);
}

void BattleView::ShowBlocked(const UnitController& unit, float delay)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->Immune(delay);
}

void BattleView::ShowMiss(const UnitController& unit, float delay)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->Miss(delay);
}

void BattleView::ShowDamage(const UnitController& unit, float shownDamage, bool boosted, float delay)
{
	if(!built)
		return;
	UnitView* view = ViewOf(&unit);
	if(!view)
		return;
	view->AddDamageString(shownDamage, DamageType::Physical, boosted, delay);
	view->UpdateDamageBar(delay, shownDamage);
}

void BattleView::ShowHeal(const UnitController& unit, float healed, bool boosted, float delay)
{
	if(!built)
		return;
	// Queued like every number, so a busy pool delays a heal instead of
	// dropping it; the bar fills as the number shows.
	if(UnitView* view = ViewOf(&unit))
		view->AddDamageString(healed, DamageType::Healing, boosted, delay);
}

void BattleView::ShowText(const UnitController& unit, const LocaleText* text)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->AddCombatString(text, 0.f);
}

void BattleView::ShowShieldGained(const UnitController& unit, float shield, bool boosted, float delay)
{
	if(!built || shield <= 0.f)
		return;
	// The whole shield, rounded up, at the size of a hit of that strength.
	if(UnitView* view = ViewOf(&unit))
		view->AddDamageString(std::ceil(shield), DamageType::Shields, boosted, delay);
}

void BattleView::UnitMoved(const UnitController& unit, bool forcedMove)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->NextStepForced(forcedMove);
}

void BattleView::UnitDied(const UnitController& unit)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit); view && view->Body())
		view->Body()->PlayAnimation(AnimationTrigger::Death01);
}

void BattleView::UnitEscaped(const UnitController& unit)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->Fade(0.6f);
}

void BattleView::UnitRemoved(const UnitController& unit)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->Remove();
}

void BattleView::ShowCrits(const TeamController& team)
{
	if(!built)
		return;
	std::vector<UnitController*> sorted(team.unitControllers.begin(), team.unitControllers.end());
	std::stable_sort(sorted.begin(), sorted.end(), CombatController::SortUnitsByPosition);
	std::vector<engine::Handle<UnitView>> critting;
	for(UnitController* unit : sorted)
		if(unit && unit->HasCrit())
			if(UnitView* view = ViewOf(unit))
				critting.emplace_back(view);
	StartSequence([](std::vector<engine::Handle<UnitView>> views) -> engine::Task<> {
		for(engine::Handle<UnitView>& view : views)
		{
			if(UnitView* shown = view.Get())
				shown->ShowCrit();
			co_await engine::Wait(0.15f);
		}
	}(std::move(critting)));
}

void BattleView::HideCrit(const UnitController& unit)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->HideCrit();
}

void BattleView::ShowTokensAdded(int amount)
{
	if(!built)
		return;
	UpdateTokens();
	if(amount > 0 && tokensText)
		RestartTween(tokensText->GetObject(), "addtokens");
}

void BattleView::ShowTokensRemoved(int amount)
{
	if(!built)
		return;
	UpdateTokens();
	if(amount > 0 && tokensText)
		RestartTween(tokensText->GetObject(), "removetokens");
}

void BattleView::ShowDropReward(const UnitController& unit, const DropReward* drop)
{
	UnitView* view = built && drop ? ViewOf(&unit) : nullptr;
	const std::filesystem::path sprite = drop ? Sprite(settings.contentFolder, drop->icon.sprite)
		: std::filesystem::path();
	if(!view || sprite.empty())
		return;
	// The container stays over the fallen enemy's space for a while, a little
	// above where the body stood (the field's y grows downwards); it sits
	// beside the unit, not under it, so it outlives the body.
	engine::RectTransform* unitRect = engine::RectTransform::Of(view->GetObject());
	engine::Object* parent = view->GetObject()->Parent() ? view->GetObject()->Parent() : field;
	const engine::Vec2 at = unitRect ? unitRect->anchoredPosition : engine::Vec2{};
	engine::Image* container = BattleWidgets::Picture("DropReward", parent, sprite,
		unitRect ? unitRect->anchorMin : engine::Vec2{0.5f, 0.5f}, {at.x, at.y - 60.f}, {150.f, 150.f});
	engine::Handle<engine::Object> shown(container->GetObject());
	Invoke("DropReward", 2.f, [shown]() {
		if(engine::Object* object = shown.Get())
			object->SetActive(false);
	});
}

void BattleView::ShowInitiativeTooltip()
{
	if(!built || !initiativeTooltip)
		return;
	initiativeTooltip->GetObject()->SetActive(true);
	initiativeTooltip->Initialize(combat->Battle(), settings.contentFolder);
	EventManager::OpenTooltip();
}

void BattleView::ShowStageComplete(int rounds)
{
	if(!built)
		return;
	speed->Reset();
	if(!victoryPopup)
		return;
	victoryRounds->text = TextHandler::UpdateStringSingleInt(settings.language, context.texts("battle.rounds"), rounds)
		.value_or("");
	BattleWidgets::Open(victoryPopup);
}

void BattleView::ShowBattleLost()
{
	if(!built)
		return;
	speed->Reset();
	if(defeatPopup)
		defeatPopup->Initialize();
}

void BattleView::FadeOut()
{
	if(!built)
		return;
	speed->Reset();
}

void BattleView::OnEnable()
{
	connections += CombatEventManager::OnUIUpdate.Subscribe([this]() { RefreshUI(); });
	connections += CombatEventManager::OnDieRolled.Subscribe([this](Die* rolled) {
		const int index = input ? input->IndexOf(rolled) : -1;
		if(index < 0 || index >= static_cast<int>(dieButtons.size()))
			return;
		RollDie(index);
	});
	for(auto [event, id] : {std::pair{&CombatEventManager::OnDieAssigned, "assign"},
			std::pair{&CombatEventManager::OnDieUnassigned, "unassign"}})
		connections += event->Subscribe([this, id](Die* changed) {
			const int index = input ? input->IndexOf(changed) : -1;
			if(index < 0 || index >= static_cast<int>(dieButtons.size()))
				return;
			RestartTween(dieButtons[static_cast<size_t>(index)]->GetObject(), id);
			RefreshDie(index);
		});
	// The roll offers the moves; the end of planning keeps the queued ones.
	connections += CombatEventManager::OnMovesAvailable.Subscribe([this](TeamController* team) {
		if(!input || team != input->heroDice.team)
			return;
		for(size_t i = 0; i < moveButtons.size(); ++i)
			ShowMove(i, true);
	});
	connections += CombatEventManager::OnMovesUnavailable.Subscribe([this](TeamController* team) {
		if(!input || team != input->heroDice.team)
			return;
		for(size_t i = 0; i < moveButtons.size(); ++i)
		{
			const MoverDropHandler* mover = input->heroDice.GetMoveHandler(moveTypes[i]);
			ShowMove(i, mover && mover->moveQueued);
		}
	});
	connections += CombatEventManager::OnAbilityReadied.Subscribe([this](UnitController* unit) {
		if(UnitView* view = ViewOf(unit))
			view->ReadyAbility(true);
		RefreshTray();
	});
	for(auto* event : {&CombatEventManager::OnAbilityUnreadied, &CombatEventManager::OnAbilityUsed})
		connections += event->Subscribe([this](UnitController* unit) {
			if(UnitView* view = ViewOf(unit))
				view->ReadyAbility(false);
			RefreshTray();
		});
	connections += CombatEventManager::OnUnitStateUpdated.Subscribe([this](UnitController* unit) {
		if(UnitView* view = ViewOf(unit))
			view->InitializeManaUI();
	});
	connections += CombatEventManager::OnDiceHidden.Subscribe([this]() {
		// Dice left unassigned show what they pay, one after the other.
		const int bonus = input ? input->heroDice.BonusDiceTokens() : 0;
		std::vector<std::pair<engine::Handle<engine::Object>, int>> dice;
		for(size_t i = 0; input && i < dieButtons.size(); ++i)
		{
			// Dice paying for a move pay no tokens either: only free dice show a payout.
			const Die& die = input->heroDice.dice[i];
			const int payout = die.assigned || !die.dieResult ? -1 : die.dieResult->tokens + bonus;
			dice.emplace_back(engine::Handle<engine::Object>(dieButtons[i]->GetObject()), payout);
		}
		StartSequence([](std::vector<std::pair<engine::Handle<engine::Object>, int>> entries) -> engine::Task<> {
			for(auto& [handle, payout] : entries)
			{
				if(engine::Object* die = handle.Get())
				{
					if(payout >= 0)
						if(engine::Object* tokens = die->Find("Tokens"))
						{
							tokens->SetActive(true);
							// Appended: GCC 12 warns falsely (-Wrestrict) on "+" + std::to_string(payout).
							std::string& text = tokens->GetComponent<engine::Text>()->text;
							text = '+';
							text += std::to_string(payout);
							if(payout > 0 && AudioController::instance)
								AudioController::instance->PlaySound(AudioController::instance->coinSfx);
						}
					RestartTween(die, "hide");
				}
				co_await engine::Wait(0.1f);
			}
		}(std::move(dice)));
	});
	connections += CombatEventManager::OnPlanningStarted.Subscribe([this]() {
		for(auto& [unit, view] : units)
			if(view->StatusLabel())
				view->StatusLabel()->StartPlaying();
	});
	connections += CombatEventManager::OnCombatStarted.Subscribe([this]() {
		for(auto& [unit, view] : units)
			if(view->StatusLabel())
				view->StatusLabel()->StopPlaying();
	});
	connections += CombatEventManager::OnCombatQuit.Subscribe([this]() { speed->Reset(); });
	connections += CombatEventManager::OnCombatExit.Subscribe([this]() { speed->Reset(); });
}

void BattleView::OnDisable()
{
	connections.DisconnectAll();
}

void BattleView::OnDestroy()
{
	// Whatever way the battle is left, no later screen runs paused or fast.
	if(speed)
		speed->Reset();
}

std::string BattleView::Say(const char* id) const
{
	return BattleViewContext::Say(&context, id);
}
