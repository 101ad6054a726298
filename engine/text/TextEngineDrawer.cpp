#include "engine/text/TextEngineDrawer.h"

namespace engine {

namespace {
	TextAlign Horizontal(Alignment alignment)
	{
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
	if(!families.empty())
		defaultFamilies = std::move(families);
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
	TextLayout layout = renderer.Layout(block.text, style, {block.wrap ? box.w : 0.f, 0.f});
	renderer.Draw(layout, style, box);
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
	if(block.gradient) {
		style.gradientTop = block.gradientTop;
		style.gradientBottom = block.gradientBottom;
		style.color.a = block.color.a;
	}
	return style;
}

} // namespace engine
