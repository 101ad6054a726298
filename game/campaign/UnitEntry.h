// A hero card: the portrait, its level, its evolution as a row of stars, the
// badge of its mana colour, its power and a check mark. The team selection
// lists the player's heroes with it and shows the chosen ones in their rows;
// the stage armory and the hero-unlocked popup show heroes with it too.
//
// A tap does what the card is set to do: select its hero (and, on a card of
// a run's hero, that run member) or deselect it, through EventManager; the
// screen that listens decides what follows.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <array>

namespace engine {
class Image;
class Object;
}
class LocaleObject;
class ManaIcon;
class StageUnitTracker;
class UnitInstance;

class UnitEntry : public engine::Behaviour {
public:
	static constexpr int stars = 7;

	// Show a hero, or a run's hero with its items counted in its power; none
	// keeps the card as it was.
	void Initialize(UnitInstance* newUnitInstance);
	void Initialize(StageUnitTracker* newStageUnitTracker);
	// Marks and looks.
	void CheckIcon(bool value);
	void EnableSelect(bool selectedBool, bool deselectedBool);
	void EnabledSprite();
	void DisabledSprite();
	// The tap.
	void SelectUnit();

	UnitInstance* CurrentUnitInstance() const;
	StageUnitTracker* CurrentStageUnitTracker() const;

	// Build a card of the given width under a parent; it is a little taller
	// than wide.
	static UnitEntry* Build(engine::Object* parent, float width);
	static float HeightFor(float width);

public:
	engine::Handle<LocaleObject> levelText;
	engine::Handle<engine::Image> icon;
	engine::Handle<engine::Image> frame;
	std::array<engine::Handle<engine::Image>, stars> starIcons;
	engine::Handle<ManaIcon> manaIcon;
	engine::Handle<LocaleObject> powerText;
	engine::Handle<engine::Object> checkIcon;
	// Earned and missing stars.
	const char* starSprite = "art/ui/star_filled.svg";
	const char* starDisabledSprite = "art/ui/star_empty.svg";

	UnitInstance* unitInstance = nullptr;
	StageUnitTracker* stageUnitTracker = nullptr;
	bool selectEnabled = true;
	bool deselectEnabled = false;
};
