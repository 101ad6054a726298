/*
 * Checks the social services by the answers given to their callbacks, which an Answers object
 * collects in order. SignedOutSocial answers false to everything. SandboxSocial takes reports only
 * after SignIn and keeps the best value for each id in its folder, from which a new instance reads
 * them back. The last tests give it a malformed file and a folder it cannot write to.
 */
#include "engine/services/SandboxSocial.h"
#include "engine/services/SocialService.h"

#include "engine/platform/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;

namespace {

// What each report's callback said, in order.
struct Answers {
	std::vector<bool> seen;

	// The callback captures this, so the Answers must outlive the calls that report to it.
	engine::SocialService::DoneCallback Callback()
	{
		return [this](bool success) { seen.push_back(success); };
	}
};

} // namespace

TEST(SocialServiceTest, SignedOutSocialNeverSignsInAndReportsNothing)
{
	engine::SignedOutSocial social;
	Answers answers;
	social.SignIn(answers.Callback());
	social.ReportScore(12, "stagescompleted", answers.Callback());
	social.ReportProgress("reach_stage_10", 100., answers.Callback());
	social.ShowAchievements();
	social.ShowLeaderboard();
	EXPECT_FALSE(social.SignedIn());
	EXPECT_EQ(answers.seen, (std::vector{false, false, false}));
}

TEST(SocialServiceTest, SandboxKeepsBestScoresAndProgressAcrossARestart)
{
	test::TempDir dir;
	{
		engine::SandboxSocial social(dir.Path());
		Answers answers;
		// Reports before signing in are refused and not kept.
		social.ReportScore(3, "stagescompleted", answers.Callback());
		EXPECT_EQ(answers.seen, std::vector{false});
		EXPECT_EQ(social.BestScore("stagescompleted"), std::nullopt);

		social.SignIn(answers.Callback());
		EXPECT_TRUE(social.SignedIn());
		social.ReportScore(12, "stagescompleted", answers.Callback());
		// A lower score is answered with success but does not replace the 12.
		social.ReportScore(9, "stagescompleted", answers.Callback());
		// Too large for 32 bits, so a score narrowed on its way to the file or back would show.
		social.ReportScore(5'000'000'000, "big", answers.Callback());
		social.ReportProgress("reach_stage_10", 40., answers.Callback());
		social.ReportProgress("reach_stage_10", 20., answers.Callback());
		// Progress is capped: 250 is kept as 100.
		social.ReportProgress("collect_heroes", 250., answers.Callback());
		// The one refusal came before SignIn; the seven successes are SignIn, three scores and
		// three progress reports.
		EXPECT_EQ(answers.seen, (std::vector{false, true, true, true, true, true, true, true}));
		social.ShowAchievements();
		social.ShowLeaderboard();
	}
	engine::SandboxSocial restarted(dir.Path());
	// Signing in is not kept, yet the kept values can be read without it.
	EXPECT_FALSE(restarted.SignedIn());
	EXPECT_EQ(restarted.BestScore("stagescompleted"), 12);
	EXPECT_EQ(restarted.BestScore("big"), 5'000'000'000);
	EXPECT_EQ(restarted.Progress("reach_stage_10"), 40.);
	EXPECT_EQ(restarted.Progress("collect_heroes"), 100.);
	EXPECT_EQ(restarted.Progress("never_reported"), std::nullopt);
}

TEST(SocialServiceTest, SandboxReadsAMalformedFileAsEmptyWithOneWarning)
{
	test::TempDir dir;
	// Valid JSON, but with a string where a score should be a number.
	std::ofstream(dir / "social.json") << R"({"leaderboards": {"stagescompleted": "twelve"}})";
	LogCapture log;
	engine::SandboxSocial social(dir.Path());
	EXPECT_EQ(social.BestScore("stagescompleted"), std::nullopt);
	EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(SocialServiceTest, SandboxReportThatCannotBeSavedFailsAndIsNotKept)
{
	test::TempDir dir;
	std::ofstream(dir / "notafolder") << "x";
	engine::SandboxSocial social(dir / "notafolder");
	Answers answers;
	social.SignIn(answers.Callback());
	social.ReportScore(12, "stagescompleted", answers.Callback());
	// Signing in needs no file, so only the report fails, and its score is not held in memory
	// either.
	EXPECT_EQ(answers.seen, (std::vector{true, false}));
	EXPECT_EQ(social.BestScore("stagescompleted"), std::nullopt);
}
