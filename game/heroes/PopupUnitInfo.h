// The unit info popup: the detail card of one unit. In battle (a unit held,
// an enemy tapped) it shows the unit's battle values, its current and maximum
// health and the statuses on it; for a hero of the running stage it shows the
// hero's values with its items. Heroes also show their evolution stars and
// equipped items, enemies neither. The stat icons open the stat tooltip and
// the ability rows the ability tooltip, both for the unit shown. Closing it
// lets the battle go on.
#pragma once

#include "game/model/ObjectPooler.h"
#include "game/model/ValueRecords.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"

#include "engine/core/Handle.h"

#include <array>

namespace engine {
class Image;
class Object;
}
class Ability;
class BattleItem;
class LocaleObject;
class Stat;
class StageUnitTracker;
class UnitController;
class UnitInstance;

class PopupUnitInfo : public Popup, public InitializedWith<UnitController*>, public InitializedWith<StageUnitTracker*> {
public:
	static constexpr int abilityRows = 5;
	static constexpr int statusRows = 6;
	static constexpr int stars = 7;

	// A unit in battle, hero or enemy.
	void Initialize(UnitController* newUnitController) override;
	// A hero of the running stage, with its items.
	void Initialize(StageUnitTracker* newStageUnitTracker) override;
	// Parts of the fills.
	void InitializeEquipment();
	void InitializeStars();
	void InitializeAbilities();
	// Bound to the stat icons: the stat tooltip for the unit shown.
	void OpenStatTooltip(const Stat* stat);
	// Closing lets the battle go on.
	void ClosePopup() override;
	// The close button's picture, for the tutorials' copy of it.
	engine::Image* CloseButtonImage() const;

	// Build the popup under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<engine::Image> portrait;
	engine::Handle<LocaleObject> powerText;
	engine::Handle<LocaleObject> healthText;
	engine::Handle<LocaleObject> combatHealthText;
	engine::Handle<LocaleObject> attackText;
	engine::Handle<LocaleObject> speedText;
	engine::Handle<LocaleObject> armorText;
	engine::Handle<LocaleObject> abilityPowerText;
	engine::Handle<LocaleObject> critChanceText;
	engine::Handle<engine::Object> starsView;
	std::array<engine::Handle<engine::Image>, stars> starIcons;
	Icon starIcon;
	engine::Handle<engine::Object> equipmentView;
	// One per item slot: the item's picture in its rarity's frame.
	std::vector<engine::Handle<engine::Object>> itemEntries;
	ObjectPooler abilityEntries;
	engine::Handle<engine::Object> statusEffectsView;
	engine::Handle<engine::Object> noStatusEffectsText;
	ObjectPooler statusEffectEntries;
	// A passive shown first for large enemies; none in the base template.
	const Ability* bossPassiveAbility = nullptr;
	engine::Handle<engine::Object> closeButton;

	UnitController* unitController = nullptr;
	StageUnitTracker* stageUnitTracker = nullptr;
	const UnitInstance* unitInstance = nullptr;

private:
	// The row of the pool to fill next, shown; none when all are in use.
	engine::Object* NextRow(ObjectPooler& pool);
	void ShowItem(size_t slot, const BattleItem* item);
	void ShowPortrait();
};
