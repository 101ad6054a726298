// The text widget: which texts take the language's font and automatic
// sizing, what each UpdateText does to the font, and the colours.
#include "ScreenTestSupport.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/Language.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"

#include <gtest/gtest.h>

using test::ScreenTest;

namespace {

struct FontCase {
	const char* what;
	int languageCode;
	bool keepFont;
	bool altFont;
	bool ignoreAutoSize;
	// "" for the text's own font, "font" or "altFont" for the language's.
	const char* font;
	bool autoSize;
};


const Language* LanguageOf(int code)
{
	for(const Language* language : test::GameFixture::Pack().globals.languages)
		if(language->systemLanguage == code)
			return language;
	return nullptr;
}

} // namespace



TEST_F(ScreenTest, TranslatedTextsTakeTheLanguagesFontAndShrinkToFit)
{
	const FontCase cases[] = {
		{"English keeps every font", Language::English, false, true, false, "", false},
		{"a translation takes the language's font and sizes itself", Language::Korean, false, false, false, "font",
			true},
		{"the second font on request", Language::Korean, false, true, false, "altFont", true},
		{"a kept font stays", Language::Korean, true, false, false, "", false},
		{"the font without automatic sizing", Language::Korean, false, false, true, "font", false},
	};
	GameController& controller = game.Controller();
	const LocaleText* title = test::GameFixture::Pack().texts.Find("screen.market");
	for(const FontCase& c : cases) {
		SCOPED_TRACE(c.what);
		const Language* language = LanguageOf(c.languageCode);
		ASSERT_NE(language, nullptr);
		controller.language = language;
		engine::Object* object = engine::Object::Create("Label");
		object->SetActive(false);
		auto* text = object->AddComponent<engine::Text>();
		text->fontSize = 60.f;
		auto* label = object->AddComponent<LocaleObject>();
		label->locale = title;
		label->keepFont = c.keepFont;
		label->altFont = c.altFont;
		label->ignoreAutoSize = c.ignoreAutoSize;
		object->SetActive(true);
		game.engine.Step();

		EXPECT_EQ(text->text, *TextHandler::GetLocaleString(language, title));
		const std::string expected = std::string(c.font) == "font" ? language->font
			: std::string(c.font) == "altFont" ? language->altFont : std::string();
		EXPECT_EQ(text->font, expected);
		EXPECT_EQ(text->autoSize, c.autoSize);
		if(c.autoSize) {
			EXPECT_EQ(text->maxSize, 60.f);
		}
		engine::Object::Destroy(object);
	}
}



TEST_F(ScreenTest, OnlyFinishedStringsReapplyTheFontAndColoursSetTheGradient)
{
	GameController& controller = game.Controller();
	controller.language = LanguageOf(Language::Russian);
	engine::Object* object = engine::Object::Create("Label");
	object->SetActive(false);
	auto* text = object->AddComponent<engine::Text>();
	text->color = {0.2f, 0.3f, 0.4f, 1.f};
	auto* label = object->AddComponent<LocaleObject>();
	object->SetActive(true);
	game.engine.Step();
	EXPECT_EQ(text->font, controller.language->font);

	// Another text leaves the font as it is; a finished string sets it again.
	text->font = "Noto Serif";
	label->UpdateText(test::GameFixture::Pack().texts.Find("screen.forge"));
	EXPECT_EQ(text->text, "Кузница");
	EXPECT_EQ(text->font, "Noto Serif");
	label->UpdateText(std::string("12,000"));
	EXPECT_EQ(text->font, controller.language->font);

	// A gradient runs from the first colour at the top to the second at the bottom.
	label->UpdateColors({1.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f});
	EXPECT_TRUE(text->gradient);
	EXPECT_EQ(text->gradientTop.r, 1.f);
	EXPECT_EQ(text->gradientBottom.b, 1.f);
	// Without a text of its own, the default colour is the one stored with the widget.
	label->defaultColor = {0.f, 1.f, 0.f, 1.f};
	label->DefaultColor();
	EXPECT_FALSE(text->gradient);
	EXPECT_EQ(text->color.g, 1.f);
	EXPECT_EQ(label->GetColor().g, 1.f);
}



TEST_F(ScreenTest, AStringWrittenBeforeTheTextFirstShowsIsWhatItShows)
{
	// Built hidden and filled before it is ever shown, as a pooled row is:
	// its first showing keeps the string and does not put the template back.
	game.Controller();
	engine::Object* parent = engine::Object::Create("Row");
	parent->SetActive(false);
	LocaleObject* filled = UIBuilder::Label("Filled", parent, test::GameFixture::Pack().texts.Find("home.amount"), 40.f,
		UIBuilder::lightText);
	LocaleObject* plain = UIBuilder::Label("Plain", parent, test::GameFixture::Pack().texts.Find("home.amount"), 40.f,
		UIBuilder::lightText);
	filled->UpdateText(std::string("500"));
	parent->SetActive(true);
	game.engine.Step();
	EXPECT_EQ(filled->text->text, "500");
	EXPECT_EQ(plain->text->text, "<0>");
}
