// The popup that says what each level gives a hero at its evolution: the
// stars of that evolution and the health, attack and speed one level adds.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/Popup.h"

namespace engine {
class Object;
}
class LocaleObject;
class UnitInstance;

class PopupEvoInfo : public Popup {
public:
	void Initialize(const UnitInstance* unitInstance);

	static engine::Object* Build(engine::Object* parent);

public:
	ObjectPooler stars;
	engine::Handle<LocaleObject> healthText;
	engine::Handle<LocaleObject> attackText;
	engine::Handle<LocaleObject> speedText;
};
