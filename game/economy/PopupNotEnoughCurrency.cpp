/*
 * Tells the player which currency is short and offers the way to get it. Build lays out the window
 * once with its text patterns, and Initialize puts the currency's icon and name into it, so one
 * popup can be filled again for another currency. The currency is remembered between the two steps
 * the player sees: Initialize stores it and GetCurrency hands it to CurrencyRouting.
 */
#include "game/economy/PopupNotEnoughCurrency.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/Item.h"
#include "game/text/TextHandler.h"
#include "game/ui/CurrencyRouting.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	// The same 220 as the icon's box in Build, so the sprite is requested at the size it is laid
	// out.
	constexpr int iconPixels = 220;
}



void PopupNotEnoughCurrency::Initialize(const Currency* newCurrency)
{
	// Stored before the null check, so a null also clears what GetCurrency will pass on. Just the
	// pointer is kept: the record must outlive its use here.
	currency = newCurrency;
	if(!currency)
		return;
	if(engine::Image* picture = image.Get())
		picture->SetSprite(currency->icon.sprite, iconPixels, iconPixels);
	const Language* language = LocaleObject::CurrentLanguage();
	// Header and body each take the name into their own locale pattern. If no string comes back,
	// the text becomes empty, so the name of an earlier currency does not linger.
	for(LocaleObject* text : {headerText.Get(), bodyText.Get()})
		if(text)
			text->UpdateText(TextHandler::UpdateSingleString(language, text->locale, currency->itemName)
				.value_or(std::string()));
}



void PopupNotEnoughCurrency::GetCurrency()
{
	// Hidden before routing, so this popup is already inactive when the destination is opened.
	GetObject()->SetActive(false);
	CurrencyRouting::GetCurrency(currency);
}



engine::Object* PopupNotEnoughCurrency::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupNotEnoughCurrency", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupNotEnoughCurrency>();
	UIBuilder::AddPopupTweens(object);

	engine::RectTransform* window = UIBuilder::PopupWindow(object, {900.f, 700.f});

	engine::RectTransform* titleRow = UIBuilder::Rect("TitleRow", window->GetObject(), {760.f, 110.f});
	// The header and body labels hold patterns at this point; the currency's name is missing until
	// Initialize runs.
	popup->headerText = UIBuilder::Label("Title", titleRow->GetObject(),
		UIBuilder::FindText("widget.not_enough_currency.header"), 64.f, UIBuilder::darkText);
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", titleRow->GetObject(), {120.f, 120.f},
		{1.f, 0.f}, {70.f, -90.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});

	engine::RectTransform* iconRect = UIBuilder::Rect("Icon", window->GetObject(), {220.f, 220.f});
	popup->image = UIBuilder::Picture(iconRect, "");
	popup->image->raycastTarget = false;

	engine::RectTransform* bodyRect = UIBuilder::Rect("Body", window->GetObject(), {760.f, 80.f});
	auto* body = bodyRect->GetObject()->AddComponent<engine::Text>();
	body->fontSize = 44.f;
	body->color = UIBuilder::darkText;
	body->alignment = engine::Alignment::Top;
	body->raycastTarget = false;
	popup->bodyText = bodyRect->GetObject()->AddComponent<LocaleObject>();
	popup->bodyText->ignoreAutoSize = true;
	popup->bodyText->locale = UIBuilder::FindText("widget.not_enough_currency.body");

	engine::RectTransform* buttons = UIBuilder::Rect("Buttons", window->GetObject(), {760.f, 140.f});
	engine::RectTransform* get = UIBuilder::Rect("GetCurrencyButton", buttons->GetObject(), {400.f, 140.f});
	UIBuilder::Button(get, UIBuilder::primaryButton, UIBuilder::FindText("widget.not_enough_currency.get"))
		->AddListener([popup]() { popup->GetCurrency(); });
	popup->getCurrencyButton = get->GetObject();
	return object;
}
