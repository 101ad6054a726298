/*
 * Makes and fills the parts an item is displayed with. BuildHeader and WideButton create widgets
 * through UIBuilder and return plain pointers to them, which the caller stores. The remaining
 * functions bring such stored widgets up to date for one item and can be called again for the
 * next. A widget that is not there is passed over, so callers need no checks of their own before
 * filling a view.
 */
#include "game/inventory/InventoryArt.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr int iconPixels = 192;
}



namespace InventoryArt {




void Show(const engine::Handle<engine::Object>& object, bool shown)
{
	if(engine::Object* target = object.Get())
		target->SetActive(shown);
}



void ShowText(const engine::Handle<LocaleObject>& text, bool shown)
{
	if(LocaleObject* label = text.Get())
		label->GetObject()->SetActive(shown);
}



void Write(const engine::Handle<LocaleObject>& text, const std::optional<std::string>& shown)
{
	// An empty optional writes nothing, so the label keeps the text it had.
	if(LocaleObject* label = text.Get(); label && shown)
		label->UpdateText(*shown);
}



void ShowType(const engine::Handle<engine::Object>& typeIcon, const ItemType* itemType)
{
	if(engine::Object* object = typeIcon.Get())
		if(auto* icon = object->GetComponent<ItemTypeIcon>())
			icon->Initialize(itemType);
}



void ShowArt(engine::Image* icon, engine::Image* frame, const Item* item)
{
	// Either image may be null, but the item may not.
	if(icon && !item->icon.sprite.empty())
		icon->SetSprite(item->icon.sprite, iconPixels, iconPixels);
	if(frame) {
		// The images are reused from item to item; without switching the frame off, an item with
		// no rarity would wear the frame of the one before.
		frame->SetEnabled(item->rarity != nullptr);
		if(item->rarity)
			frame->SetSprite(item->rarity->frame.sprite, iconPixels, iconPixels);
	}
}



engine::Button* WideButton(const std::string& name, engine::Object* parent, const char* textId, engine::Vec2 size,
	engine::Vec2 anchor, engine::Vec2 at)
{
	engine::RectTransform* rect = UIBuilder::Rect(name, parent, size, anchor, at);
	LocaleObject* label = nullptr;
	engine::Button* button = UIBuilder::Button(rect, UIBuilder::primaryButton, UIBuilder::FindText(textId), &label);
	if(label)
		UIBuilder::OneLine(label);
	return button;
}



Header BuildHeader(engine::Object* column, const char* nameId, const char* rarityId)
{
	const UIBuilder::IconHeader header = UIBuilder::TooltipHeader(column, innerWidth, 180.f);
	Header made{};
	made.icon = header.picture;
	made.frame = header.frame;
	made.typeIcon = ItemTypeIcon::Build(header.iconBox, 56.f, {0.f, 0.f}, {30.f, 30.f})->GetObject();
	made.block = header.header->GetObject();
	made.textLeft = header.textLeft;
	made.textWidth = header.textWidth;
	// Both lines start at textLeft, beside the picture: the name covers 0 to 80 from the top, the
	// rarity 84 to 140.
	engine::RectTransform* name = UIBuilder::Rect("Name", made.block, {header.textWidth, 80.f}, {0.f, 0.f},
		{header.textLeft, 0.f});
	// With no text id the label is made without a text, for a caller that writes the name later.
	made.name = UIBuilder::OneLine(UIBuilder::Label("Text", name->GetObject(), nameId ? UIBuilder::FindText(nameId) : nullptr,
		50.f, UIBuilder::lightText, engine::Alignment::Left), 28.f);
	engine::RectTransform* rarity = UIBuilder::Rect("Rarity", made.block, {header.textWidth, 56.f}, {0.f, 0.f},
		{header.textLeft, 84.f});
	made.rarity = UIBuilder::OneLine(UIBuilder::Label("Text", rarity->GetObject(), rarityId ? UIBuilder::FindText(rarityId)
		: nullptr, 38.f, UIBuilder::lightText, engine::Alignment::Left));
	return made;
}

} // namespace InventoryArt
