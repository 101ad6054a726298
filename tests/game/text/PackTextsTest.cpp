// The texts the game ships: every one written in all nine languages, each
// translation with the placeholders of the English text.
#include "game/model/Content.h"
#include "game/model/LocaleText.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

std::multiset<std::string> Placeholders(const std::string& text)
{
	static const std::regex placeholder("<[0-9]+>");
	std::multiset<std::string> found;
	for(auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
		found.insert(it->str());
	return found;
}

} // namespace



TEST(PackTexts, EveryTextIsTranslatedWithTheEnglishPlaceholders)
{
	struct Field {
		const char* language;
		const std::string LocaleText::* text;
	};
	const Field fields[] = {
		{"spanish", &LocaleText::spanish},
		{"french", &LocaleText::french},
		{"german", &LocaleText::german},
		{"chineseSimplified", &LocaleText::chineseSimplified},
		{"chineseTraditional", &LocaleText::chineseTraditional},
		{"japanese", &LocaleText::japanese},
		{"korean", &LocaleText::korean},
		{"russian", &LocaleText::russian},
	};

	const auto texts = test::GameFixture::Pack().texts.All();
	ASSERT_FALSE(texts.empty());
	for(const LocaleText* text : texts)
	{
		EXPECT_FALSE(text->english.empty()) << text->id;
		const auto english = Placeholders(text->english);
		// Line breaks are marks the game turns into breaks; a translation
		// may place them elsewhere but keeps as many.
		const auto breaks = [](const std::string& value) {
			size_t count = 0;
			for(size_t at = value.find("/n"); at != std::string::npos; at = value.find("/n", at + 2))
				++count;
			return count;
		};
		for(const Field& field : fields)
		{
			const std::string& translated = text->*field.text;
			EXPECT_FALSE(translated.empty()) << text->id << " has no " << field.language << " text";
			EXPECT_EQ(Placeholders(translated), english) << text->id << " in " << field.language;
			EXPECT_EQ(breaks(translated), breaks(text->english)) << text->id << " in " << field.language;
		}
	}
}
