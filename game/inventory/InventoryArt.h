// What the inventory's tooltips, entries and popup are drawn with: an item's
// picture, frame and type icon, the header of a tooltip, its buttons, and the
// small helpers that show and fill their parts.
#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Types.h"
#include "game/model/ValueRecords.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class Object;
}
class Item;
class ItemType;
class LocaleObject;

namespace InventoryArt {

// Canvas units of a tooltip and of its content.
inline constexpr float width = 860.f;
inline constexpr float innerWidth = 760.f;

// The picture and name at the top of a tooltip.
struct Header {
	engine::Image* icon = nullptr;
	engine::Image* frame = nullptr;
	engine::Object* typeIcon = nullptr;
	LocaleObject* name = nullptr;
	LocaleObject* rarity = nullptr;
	engine::Object* block = nullptr;
	float textLeft = 0.f;
	float textWidth = 0.f;
};
Header BuildHeader(engine::Object* column, const char* nameId, const char* rarityId);
engine::Button* WideButton(const std::string& name, engine::Object* parent, const char* textId, engine::Vec2 size,
	engine::Vec2 anchor, engine::Vec2 at);

// Showing and filling.
void Show(const engine::Handle<engine::Object>& object, bool shown);
void ShowText(const engine::Handle<LocaleObject>& text, bool shown);
void Write(const engine::Handle<LocaleObject>& text, const std::optional<std::string>& shown);
void ShowType(const engine::Handle<engine::Object>& typeIcon, const ItemType* itemType);
void ShowArt(engine::Image* icon, engine::Image* frame, const Item* item);

} // namespace InventoryArt
