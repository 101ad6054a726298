// Lays out and draws the game's texts: a chain of font families per language
// with a fallback for characters they lack (so Latin, Cyrillic and CJK mix in
// one string without boxes), colour tags "<color=#RRGGBBAA>", line breaks,
// word wrapping (CJK may break between any two characters), alignment, an
// automatic size between a smallest and a largest, and a vertical two-colour
// gradient. Rendered runs are cached as textures. Without a backend it still
// measures, so headless screens lay out as the window does.
#pragma once

#include "engine/render/Types.h"
#include "engine/text/FontLibrary.h"

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class RenderBackend;

enum class TextAlign {
	Start,
	Center,
	End
};


struct TextStyle {
	// Families tried in order for each character; the fallback comes last.
	std::vector<std::string> families = {"Noto Sans"};
	bool bold = false;
	// Size in canvas pixels; with autoSize the largest size between minSize
	// and maxSize that fits the box is used instead.
	float size = 36.f;
	bool autoSize = false;
	float minSize = 18.f;
	float maxSize = 72.f;
	TextAlign horizontal = TextAlign::Start;
	TextAlign vertical = TextAlign::Start;
	bool wrap = true;
	float lineSpacing = 1.f;
	Color color;
	// When set, text without a colour tag fades from the top colour to the bottom one.
	std::optional<Color> gradientTop;
	std::optional<Color> gradientBottom;
};


// A piece of one line in one font and one colour.
struct TextRun {
	std::string text;
	int family = 0;
	std::optional<Color> color;
	float x = 0.f;
	float width = 0.f;
};


struct TextLine {
	std::vector<TextRun> runs;
	float width = 0.f;
	float top = 0.f;
	float height = 0.f;
	float ascent = 0.f;
};


struct TextLayout {
	std::vector<TextLine> lines;
	std::vector<std::string> families;
	bool bold = false;
	int fontSize = 0;
	Vec2 size;
	// False when the text does not fit the box even at the smallest size.
	bool fits = true;
};


class TextRenderer {
public:
	// The bytes of rendered runs kept at most: several screens' worth of text.
	static constexpr size_t runBudget = size_t{12} << 20;

	// The backend may be null: layout and measuring only.
	explicit TextRenderer(RenderBackend* backend);
	~TextRenderer();
	TextRenderer(const TextRenderer&) = delete;
	TextRenderer& operator=(const TextRenderer&) = delete;

	FontLibrary& Fonts();

	// Lay out rich text in a box (a width of 0 or less means no wrapping limit).
	TextLayout Layout(std::string_view richText, const TextStyle& style, Vec2 box);
	// The size the text takes at most this wide.
	Vec2 Measure(std::string_view richText, const TextStyle& style, float maxWidth);
	// Draw a layout aligned in a box; alpha multiplies every colour.
	void Draw(const TextLayout& layout, const TextStyle& style, const RectF& box, float alpha = 1.f);

	// Rendered runs kept for reuse, and their pixels' bytes (kept within a
	// budget, the least recently drawn going first).
	size_t CachedRuns() const;
	size_t CachedRunBytes() const;

private:
	struct Glyph {
		char32_t code;
		int family;
		int colorIndex;
	};
	struct Piece {
		size_t begin;
		size_t end;
		bool space;
		bool newline;
		float width;
	};
	// A run rendered at one size, with its font's ascent at that size, so
	// drawing it again needs no font.
	struct CachedRun {
		TextureId texture;
		Vec2 size;
		float ascent = 0.f;
		size_t bytes = 0;
		std::list<std::string>::iterator age;
	};

	std::vector<Glyph> Shape(std::string_view richText, const std::vector<std::string>& families, bool bold,
		int size, std::vector<Color>& colors);
	TextLayout LayoutAt(const std::vector<Glyph>& glyphs, const std::vector<Color>& colors,
		const std::vector<std::string>& families, bool bold, int size, float maxWidth, float lineSpacing);
	float RunWidth(const std::vector<Glyph>& glyphs, size_t begin, size_t end, const std::vector<std::string>& families,
		bool bold, int size);
	const CachedRun* RenderRun(const TextRun& run, const TextLayout& layout);

	RenderBackend* backend;
	FontLibrary fonts;
	std::unordered_map<std::string, CachedRun> cache;
	std::list<std::string> ages;
	size_t cachedBytes = 0;
	std::string runKey;
	std::string runText;
};

} // namespace engine
