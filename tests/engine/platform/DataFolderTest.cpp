#include "engine/platform/DataFolder.h"

#include "tests/engine/platform/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::ResolveDataFolder;

namespace {

// SDL's per-user folder lies under XDG_DATA_HOME, which every case points into
// the test's own folder so that nothing is created in the real home.
class DataFolderTest : public testing::Test {
protected:
	void SetUp() override
	{
		environment.Set("XDG_DATA_HOME", (dir / "xdg").string());
		environment.Unset("DICEGAME_DATA_DIR");
	}

	test::TempDir dir;
	test::ScopedEnvironment environment;
};

} // namespace

TEST_F(DataFolderTest, FlagBeatsEnvironmentBeatsSdl)
{
	auto fromSdl = dir / "xdg" / "DiceGame" / "DiceGame";
	EXPECT_TRUE(std::filesystem::equivalent(ResolveDataFolder(std::nullopt), fromSdl));
	// An empty value counts as not given.
	EXPECT_TRUE(std::filesystem::equivalent(ResolveDataFolder(std::string()), fromSdl));

	environment.Set("DICEGAME_DATA_DIR", "");
	EXPECT_TRUE(std::filesystem::equivalent(ResolveDataFolder(std::nullopt), fromSdl));

	environment.Set("DICEGAME_DATA_DIR", (dir / "from-env").string());
	EXPECT_EQ(ResolveDataFolder(std::nullopt), dir / "from-env");

	EXPECT_EQ(ResolveDataFolder((dir / "from-flag" / "nested").string()), dir / "from-flag" / "nested");
	EXPECT_TRUE(std::filesystem::is_directory(dir / "from-env"));
	EXPECT_TRUE(std::filesystem::is_directory(dir / "from-flag" / "nested"));
}
