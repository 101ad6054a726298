/*
 * Checks the purchase services by the notices they send to the handler that Listen installs.
 * NoPurchases answers each purchase with a failure. SandboxPurchases holds one purchase as pending
 * until Complete or Fail ends it, and can send its last completed notice again, with the same
 * transaction id, as a store may do.
 */
#include "engine/services/PurchaseService.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using engine::PurchaseNotice;
using engine::PurchaseOutcome;

namespace {

// The handler keeps a reference to the vector, which must therefore still exist whenever the store
// sends a notice.
void Listen(engine::PurchaseService& store, std::vector<PurchaseNotice>& notices)
{
	store.SetNoticeHandler([&notices](const PurchaseNotice& notice) { notices.push_back(notice); });
}

} // namespace

TEST(PurchaseServiceTest, NoPurchasesHasNoPricesAndFailsAPurchaseAtOnce)
{
	engine::NoPurchases store;
	std::vector<PurchaseNotice> notices;
	Listen(store, notices);
	EXPECT_FALSE(store.Available());
	EXPECT_EQ(store.LocalizedPrice("starter_pack"), std::nullopt);

	store.Purchase("starter_pack");
	ASSERT_EQ(notices.size(), 1u);
	EXPECT_EQ(notices[0].outcome, PurchaseOutcome::Failed);
	EXPECT_EQ(notices[0].productId, "starter_pack");
	EXPECT_TRUE(notices[0].transactionId.empty());
}

TEST(PurchaseServiceTest, SandboxCompletesLabelledPurchasesWithUniqueTransactionIds)
{
	// Kept outside the loop so that ids of the second store are checked against those of the
	// first: a store that simply counted from 1 would pass its own three purchases and collide in
	// the second run.
	std::set<std::string> ids;
	for(int run = 0; run < 2; ++run) {
		engine::SandboxPurchases store;
		std::vector<PurchaseNotice> notices;
		Listen(store, notices);
		EXPECT_TRUE(store.Available());
		EXPECT_EQ(store.LocalizedPrice("gems_small"), std::string(engine::SandboxPurchases::testPrice));

		for(int i = 0; i < 3; ++i) {
			store.Purchase("gems_small");
			EXPECT_TRUE(notices.empty());
			EXPECT_EQ(store.PendingProduct(), "gems_small");
			// Complete returns the same id that it puts in the notice.
			auto id = store.Complete();
			ASSERT_TRUE(id);
			ASSERT_EQ(notices.size(), 1u);
			EXPECT_EQ(notices[0].outcome, PurchaseOutcome::Completed);
			EXPECT_EQ(notices[0].productId, "gems_small");
			EXPECT_EQ(notices[0].transactionId, *id);
			// Across purchases and across runs: the ledger outlives the store.
			EXPECT_TRUE(ids.insert(*id).second) << *id;
			// Emptied so that the next round again expects none before Complete and one after it.
			notices.clear();
		}
		EXPECT_FALSE(store.Pending());
		// With nothing pending, Complete gives no id and sends no notice.
		EXPECT_EQ(store.Complete(), std::nullopt);
		EXPECT_TRUE(notices.empty());
	}
}

TEST(PurchaseServiceTest, SandboxRepeatsTheLastCompletedNoticeOnRequest)
{
	engine::SandboxPurchases store;
	std::vector<PurchaseNotice> notices;
	Listen(store, notices);
	// Nothing has been completed yet, so there is nothing to repeat.
	EXPECT_FALSE(store.RepeatLastNotice());

	store.Purchase("starter_pack");
	auto id = store.Complete();
	EXPECT_TRUE(store.RepeatLastNotice());
	ASSERT_EQ(notices.size(), 2u);
	EXPECT_EQ(notices[1].outcome, PurchaseOutcome::Completed);
	EXPECT_EQ(notices[1].productId, "starter_pack");
	EXPECT_EQ(notices[1].transactionId, *id);

	// A failed purchase since then does not change what is repeated.
	store.Purchase("gems_small");
	EXPECT_TRUE(store.Fail());
	EXPECT_TRUE(store.RepeatLastNotice());
	// The four are the completed notice, its repeat, the failure and the second repeat.
	ASSERT_EQ(notices.size(), 4u);
	EXPECT_EQ(notices[2].outcome, PurchaseOutcome::Failed);
	EXPECT_EQ(notices[3].transactionId, *id);
}

TEST(PurchaseServiceTest, SandboxTakesOnePurchaseAtATime)
{
	engine::SandboxPurchases store;
	std::vector<PurchaseNotice> notices;
	Listen(store, notices);
	store.Purchase("gems_small");
	store.Purchase("gems_large");
	// The second purchase is refused at once under its own product id, and the first stays
	// pending.
	ASSERT_EQ(notices.size(), 1u);
	EXPECT_EQ(notices[0].outcome, PurchaseOutcome::Failed);
	EXPECT_EQ(notices[0].productId, "gems_large");
	EXPECT_EQ(store.PendingProduct(), "gems_small");

	EXPECT_TRUE(store.Fail());
	ASSERT_EQ(notices.size(), 2u);
	EXPECT_EQ(notices[1].outcome, PurchaseOutcome::Failed);
	EXPECT_EQ(notices[1].productId, "gems_small");
	EXPECT_FALSE(store.Fail());
}
