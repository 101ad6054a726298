// Saves written by earlier builds of the game, kept as files: each still
// loads, and saving it again writes the very same bytes. They were written on
// the small test pack by a game that had been started twice (the second
// start's save, which is what a player's device holds after any restart): a
// new player, a player with every list the game fills, and a defense run
// with a drop collected.
#include "engine/platform/Files.h"
#include "game/model/PlayerData.h"
#include "game/model/SaveFile.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SmallPack.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace files = engine::files;

const char* const fixtures[] = {"new-player.dat", "full-player.dat", "defense-run.dat"};

std::vector<std::uint8_t> Fixture(const std::string& name)
{
	const auto bytes = files::ReadAll(test::SourceDir() / "tests/game/model/fixtures" / name);
	EXPECT_TRUE(bytes) << name;
	return bytes.value_or(std::vector<std::uint8_t>{});
}

} // namespace



TEST(SaveFixturesTest, TheRecordsOfEachFileAreWrittenBackAsTheyWere)
{
	for(const char* name : fixtures) {
		SCOPED_TRACE(name);
		const std::vector<std::uint8_t> bytes = Fixture(name);
		ASSERT_FALSE(bytes.empty());
		const auto records = SaveFile::Decode(bytes);
		ASSERT_TRUE(records) << records.Error();
		EXPECT_EQ(SaveFile::Encode(*records), bytes);
	}
}



TEST(SaveFixturesTest, AGameStartedOnEachFileSavesItByteForByte)
{
	for(const char* name : fixtures) {
		SCOPED_TRACE(name);
		const std::vector<std::uint8_t> bytes = Fixture(name);
		ASSERT_FALSE(bytes.empty());
		test::GameFixture game(1, test::SmallPack::Default());
		ASSERT_TRUE(files::WriteAtomic(game.dir / "playerInfo.dat", bytes));
		GameController& controller = game.Controller();
		EXPECT_TRUE(controller.saveLoadProblem.empty()) << controller.saveLoadProblem;
		EXPECT_EQ(controller.loadDroppedIds, 0);
		controller.Save();
		EXPECT_EQ(files::ReadAll(controller.SaveGameName()), bytes);
	}
}
