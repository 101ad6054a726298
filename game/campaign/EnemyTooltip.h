// The enemy tooltip every screen opens through BaseState::ShowEnemyTooltip:
// the enemy's portrait, its name, the mana colour of its special ability and
// its description. The tooltip's column follows its texts, so a long
// description in any language makes it taller rather than spilling out.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Tooltip.h"

namespace engine {
class Image;
class Object;
}
class EnemyUnit;
class LocaleObject;
class ManaIcon;

class EnemyTooltip : public Tooltip, public InitializedWith<const EnemyUnit*> {
public:
	// Fill with an enemy; none leaves the texts as they were.
	void Initialize(const EnemyUnit* newEnemyUnit) override;

	// Build the tooltip under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> descText;
	engine::Handle<engine::Image> icon;
	engine::Handle<ManaIcon> manaIcon;
	const EnemyUnit* enemyUnit = nullptr;
};
