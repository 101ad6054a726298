// The ability tooltip: one ability explained, with its icon and name, its
// cost as mana badges (a special) or its passive or critical mark, its
// description with the numbers of the hero it belongs to, and the status it
// applies. It is opened for an owned hero, a hero of the running stage or a
// unit in battle, each giving the description its own numbers. One per
// screen, made hidden by the screen base and filled at every opening.
#pragma once

#include "game/model/ObjectPooler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Tooltip.h"

#include "engine/core/Handle.h"

namespace engine {
class Image;
class Object;
}
class Ability;
class LocaleObject;
class StageUnitTracker;
class UnitController;
class UnitInstance;

class AbilityTooltip : public Tooltip, public InitializedWith<const Ability*, const UnitInstance*>,
	public InitializedWith<const Ability*, const StageUnitTracker*>,
	public InitializedWith<const Ability*, UnitController*> {
public:
	// Badges shown at most; a dearer ability shows this many.
	static constexpr int manaBadges = 3;

	// Each stores the ability and fills the description from the hero given;
	// no ability changes nothing, and an ability without a description leaves
	// the previous one.
	void Initialize(const Ability* newAbility, const UnitInstance* unitInstance) override;
	void Initialize(const Ability* newAbility, const StageUnitTracker* stageUnitTracker) override;
	void Initialize(const Ability* newAbility, UnitController* unitController) override;
	// What every variant fills alike.
	void Initialize();
	// Bound to the tooltip's ability icon.
	void SelectAbility();

	// Build the tooltip under a parent, hidden; the screen base's template.
	static engine::Object* Build(engine::Object* parent);

public:
	const Ability* ability = nullptr;
	engine::Handle<LocaleObject> abilityName;
	engine::Handle<engine::Image> abilityIcon;
	engine::Handle<LocaleObject> abilityDescText;
	engine::Handle<engine::Object> manaIconsTransform;
	ObjectPooler manaIcons;
	engine::Handle<engine::Object> passiveText;
	engine::Handle<engine::Object> critIcon;
	engine::Handle<engine::Object> statusEffectView;
	engine::Handle<engine::Image> statusEffectIcon;
	engine::Handle<LocaleObject> statusEffectNameText;
	engine::Handle<LocaleObject> statusEffectDescText;
};
