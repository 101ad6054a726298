// The armory's tutorial driver, on both armories of a stage run (the stage
// armory and the owned-items one). The first visit after the first battle
// teaches buying and equipping: the armour offer for the first hero, then
// the trinket, then the second hero's weapon, artifact and gear, each with
// the equip popup's Equip; then it hands over to the second combat (or the
// boss) tutorial, which points at Continue until the screen is left.
//
// Every purchase goes through the equip popup's own Equip, which tests and
// pays the tokens: the tutorial buys nothing the player could not. A step
// whose offer is empty, whose popup did not open or whose item the tokens do
// not buy moves on by itself, so a thin collection or a poor run never
// leaves the player behind the tutorial's view.
#pragma once

#include "engine/core/Handle.h"
#include "game/tutorial/TutorialController.h"

#include <array>
#include <functional>

namespace engine {
class Object;
}
class PopupEquipItem;
class TutorialOverlay;

class ArmoryTutorial : public TutorialController {
public:
	// The offers' equipment types, in the order of the overlays below.
	enum Offer { Weapon, Armor, Artifact, Gear, Trinket, OfferCount };

	// Equip on the popup the screen handed over.
	void EquipItem();
	void PlayTutorialStep() override;

public:
	// Overlays: one per offer, the second hero's card, the popup's Equip and
	// the screen's Continue.
	std::array<TutorialOverlay*, OfferCount> offerButtons{};
	TutorialOverlay* secondUnitButton = nullptr;
	TutorialOverlay* equipButton = nullptr;
	TutorialOverlay* continueButton = nullptr;
	// Handed over by the screen when it makes its equip popup.
	engine::Handle<PopupEquipItem> popupEquipItem;

protected:
	void Attached(BaseState& screen) override;
	void Start() override;

private:
	// Point at an offer, or move on when the slot offers nothing.
	void PointAtOffer(Offer offer);
	// Point at Equip, or move on when there is nothing the run can buy.
	void PointAtEquip();
	bool EquipOpen() const;
	void Hide(TutorialOverlay* overlay);

	// What the screen shows in an offer's place, and its second hero card.
	std::function<bool(int slot)> offerFilled;
	std::function<bool()> secondHeroShown;
};
