// The popup that shows any GenericPopup: each part of the record shows or
// hides its widget, and the popup's height then follows the texts. OK reports
// the record through EventManager::TapGenericOk and closes.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ValueRecords.h"
#include "game/ui/Popup.h"

namespace engine {
class Image;
class Object;
}
class GenericPopup;
class LocaleObject;

class PopupGeneric : public Popup {
public:
	// Show a record, with the cost of its purchase button when the record has none.
	void Initialize(const GenericPopup* popup, const Cost& newCost);
	void Initialize(const GenericPopup* popup);

	// Bound to the OK button.
	void TapGenericOk();

	// Build the popup's widgets under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> titleText;
	engine::Handle<LocaleObject> bodyText;
	engine::Handle<LocaleObject> okButtonText;
	engine::Handle<engine::Image> icon;
	engine::Handle<engine::Object> okButton;
	engine::Handle<engine::Object> closeButton;
	engine::Handle<engine::Object> purchaseButton;
	engine::Handle<engine::Image> costIcon;
	engine::Handle<LocaleObject> costText;
	const GenericPopup* genericPopup = nullptr;
	Cost cost;

private:
	// Lay the popup out again after its parts changed.
	void Relayout();
};
