// A text widget: a string drawn in its rectangle through the UI system's text
// drawer (see TextDrawer.h for what the string may hold). With auto-size the
// largest whole font size between the smallest and the largest at which the
// text fits the rectangle is used. Layout asks it for its preferred size, so
// a content size fitter can make a popup follow its texts.
#pragma once

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextDrawer.h"

#include <string>

namespace engine {

class Text : public Graphic {
public:
	using IndexedKind = Text;
	Text() { MarkKind<Text>(); }

	// What is shown.
	std::string text;
	// A family name the drawer knows; empty for the language's fonts.
	std::string font;

	// Looks.
	float fontSize = 36.f;
	bool autoSize = false;
	float minSize = 18.f;
	float maxSize = 72.f;
	Alignment alignment = Alignment::TopLeft;
	bool wrap = true;
	// A vertical gradient from top to bottom, used instead of the colour.
	bool gradient = false;
	Color gradientTop;
	Color gradientBottom;

	// The font size it is drawn at in a box of this size (unscaled units).
	float ResolvedFontSize(TextDrawer& drawer, Vec2 box);
	// Its size at the font size (the largest one with auto-size), wrapped at
	// the given width when it wraps.
	Vec2 PreferredSize(TextDrawer& drawer, float width);

	void Draw(const GraphicDraw& draw) override;

private:
	TextBlock Block(float alpha) const;

	// The last auto-size search, redone only when what it depends on changes.
	struct Fit {
		std::string text;
		std::string font;
		Vec2 box;
		float minSize = 0.f;
		float maxSize = 0.f;
		bool wrap = false;
		float size = 0.f;
	};
	Fit fit;
	bool fitValid = false;
};

} // namespace engine
