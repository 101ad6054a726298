/*
 * Fills one reusable popup from a record and builds the widgets it needs. Build creates the
 * widgets and leaves handles to them in the component; Initialize walks the record, showing and
 * filling the parts it has and hiding the rest, then forces a new layout. The record is
 * remembered, so that TapGenericOk can tell listeners which one was confirmed.
 */
#include "game/ui/PopupGeneric.h"

#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/ui/GenericPopup.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	// Accepts null, so a widget that is not there needs no check at the call.
	void Show(engine::Object* object, bool shown)
	{
		if(object)
			object->SetActive(shown);
	}
}



void PopupGeneric::Initialize(const GenericPopup* popup, const Cost& newCost)
{
	// Stored before the record is shown, because the other overload reads it as the fallback price
	// of the purchase button.
	cost = newCost;
	Initialize(popup);
}



void PopupGeneric::Initialize(const GenericPopup* popup)
{
	genericPopup = popup;
	// A null record leaves the widgets as they are and just repeats the layout, but it is still
	// remembered, so OK would then report null.
	if(popup) {
		if(titleText) {
			// The whole object is hidden when the record has no title, so that the row shows no
			// leftover text from the record before.
			Show(titleText->GetObject(), popup->title);
			if(popup->title)
				titleText->UpdateText(popup->title);
		}
		if(bodyText) {
			Show(bodyText->GetObject(), popup->body);
			if(popup->body)
				bodyText->UpdateText(popup->body);
		}
		if(icon) {
			Show(icon->GetObject(), !popup->icon.sprite.empty());
			if(!popup->icon.sprite.empty())
				icon->SetSprite(popup->icon.sprite, 220, 220);
		}
		Show(okButton.Get(), popup->okButton);
		if(popup->okButton && okButtonText) {
			if(popup->okButtonText)
				okButtonText->UpdateText(popup->okButtonText);
			else
				okButtonText->UpdateText(LocaleObject::CurrentLanguage());
		}
		Show(closeButton.Get(), popup->closeButton);
		Show(purchaseButton.Get(), popup->purchaseButton);
		if(popup->purchaseButton) {
			// A currency marks a cost as set. The record's own cost wins and replaces the stored
			// one; otherwise the stored cost is shown. With no currency in either, the icon and
			// text are not touched.
			if(popup->cost.currency)
				cost = popup->cost;
			if(cost.currency) {
				if(costIcon)
					costIcon->SetSprite(cost.currency->icon.sprite, 72, 72);
				if(costText)
					costText->UpdateText(engine::FormatGrouped(cost.quantity));
			}
		}
	}
	// Comes last because the height depends on which parts are visible and how long their texts
	// are.
	Relayout();
}



void PopupGeneric::TapGenericOk()
{
	// Reported before closing, so listeners run while the popup is still active; ClosePopup
	// deactivates it after its delay.
	EventManager::TapGenericOk(genericPopup);
	ClosePopup();
}



void PopupGeneric::Relayout()
{
	if(auto* ui = engine::UISystem::Current())
		if(auto* rect = engine::RectTransform::Of(GetObject()))
			ui->ForceRebuild(rect);
}



engine::Object* PopupGeneric::Build(engine::Object* parent)
{
	using engine::Vec2;
	// The listeners below capture the popup as a plain pointer. Their buttons sit under the
	// popup's own object, which ties them to the component they call.
	engine::RectTransform* root = UIBuilder::Fill("PopupGeneric", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupGeneric>();
	UIBuilder::AddPopupTweens(object);

	// The window grows with its texts around its centre.
	engine::RectTransform* window = UIBuilder::PopupWindow(object, {900.f, 600.f});

	// The title row also carries the close button on the frame's corner.
	engine::RectTransform* titleRow = UIBuilder::Rect("TitleRow", window->GetObject(), {760.f, 110.f});
	// Made without a text, since Initialize supplies one from the record.
	LocaleObject* title = UIBuilder::Label("Title", titleRow->GetObject(), nullptr, 64.f, UIBuilder::darkText);
	// A long title shrinks to stay on its row, in every language.
	title->text->autoSize = true;
	// A title is drawn at 64 when it fits and goes no lower than 40.
	title->text->minSize = 40.f;
	title->text->maxSize = 64.f;
	popup->titleText = title;
	// Anchored to the row's top right corner, then moved 70 right and 90 up, which takes it out of
	// the row to the corner of the frame.
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", titleRow->GetObject(), {120.f, 120.f},
		{1.f, 0.f}, {70.f, -90.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});
	popup->closeButton = close->GetObject();

	engine::RectTransform* iconRect = UIBuilder::Rect("Icon", window->GetObject(), {220.f, 220.f});
	popup->icon = iconRect->GetObject()->AddComponent<engine::Image>();
	popup->icon->preserveAspect = true;
	popup->icon->raycastTarget = false;

	engine::RectTransform* bodyRect = UIBuilder::Rect("Body", window->GetObject(), {760.f, 80.f});
	// The text widget is set up by hand here instead of through UIBuilder::Label, with
	// LocaleObject added to the same object afterwards so that Initialize can fill it like the
	// other texts.
	auto* bodyWidget = bodyRect->GetObject()->AddComponent<engine::Text>();
	bodyWidget->fontSize = 44.f;
	bodyWidget->color = UIBuilder::darkText;
	bodyWidget->alignment = engine::Alignment::Top;
	bodyWidget->raycastTarget = false;
	popup->bodyText = bodyRect->GetObject()->AddComponent<LocaleObject>();
	// Long bodies wrap; they never shrink.
	popup->bodyText->ignoreAutoSize = true;

	engine::RectTransform* buttons = UIBuilder::Rect("Buttons", window->GetObject(), {760.f, 140.f});
	auto* row = buttons->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	row->spacing = 40.f;
	row->childAlignment = engine::Alignment::Center;

	engine::RectTransform* ok = UIBuilder::Rect("OkButton", buttons->GetObject(), {340.f, 140.f});
	LocaleObject* okLabel = nullptr;
	// The button hands its label back through okLabel, so that a record can replace the default OK
	// text.
	UIBuilder::Button(ok, UIBuilder::primaryButton, UIBuilder::FindText("button.ok"), &okLabel)->AddListener(
		[popup]() { popup->TapGenericOk(); });
	popup->okButton = ok->GetObject();
	popup->okButtonText = okLabel;

	engine::RectTransform* purchase = UIBuilder::Rect("PurchaseButton", buttons->GetObject(), {340.f, 140.f});
	UIBuilder::Button(purchase, UIBuilder::secondaryButton, nullptr);
	engine::RectTransform* costIconRect = UIBuilder::Rect("CostIcon", purchase->GetObject(), {72.f, 72.f},
		{0.f, 0.5f}, {40.f, -6.f});
	popup->costIcon = costIconRect->GetObject()->AddComponent<engine::Image>();
	popup->costIcon->preserveAspect = true;
	popup->costIcon->raycastTarget = false;
	LocaleObject* costLabel = UIBuilder::Label("CostText", purchase->GetObject(), nullptr, 52.f, UIBuilder::lightText);
	auto* costRect = engine::RectTransform::Of(costLabel->GetObject());
	costRect->Stretch(0.f);
	// The stretched label moves 50 to the right to make room for the currency icon at the button's
	// left edge.
	costRect->anchoredPosition = {50.f, -4.f};
	popup->costText = costLabel;
	popup->purchaseButton = purchase->GetObject();
	return object;
}
