/*
 * Helpers that tolerate missing parts, so a card or popup can be filled without checking each
 * handle first. The number writers take the template from the label's own locale, let TextHandler
 * fill it in the current language and pass the result to Write. The builders at the end assemble
 * UIBuilder pieces into a window or an icon.
 */
#include "game/store/StoreWidgets.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/Popup.h"
#include "game/ui/UIBuilder.h"

namespace {
	// Buttons' frames are rasterised at this size (corners of 40 units).
	constexpr int buttonArt = 120;
}

namespace StoreWidgets {

void Show(const engine::Handle<engine::Object>& part, bool shown)
{
	Show(part.Get(), shown);
}



void Show(engine::Object* part, bool shown)
{
	// A part already in the wanted state is left alone, so repeated calls do not activate it
	// again.
	if(part && part->ActiveSelf() != shown)
		part->SetActive(shown);
}



void Write(LocaleObject* label, const std::optional<std::string>& text)
{
	// An empty optional, which TextHandler gives for a label without a locale, leaves the old text
	// standing.
	if(label && text)
		label->UpdateText(*text);
}



void WriteNumber(LocaleObject* label, int value)
{
	if(label)
		Write(label, TextHandler::UpdateStringSingleInt(CurrentLanguage(), label->locale, value));
}



void WriteAmount(LocaleObject* label, int value)
{
	// From 10,000 on the amount is shortened and rounded down: 12,500 reads "12K" here but
	// "12,500" through WriteNumber, while 9,999 stays "9,999".
	if(label)
		Write(label, TextHandler::UpdateCurrencyString(CurrentLanguage(), label->locale, value));
}



const Language* CurrentLanguage()
{
	return LocaleObject::CurrentLanguage();
}



void SetUsable(engine::Button* button, bool usable, const char* usableSprite)
{
	if(!button)
		return;
	button->SetInteractable(usable);
	// The sprite is swapped only when the button's target graphic is an Image; any other graphic
	// keeps its look.
	if(auto* image = dynamic_cast<engine::Image*>(button->TargetGraphic()))
		image->SetSprite(usable ? usableSprite : UIBuilder::disabledButton, buttonArt, buttonArt);
}



engine::Object* TitledWindow(engine::Object* object, engine::Vec2 size, const char* titleId, Popup* popup)
{
	engine::RectTransform* window = UIBuilder::Rect("Window", object, size);
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::RectTransform* title = UIBuilder::Rect("Title", window->GetObject(), {size.x - 260.f, 110.f},
		{0.5f, 0.f}, {0.f, 45.f});
	UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText(titleId), 64.f, UIBuilder::darkText);
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", window->GetObject(), {120.f, 120.f},
		{1.f, 0.f}, {20.f, -20.f});
	// The listener holds the raw popup pointer, so the popup must live as long as its close button
	// can be pressed.
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});
	return window->GetObject();
}



engine::Image* Icon(const std::string& name, engine::Object* parent, engine::Vec2 size, engine::Vec2 anchor,
	engine::Vec2 offset, const std::string& sprite)
{
	engine::RectTransform* rect = UIBuilder::Rect(name, parent, size, anchor, offset);
	engine::Image* image = UIBuilder::Picture(rect, sprite);
	// Lets a tap on the picture reach the button behind it.
	image->raycastTarget = false;
	return image;
}

} // namespace StoreWidgets
