/*
 * Writes translated or finished strings into a text and gives it the font its language asks for.
 * FontLanguage decides whether this text changes font at all, and both Start and ApplyFont stop
 * when it answers null. OnCreate finds the text, so updates made earlier do nothing unless a
 * builder has already set the handle.
 */
#include "game/ui/LocaleObject.h"

#include "engine/app/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/model/GameController.h"
#include "game/model/Language.h"
#include "game/model/StartTexts.h"
#include "game/text/TextHandler.h"

#include <algorithm>

void LocaleObject::OnCreate()
{
	if(!text) {
		text = GetObject()->GetComponent<engine::Text>();
		otherText = text;
	}
	if(locale && text) {
		if(!written)
			text->text = TextHandler::GetLocaleString(CurrentLanguage(), locale).value_or(std::string());
		// Taken once, so a colour set before creation becomes the one DefaultColor returns to; a
		// text without a locale skips this.
		defaultColor = text->color;
	}
}



void LocaleObject::Start()
{
	if(!FontLanguage())
		return;
	ApplyFont();
	if(!ignoreAutoSize && otherText) {
		otherText->maxSize = otherText->fontSize;
		// Keeps the minimum from passing the maximum: a text of size 30 with a minimum of 40 gets
		// 30 for both.
		otherText->minSize = std::min(otherText->minSize, otherText->fontSize);
		otherText->autoSize = true;
	}
}



void LocaleObject::UpdateText(const std::string& newText)
{
	if(!text)
		return;
	text->text = newText;
	written = true;
	if(FontLanguage())
		ApplyFont();
}



void LocaleObject::UpdateText(const LocaleText* newLocaleText)
{
	if(!text) {
		engine::Log::Info("Text = null");
		return;
	}
	text->text = TextHandler::GetLocaleString(CurrentLanguage(), newLocaleText).value_or(std::string());
	written = true;
}



void LocaleObject::UpdateText(const Language*)
{
	// The text follows locale again, so an OnCreate still to come may write it too.
	written = false;
	if(text)
		text->text = TextHandler::GetLocaleString(CurrentLanguage(), locale).value_or(std::string());
}



void LocaleObject::UpdateFontSize(float newFontSize)
{
	if(text)
		text->fontSize = newFontSize;
}



void LocaleObject::UpdateColor(engine::Color color)
{
	if(!text)
		return;
	text->gradient = false;
	text->color = color;
}



void LocaleObject::DefaultColor()
{
	UpdateColor(defaultColor);
}



void LocaleObject::UpdateColors(engine::Color color1, engine::Color color2)
{
	if(!text)
		return;
	text->gradient = true;
	text->gradientTop = color1;
	text->gradientBottom = color2;
}



engine::Color LocaleObject::GetColor() const
{
	return text ? text->color : engine::Color{};
}



const Language* LocaleObject::CurrentLanguage()
{
	if(GameController* controller = GameController::instance.Get())
		return controller->language;
	// The loading screens at start, while the pack loads.
	return StartTexts::shown ? StartTexts::shown->StartLanguage() : nullptr;
}



void LocaleObject::ApplyLanguageFonts(const Language* language)
{
	engine::Application* app = engine::Application::Current();
	// A language that names no font leaves the default families as they were.
	if(!app || !language || language->font.empty())
		return;
	std::vector<std::string> families = {language->font};
	if(!language->altFont.empty() && language->altFont != language->font)
		families.push_back(language->altFont);
	app->Text().SetDefaultFamilies(std::move(families));
}



const Language* LocaleObject::FontLanguage() const
{
	const Language* language = CurrentLanguage();
	// A null answer also makes Start skip automatic sizing, so English and keepFont texts stay at
	// their authored size.
	if(!language || language->font.empty() || language->systemLanguage == Language::English || keepFont)
		return nullptr;
	return language;
}



void LocaleObject::ApplyFont()
{
	const Language* language = FontLanguage();
	if(!language || !otherText)
		return;
	// A text marked altFont still gets the main font when the language has no alternative.
	otherText->font = altFont && !language->altFont.empty() ? language->altFont : language->font;
}
