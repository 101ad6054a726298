// A picture: a sprite from the content folder (loaded at first draw, through
// the backend's cache) or a texture made elsewhere, tinted by the graphic's
// colour. Without a sprite it is a plain rectangle of its colour, which is
// what dim panels and blockers are. Drawn as:
//
//   Simple  stretched over the rectangle, or fitted inside it keeping the
//           sprite's aspect;
//   Sliced  nine pieces: the corners keep their size, the edges and the middle
//           stretch (borders in the sprite's pixels);
//   Filled  only a part, from one edge, for bars and timers.
#pragma once

#include "engine/render/Types.h"
#include "engine/ui/Graphic.h"

#include <filesystem>

namespace engine {

class Image : public Graphic {
public:
	enum class Type {
		Simple,
		Sliced,
		Filled
	};
	enum class FillOrigin {
		Left,
		Right,
		Top,
		Bottom
	};
	struct Borders {
		float left = 0.f;
		float top = 0.f;
		float right = 0.f;
		float bottom = 0.f;
	};

	// The picture: a file (PNG or SVG, an SVG rasterised at the given size or
	// its own; a relative path is in the content folder), or a texture;
	// either replaces the other.
	void SetSprite(std::filesystem::path path, int width = 0, int height = 0);
	void SetTexture(TextureId texture);
	const std::filesystem::path& Sprite() const;
	bool HasSprite() const;
	// The texture, loading the file on first use (for a picture about to be
	// drawn over a known size, rasterised for that size).
	TextureId Texture(RenderBackend& backend, const std::filesystem::path& contentFolder, Vec2 drawn = {});

	// How it is drawn.
	Type type = Type::Simple;
	bool preserveAspect = false;
	Borders borders;
	FillOrigin fillOrigin = FillOrigin::Left;
	// The drawn part, 0 to 1 (kept in range, NaN as 0).
	float FillAmount() const;
	void SetFillAmount(float amount);

	void Draw(const GraphicDraw& draw) override;

private:
	void DrawSliced(const GraphicDraw& draw, TextureId texture, Color tint);
	void DrawFilled(const GraphicDraw& draw, TextureId texture, Color tint);

	std::filesystem::path sprite;
	int spriteWidth = 0;
	int spriteHeight = 0;
	TextureId texture;
	bool loaded = false;
	float fillAmount = 1.f;
};

} // namespace engine
