// The popup queue on its own: what it keeps when popups are queued, and which
// entry it hands out next.
#include "game/model/PopupQueue.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {
using P = PopupType;
}



// Add drops a type the queue already holds, except RewardCardReward: of the five added here the
// second StoreGold is lost and both card payouts stay, which leaves four in the order they came.
TEST(PopupQueueTest, AddKeepsOneOfEachTypeButEveryCardPayoutAndAppendKeepsAll)
{
	PopupQueue queue;
	for(P type : {P::StoreGold, P::RewardCardReward, P::StoreGold, P::RewardCardReward, P::PlayerLevelUp})
		queue.Add(type);
	EXPECT_EQ(queue.Entries(), (std::vector<P>{P::StoreGold, P::RewardCardReward, P::RewardCardReward, P::PlayerLevelUp}));
	// Append makes no such check: StoreGold is already at the front, and both new ones still go on
	// at the tail, unsorted.
	queue.Append(P::StoreGold);
	queue.Append(P::StoreGold);
	EXPECT_EQ(queue.Entries(), (std::vector<P>{P::StoreGold, P::RewardCardReward, P::RewardCardReward, P::PlayerLevelUp,
		P::StoreGold, P::StoreGold}));
}



TEST(PopupQueueTest, NextSortsByRankAndDropsPurchaseConfirmations)
{
	struct Case {
		const char* what;
		std::vector<P> queued;
		// No value has two meanings: the queue was empty, or this call dropped a confirmation and
		// other entries may still wait.
		std::optional<P> next;
		// Next sorts the queue itself, so this is the stored order after the call, with the
		// returned entry still in front.
		std::vector<P> left;
		// The purchases the confirmations need, at hand or not.
		bool iapAtHand = false;
		bool storeAtHand = false;
	};
	const std::vector<Case> cases = {
		{"nothing queued", {}, std::nullopt, {}},
		{"every rank in reverse", {P::PlayerLevelUp, P::StoreVip, P::VipLevelUp, P::RewardCardReward, P::DailyRewards},
			P::DailyRewards, {P::DailyRewards, P::RewardCardReward, P::VipLevelUp, P::StoreVip, P::PlayerLevelUp}},
		{"equal ranks keep the order they were queued in", {P::PlayerLevelUp, P::StoreVip, P::StoreGold, P::StoreGems},
			P::StoreVip, {P::StoreVip, P::StoreGold, P::StoreGems, P::PlayerLevelUp}},
		{"a daily-rewards entry ranks with the first", {P::RewardCardReward, P::DailyRewards}, P::DailyRewards,
			{P::DailyRewards, P::RewardCardReward}},
		{"a purchase confirmation goes, one per call", {P::PlayerLevelUp, P::StoreItemPurchaseSuccessful,
			P::IapPurchaseSuccessful}, std::nullopt, {P::IapPurchaseSuccessful, P::PlayerLevelUp}},
		{"a confirmation whose purchase is at hand stays to be shown", {P::PlayerLevelUp, P::IapPurchaseSuccessful},
			P::IapPurchaseSuccessful, {P::IapPurchaseSuccessful, P::PlayerLevelUp}, true, false},
		{"the other kind of purchase does not keep it", {P::StoreItemPurchaseSuccessful, P::PlayerLevelUp},
			std::nullopt, {P::PlayerLevelUp}, true, false},
		{"a store purchase keeps its own", {P::StoreItemPurchaseSuccessful, P::PlayerLevelUp},
			P::StoreItemPurchaseSuccessful, {P::StoreItemPurchaseSuccessful, P::PlayerLevelUp}, false, true},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		PopupQueue queue(c.queued);
		EXPECT_EQ(queue.Next(c.iapAtHand, c.storeAtHand), c.next);
		EXPECT_EQ(queue.Entries(), c.left);
	}
}



TEST(PopupQueueTest, PopTakesOutTheEntryNextGave)
{
	PopupQueue queue({P::PlayerLevelUp, P::RewardCardReward, P::StoreGems, P::RewardCardReward});
	std::vector<P> shown;
	// Ending on no value works here because no confirmation is queued; one would stop the loop
	// with entries left.
	while(const std::optional<P> next = queue.Next()) {
		shown.push_back(*next);
		// Next leaves its entry in the queue, so without Pop the loop would get the same one
		// forever.
		queue.Pop();
	}
	EXPECT_EQ(shown, (std::vector<P>{P::RewardCardReward, P::RewardCardReward, P::StoreGems, P::PlayerLevelUp}));
	EXPECT_TRUE(queue.Empty());
	// Nothing left to take.
	queue.Pop();
	EXPECT_TRUE(queue.Empty());
}
