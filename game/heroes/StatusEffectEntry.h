// The rows of statuses and conditions: a status's icon, which the unit info
// popup shows once per status its unit has and whose tap opens the status
// tooltip, and a condition's name, whose tap opens the battle's condition
// tooltip. A row without its status or condition ignores taps.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Object;
}
class LocaleObject;
class StatusEffect;
class Trait;

class StatusEffectEntry : public engine::Behaviour {
public:
	void Initialize(const StatusEffect* newStatusEffect);
	// Bound to the row's button.
	void SelectStatusEffect();

	// A row of the given size under a parent, hidden.
	static engine::Object* Build(engine::Object* parent, float size);

public:
	engine::Handle<engine::Image> icon;
	const StatusEffect* statusEffect = nullptr;
};


class TraitEntry : public engine::Behaviour {
public:
	void Initialize(const Trait* newTrait);
	// Bound to the row's button.
	void SelectTrait();

	static engine::Object* Build(engine::Object* parent, float width);

public:
	engine::Handle<LocaleObject> nameText;
	const Trait* trait = nullptr;
};
