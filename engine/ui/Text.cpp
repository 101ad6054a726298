/*
 * Picks a font size for the box, builds a TextBlock with the tinted colours and hands it to the
 * drawer. With auto-size the size comes from a search whose result is kept until one of its inputs
 * changes.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Text::ResolvedFontSize(TextDrawer& drawer, Vec2 box)
{
	if(!autoSize)
		return fontSize;
	if(fitValid && fit.text == text && fit.font == font && fit.box.x == box.x && fit.box.y == box.y
		&& fit.minSize == minSize && fit.maxSize == maxSize && fit.wrap == wrap)
		return fit.size;
	const TextBlock block = Block(1.f);
	auto fits = [&](int size) {
		const Vec2 measured = drawer.Measure(block, static_cast<float>(size), box.x);
		return measured.x <= box.x + 0.01f && measured.y <= box.y + 0.01f;
	};
	// The largest whole size that fits, by halving the range; the smallest
	// when nothing fits.
	int low = static_cast<int>(std::ceil(minSize));
	// At least low, even when the two limits are swapped or hold no whole number between them.
	int high = std::max(low, static_cast<int>(std::floor(maxSize)));
	if(fits(high))
		low = high;
	else
		while(high - low > 1) {
			const int middle = low + (high - low) / 2;
			if(fits(middle))
				low = middle;
			else
				high = middle;
		}
	fit = {text, font, box, minSize, maxSize, wrap, static_cast<float>(low)};
	fitValid = true;
	return fit.size;
}



Vec2 Text::PreferredSize(TextDrawer& drawer, float width)
{
	return drawer.Measure(Block(1.f), autoSize ? maxSize : fontSize, width);
}



void Text::Draw(const GraphicDraw& draw)
{
	if(text.empty())
		return;
	const Vec2 scale = {std::fabs(draw.scale.x), std::fabs(draw.scale.y)};
	if(scale.x <= 0.f || scale.y <= 0.f)
		return;
	// The size is searched in unscaled units and scaled back when drawing: a 300 wide rectangle at
	// scale 2 is fitted as 150.
	const float size = ResolvedFontSize(draw.text, {draw.rect.w / scale.x, draw.rect.h / scale.y});
	const TextBlock block = Block(draw.alpha);
	if(block.color.a <= 0.f && (!gradient || (block.gradientTop.a <= 0.f && block.gradientBottom.a <= 0.f)))
		return;
	draw.text.Draw(draw.backend, block, size * scale.y, draw.rect);
}



TextBlock Text::Block(float alpha) const
{
	TextBlock block;
	// Only a view, so the block must not outlive this widget's strings.
	block.text = text;
	block.font = font;
	block.alignment = alignment;
	block.wrap = wrap;
	block.color = DrawnColor(alpha);
	block.gradient = gradient;
	const Color tint = Tint();
	// A fade of the colour's alpha fades a gradient too.
	auto tinted = [&](Color c) {
		return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * color.a * alpha};
	};
	block.gradientTop = tinted(gradientTop);
	block.gradientBottom = tinted(gradientBottom);
	return block;
}

} // namespace engine
