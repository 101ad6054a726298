// The popup a screen shows when the player cannot afford something: the
// missing currency's picture, a header and a line naming it, and a button
// that sends the player where it is earned (the store, the market, the
// forge, the energy purchase), closing the popup at once.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"

namespace engine {
class Image;
class Object;
}
class Currency;
class LocaleObject;

class PopupNotEnoughCurrency : public Popup, public InitializedWith<const Currency*> {
public:
	// Fill for the missing currency; none leaves the texts as they are.
	void Initialize(const Currency* newCurrency) override;
	// The "get" button: hide at once, then go where the currency is earned.
	void GetCurrency();

	// Build the popup under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Image> image;
	engine::Handle<LocaleObject> headerText;
	engine::Handle<LocaleObject> bodyText;
	engine::Handle<engine::Object> getCurrencyButton;
	const Currency* currency = nullptr;
};
