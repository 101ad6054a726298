// The battle field: the stage's own ground and the landmark on its horizon,
// every unit and every space where it stands, the layer the projectiles fly
// on, and what a fallen enemy leaves behind.
#include "game/combat/view/BattleView.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleLayers.h"
#include "game/combat/view/BattleWidgets.h"
#include "game/combat/view/FieldLayout.h"
#include "game/combat/view/GridSpaceView.h"
#include "game/combat/view/UnitView.h"
#include "game/model/Item.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <system_error>

namespace {
	using namespace FieldLayout;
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
	const std::string sprite = region ? region->TileSprite(layout->topTile, "top") : std::string();
	if(sprite.empty())
		return {};
	const std::filesystem::path file = folder / sprite;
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

void BattleView::ShowDropReward(const UnitController& unit, const DropReward* drop)
{
	UnitView* view = built && drop ? ViewOf(&unit) : nullptr;
	const std::filesystem::path sprite = drop ? BattleWidgets::Sprite(settings.contentFolder, drop->icon.sprite)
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
