// The battle's tooltip for one status a unit carries: its name, what it
// does and its icon.
// It opens and closes like every tooltip; whoever shows it raises
// EventManager::OpenTooltip.
#pragma once

#include "game/ui/Tooltip.h"

#include "engine/core/Handle.h"

namespace engine {
class Image;
class Object;
}
class LocaleObject;
class StatusEffect;

class StatusEffectTooltip : public Tooltip {
public:
	// Fill with a status; none leaves the tooltip as it is. A status without
	// an icon hides the icon.
	void Initialize(const StatusEffect* newStatusEffect);

	// Build the tooltip under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> descText;
	engine::Handle<engine::Image> icon;
	const StatusEffect* statusEffect = nullptr;
};
