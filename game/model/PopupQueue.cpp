/*
 * Holds the popups waiting to be shown. Entries go in at the back, Next sorts them by rank and
 * names the front one, and Pop removes it once it is dealt with.
 */
#include "game/model/PopupQueue.h"

#include <algorithm>
#include <utility>

namespace {
	bool ConfirmsPurchase(PopupType popupType)
	{
		return popupType == PopupType::IapPurchaseSuccessful || popupType == PopupType::StoreItemPurchaseSuccessful;
	}
}

PopupQueue::PopupQueue(std::vector<PopupType> entries)
	: entries(std::move(entries))
{
}



void PopupQueue::Add(PopupType popupType)
{
	// Reward cards may repeat, one entry per payout; another kind already waiting is not added
	// twice.
	if(popupType == PopupType::RewardCardReward || std::find(entries.begin(), entries.end(), popupType) == entries.end())
		entries.push_back(popupType);
}



void PopupQueue::Append(PopupType popupType)
{
	entries.push_back(popupType);
}



std::optional<PopupType> PopupQueue::Next(bool iapPurchaseAtHand, bool storePurchaseAtHand)
{
	if(entries.empty())
		return std::nullopt;
	// Stability keeps arrival order within a rank: PlayerLevelUp, StoreGems, SaveNotice, StoreGold
	// becomes SaveNotice, StoreGems, StoreGold, PlayerLevelUp.
	std::stable_sort(entries.begin(), entries.end(), [](PopupType a, PopupType b) { return Rank(a) < Rank(b); });
	const PopupType head = entries.front();
	const bool atHand = head == PopupType::IapPurchaseSuccessful ? iapPurchaseAtHand : storePurchaseAtHand;
	// A confirmation without its purchase is dropped and nothing is returned, though other popups
	// may still wait for the next call.
	if(ConfirmsPurchase(head) && !atHand) {
		Pop();
		return std::nullopt;
	}
	return entries.front();
}



void PopupQueue::Pop()
{
	if(!entries.empty())
		entries.erase(entries.begin());
}



void PopupQueue::Clear()
{
	entries.clear();
}



bool PopupQueue::Empty() const
{
	return entries.empty();
}



const std::vector<PopupType>& PopupQueue::Entries() const
{
	return entries;
}



int PopupQueue::Rank(PopupType popupType)
{
	switch(popupType) {
		// Progress that cannot be saved is news before any reward.
		case PopupType::SaveNotice:
			return -1;
		case PopupType::IapPurchaseSuccessful:
		case PopupType::StoreItemPurchaseSuccessful:
			return 0;
		case PopupType::RewardCardReward:
			return 1;
		case PopupType::VipLevelUp:
			return 2;
		case PopupType::StoreGold:
		case PopupType::StoreGems:
		case PopupType::StoreVip:
			return 3;
		case PopupType::PlayerLevelUp:
			return 4;
		// Kinds without a case tie with purchase confirmations, ahead of reward cards.
		default:
			return 0;
	}
}
