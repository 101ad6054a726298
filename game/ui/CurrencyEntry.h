// One counter of the currency bar: the currency's icon and the amount the
// player holds (energy with its maximum, combat tokens from the running
// stage run), and a plus button that sends the player where more is to be
// had. Tapping the counter itself raises the currency's selection, which the
// screen answers with the currency tooltip.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Object;
}
class Currency;
class LocaleObject;

class CurrencyEntry : public engine::Behaviour {
public:
	// Bind a currency and show it.
	void Initialize(const Currency* newCurrency);
	// Icon, amount and plus button of the bound currency; nothing without one.
	void UpdateUI();
	// The plus button.
	void AddCurrency();
	// The tap on the counter.
	void SelectCurrency();

	// Build a counter under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Image> icon;
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<LocaleObject> minMaxText;
	engine::Handle<engine::Object> addButton;
	const Currency* currency = nullptr;
};
