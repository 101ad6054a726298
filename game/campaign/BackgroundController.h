// A stage's map art: its region's ground with the road, and over it the six
// landmarks its stage background names (top, top centre, right, left, bottom
// centre, bottom), each drawn from the region's tiles in its box of the map.
// The stage-run map shows it full size; the stage browser's StageEntry draws
// the same art tinted by the stage's state.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/DefinitionEnums.h"

#include <array>
#include <string>

namespace engine {
class Image;
class Object;
class RectTransform;
}
class BackgroundArt;
class StageBackground;

class BackgroundController : public engine::Behaviour {
public:
	// The places of the landmarks, in drawing order.
	enum class TileLocation { Top, TopCenter, Right, Left, BottomCenter, Bottom };
	static constexpr size_t tileCount = 6;

	// Draw a stage's map; nothing for a missing background. A place whose
	// tile kind is None, or whose art is missing, shows nothing.
	void Initialize(const StageBackground* stageBackground);

	// The picture files of a region's art: the ground, and one landmark of a
	// kind at a place; empty when the region or the kind has none.
	static std::string BaseSprite(const BackgroundArt* art);
	static std::string GetSprite(const BackgroundArt* art, TileLocation location, TileType tileType);

	// Build the art's images over a rectangle, which keeps the map's
	// proportions (1080 by 1920).
	static BackgroundController* Build(engine::RectTransform* rect);

public:
	engine::Handle<engine::Image> baseImage;
	// top, centerTop, right, left, centerBottom, bottom.
	std::array<engine::Handle<engine::Image>, tileCount> tileImages;
	const BackgroundArt* backgroundArt = nullptr;

protected:
	// Make the images on an object that already has the component.
	void MakeImages(engine::Object* object);
};
