// The sound list of the content pack, and what a broken one reports.
#include "game/model/ContentLoader.h"
#include "game/services/SoundBank.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

// Loads the default content folder through SoundBank::Load and checks the songs and effects it
// yields, then feeds the same call a broken list and a folder that does not exist. Load answers
// with something that tests false on failure and writes its reasons into the caller's vector, so
// the first reason is printed when the good pack fails. The asserts on pointers come before the
// lines that follow those pointers.
TEST(SoundBankTest, ThePackNamesEverySongAndEffectTheScreensPlay)
{
	std::vector<std::string> problems;
	auto bank = SoundBank::Load(ContentLoader::DefaultFolder(), problems);
	ASSERT_TRUE(bank) << (problems.empty() ? "" : problems.front());
	for(const Song* song : {bank->homeMusic, bank->battleMusic, bank->bossMusic, bank->victoryJingle,
			bank->defeatJingle, bank->forgeJingle, bank->chestJingle})
		ASSERT_NE(song, nullptr);
	EXPECT_TRUE(bank->homeMusic->loop);
	EXPECT_FALSE(bank->victoryJingle->loop);
	EXPECT_EQ(bank->effects.buttonClicks.size(), 3u);
	ASSERT_NE(bank->effects.coinSfx, nullptr);
	// Clips are decoded when first asked for.
	EXPECT_FALSE(bank->effects.coinSfx->clip);
	ASSERT_TRUE(bank->effects.coinSfx->Clip());
	EXPECT_GT(bank->effects.coinSfx->Clip()->Duration(), 0.f);
}



TEST(SoundBankTest, BrokenEntriesAreReportedWithTheirPath)
{
	test::TempDir dir;
	// Each expected report has its cause here: volume 2 is refused, the songs list is empty so id
	// 9 names nothing, 5 is not a listed sound, and surprise is an unknown key.
	std::ofstream(dir / "sounds.json") << R"({
		"sounds": [ { "id": 1, "name": "a", "file": "sounds/missing.ogg", "volume": 2 } ],
		"songs": [],
		"music": { "homeMusic": 9, "battleMusic": 9, "bossMusic": 9, "victoryJingle": 9,
			"defeatJingle": 9, "forgeJingle": 9, "chestJingle": 9 },
		"effects": { "buttonClicks": [1, 5], "selectSfx": 1, "deselectSfx": 1, "critSfx": 1,
			"rewardSfx": 1, "heroLevelUpSfx": 1, "rollSfx": 1, "equipSfx": 1, "missSfx": 1, "coinSfx": 1,
			"surprise": 1 }
	})";
	std::vector<std::string> problems;
	EXPECT_FALSE(SoundBank::Load(dir.Path(), problems));
	auto has = [&](const std::string& text) {
		for(const auto& line : problems)
			if(line.find(text) != std::string::npos)
				return true;
		return false;
	};
	EXPECT_TRUE(has("content/sounds.json: /sounds/0/file: no such sound file sounds/missing.ogg"));
	EXPECT_TRUE(has("/sounds/0/volume"));
	EXPECT_TRUE(has("/music/homeMusic: unknown id 9"));
	EXPECT_TRUE(has("/effects/buttonClicks: unknown id 5"));
	EXPECT_TRUE(has("surprise"));

	std::vector<std::string> none;
	EXPECT_FALSE(SoundBank::Load(dir / "nowhere", none));
	// A folder that is not there gives one problem, not a further one for each entry that could
	// not be read.
	EXPECT_EQ(none.size(), 1u);
}
