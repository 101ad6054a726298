// The tooltip of a dice set: its name in the set's colour, its icon, its
// rerolls a round and its faces (up to six rows, one per face entry of the
// set, weights not shown). Its equip button, on for an owned set only,
// equips the set and closes the tooltip.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Tooltip.h"

namespace engine {
class Button;
class Image;
class Object;
}
class CombatDie;
class DieResult;
class LocaleObject;

// One face row of the tooltip.
class DieResultEntry : public engine::Behaviour {
public:
	void Initialize(const DieResult* newDieResult);

	static DieResultEntry* Build(engine::Object* parent, float width);

public:
	engine::Handle<engine::Image> icon;
	engine::Handle<LocaleObject> descText;
	const DieResult* dieResult = nullptr;
};


class CombatDiceTooltip : public Tooltip, public InitializedWith<const CombatDie*> {
public:
	static constexpr int faceSlots = 6;

	// Fill with a set; none hides the faces only.
	void Initialize(const CombatDie* newCombatDie) override;
	// The equip button: equip and close. Equipping without closing is for
	// controls that stay open; both do nothing for a set the player does
	// not own.
	void EquipCombatDice();
	void UseCombatDice();
	void CancelTooltip();

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> rerollsText;
	engine::Handle<engine::Image> icon;
	engine::Handle<engine::Button> equipButton;
	ObjectPooler dieResultEntries;
	const CombatDie* combatDie = nullptr;
};
