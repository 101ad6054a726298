/*
 * Composes a stage map from a ground picture and six tiles laid over it. Build adds the component
 * and makes the images once, with the tiles switched off; Initialize then swaps sprites for each
 * stage and switches on the tiles that have art. The places table ties it together: one index
 * gives the tile's box, the name used to find its file and its slot in tileImages.
 */
#include "game/campaign/BackgroundController.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/Stage.h"
#include "game/ui/UIBuilder.h"

#include <filesystem>

namespace {
	using Location = BackgroundController::TileLocation;

	// Each place's box on the 1080 by 1920 map, and the name its files carry.
	struct Place {
		Location location;
		const char* name;
		float x, y, width, height;
	};
	// The order must follow TileLocation, because GetSprite indexes this table with the enum's
	// value. It is also the drawing order, and the boxes overlap: the top one ends at 480, while
	// the top centre one starts at 380 and is drawn over it.
	constexpr Place places[BackgroundController::tileCount] = {
		{Location::Top, "top", 0.f, 0.f, 1080.f, 480.f},
		{Location::TopCenter, "top_center", 270.f, 380.f, 540.f, 480.f},
		{Location::Right, "right", 540.f, 720.f, 540.f, 480.f},
		{Location::Left, "left", 0.f, 720.f, 540.f, 480.f},
		{Location::BottomCenter, "bottom_center", 270.f, 1060.f, 540.f, 480.f},
		{Location::Bottom, "bottom", 0.f, 1440.f, 1080.f, 480.f},
	};
	constexpr float mapWidth = 1080.f;
	constexpr float mapHeight = 1920.f;

	TileType TileAt(const StageBackground& background, Location location)
	{
		switch(location) {
			case Location::Top: return background.topTile;
			case Location::TopCenter: return background.centerTopTile;
			case Location::Right: return background.rightTile;
			case Location::Left: return background.leftTile;
			case Location::BottomCenter: return background.centerBottomTile;
			case Location::Bottom: return background.bottomTile;
		}
		// Reached only by a value outside the enum, which then counts as an empty place.
		return TileType::None;
	}
}



void BackgroundController::Initialize(const StageBackground* stageBackground)
{
	// A missing background leaves the previous map as it was.
	if(!stageBackground)
		return;
	backgroundArt = stageBackground->backgroundArt;
	if(engine::Image* base = baseImage.Get())
		base->SetSprite(BaseSprite(backgroundArt));
	for(size_t i = 0; i < tileCount; ++i) {
		engine::Image* image = tileImages[i].Get();
		if(!image)
			continue;
		const TileType tile = TileAt(*stageBackground, places[i].location);
		if(tile == TileType::None) {
			// The image is switched off rather than emptied, so the old sprite may stay in it
			// unseen.
			image->SetEnabled(false);
			continue;
		}
		const std::string sprite = GetSprite(backgroundArt, places[i].location, tile);
		if(!sprite.empty())
			image->SetSprite(sprite);
		// Also switches a tile back on that an earlier stage had turned off.
		image->SetEnabled(!sprite.empty());
	}
}



std::string BackgroundController::BaseSprite(const BackgroundArt* art)
{
	// The ground sits beside the region's whole map picture, named after it.
	if(!art || art->mapArt.empty())
		return {};
	const std::filesystem::path map(art->mapArt);
	// A map at "maps/north.svg" gives "maps/north_base.svg": the folder is kept and the ending
	// replaced. generic_string keeps forward slashes on every platform.
	return (map.parent_path() / (map.stem().string() + "_base.svg")).generic_string();
}



std::string BackgroundController::GetSprite(const BackgroundArt* art, TileLocation location, TileType tileType)
{
	return art ? art->TileSprite(tileType, places[static_cast<size_t>(location)].name) : std::string();
}



void BackgroundController::MakeImages(engine::Object* object)
{
	// Made before the tiles, so that it lies beneath them.
	baseImage = UIBuilder::Picture(UIBuilder::Fill("Base", object), "", false);
	baseImage->raycastTarget = false;
	for(size_t i = 0; i < tileCount; ++i) {
		const Place& place = places[i];
		engine::RectTransform* rect = engine::RectTransform::Create(std::string("Tile_") + place.name, object);
		// The box as fractions of the map, y from the top.
		rect->SetAnchors({place.x / mapWidth, place.y / mapHeight},
			{(place.x + place.width) / mapWidth, (place.y + place.height) / mapHeight});
		// With no size or offset of its own, the tile fills its anchor box exactly and scales with
		// the map at any size.
		rect->sizeDelta = {};
		rect->anchoredPosition = {};
		engine::Image* image = UIBuilder::Picture(rect, "", false);
		image->raycastTarget = false;
		image->SetEnabled(false);
		tileImages[i] = image;
	}
}



BackgroundController* BackgroundController::Build(engine::RectTransform* rect)
{
	auto* controller = rect->GetObject()->AddComponent<BackgroundController>();
	controller->MakeImages(rect->GetObject());
	return controller;
}
