/*
 * Draws a picture whole, in nine pieces or cut to a part, and falls back to a flat rectangle when
 * there is no texture. Draw works out the colour and the texture, then picks the path by type. The
 * texture handle and the loaded flag change together: SetSprite resets both, so the next call to
 * Texture loads the file, while SetTexture fills in both, so nothing is read from disk.
 */
#include "engine/ui/Image.h"

#include "engine/platform/ContentPath.h"
#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetSprite(std::filesystem::path path, int width, int height)
{
	sprite = std::move(path);
	spriteWidth = width;
	spriteHeight = height;
	texture = {};
	loaded = false;
}



void Image::SetTexture(TextureId texture)
{
	// Otherwise Sprite would go on reporting the replaced file.
	sprite.clear();
	this->texture = texture;
	loaded = true;
}



const std::filesystem::path& Image::Sprite() const
{
	return sprite;
}



bool Image::HasSprite() const
{
	return !sprite.empty() || static_cast<bool>(texture);
}



TextureId Image::Texture(RenderBackend& backend, const std::filesystem::path& contentFolder, Vec2 drawn)
{
	if(!loaded && !sprite.empty()) {
		texture = backend.LoadTextureFor(ContentFilePath(contentFolder, sprite), spriteWidth, spriteHeight, drawn);
		// Set whatever handle came back, so an empty one does not cause another load at each draw.
		loaded = true;
	}
	return texture;
}



float Image::FillAmount() const
{
	return fillAmount;
}



void Image::SetFillAmount(float amount)
{
	// NaN is caught first because its comparisons are false and clamp would hand it back
	// unchanged.
	fillAmount = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}



void Image::Draw(const GraphicDraw& draw)
{
	const Color tint = DrawnColor(draw.alpha);
	// A fully transparent image stops here, before its file is loaded.
	if(tint.a <= 0.f)
		return;
	// Rasterised for its size at rest, not for the first frame of a grow or
	// shrink it may be caught in.
	const Vec2 unscaled = {draw.scale.x != 0.f ? draw.rect.w / std::fabs(draw.scale.x) : 0.f,
		draw.scale.y != 0.f ? draw.rect.h / std::fabs(draw.scale.y) : 0.f};
	const TextureId id = Texture(draw.backend, draw.contentFolder, unscaled);
	// Without a texture, Sliced and Simple look the same; only Filled still needs its own path, to
	// cut the rectangle.
	if(!id) {
		if(type == Type::Filled)
			DrawFilled(draw, id, tint);
		else
			draw.backend.FillRect(draw.rect, tint);
		return;
	}
	if(type == Type::Sliced) {
		DrawSliced(draw, id, tint);
		return;
	}
	if(type == Type::Filled) {
		DrawFilled(draw, id, tint);
		return;
	}
	RectF dest = draw.rect;
	const Vec2 size = draw.backend.TextureSize(id);
	if(preserveAspect && size.x > 0.f && size.y > 0.f && dest.w > 0.f && dest.h > 0.f) {
		// The smaller ratio keeps both sides inside: a 200 x 100 picture in a 100 x 100 box scales
		// by 0.5 to 100 x 50 and is moved 25 down to centre it.
		const float fit = std::min(dest.w / size.x, dest.h / size.y);
		const Vec2 fitted = {size.x * fit, size.y * fit};
		dest = {dest.x + 0.5f * (dest.w - fitted.x), dest.y + 0.5f * (dest.h - fitted.y), fitted.x, fitted.y};
	}
	draw.backend.DrawTexture(id, nullptr, dest, tint, draw.rotation, {0.5f, 0.5f}, draw.flipX, draw.flipY);
}



void Image::DrawSliced(const GraphicDraw& draw, TextureId id, Color tint)
{
	const Vec2 size = draw.backend.TextureSize(id);
	const RectF& r = draw.rect;
	// Corners keep their pixel size at scale 1, and shrink together when the
	// rectangle is smaller than the two borders.
	const float sx = std::fabs(draw.scale.x);
	const float sy = std::fabs(draw.scale.y);
	float left = borders.left * sx;
	float right = borders.right * sx;
	float top = borders.top * sy;
	float bottom = borders.bottom * sy;
	if(left + right > r.w && left + right > 0.f) {
		// Borders of 30 and 30 in a width of 40 give k = 2/3, so 20 each and no middle.
		const float k = r.w / (left + right);
		left *= k;
		right *= k;
	}
	if(top + bottom > r.h && top + bottom > 0.f) {
		const float k = r.h / (top + bottom);
		top *= k;
		bottom *= k;
	}
	// Four cut lines on each axis bound three strips. Source lines are in texture pixels and
	// destination lines in canvas units, and the same index in both pairs a piece with its place.
	const float srcX[4] = {0.f, borders.left, size.x - borders.right, size.x};
	const float srcY[4] = {0.f, borders.top, size.y - borders.bottom, size.y};
	const float dstX[4] = {r.x, r.x + left, r.x + r.w - right, r.x + r.w};
	const float dstY[4] = {r.y, r.y + top, r.y + r.h - bottom, r.y + r.h};
	for(int row = 0; row < 3; ++row)
		for(int column = 0; column < 3; ++column) {
			const RectF source = {srcX[column], srcY[row], srcX[column + 1] - srcX[column], srcY[row + 1] - srcY[row]};
			const RectF dest = {dstX[column], dstY[row], dstX[column + 1] - dstX[column], dstY[row + 1] - dstY[row]};
			// Pieces without an area are skipped, such as the left column when the left border is
			// 0.
			if(source.w > 0.f && source.h > 0.f && dest.w > 0.f && dest.h > 0.f)
				draw.backend.DrawTexture(id, &source, dest, tint);
		}
}



void Image::DrawFilled(const GraphicDraw& draw, TextureId id, Color tint)
{
	if(fillAmount <= 0.f)
		return;
	const Vec2 size = id ? draw.backend.TextureSize(id) : Vec2{};
	RectF source = {0.f, 0.f, size.x, size.y};
	RectF dest = draw.rect;
	const bool horizontal = fillOrigin == FillOrigin::Left || fillOrigin == FillOrigin::Right;
	if(horizontal) {
		// Both rectangles lose the same fraction, so the picture is uncovered rather than
		// squeezed: at 0.25 a bar 200 wide loses 150 and shows 50.
		const float cut = dest.w * (1.f - fillAmount);
		const float sourceCut = source.w * (1.f - fillAmount);
		dest.w -= cut;
		source.w -= sourceCut;
		if(fillOrigin == FillOrigin::Right) {
			// Moving the start by the cut leaves the right edge where it was.
			dest.x += cut;
			source.x += sourceCut;
		}
	}
	else {
		const float cut = dest.h * (1.f - fillAmount);
		const float sourceCut = source.h * (1.f - fillAmount);
		dest.h -= cut;
		source.h -= sourceCut;
		if(fillOrigin == FillOrigin::Bottom) {
			dest.y += cut;
			source.y += sourceCut;
		}
	}
	if(id)
		draw.backend.DrawTexture(id, &source, dest, tint);
	else
		draw.backend.FillRect(dest, tint);
}

} // namespace engine
