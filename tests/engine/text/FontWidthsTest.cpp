// The widths of measured texts kept in the cache folder from one start to the
// next: read back as written, and left out whenever they may not hold.
#include "engine/text/FontLibrary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using namespace engine;

namespace {

// The text must hold no tab or line break, since those separate the fields and lines of the widths
// file.
const std::string family = "Noto Sans";
const std::string text = "Roll the dice";

std::string ReadText(const std::filesystem::path& file)
{
	std::ifstream in(file, std::ios::binary);
	std::stringstream all;
	all << in.rdbuf();
	return all.str();
}

// The stream is a temporary, so the file is flushed and closed before a FontLibrary reads it. No
// folder is created here: the cache folder exists because the first FontLibrary wrote into it.
void WriteText(const std::filesystem::path& file, const std::string& contents)
{
	std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

// Replaces the first occurrence, which must be there.
std::string Replaced(std::string contents, const std::string& from, const std::string& to)
{
	const size_t at = contents.find(from);
	// Without this check a missing text would leave the contents unspoiled, and the case would
	// test something else.
	EXPECT_NE(at, std::string::npos) << from;
	if(at != std::string::npos)
		contents.replace(at, from.size(), to);
	return contents;
}

} // namespace



TEST(FontWidthsTest, AreReadBackAsKeptAndLeftOutWhenTheyMayNotHold)
{
	test::TempDir folder;
	const std::filesystem::path file = folder / "cache" / "text-widths.txt";
	int measured = 0;
	{
		// The library is gone before the file is read, so it does not matter whether it writes at
		// once or when destroyed.
		FontLibrary fonts;
		ASSERT_TRUE(fonts.Ready());
		fonts.KeepWidthsIn(file);
		const std::optional<int> width = fonts.Width(family, false, 40, text);
		ASSERT_TRUE(width.has_value());
		measured = *width;
	}
	const std::string written = ReadText(file);
	// The end of a width's line: size, width and text, separated by tabs.
	const std::string entry = "\t40\t" + std::to_string(measured) + "\t" + text + "\n";
	ASSERT_NE(written.find(entry), std::string::npos) << written;

	// A width the file says is taken as it stands: it is what a font that
	// did not change measured.
	const std::string doctored = Replaced(written, entry, "\t40\t777\t" + text + "\n");
	{
		WriteText(file, doctored);
		FontLibrary fonts;
		fonts.KeepWidthsIn(file);
		EXPECT_EQ(fonts.Width(family, false, 40, text), 777);
	}

	// Each case spoils the file that says 777, so a width wrongly taken from it cannot pass for
	// the measured one.
	const struct {
		const char* what;
		std::function<std::string(const std::string&)> spoil;
	} cases[] = {
		{"another text library", [](const std::string& s) { return Replaced(s, "text widths 1 ttf ", "text widths 1 ttf 9"); }},
		{"a font file that changed since", [](const std::string& s) {
			const size_t font = s.find("\nfont\t");
			const size_t end = s.find('\n', font + 1);
			const size_t stampStart = s.rfind('\t', s.rfind('\t', end - 1) - 1);
			return s.substr(0, stampStart) + "\t1" + s.substr(stampStart);
		}},
		{"no font line", [](const std::string& s) {
			// Cuts from the line break before the font line up to the one that ends it, so the
			// lines around it stay separate: "a\nfont\tx\nb" becomes "a\nb".
			const size_t font = s.find("\nfont\t");
			return s.substr(0, font) + s.substr(s.find('\n', font + 1));
		}},
		{"a width that is no number", [](const std::string& s) { return Replaced(s, "\t777\t", "\t7x7\t"); }},
		{"a negative width", [](const std::string& s) { return Replaced(s, "\t777\t", "\t-777\t"); }},
		{"garbage", [](const std::string&) { return std::string("\x01\x02\tfont\t\n\n\twidth\t\t\t\t\t\n"); }},
		{"an empty file", [](const std::string&) { return std::string(); }},
	};
	for(const auto& spoiled : cases) {
		// Written anew each round, as the library of the round before may have rewritten the file.
		WriteText(file, spoiled.spoil(doctored));
		FontLibrary fonts;
		fonts.KeepWidthsIn(file);
		EXPECT_EQ(fonts.Width(family, false, 40, text), measured) << spoiled.what;
	}
}
