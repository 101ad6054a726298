/*
 * Shows the icon of an item type on a widget that hides itself when given none. Initialize stores
 * the type before calling UpdateUI, which draws from the stored value and does nothing while the
 * image or type is missing.
 */
#include "game/items/ItemTypeIcon.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/ItemType.h"
#include "game/ui/UIBuilder.h"

namespace {
	// Pixels the type icon's picture is drawn at.
	constexpr int iconPixels = 96;
}



void ItemTypeIcon::Initialize(const ItemType* newItemType)
{
	if(!newItemType) {
		GetObject()->SetActive(false);
		return;
	}
	itemType = newItemType;
	GetObject()->SetActive(true);
	UpdateUI();
}



void ItemTypeIcon::UpdateUI()
{
	engine::Image* image = icon.Get();
	if(!image || !itemType)
		return;
	image->SetSprite(itemType->icon.sprite, iconPixels, iconPixels);
}



ItemTypeIcon* ItemTypeIcon::Build(engine::Object* parent, float side, engine::Vec2 anchor, engine::Vec2 offset)
{
	engine::RectTransform* rect = UIBuilder::Rect("ItemTypeIcon", parent, {side, side}, anchor, offset);
	auto* typeIcon = rect->GetObject()->AddComponent<ItemTypeIcon>();
	typeIcon->icon = UIBuilder::Picture(rect, "");
	// The picture ignores pointer hits, so a tap on it can reach the widget it decorates.
	typeIcon->icon->raycastTarget = false;
	return typeIcon;
}
