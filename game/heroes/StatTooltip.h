// The stat tooltip: what one of a unit's six stats is made of. It shows the
// stat's icon, name and description, the unit's own value of it (for a hero,
// without its items and lasting effects) and a row per source that changes
// it: the equipped items of a hero of the running stage, or the lasting
// effects and the stun of a unit in battle. The totals are the unit info
// popup's; this only explains them. One per screen, made hidden by the screen
// base and filled at every opening.
#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Tooltip.h"

#include "engine/core/Handle.h"

namespace engine {
class Image;
class Object;
}
class LocaleObject;
class Stat;
class StageUnitTracker;
class StatusEffect;
class UnitController;

class StatTooltip : public Tooltip, public InitializedWith<const Stat*>,
	public InitializedWith<const Stat*, const StageUnitTracker*>, public InitializedWith<const Stat*, UnitController*> {
public:
	// The rows the tooltip holds; further sources are not shown.
	static constexpr int buffRows = 8;

	// The stat alone: no base value and no rows.
	void Initialize(const Stat* newStat) override;
	// A hero of the running stage with its equipped items.
	void Initialize(const Stat* newStat, const StageUnitTracker* stageUnitTracker) override;
	// A unit in battle with its lasting effects.
	void Initialize(const Stat* newStat, UnitController* unitController) override;

	// Build the tooltip under a parent, hidden; the screen base's template.
	static engine::Object* Build(engine::Object* parent);
	// The effect type whose items and lasting effects change a stat (none
	// for StatType::None).
	static EffectType EffectTypeOf(StatType statType);

public:
	const Stat* stat = nullptr;
	engine::Handle<engine::Image> statIcon;
	engine::Handle<LocaleObject> statName;
	engine::Handle<LocaleObject> statDesc;
	engine::Handle<engine::Object> baseText;
	engine::Handle<LocaleObject> baseValueText;
	engine::Handle<LocaleObject> baseValuePercentText;
	engine::Handle<engine::Object> statBuffEntriesTransform;
	ObjectPooler statBuffEntries;
	// The status the stun row shows.
	const StatusEffect* stunEffect = nullptr;

private:
	// The icon, name and description of the stat.
	void ShowStat();
	// The base value: a plain number, or a percentage for critical chance.
	void ShowBase(float value, bool percentage);
	// The next free row, shown; none when all are in use.
	class StatBuff* NextRow();
};
