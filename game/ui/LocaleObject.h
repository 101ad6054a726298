// The component on every text the player reads. It shows a LocaleText in the
// current language, or a finished string from a TextHandler formatter, and
// gives the text the language's font: a translated text also gets automatic
// sizing, capped at the size it was authored at, so a longer translation
// shrinks to fit and never grows. English texts keep the font they were made
// with. Colours and the vertical gradient of floating texts are set here too.
//
// A screen makes one with UIBuilder::Label, or adds it beside a Text on an
// object it built itself.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Types.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}
class Language;
class LocaleText;

class LocaleObject : public engine::Behaviour {
public:
	// Engine hooks: creation binds the text and shows locale; start applies
	// the language's font and automatic sizing.
	void OnCreate() override;
	void Start() override;

	// Show a finished string (and apply the language's font), another text
	// (the font stays as it is), or locale again.
	void UpdateText(const std::string& newText);
	void UpdateText(const LocaleText* newLocaleText);
	void UpdateText(const Language* language);

	// Looks.
	void UpdateFontSize(float newFontSize);
	void UpdateColor(engine::Color color);
	void DefaultColor();
	void UpdateColors(engine::Color color1, engine::Color color2);
	// The text's colour; opaque white without a text.
	engine::Color GetColor() const;

	// The language the game shows now: the controller's; before there is
	// one, that of the start texts shown, or none.
	static const Language* CurrentLanguage();
	// Make the text engine draw texts that name no font with this language's
	// families; called whenever the language is chosen or changes.
	static void ApplyLanguageFonts(const Language* language);

public:
	const LocaleText* locale = nullptr;
	bool keepFont = false;
	bool autoSize = false;
	bool ignoreAutoSize = false;
	bool altFont = false;
	// The text written and coloured, and the one whose font and sizing are
	// set; both the object's own Text unless a builder set them.
	engine::Handle<engine::Text> text;
	engine::Handle<engine::Text> otherText;
	engine::Color defaultColor;

private:
	// Something other than locale was written before the text was first
	// shown: creation then keeps it rather than writing locale over it.
	bool written = false;

	// Whether the current language asks for its own font on this text.
	const Language* FontLanguage() const;
	void ApplyFont();
};
