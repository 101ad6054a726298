// The popups that wait in the controller's queue to be shown one at a time.
#pragma once

enum class PopupType : int {
	PlayerLevelUp = 0,
	VipLevelUp = 1,
	RewardCardReward = 2,
	IapPurchaseSuccessful = 3,
	StoreItemPurchaseSuccessful = 4,
	StoreGold = 5,
	StoreGems = 6,
	StoreVip = 7,
	DailyRewards = 8,
	// What the player is told about the save (PlayerState::saveNotice).
	SaveNotice = 9
};
