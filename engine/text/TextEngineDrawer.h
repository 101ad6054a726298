// The widget layer's text drawer over the text engine: real fonts, the
// current language's font families, fallback between fonts, colour tags and
// gradients. Headless it still measures with the real fonts, so a screen lays
// out the same with and without a window.
#pragma once

#include "engine/text/TextRenderer.h"
#include "engine/ui/TextDrawer.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class TextEngineDrawer : public TextDrawer {
public:
	// The backend may be null (measuring only).
	explicit TextEngineDrawer(RenderBackend* backend);

	// The families texts use when they name no font: the current language's.
	void SetDefaultFamilies(std::vector<std::string> families);
	const std::vector<std::string>& DefaultFamilies() const;
	TextRenderer& Renderer();

	Vec2 Measure(const TextBlock& block, float fontSize, float maxWidth) override;
	void Draw(RenderBackend& backend, const TextBlock& block, float fontSize, const RectF& box) override;

private:
	TextStyle StyleOf(const TextBlock& block, float fontSize) const;
	// The layout of a block at a size in a box, laid out once and reused
	// while the same text is drawn frame after frame.
	const TextLayout& CachedLayout(const TextBlock& block, const TextStyle& style, float width);

	TextRenderer renderer;
	std::unordered_map<std::string, TextLayout> layouts;
	std::vector<std::string> defaultFamilies = {"Noto Sans"};
};

} // namespace engine
