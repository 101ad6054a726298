// The text drawer of tests and of runs without fonts: every character (a UTF-8
// code point, colour tags left out) is half the font size wide and a line is
// 1.2 font sizes high, wrapped between words. Layout then works the same way
// on every machine, and a test can compute what a text should measure.
#pragma once

#include "engine/ui/TextDrawer.h"

#include <string_view>

namespace engine {

class CharacterCountTextDrawer final : public TextDrawer {
public:
	static constexpr float characterWidth = 0.5f;
	static constexpr float lineHeight = 1.2f;

	Vec2 Measure(const TextBlock& block, float fontSize, float maxWidth) override;
	// Draws nothing.
	void Draw(RenderBackend& backend, const TextBlock& block, float fontSize, const RectF& box) override;

	// The text with its colour tags left out.
	static std::string StripTags(std::string_view text);
	// Code points in UTF-8 text.
	static int CountCharacters(std::string_view text);
};

} // namespace engine
