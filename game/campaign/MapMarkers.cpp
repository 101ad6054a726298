/*
 * Builds the two kinds of map marker and fills the enemy one from a group's tracker. Each Build
 * wires the tap and adds the drop tweens once, and Initialize replays them whenever the marker is
 * shown. For an enemy marker, Initialize also stores the tracker and its group and picks the
 * sprites and marks from the tracker's state. SelectEnemy later raises its events from those
 * stored pointers, so a marker that was never filled raises none.
 */
#include "game/campaign/MapMarkers.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/Adventurer.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/StageAttempt.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr engine::Vec2 markerSize = {200.f, 230.f};
	constexpr engine::Color greyed = {0.5f, 0.5f, 0.5f, 1.f};
	constexpr engine::Color normal = {1.f, 1.f, 1.f, 1.f};

	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get())
			target->SetActive(shown);
	}

	// Falls from above and settles with a little bounce.
	void AddDropTween(engine::Object* object)
	{
		// Both tweens carry the id "drop", so the single Restart in Drop plays them together. The
		// fade lasts 0.2 s and is over halfway through the 0.4 s move, so the bounce is seen at
		// full opacity.
		object->AddComponent<engine::Tween>(engine::TweenSettings::Move("drop", {0.f, -160.f}, {0.f, 0.f}, 0.4f)
			.WithEase(engine::Ease::OutBack));
		object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("drop", 0.f, 1.f, 0.2f));
	}

	void Drop(engine::Object* object)
	{
		if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
			tweens->Restart("drop", object);
	}
}



void EnemyMapEntry::Initialize(EnemyGroupTracker* newEnemyGroupTracker, bool isBoss)
{
	engine::Log::Info("Initializing EnemyMapEntry");
	// Without a tracker the marker keeps its earlier group, and a tap still selects that one.
	if(!newEnemyGroupTracker)
		return;
	enemyGroupTracker = newEnemyGroupTracker;
	enemyGroup = enemyGroupTracker->enemyGroup;
	Show(bossIcon, isBoss);
	Drop(GetObject());
	// A group may be missing or have no boss. The portrait is then left alone, while the plate and
	// the marks still follow the tracker.
	const EnemyUnit* boss = enemyGroup ? enemyGroup->boss : nullptr;
	engine::Image* portrait = iconSprite.Get();
	engine::Image* marker = markerIconSprite.Get();
	// Tested before the current group, so a cleared group that the run still holds as current gets
	// the check mark and no battle mark.
	if(enemyGroupTracker->Defeated()) {
		engine::Log::Info("Enemy Group Defeated!");
		if(portrait && boss) {
			// A boss without a greyed portrait of its own is drawn dimmed.
			const bool own = !boss->icon.disabledSprite.empty();
			portrait->SetSprite(own ? boss->icon.disabledSprite : boss->icon.sprite);
			// Set in both cases, because a marker filled again may still carry the other tint.
			portrait->color = own ? normal : greyed;
		}
		if(marker)
			marker->SetSprite(markerIcon.disabledSprite);
		Show(checkIcon, true);
		Show(battleIcon, false);
		return;
	}
	engine::Log::Info("Enemy Group NOT Defeated!");
	const GameController* game = GameController::instance.Get();
	// Compared by address: the tracker passed in must be the very object the run holds, as an
	// equal copy would not count as current.
	const bool current = game && game->stageAttempt && game->stageAttempt->currentEnemyGroup.get() == enemyGroupTracker;
	if(marker)
		marker->SetSprite(current ? markerIcon.highlightedSprite : markerIcon.sprite);
	Show(battleIcon, current);
	if(portrait && boss) {
		portrait->SetSprite(boss->icon.sprite);
		portrait->color = normal;
	}
	// Undoes the mark that an earlier filling with a cleared group may have left.
	Show(checkIcon, false);
}



void EnemyMapEntry::SelectEnemy()
{
	// The group is announced first and its tracker second, each only when set.
	if(enemyGroup)
		EventManager::SelectEnemyGroup(enemyGroup);
	if(enemyGroupTracker)
		EventManager::SelectEnemyGroupTracker(enemyGroupTracker);
}



EnemyMapEntry* EnemyMapEntry::Build(engine::Object* parent)
{
	engine::RectTransform* rect = UIBuilder::Rect("EnemyMapEntry", parent, markerSize);
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<EnemyMapEntry>();
	entry->markerIcon.sprite = "art/ui/map_marker.svg";
	entry->markerIcon.highlightedSprite = "art/ui/map_marker_current.svg";
	entry->markerIcon.disabledSprite = "art/ui/map_marker_cleared.svg";
	engine::RectTransform* plate = UIBuilder::Rect("Marker", object, {200.f, 230.f}, {0.5f, 1.f});
	entry->markerIconSprite = UIBuilder::Picture(plate, entry->markerIcon.sprite);
	auto* button = object->AddComponent<engine::Button>();
	button->SetTargetGraphic(entry->markerIconSprite.Get());
	// The entry and the button sit on the same object, so the raw pointer is captured without a
	// handle.
	button->AddListener([entry]() { entry->SelectEnemy(); });
	engine::RectTransform* portrait = UIBuilder::Rect("Portrait", object, {132.f, 132.f}, {0.5f, 0.f}, {0.f, 34.f});
	entry->iconSprite = UIBuilder::Picture(portrait, "");
	// The portrait lies over the plate; with its raycast off, the tap goes to the plate, which is
	// the button's graphic. The marks below do the same.
	entry->iconSprite->raycastTarget = false;
	engine::RectTransform* crown = UIBuilder::Rect("BossIcon", object, {96.f, 96.f}, {0.5f, 0.f}, {0.f, -56.f});
	UIBuilder::Picture(crown, "art/ui/boss.svg")->raycastTarget = false;
	entry->bossIcon = crown->GetObject();
	engine::RectTransform* check = UIBuilder::Rect("CheckIcon", object, {110.f, 110.f}, {0.5f, 0.f}, {0.f, 45.f});
	UIBuilder::Picture(check, UIBuilder::check)->raycastTarget = false;
	entry->checkIcon = check->GetObject();
	engine::RectTransform* battle = UIBuilder::Rect("BattleIcon", object, {84.f, 84.f}, {1.f, 0.f}, {16.f, 0.f});
	UIBuilder::Picture(battle, "art/ui/battle.svg")->raycastTarget = false;
	entry->battleIcon = battle->GetObject();
	// The marks stay hidden until Initialize has a state to show.
	crown->GetObject()->SetActive(false);
	check->GetObject()->SetActive(false);
	battle->GetObject()->SetActive(false);
	// Must be in place before Initialize, whose Drop finds the tweens by their id.
	AddDropTween(object);
	return entry;
}



void ArmoryMapEntry::Initialize()
{
	Drop(GetObject());
}



void ArmoryMapEntry::SelectArmory()
{
	EventManager::SelectArmory();
}



ArmoryMapEntry* ArmoryMapEntry::Build(engine::Object* parent)
{
	engine::RectTransform* rect = UIBuilder::Rect("ArmoryMapEntry", parent, markerSize);
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<ArmoryMapEntry>();
	// The plate isn't kept in a field, since nothing changes this marker's sprite after it is
	// built.
	engine::Image* plate = UIBuilder::Picture(UIBuilder::Rect("Marker", object, {200.f, 230.f}, {0.5f, 1.f}),
		"art/ui/map_marker.svg");
	auto* button = object->AddComponent<engine::Button>();
	button->SetTargetGraphic(plate);
	button->AddListener([entry]() { entry->SelectArmory(); });
	UIBuilder::Picture(UIBuilder::Rect("Icon", object, {120.f, 120.f}, {0.5f, 0.f}, {0.f, 40.f}), "art/ui/armory.svg")
		->raycastTarget = false;
	AddDropTween(object);
	return entry;
}
