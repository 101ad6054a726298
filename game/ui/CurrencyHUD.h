// The currency bar of a screen: one counter per currency the screen cares
// about, always in the same order (combat tokens, energy, item tokens, gold,
// hero experience, gems) and at most five. The screen sets the switches
// before the bar starts; a screen that changes them rebuilds the bar
// (Initialize). While active the bar follows every change of the wallet.
//
// One bar is live at a time (instance); a second bar made while another
// lives removes itself.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"

namespace engine {
class Object;
}

class CurrencyHUD : public engine::Behaviour {
public:
	// Counters the bar holds; a sixth switch on shows nothing more.
	static constexpr int counters = 5;

	// The bar of the current screen.
	static inline engine::Handle<CurrencyHUD> instance;

	// Engine hooks: creation claims the instance and makes the counters;
	// start builds them from the switches; activation follows the wallet.
	void OnCreate() override;
	void Start() override;
	void OnEnable() override;
	void OnDisable() override;

	// Rebuild the counters from the switches, in the bar's order.
	void Initialize();
	// Refresh every counter.
	void UpdateUI();

	// Build a bar under a parent, its counters in a row from the right.
	static CurrencyHUD* Build(engine::Object* parent);

public:
	bool combatTokens = false;
	bool energy = false;
	bool itemTokens = false;
	bool softCurrency = false;
	bool unitXP = false;
	bool hardCurrency = false;
	ObjectPooler currencyEntries;

private:
	engine::Connection quantityUpdates;
};
