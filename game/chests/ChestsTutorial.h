// The chest screen's guide. It has the player open the basic tutorial chest,
// reveal its three rewards one by one and go back to the list, then do the
// same with the premium tutorial chest, grants some hero experience on the
// way, and sends the player home to meet the hero those shards unlock. It
// also ends the heroic chest's guide, which begins on Home.
//
// Every control it points at is an overlay copy of the real one, drawn with
// the real control's picture; a press on it does what the real control does
// and moves the guide on. An overlay takes one press: it cannot be pressed
// again until a later step shows it anew, so no chest opens twice for free.
#pragma once

#include "engine/core/Handle.h"
#include "game/tutorial/TutorialController.h"

class Gacha;
class GachaItem;

class ChestsTutorial : public TutorialController {
public:
	// The hero experience granted once the premium chest is open.
	static constexpr int heroExperience = 100;
	// Game seconds from that opening until the hand shows on the first reward.
	static constexpr float rewardsPointerDelay = 3.f;

	// Bound to the rewards' overlays: the item's details open, and the
	// overlay that closes them takes the rewards' place, and back.
	void ShowItemTooltip();
	void CloseItemTooltip();

	void PlayTutorialStep() override;

public:
	TutorialOverlay* homeButton = nullptr;
	TutorialOverlay* basicChestButton = nullptr;
	TutorialOverlay* premiumChestButton = nullptr;
	TutorialOverlay* firstRewardButton = nullptr;
	TutorialOverlay* secondRewardButton = nullptr;
	TutorialOverlay* thirdRewardButton = nullptr;
	TutorialOverlay* gachaOkButton = nullptr;
	TutorialOverlay* firstRewardTooltipButton = nullptr;
	TutorialOverlay* secondRewardTooltipButton = nullptr;
	TutorialOverlay* thirdRewardTooltipButton = nullptr;
	TutorialOverlay* closeTooltipButton = nullptr;

protected:
	// The overlays, over the screen's controls.
	void Attached(BaseState& screen) override;
	void Start() override;

private:
	// The buy button of the card of a chest, or of its base chest.
	engine::Object* ChestCard(const GachaItem* chest) const;
	TutorialOverlay* MakeReward(int index);
	void OpenChest(TutorialOverlay* overlay, void (Gacha::*purchase)());
	void Pressed(TutorialOverlay* overlay, bool acted);
	TutorialOverlay* MakeRewardTooltip(int index);
	void PlayBasicChest(int step);
	void PlayPremiumChest(int step);
	void PlayHeroicChest(int step);
	void ShowRewardTooltips(bool shown);
	engine::Task<> ShowRewardsPointer();

	engine::Handle<Gacha> gacha;
	engine::SequenceHandle rewardsPointer;
};
