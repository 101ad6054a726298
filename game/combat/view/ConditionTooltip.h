// The battle's tooltip for the run's condition: the trait's description and
// the condition icon of the stage's map (the icon belongs to the stage, not
// to the trait). It opens and closes like every tooltip.
#pragma once

#include "game/ui/Tooltip.h"

#include "engine/core/Handle.h"

namespace engine {
class Image;
class Object;
}
class LocaleObject;
class Stage;
class Trait;

class ConditionTooltip : public Tooltip {
public:
	// Fill with a condition on a stage; no condition leaves the tooltip as it
	// is, a stage without a condition icon hides the icon.
	void Initialize(const Trait* newCondition, const Stage* stage);

	// Build the tooltip under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> descText;
	engine::Handle<engine::Image> conditionIcon;
	const Trait* condition = nullptr;
};
