// The backup a save makes of the file it replaces: the file this run loaded
// becomes it without being read again while it is still that file; a file
// changed since is read first, and kept aside when it no longer loads.
#include "engine/platform/Files.h"
#include "game/model/Content.h"
#include "game/model/ItemQuantity.h"
#include "game/model/SaveFile.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace files = engine::files;

// The bytes of a save holding this much gold.
std::vector<std::uint8_t> SaveWithGold(int gold)
{
	test::GameFixture maker;
	GameController& controller = maker.Controller();
	controller.GetCurrencyFromWallet(test::GameFixture::Pack().globals.softCurrency)->quantity = gold;
	std::vector<std::uint8_t> bytes = SaveFile::Encode(controller.MakePlayerData());
	controller.CancelInvoke();
	return bytes;
}



// The files moved aside in the folder.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& folder)
{
	std::vector<std::filesystem::path> kept;
	for(const auto& entry : std::filesystem::directory_iterator(folder))
		if(entry.path().filename().string().find(".damaged-") != std::string::npos)
			kept.push_back(entry.path());
	return kept;
}

} // namespace



TEST(SaveBackup, TheLoadedFileBecomesTheBackupUnreadUnlessItChangedSince)
{
	const std::vector<std::uint8_t> loaded = SaveWithGold(300);
	const std::vector<std::uint8_t> earlier = SaveWithGold(100);
	const std::vector<std::uint8_t> other = SaveWithGold(4242);
	const std::vector<std::uint8_t> damaged = {1, 2, 3};
	struct Case {
		const char* what;
		// What becomes of the file between the load and the next save; every
		// replacement is a new file put in its place.
		const std::vector<std::uint8_t>* replacement;
		// Whether it may no longer be read.
		bool unreadable;
		// Whether it is then the backup; else it is kept aside, and the
		// backup stays the earlier one.
		bool backup;
	};
	const Case cases[] = {
		{"left as it was", nullptr, false, true},
		// Known by its stamp, it is not read again.
		{"left as it was, but no longer readable", nullptr, true, true},
		{"replaced by another save", &other, false, true},
		{"replaced by another save that may not be read", &other, true, false},
		{"replaced by a damaged file", &damaged, false, false},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		test::TempDir folder;
		const std::filesystem::path file = folder / "playerInfo.dat";
		const std::filesystem::path backup = folder / "playerInfo.dat.bak";
		ASSERT_TRUE(files::WriteAtomic(file, loaded));
		ASSERT_TRUE(files::WriteAtomic(backup, earlier));
		test::GameFixture game;
		game.environment.dataFolder = folder.Path();
		GameController& controller = game.Controller();
		ASSERT_TRUE(controller.saveLoadProblem.empty()) << controller.saveLoadProblem;
		ASSERT_EQ(controller.GetCurrencyFromWallet(game.Pack().globals.softCurrency)->quantity, 300);

		if(c.replacement) {
			ASSERT_TRUE(files::WriteAtomic(file, *c.replacement));
		}
		if(c.unreadable)
			files::SetReadFaultForTesting(file);
		controller.GetCurrencyFromWallet(game.Pack().globals.softCurrency)->quantity = 500;
		EXPECT_TRUE(controller.Save());
		files::SetReadFaultForTesting(file, false);

		const std::vector<std::uint8_t>& replaced = c.replacement ? *c.replacement : loaded;
		const auto kept = KeptAside(folder.Path());
		EXPECT_EQ(files::ReadAll(backup), c.backup ? replaced : earlier);
		ASSERT_EQ(kept.size(), c.backup ? 0u : 1u);
		if(!c.backup) {
			EXPECT_EQ(files::ReadAll(kept.front()), replaced);
		}
		const auto saved = files::ReadAll(file);
		ASSERT_TRUE(saved);
		EXPECT_NE(*saved, replaced);
		controller.CancelInvoke();
	}
}
