/*
 * Checks two ad services by the results their Show callbacks deliver, which a Results object
 * collects in order, so that a test sees both which result came and how often. NoAds has failed a
 * show by the time Show returns. SandboxAds, once initialized, holds a show as pending until
 * Finish, Skip or Fail ends it and reports the matching result.
 */
#include "engine/services/AdsService.h"

#include <gtest/gtest.h>

#include <vector>

using engine::ShowResult;

namespace {

// Collects every result a show reports.
struct Results {
	std::vector<ShowResult> seen;

	// The callback captures this, so the Results must stay where it is until its show has ended.
	engine::AdsService::ShowCallback Callback()
	{
		return [this](ShowResult result) { seen.push_back(result); };
	}
};

} // namespace

TEST(AdsServiceTest, NoAdsIsNeverReadyAndFailsEachShowOnce)
{
	engine::NoAds ads;
	EXPECT_FALSE(ads.IsReady("rewardedVideo"));
	ads.Initialize("game-id");
	EXPECT_FALSE(ads.IsReady("rewardedVideo"));

	Results results;
	ads.Show("rewardedVideo", results.Callback());
	ads.Show("rewardedVideo", results.Callback());
	EXPECT_EQ(results.seen, (std::vector{ShowResult::Failed, ShowResult::Failed}));
}

TEST(AdsServiceTest, SandboxShowWaitsForItsOutcomeAndReportsItExactlyOnce)
{
	struct Case {
		bool (engine::SandboxAds::*end)();
		ShowResult expected;
	};
	for(Case c : {Case{&engine::SandboxAds::Finish, ShowResult::Finished},
			Case{&engine::SandboxAds::Skip, ShowResult::Skipped},
			Case{&engine::SandboxAds::Fail, ShowResult::Failed}}) {
		SCOPED_TRACE(static_cast<int>(c.expected));
		engine::SandboxAds ads;
		ads.Initialize("game-id");
		EXPECT_TRUE(ads.IsReady("rewardedVideo"));

		Results results;
		ads.Show("rewardedVideo", results.Callback());
		EXPECT_TRUE(results.seen.empty());
		EXPECT_TRUE(ads.Pending());
		EXPECT_EQ(ads.PendingPlacement(), "rewardedVideo");
		EXPECT_FALSE(ads.IsReady("rewardedVideo"));

		EXPECT_TRUE((ads.*c.end)());
		EXPECT_FALSE(ads.Pending());
		EXPECT_TRUE(ads.IsReady("rewardedVideo"));
		// Nothing more can end a show that has ended.
		EXPECT_FALSE(ads.Finish());
		EXPECT_FALSE(ads.Skip());
		EXPECT_FALSE(ads.Fail());
		EXPECT_EQ(results.seen, std::vector{c.expected});
	}
}

TEST(AdsServiceTest, SandboxFailsShowsItCannotTakeWithoutDisturbingThePendingOne)
{
	engine::SandboxAds ads;
	Results early;
	// Before Initialize a show is refused at once and leaves nothing pending.
	ads.Show("rewardedVideo", early.Callback());
	EXPECT_EQ(early.seen, std::vector{ShowResult::Failed});
	EXPECT_FALSE(ads.Pending());

	ads.Initialize("game-id");
	Results first, second;
	ads.Show("rewardedVideo", first.Callback());
	ads.Show("rewardedVideo", second.Callback());
	EXPECT_EQ(second.seen, std::vector{ShowResult::Failed});
	EXPECT_TRUE(first.seen.empty());

	// The refused show has had its one result, so Finish reaches only the first.
	EXPECT_TRUE(ads.Finish());
	EXPECT_EQ(first.seen, std::vector{ShowResult::Finished});
	EXPECT_EQ(second.seen, std::vector{ShowResult::Failed});
}

TEST(AdsServiceTest, SandboxResultMayStartTheNextShow)
{
	engine::SandboxAds ads;
	ads.Initialize("game-id");
	Results next;
	int firstCalls = 0;
	// Skip has to let go of the first show before it calls back: were that show still pending,
	// this inner Show would be refused, and were it cleared only afterwards, the new show would be
	// lost with it.
	ads.Show("rewardedVideo", [&](ShowResult) {
		++firstCalls;
		ads.Show("rewardedVideo", next.Callback());
	});
	EXPECT_TRUE(ads.Skip());
	EXPECT_EQ(firstCalls, 1);
	EXPECT_TRUE(ads.Pending());
	EXPECT_TRUE(ads.Finish());
	EXPECT_EQ(firstCalls, 1);
	EXPECT_EQ(next.seen, std::vector{ShowResult::Finished});
}
