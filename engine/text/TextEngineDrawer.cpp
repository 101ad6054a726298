/*
 * Turns a widget's text block into a TextStyle and hands both to the renderer. Measure lays the
 * text out anew, while Draw goes through a cache of layouts. StyleOf is shared by the two, so with
 * the same size and width a block is measured as it is drawn.
 */
#include "engine/text/TextEngineDrawer.h"

namespace engine {

namespace {
	TextAlign Horizontal(Alignment alignment)
	{
		// An axis is split at 0.25 and 0.75, so a fraction of 0.5 centres.
		Vec2 fraction = AlignmentFraction(alignment);
		return fraction.x < 0.25f ? TextAlign::Start : fraction.x > 0.75f ? TextAlign::End : TextAlign::Center;
	}

	TextAlign Vertical(Alignment alignment)
	{
		Vec2 fraction = AlignmentFraction(alignment);
		return fraction.y < 0.25f ? TextAlign::Start : fraction.y > 0.75f ? TextAlign::End : TextAlign::Center;
	}
}



TextEngineDrawer::TextEngineDrawer(RenderBackend* backend)
	: renderer(backend)
{
}



void TextEngineDrawer::SetDefaultFamilies(std::vector<std::string> families)
{
	if(!families.empty() && families != defaultFamilies) {
		defaultFamilies = std::move(families);
		layouts.clear();
	}
}



const std::vector<std::string>& TextEngineDrawer::DefaultFamilies() const
{
	return defaultFamilies;
}



TextRenderer& TextEngineDrawer::Renderer()
{
	return renderer;
}



Vec2 TextEngineDrawer::Measure(const TextBlock& block, float fontSize, float maxWidth)
{
	return renderer.Measure(block.text, StyleOf(block, fontSize), block.wrap ? maxWidth : 0.f);
}



void TextEngineDrawer::Draw(RenderBackend& backend, const TextBlock& block, float fontSize, const RectF& box)
{
	(void)backend;
	TextStyle style = StyleOf(block, fontSize);
	renderer.Draw(CachedLayout(block, style, block.wrap ? box.w : 0.f), style, box);
}



const TextLayout& TextEngineDrawer::CachedLayout(const TextBlock& block, const TextStyle& style, float width)
{
	// Everything the layout depends on; colours and alignment only move it.
	std::string key;
	// StyleOf leaves bold, line spacing and automatic size at their defaults; a style that set
	// them would need them in the key too.
	for(const auto& family : style.families)
		key += family + '|';
	key += std::to_string(style.size) + '|' + std::to_string(width) + '|' + (style.wrap ? 'w' : 'n') + '|';
	key.append(block.text);
	if(auto it = layouts.find(key); it != layouts.end())
		return it->second;
	// A screen shows a few hundred texts at most; forget them all when a
	// long session has seen many more.
	if(layouts.size() >= 2048)
		layouts.clear();
	// A height of 0 sets no limit. The reference holds until the layouts are cleared, so it has to
	// be used before the next call.
	return layouts.emplace(key, renderer.Layout(block.text, style, {width, 0.f})).first->second;
}



TextStyle TextEngineDrawer::StyleOf(const TextBlock& block, float fontSize) const
{
	TextStyle style;
	if(block.font.empty())
		style.families = defaultFamilies;
	else
		style.families = {std::string(block.font)};
	style.size = fontSize;
	style.horizontal = Horizontal(block.alignment);
	style.vertical = Vertical(block.alignment);
	style.wrap = block.wrap;
	style.color = block.color;
	// The renderer uses the gradient for runs without a colour tag and scales its alpha by the
	// style colour's.
	if(block.gradient) {
		style.gradientTop = block.gradientTop;
		style.gradientBottom = block.gradientBottom;
		style.color.a = block.color.a;
	}
	return style;
}

} // namespace engine
