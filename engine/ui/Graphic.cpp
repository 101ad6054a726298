/*
 * Keeps the tint apart from the colour and multiplies the two, channel by channel, only when the
 * drawn colour is asked for.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Color Graphic::Tint() const
{
	return tint;
}



void Graphic::SetTint(Color tint)
{
	this->tint = tint;
}



Color Graphic::DrawnColor(float alpha) const
{
	return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}



void Graphic::Draw(const GraphicDraw&)
{
}

} // namespace engine
