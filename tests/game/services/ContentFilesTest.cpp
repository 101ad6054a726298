/*
 * Checks that broken game content is reported as readable problem lines. Each test writes small
 * files into a temporary folder, runs one of the Check functions and compares the strings it added
 * to the problems list. The picture and translation checks are also given the name "pack", which
 * stands in the lines in place of the real folder, so the expected text does not depend on where
 * the temporary folder lies.
 */
#include "game/services/ContentFiles.h"
#include "game/services/SoundBank.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
	const std::string goodSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
		R"(<rect width="8" height="8" fill="#f00"/></svg>)";

	void Write(const std::filesystem::path& file, const std::string& text)
	{
		// Opening an ofstream does not create missing folders, so they have to exist first.
		std::filesystem::create_directories(file.parent_path());
		// Binary mode keeps bytes such as the line endings in the PNG signature as they are. The
		// stream is a temporary that closes at the end of the statement, so the file is complete
		// before a check reads it.
		std::ofstream(file, std::ios::binary) << text;
	}

	std::string Lines(const std::vector<std::string>& lines)
	{
		std::string all;
		for(const std::string& line : lines)
			all += "\n  " + line;
		return all;
	}
}

// Each broken picture gives one line naming where the design data refers to
// it, or the file when nothing does; a good picture gives none.
TEST(ContentFiles, EachBrokenPictureGivesItsOneLine)
{
	struct Case {
		const char* what;
		const char* file;
		std::string bytes;
		bool named;
		// The line after the folder's name and slash, or after the place
		// that names the file and ": ".
		const char* problem;
	};
	// Cutting 12 characters off goodSvg removes the closing tag and the end of the rect, so the
	// text stops inside the fill attribute.
	const std::vector<Case> cases = {
		{"good SVG", "art/good.svg", goodSvg, true, nullptr},
		{"garbage", "art/garbage.svg", "not a picture at all", true,
			"art/garbage.svg is neither a PNG nor an SVG picture"},
		{"cut-off SVG", "art/cut.svg", goodSvg.substr(0, goodSvg.size() - 12), false,
			"art/cut.svg: is cut off: the SVG does not end with its closing tag"},
		{"SVG without a size", "art/nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)", false,
			"art/nosize.svg: does not decode as an SVG picture..."},
		{"PNG that is only its signature", "art/icons/broken.png", std::string("\x89PNG\r\n\x1a\n", 8), true,
			"art/icons/broken.png does not decode as a PNG picture..."},
		{"empty file", "art/empty.png", "", false, "art/empty.png: is empty"},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		test::TempDir dir;
		Write(dir / c.file, c.bytes);
		// Not a picture by its name: never decoded.
		Write(dir / "art" / "notes.txt", "not a picture");
		// The key is the picture's path relative to the folder, and the value is the place in the
		// design data that the problem line has to quote.
		std::map<std::filesystem::path, std::string> named;
		if(c.named)
			named[c.file] = "pack/items.json: /items/0/icon/sprite";
		std::vector<std::string> problems;
		CheckPictures(dir.Path(), "pack", named, problems);
		if(!c.problem) {
			EXPECT_TRUE(problems.empty()) << Lines(problems);
			continue;
		}
		// This has to be an assert: problems[0] is read below and would be out of range if the
		// list were empty.
		ASSERT_EQ(problems.size(), 1u) << Lines(problems);
		// A named file gives "pack/items.json: /items/0/icon/sprite: art/garbage.svg is
		// neither...", an unnamed one "pack/art/empty.png: is empty".
		std::string expected = (c.named ? "pack/items.json: /items/0/icon/sprite: " : "pack/") + std::string(c.problem);
		// Three dots at the end of an expected line leave the rest of the message open: they are
		// dropped, and only the text before them is compared.
		if(expected.ends_with("..."))
			EXPECT_EQ(problems[0].substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3));
		else
			EXPECT_EQ(problems[0], expected);
	}
}

TEST(ContentFiles, ATextWithoutOneOfItsLanguagesIsNamed)
{
	test::TempDir dir;
	// The second text has an empty Korean entry and no Russian one at all. Both count as missing
	// and give a line each, and the index in /texts/1 counts from zero.
	Write(dir / "texts" / "t.json", R"({"texts": [
		{"id": "whole", "english": "A", "spanish": "A", "french": "A", "german": "A", "chineseSimplified": "A",
			"chineseTraditional": "A", "japanese": "A", "korean": "A", "russian": "A"},
		{"id": "short", "english": "B", "spanish": "B", "french": "B", "german": "B", "chineseSimplified": "B",
			"chineseTraditional": "B", "japanese": "B", "korean": ""}]})");
	std::vector<std::string> problems;
	CheckTranslations(dir.Path(), "pack", problems);
	ASSERT_EQ(problems.size(), 2u) << Lines(problems);
	EXPECT_EQ(problems[0], "pack/texts/t.json: /texts/1: text \"short\" has no \"korean\" translation");
	EXPECT_EQ(problems[1], "pack/texts/t.json: /texts/1: text \"short\" has no \"russian\" translation");
}

TEST(ContentFiles, ATranslationWithOtherLineBreaksIsNamed)
{
	test::TempDir dir;
	// A line break is written as the two characters "/n" in the text. English has one, French none
	// and German two, so only those two translations are reported.
	Write(dir / "texts" / "t.json", R"({"texts": [
		{"id": "two", "english": "A/nB", "spanish": "A/nB", "french": "AB", "german": "A/nB/nC", "chineseSimplified": "A/nB",
			"chineseTraditional": "A/nB", "japanese": "A/nB", "korean": "A/nB", "russian": "A/nB"}]})");
	std::vector<std::string> problems;
	CheckTranslations(dir.Path(), "pack", problems);
	ASSERT_EQ(problems.size(), 2u) << Lines(problems);
	EXPECT_EQ(problems[0], "pack/texts/t.json: /texts/0: text \"two\" in \"french\" has 0 line breaks (\"/n\") where the "
		"English has 1");
	EXPECT_EQ(problems[1], "pack/texts/t.json: /texts/0: text \"two\" in \"german\" has 2 line breaks (\"/n\") where the "
		"English has 1");
}

TEST(ContentFiles, ASoundThatDoesNotDecodeIsNamed)
{
	test::TempDir dir;
	// The first four bytes match those of a real Ogg file, so the start of the file alone does not
	// give it away.
	Write(dir / "sounds" / "noise.ogg", "OggS but not really a sound");
	SoundBank bank;
	auto sound = std::make_unique<Sound>();
	sound->file = dir / "sounds" / "noise.ogg";
	sound->where = "pack/sounds.json: /sounds/0/file";
	// The bank owns its sounds through unique pointers, so the sound is moved in, and its fields
	// are filled before that because the local pointer is empty afterwards.
	bank.sounds.push_back(std::move(sound));
	std::vector<std::string> problems;
	CheckSounds(bank, problems);
	ASSERT_EQ(problems.size(), 1u) << Lines(problems);
	// The line joins the sound's where text with the bare file name, without the temporary path.
	EXPECT_EQ(problems[0], "pack/sounds.json: /sounds/0/file: noise.ogg does not decode as a sound");
}
