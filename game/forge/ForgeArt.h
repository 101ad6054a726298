// What the forge's entries are drawn with: the square of an ingredient or a
// queued item (picture, rarity frame, type icon, the count on a chip under
// it, the whole square taking the tap) and the helpers that fill it.
#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Types.h"
#include "game/model/ValueRecords.h"

#include <string>

namespace engine {
class Button;
class Image;
class Object;
class RectTransform;
}
class Globals;
class ItemType;
class ItemTypeIcon;
class LocaleObject;
class Rarity;

namespace ForgeArt {

// The parts of a square.
struct Square {
	engine::RectTransform* root = nullptr;
	engine::Image* icon = nullptr;
	engine::Image* frame = nullptr;
	ItemTypeIcon* typeIcon = nullptr;
	LocaleObject* count = nullptr;
	engine::Button* button = nullptr;
};

// The count sits under the square, lower by `drop` of its own height.
Square BuildSquare(engine::Object* parent, const std::string& name, float side, const char* countText, float drop);

// The normal or the disabled picture of an icon, greyed when it has no disabled one.
void ShowIcon(engine::Image* image, const Icon& icon, bool enabled);
void ShowFrame(engine::Image* frame, const Rarity* rarity);
void ShowType(const engine::Handle<engine::Object>& typeIcon, const ItemType* itemType);
void Show(const engine::Handle<engine::Object>& object, bool shown);
// A button of a popup with a label on one line, centred at the bottom.
engine::Button* WideButton(const std::string& name, engine::Object* parent, const char* sprite, const char* textId,
	engine::Vec2 at, float width);
// The design data, or none before the game runs.
const Globals* Design();

} // namespace ForgeArt
