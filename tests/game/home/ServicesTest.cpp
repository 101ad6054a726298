// The platform calls behind Home's popups: achievements and the leaderboard
// only once signed in, and the rating request with its store page.
#include "HomeTestSupport.h"

#include "engine/services/SandboxSocial.h"
#include "game/model/EconomyRecords.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/ui/PopupRateApp.h"

#include <string>
#include <vector>

using test::HomeTest;

TEST_F(HomeTest, ScoresAndAchievementsWaitForASignIn)
{
	auto social = std::make_unique<engine::SandboxSocial>(game.dir.Path());
	// Taken before the pointer is moved into the services. The move leaves the object where it is,
	// so the reference stays valid as long as the services hold it.
	engine::SandboxSocial& sandbox = *social;
	services.social = std::move(social);
	GameController& controller = game.Controller();
	ASSERT_FALSE(controller.globals->achievements.empty());
	const Achievement* achievement = controller.globals->achievements.front();

	// The service would take them, but the game has not signed in.
	sandbox.SignIn([](bool) {});
	controller.ReportScore(4, controller.leaderboardID);
	controller.CompleteAchievement(achievement);
	// No score at all, as opposed to a score of 0: the result is an empty optional.
	EXPECT_FALSE(sandbox.BestScore("stagescompleted"));
	EXPECT_FALSE(sandbox.Progress(achievement->achievementId));

	// The controller's own flag opens the way. The service was signed in before and that alone was
	// not enough.
	controller.loginSuccessful = true;
	controller.ReportScore(4, controller.leaderboardID);
	controller.CompleteAchievement(achievement);
	EXPECT_EQ(sandbox.BestScore("stagescompleted"), 4);
	// Completing an achievement reports it as 100 percent progress.
	EXPECT_EQ(sandbox.Progress(achievement->achievementId), 100.0);
}



TEST_F(HomeTest, TheRatingRequestComesAfterTheFourthStageUntilRated)
{
	GameController& controller = game.Controller();
	struct Case {
		const char* what;
		int stage;
		bool intervalPassed;
		bool rated;
		bool due;
	};
	// Three conditions must hold together: stage 4 reached, the interval passed and no rating yet.
	// Stage 5 fails here because of the rating alone.
	const std::vector<Case> cases = {
		{"on stage 3", 3, true, false, false},
		{"on stage 4", 4, true, false, true},
		{"asked too recently", 4, false, false, false},
		{"already rated", 5, true, true, false},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		controller.currentStage = controller.GetStage(c.stage);
		ASSERT_NE(controller.currentStage, nullptr);
		// Zero puts the last request far in the past, while the current time means the player was
		// asked just now.
		controller.ratingRequestTimer = c.intervalPassed ? 0 : controller.Now();
		controller.ratedApp = c.rated;
		EXPECT_EQ(PopupRateApp::RequestDue(controller), c.due);
	}

	// Rating opens the game's store page; only a page that opened counts.
	Load(SceneIndex::Home);
	engine::Object* layer = ActiveHome()->popupsTransform.Get();
	engine::Object* object = game.engine.Instantiate(&PopupRateApp::Build, layer);
	object->SetActive(true);
	auto* popup = object->GetComponent<PopupRateApp>();
	std::vector<std::string> opened;
	bool opens = false;
	popup->openUrl = [&](std::string_view url) {
		opened.emplace_back(url);
		return opens;
	};
	controller.ratedApp = false;
	ASSERT_TRUE(Tap("RateButton", 10));
	EXPECT_FALSE(controller.ratedApp);
	// The popup closes even though the page did not open. Only the rated flag depends on the
	// result.
	EXPECT_FALSE(object->ActiveSelf());
	opens = true;
	object->SetActive(true);
	ASSERT_TRUE(Tap("RateButton", 10));
	EXPECT_TRUE(controller.ratedApp);
	// Two entries, because the attempt that failed had asked for the page as well.
	EXPECT_EQ(opened, (std::vector<std::string>(2, "market://details?id=com.dicegame.heroes")));
}
