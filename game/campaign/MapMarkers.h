// The markers of a stage-run map. A group marker shows the group's boss on
// a plate: bright for a group that can be fought, glowing with a battle mark
// for the group being fought, greyed with a check mark once cleared, and
// crowned for the boss group; a tap opens the group through
// EventManager::SelectEnemyGroupTracker. The armory marker, offered after a
// revive, opens the stage armory through EventManager::SelectArmory. Both
// drop onto the map with their "drop" tween when shown.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/ValueRecords.h"

namespace engine {
class Image;
class Object;
}
class EnemyGroup;
class EnemyGroupTracker;

class EnemyMapEntry : public engine::Behaviour {
public:
	// Show a group of the game's run; nothing for none.
	void Initialize(EnemyGroupTracker* newEnemyGroupTracker, bool isBoss);
	// The tap.
	void SelectEnemy();

	static EnemyMapEntry* Build(engine::Object* parent);

public:
	engine::Handle<engine::Image> iconSprite;
	engine::Handle<engine::Image> markerIconSprite;
	// Open, being fought (highlighted) and cleared (disabled) plates.
	Icon markerIcon;
	engine::Handle<engine::Object> bossIcon;
	engine::Handle<engine::Object> checkIcon;
	engine::Handle<engine::Object> battleIcon;
	const EnemyGroup* enemyGroup = nullptr;
	EnemyGroupTracker* enemyGroupTracker = nullptr;
};


class ArmoryMapEntry : public engine::Behaviour {
public:
	// Drop onto the map.
	void Initialize();
	// The tap.
	void SelectArmory();

	static ArmoryMapEntry* Build(engine::Object* parent);
};
