// What the Text widget needs from whoever lays out and draws glyphs: the size a
// text takes, and drawing it into a box. The widget decides the font size (its
// auto-size searches with Measure) and the box; the drawer does everything
// inside the box: fonts for the language, colour tags "<color=#RRGGBBAA>"
// (which override the block's colour up to "</color>"), line breaks ("\n"),
// word wrapping, alignment of each line and of the whole block, the vertical
// gradient. The game gives the UI system a drawer over the text engine; tests
// use CharacterCountTextDrawer, which needs no fonts.
#pragma once

#include "engine/render/Types.h"
#include "engine/ui/Alignment.h"

#include <string_view>

namespace engine {

class RenderBackend;


// One text to measure or draw; the views live as long as the call.
struct TextBlock {
	std::string_view text;
	// A font family the drawer knows; empty for the current language's fonts.
	std::string_view font;
	Alignment alignment = Alignment::TopLeft;
	bool wrap = true;
	// Alpha included; with a gradient the top colour fades into the bottom
	// one down the block instead (tagged runs keep their own colour).
	Color color;
	bool gradient = false;
	Color gradientTop;
	Color gradientBottom;
};


class TextDrawer {
public:
	virtual ~TextDrawer() = default;

	// The size of the laid-out block at this font size (canvas units), its
	// lines wrapped at maxWidth when the block wraps (0 or less: no limit).
	virtual Vec2 Measure(const TextBlock& block, float fontSize, float maxWidth) = 0;
	// Draw the block laid out in the box at this font size, wrapped at the
	// box's width when it wraps, aligned within the box. Text that overflows
	// the box is still drawn.
	virtual void Draw(RenderBackend& backend, const TextBlock& block, float fontSize, const RectF& box) = 0;
};

} // namespace engine
