// One row of the stat tooltip: a source that changes the stat (an equipped
// item, a lasting effect in battle, or a status such as a stun) with its
// icon and one of six texts: a plain amount, a percentage, or a percentage
// with the amount it makes of the base, each in green when it raises the stat
// and in red when it lowers it. Exactly one of the six is shown.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/DefinitionEnums.h"

#include <optional>
#include <string>

namespace engine {
class Image;
class Object;
}
class BattleItem;
class LocaleObject;
class PersistentEffectTracker;
class StatusEffect;

class StatBuff : public engine::Behaviour {
public:
	// An equipped item whose value for the effect type (its level bonus
	// included) changes a stat of the given base.
	void Initialize(const BattleItem* battleItem, float baseStat, EffectType effectType, float itemValue);
	// A status that takes the stat away as a whole: effectValue is the change
	// in percent (-100 for a stun).
	void Initialize(const StatusEffect* statusEffect, float effectValue);
	// A lasting effect on a unit in battle.
	void Initialize(PersistentEffectTracker* persistentEffectTracker, float baseStat);

	// Build a row of the given width under a parent, hidden.
	static engine::Object* Build(engine::Object* parent, float width);

public:
	engine::Handle<engine::Image> buffIcon;
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<LocaleObject> minusQuantityText;
	engine::Handle<LocaleObject> percentText;
	engine::Handle<LocaleObject> minusPercentText;
	engine::Handle<LocaleObject> percentQuantityText;
	engine::Handle<LocaleObject> minusPercentQuantityText;

private:
	// Shows one text with its value, in green or red, and hides the others.
	void Show(const engine::Handle<LocaleObject>& shown, const std::optional<std::string>& value, bool raises);
	void SetIcon(const std::string& sprite);
};
