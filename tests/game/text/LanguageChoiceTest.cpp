// Which language the game starts in: the player's stored choice, else the
// device's language, else the default; the same from the start texts the logo
// shows before the pack has loaded; and how a choice is stored.
#include "engine/platform/Preferences.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Language.h"
#include "game/model/StartTexts.h"
#include "game/model/TextLanguage.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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

		// The start texts choose the same, with the pack's fonts and texts.
		const auto start = StartTexts::Read(ContentLoader::DefaultFolder(), game.preferences.get(), c.deviceCode);
		ASSERT_NE(start, nullptr);
		const Language* chosen = start->StartLanguage();
		ASSERT_NE(chosen, nullptr);
		EXPECT_EQ(chosen->id, c.expectedId);
		EXPECT_EQ(chosen->systemLanguage, PackLanguage(c.expectedId)->systemLanguage);
		EXPECT_EQ(chosen->font, PackLanguage(c.expectedId)->font);
		EXPECT_EQ(chosen->altFont, PackLanguage(c.expectedId)->altFont);
	}
}

TEST(LanguageChoice, TheStartTextsAreThePacksOrNone)
{
	const auto start = StartTexts::Read(ContentLoader::DefaultFolder(), nullptr, Language::English);
	ASSERT_NE(start, nullptr);
	for(const char* id : {"game.name", "screen.loading"}) {
		SCOPED_TRACE(id);
		const LocaleText* packText = test::GameFixture::Pack().texts.Find(id);
		const LocaleText* startText = start->Find(id);
		ASSERT_NE(packText, nullptr);
		ASSERT_NE(startText, nullptr);
		for(const TextLanguage& language : textLanguages)
			EXPECT_EQ(startText->*language.field, packText->*language.field) << language.name;
	}
	EXPECT_EQ(start->Find("no.such.text"), nullptr);

	// A folder whose files are missing or not what the pack's loader takes
	// gives none, and the logo then waits for the pack.
	struct Case {
		const char* what;
		const char* file;
		const char* text;
	};
	const Case cases[] = {
		{"no languages file", "languages.json", nullptr},
		{"languages not a list", "languages.json", R"({"languages": {}})"},
		{"a language id that is text", "languages.json",
			R"({"languages": [{"id": "1", "systemLanguage": 10, "font": "Noto Sans"}]})"},
		{"a font that is a number", "languages.json",
			R"({"languages": [{"id": 1, "systemLanguage": 10, "font": 3}]})"},
		{"a default language that is none of them", "globals.json", R"({"defaultLanguage": 99})"},
		{"a text with no id", "texts/screens.json", R"({"texts": [{"english": "x"}]})"},
		{"a translation that is a number", "texts/screens.json", R"({"texts": [{"id": "a", "english": 1}]})"},
		{"broken JSON", "texts/screens.json", "{\"texts\": ["},
	};
	const std::filesystem::path pack = ContentLoader::DefaultFolder();
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		test::TempDir dir;
		std::filesystem::create_directories(dir / "texts");
		for(const char* file : {"languages.json", "globals.json", "texts/screens.json"})
			std::filesystem::copy_file(pack / file, dir / file);
		std::filesystem::remove(dir / c.file);
		if(c.text)
			std::ofstream(dir / c.file) << c.text;
		EXPECT_EQ(StartTexts::Read(dir.Path(), nullptr, Language::English), nullptr);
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
