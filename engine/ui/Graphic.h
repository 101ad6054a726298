// Something a widget draws: an image or a text. A graphic has a colour (its
// alpha included) and a tint that a button lays over it for its pressed and
// disabled looks, so tweens of the colour and the button's state never fight
// over one value. Disabling the behaviour hides it. A raycast target takes
// the pointer: the topmost one under a press gets it, and a full-screen one
// blocks everything beneath, even when it is fully transparent.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Types.h"

#include <filesystem>

namespace engine {

class RenderBackend;
class TextDrawer;


// What drawing a graphic needs to know, worked out by the UI system's walk.
struct GraphicDraw {
	RenderBackend& backend;
	TextDrawer& text;
	// Where sprites given by a relative path are found.
	const std::filesystem::path& contentFolder;
	// The rectangle on the canvas, positive sized, with the scale it was drawn at.
	RectF rect;
	Vec2 scale = {1.f, 1.f};
	float rotation = 0.f;
	bool flipX = false;
	bool flipY = false;
	// The product of the canvas groups above.
	float alpha = 1.f;
};


class Graphic : public Behaviour {
public:
	using IndexedKind = Graphic;
	Graphic() { MarkKind<Graphic>(); }

	Color color;
	bool raycastTarget = true;

	// The button's tint, multiplied into the colour when drawn.
	Color Tint() const;
	void SetTint(Color tint);
	// Colour times tint, with a further alpha.
	Color DrawnColor(float alpha) const;

	// Draw into the given place; the base class draws nothing.
	virtual void Draw(const GraphicDraw& draw);

private:
	Color tint;
};

} // namespace engine
