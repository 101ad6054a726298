// Which language the game starts in: the player's stored choice, else the
// device's language, else the default; and how a choice is stored.
#include "engine/platform/Preferences.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Language.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Ids and device codes of the real pack's languages.
constexpr int englishId = 1;
constexpr int frenchId = 3;
constexpr int japaneseId = 7;
constexpr int removedId = 99;
// A device code no language carries (a generic Chinese, say).
constexpr int unknownCode = 6;

const Language* PackLanguage(int id)
{
	return test::GameFixture::Pack().languages.Find(id);
}

} // namespace



TEST(LanguageChoice, StartsInTheStoredThenTheDeviceThenTheDefaultLanguage)
{
	struct Case {
		const char* what;
		std::optional<int> stored;
		int deviceCode;
		int expectedId;
	};
	const Case cases[] = {
		{"first start on an English device", std::nullopt, Language::English, englishId},
		{"first start on a French device", std::nullopt, Language::French, frenchId},
		{"first start on a device with no language of ours", std::nullopt, unknownCode, englishId},
		{"stored choice over the device", japaneseId, Language::French, japaneseId},
		{"stored choice on an English device", frenchId, Language::English, frenchId},
		// A removed language gives the default, not the device language.
		{"stored id that names no language", removedId, Language::French, englishId},
	};
	ASSERT_EQ(test::GameFixture::Pack().globals.defaultLanguage, PackLanguage(englishId));

	for(const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		test::GameFixture game;
		game.environment.device.systemLanguage = c.deviceCode;
		if(c.stored)
			game.preferences->SetInt("language", *c.stored);

		GameController& controller = game.Controller();
		ASSERT_NE(controller.language, nullptr);
		EXPECT_EQ(controller.language, PackLanguage(c.expectedId));
		// Starting never writes the choice; only the player does.
		EXPECT_EQ(game.preferences->HasKey("language"), c.stored.has_value());
		EXPECT_EQ(game.preferences->GetInt("language", -1), c.stored.value_or(-1));
	}
}

TEST(LanguageChoice, SharedIdsAndCodesResolveToTheFirstInListOrder)
{
	test::GameFixture game;
	game.environment.device.systemLanguage = Language::French;
	game.preferences->SetInt("language", 5);
	GameController& controller = game.Controller();

	Language first;
	first.id = 5;
	first.systemLanguage = Language::French;
	Language second = first;
	Language fallback;
	fallback.id = 1;
	fallback.systemLanguage = Language::English;

	Globals globals = *controller.globals;
	globals.languages = {&fallback, &first, &second};
	globals.defaultLanguage = &fallback;
	const Globals* packGlobals = controller.globals;
	controller.globals = &globals;

	EXPECT_EQ(controller.GetPreferredLanguage(), &first);
	EXPECT_EQ(controller.GetSystemLanguage(), &first);

	// Without a stored choice no id matches, not even one that equals what
	// a missing preference might read as.
	game.preferences->DeleteKey("language");
	first.id = 0;
	second.id = -1;
	EXPECT_EQ(controller.GetPreferredLanguage(), &fallback);

	controller.globals = packGlobals;
}

TEST(LanguageChoice, ChoosingALanguageStoresItForTheNextStart)
{
	test::GameFixture game;
	GameController& controller = game.Controller();
	const Language* japanese = PackLanguage(japaneseId);
	ASSERT_NE(japanese, nullptr);

	EventManager::SelectLanguage(japanese);
	EXPECT_EQ(controller.language, japanese);
	EXPECT_EQ(game.preferences->GetInt("language"), japaneseId);
	// Written through to the file, where the next run reads it.
	engine::Preferences reread(game.dir / "preferences.json");
	EXPECT_EQ(reread.GetInt("language"), japaneseId);

	// No language at all changes nothing.
	controller.UpdateLanguage(nullptr);
	EXPECT_EQ(controller.language, japanese);
	EXPECT_EQ(game.preferences->GetInt("language"), japaneseId);
}
