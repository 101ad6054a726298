/*
 * Builds and fills the window that presents one finished item. Build creates the object tree once
 * and stores handles to the parts that vary; Initialize then writes an item's name, colour,
 * picture and glow through those handles. Build leaves the popup without an item, so Initialize
 * has to run before there is anything to present. The OK button closes the popup.
 */
#include "game/forge/PopupItemCrafted.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/forge/ForgeArt.h"
#include "game/model/Item.h"
#include "game/model/Rarity.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	constexpr float windowWidth = 920.f;
	constexpr float innerWidth = 780.f;
	constexpr int legendaryLevel = 5;
}



void PopupItemCrafted::Initialize(const Item* item)
{
	// A null item leaves the popup exactly as it was, including the item shown before.
	if(!item)
		return;
	shownItem = item;
	if(LocaleObject* name = itemName.Get())
		if(auto shown = TextHandler::UpdateSingleString(LocaleObject::CurrentLanguage(), name->locale, item->itemName))
			name->UpdateText(*shown);
	// The rarity colour tints one shared frame picture. An item without a rarity keeps the tint
	// already there.
	if(engine::Image* frame = itemFrame.Get(); frame && item->rarity)
		frame->color = {item->rarity->color.r, item->rarity->color.g, item->rarity->color.b, item->rarity->color.a};
	if(engine::Image* icon = itemIcon.Get(); icon && !item->icon.sprite.empty())
		icon->SetSprite(item->icon.sprite, 384, 384);
	// One of the two glows is on after this: level 5 shows the legendary one, while level 4, or an
	// item with no rarity at all, shows the other.
	const bool legendary = item->rarity && item->rarity->rarityLevel == legendaryLevel;
	ForgeArt::Show(legendaryGlow, legendary);
	ForgeArt::Show(mythicGlow, !legendary);
}



engine::Object* PopupItemCrafted::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupItemCrafted", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupItemCrafted>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::Rect("Window", object, {windowWidth, 860.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* frame = window->GetObject();

	engine::RectTransform* title = UIBuilder::Rect("Title", frame, {innerWidth, 90.f}, {0.5f, 0.f}, {0.f, 60.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("forge.crafted.title"),
		60.f, UIBuilder::darkText), 30.f);
	// The glow behind the item: gold for the legendary, violet for the rest.
	for(const auto& [name, colour] : {std::pair{"LegendaryGlow", engine::Color{1.f, 0.85f, 0.3f, 1.f}},
			std::pair{"MythicGlow", engine::Color{0.7f, 0.45f, 1.f, 1.f}}}) {
		engine::RectTransform* glow = UIBuilder::Rect(name, frame, {480.f, 480.f}, {0.5f, 0.f}, {0.f, 120.f});
		engine::Image* light = UIBuilder::Picture(glow, "art/ui/craft_glow.svg");
		// The glow is decoration, so it must not catch taps.
		light->raycastTarget = false;
		light->color = colour;
		(std::string_view(name) == "LegendaryGlow" ? popup->legendaryGlow : popup->mythicGlow) = glow->GetObject();
	}
	engine::RectTransform* box = UIBuilder::Rect("Item", frame, {300.f, 300.f}, {0.5f, 0.f}, {0.f, 210.f});
	// Starts with no picture; Initialize sets the sprite once an item is known.
	popup->itemIcon = UIBuilder::Picture(UIBuilder::Fill("Icon", box->GetObject(), 24.f), "");
	popup->itemIcon->raycastTarget = false;
	popup->itemFrame = UIBuilder::Picture(UIBuilder::Fill("Frame", box->GetObject()), "art/frames/common.svg", false);
	popup->itemFrame->raycastTarget = false;
	engine::RectTransform* name = UIBuilder::Rect("ItemName", frame, {innerWidth, 110.f}, {0.5f, 0.f}, {0.f, 580.f});
	// Initialize reads this label's locale as the sentence to put the item's name into, so the
	// text chosen here needs a place for one value.
	popup->itemName = UIBuilder::Label("Text", name->GetObject(), UIBuilder::FindText("forge.crafted.name"), 48.f,
		UIBuilder::darkText);
	ForgeArt::WideButton("OkButton", frame, UIBuilder::primaryButton, "forge.ok", {0.f, -70.f}, 360.f)->AddListener([popup]() {
		popup->ClosePopup();
	});
	return object;
}
