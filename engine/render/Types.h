// The plain records of drawing: colours, points, rectangles and vertices in
// canvas coordinates, and the handle of a texture. The canvas is the portrait
// 1080x1920 surface every screen is laid out on: origin top-left, y down, one
// unit per logical pixel whatever the window or phone resolution.
#pragma once

#include <cstdint>

namespace engine {

// Components from 0 to 1, not premultiplied.
struct Color {
	float r = 1.f;
	float g = 1.f;
	float b = 1.f;
	float a = 1.f;
};


struct Vec2 {
	float x = 0.f;
	float y = 0.f;
};


struct RectF {
	float x = 0.f;
	float y = 0.f;
	float w = 0.f;
	float h = 0.f;
};


// One corner of drawn geometry. The texture coordinates are normalised: (0, 0)
// is the texture's top-left corner and (1, 1) its bottom-right one.
struct Vertex {
	Vec2 position;
	Color color;
	Vec2 uv;
};


// Names a texture of one backend. The empty handle draws nothing; a handle
// whose texture was destroyed reads as empty too, even if the slot was reused.
struct TextureId {
	std::uint32_t value = 0;

	explicit operator bool() const { return value != 0; }
	friend bool operator==(TextureId, TextureId) = default;
};

} // namespace engine
