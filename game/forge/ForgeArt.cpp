/*
 * Builds and fills the pieces the forge's entries are made of: item squares and wide buttons.
 * BuildSquare lays out an empty square with its frame and type mark hidden, and ShowIcon,
 * ShowFrame and ShowType fill it in later. Those helpers accept a missing widget and do nothing
 * then, so callers need no test of their own.
 */
#include "game/forge/ForgeArt.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr int iconPixels = 192;
	constexpr engine::Color white = {1.f, 1.f, 1.f, 1.f};
	constexpr engine::Color greyTint = {0.45f, 0.45f, 0.45f, 1.f};
}



namespace ForgeArt {

// Null until a GameController exists, so callers have to test it.
const Globals* Design()
{
	const GameController* controller = GameController::instance.Get();
	return controller ? controller->globals : nullptr;
}



void ShowIcon(engine::Image* image, const Icon& icon, bool enabled)
{
	if(!image || icon.sprite.empty())
		return;
	image->SetEnabled(true);
	// A disabled icon uses its own sprite untinted if it has one, otherwise the normal sprite
	// darkened to 0.45. Both branches set the colour, since the image may still carry the other
	// tint.
	if(!enabled && !icon.disabledSprite.empty()) {
		image->SetSprite(icon.disabledSprite, iconPixels, iconPixels);
		image->color = white;
	}
	else {
		image->SetSprite(icon.sprite, iconPixels, iconPixels);
		image->color = enabled ? white : greyTint;
	}
}



void ShowFrame(engine::Image* frame, const Rarity* rarity)
{
	if(!frame)
		return;
	// Without a rarity or a frame sprite the frame is hidden, so a reused square does not keep the
	// last item's frame.
	frame->SetEnabled(rarity && !rarity->frame.sprite.empty());
	if(rarity && !rarity->frame.sprite.empty())
		frame->SetSprite(rarity->frame.sprite, iconPixels, iconPixels);
}



void ShowType(const engine::Handle<engine::Object>& typeIcon, const ItemType* itemType)
{
	if(engine::Object* object = typeIcon.Get())
		if(auto* icon = object->GetComponent<ItemTypeIcon>())
			icon->Initialize(itemType);
}



Square BuildSquare(engine::Object* parent, const std::string& name, float side, const char* countText,
	float drop)
{
	Square square{};
	square.root = UIBuilder::Rect(name, parent, {side, side});
	// Fully transparent, it is there to catch taps over the whole square; icon and frame give up
	// their raycasts so they do not get in its way.
	engine::Image* hitArea = UIBuilder::Plain(square.root, {1.f, 1.f, 1.f, 0.f});
	square.icon = UIBuilder::Picture(UIBuilder::Fill("Icon", square.root->GetObject(), side * 0.08f), "");
	square.icon->raycastTarget = false;
	square.frame = UIBuilder::Picture(UIBuilder::Fill("Frame", square.root->GetObject()), "", false);
	square.frame->raycastTarget = false;
	square.frame->SetEnabled(false);
	const float mark = side * 0.3f;
	square.typeIcon = ItemTypeIcon::Build(square.root->GetObject(), mark, {0.f, 0.f}, {mark * 0.6f, mark * 0.6f});
	square.typeIcon->GetObject()->SetActive(false);
	const float textHeight = side * 0.3f;
	// On a dark chip under the square.
	engine::RectTransform* count = UIBuilder::Rect("Quantity", square.root->GetObject(),
		{side * 0.8f, textHeight * 1.4f}, {0.5f, 1.f}, {0.f, textHeight * drop});
	UIBuilder::Frame(count, "art/ui/currency_chip.svg", textHeight * 0.6f)->raycastTarget = false;
	square.count = UIBuilder::Label("Text", count->GetObject(), UIBuilder::FindText(countText), textHeight * 0.75f,
		UIBuilder::lightText);
	square.button = square.root->GetObject()->AddComponent<engine::Button>();
	square.button->SetTargetGraphic(hitArea);
	return square;
}

void Show(const engine::Handle<engine::Object>& object, bool shown)
{
	if(engine::Object* target = object.Get())
		target->SetActive(shown);
}



engine::Button* WideButton(const std::string& name, engine::Object* parent, const char* sprite, const char* textId,
	engine::Vec2 at, float width)
{
	engine::RectTransform* rect = UIBuilder::Rect(name, parent, {width, 120.f}, {0.5f, 1.f}, at);
	LocaleObject* label = nullptr;
	engine::Button* button = UIBuilder::Button(rect, sprite, UIBuilder::FindText(textId), &label);
	UIBuilder::OneLine(label);
	return button;
}

} // namespace ForgeArt
