// A dice set as the player sees it beside the group popup and in the player
// card: the set's icon, greyed with a check mark while it is the equipped
// set; for a set the player does not own, the lock with the VIP level that
// grants it. A short tap equips an owned set (or shows a set not owned); a
// press held for half a second shows the set's faces in its tooltip
// (EventManager::SelectCombatDice). While shown the entry follows every
// change of the equipped set.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Object;
}
class CombatDie;
class LocaleObject;

class CombatDiceEntry : public engine::Behaviour {
public:
	// How long a press lasts before it opens the tooltip.
	static constexpr float holdTime = 0.5f;

	// Engine hooks: the equipped set is followed while active; the frame
	// counts the press.
	void OnEnable() override;
	void OnDisable() override;
	void Update() override;

	// Show a set; none leaves the entry as it was.
	void Initialize(const CombatDie* newCombatDie);
	void UpdateUI();
	// Pointer down and up on the entry.
	void OnPress();
	void OnRelease();
	// Equip the set, when owned; ask for its tooltip.
	void EquipCombatDie();
	void SelectCombatDie();

	// Whether the player owns a set, and whether it is the one equipped.
	static bool Owned(const CombatDie* combatDie);
	static bool Equipped(const CombatDie* combatDie);

	static CombatDiceEntry* Build(engine::Object* parent, float side);

public:
	engine::Handle<engine::Image> icon;
	engine::Handle<engine::Object> lockedBg;
	engine::Handle<LocaleObject> lockedText;
	engine::Handle<engine::Object> checkIcon;
	const CombatDie* combatDie = nullptr;
	bool entryPressed = false;
	float pressedDuration = 0.f;

private:
	engine::ConnectionList subscriptions;
};
