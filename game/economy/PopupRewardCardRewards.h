// The popup of one reward-card payout, shown from the popup queue: the card
// that paid, its reward (the first of its rewards, with its quantity), the
// payouts it has left, and the extra rewards the player's VIP level adds to
// this card's payouts.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"

namespace engine {
class Image;
class Object;
}
class LocaleObject;
class RewardCard;

class PopupRewardCardRewards : public Popup, public InitializedWith<const RewardCard*> {
public:
	// The VIP bonus rewards the popup has room for.
	static constexpr int bonusSlots = 4;

	// Fill for the card that paid; none shows nothing more.
	void Initialize(const RewardCard* newRewardCard) override;

	// Build the popup under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Image> rewardIcon;
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> rewardQuantityText;
	engine::Handle<LocaleObject> daysRemainingText;
	engine::Handle<engine::Object> vipRewardsTransform;
	ObjectPooler itemEntries;
	const RewardCard* rewardCard = nullptr;
};
