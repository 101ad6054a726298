// An enemy in a list: its portrait in a frame, the badge of its mana colour
// and, where the list counts them, how many of it there are. The stage
// browser lists a stage's enemies with their counts, the group popup the
// enemies of the next battle; a tap asks for the enemy's tooltip through
// EventManager::SelectEnemyUnit, which the screen base answers.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Object;
}
class EnemyUnit;
class LocaleObject;
class ManaIcon;

class EnemyEntry : public engine::Behaviour {
public:
	// Show an enemy alone, or with its count; none keeps the entry as it was.
	void Initialize(const EnemyUnit* newEnemyUnit);
	void Initialize(const EnemyUnit* newEnemyUnit, int quantity);
	// The portrait as it is, or greyed (a beaten enemy); nothing without an enemy.
	void EnabledSprite();
	void DisabledSprite();
	// The tap.
	void SelectUnit();

	// Build an entry of the given side under a parent.
	static EnemyEntry* Build(engine::Object* parent, float side);

public:
	engine::Handle<engine::Image> icon;
	engine::Handle<ManaIcon> manaIcon;
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<engine::Object> quantityView;
	const EnemyUnit* enemyUnit = nullptr;

private:
	void ShowUnit();
};
