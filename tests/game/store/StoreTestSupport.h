// The store's screens headless: the Home fixture with the game's popups
// registered (items, economy, store), a driver that taps by name, and the
// purchase service the test chooses.
#pragma once

#include "tests/game/ui/HomeTestSupport.h"

#include "engine/services/PurchaseService.h"
#include "game/economy/EconomyWidgets.h"
#include "game/items/ItemWidgets.h"
#include "game/store/StoreScreens.h"

#include <memory>

namespace test {

class StoreTest : public HomeTest {
protected:
	StoreTest()
	{
		RegisterItemWidgets();
		RegisterEconomyWidgets();
		RegisterStoreScreens();
	}

	// Switch to sandbox purchases; before the first scene.
	engine::SandboxPurchases& UseSandboxPurchases()
	{
		auto sandbox = std::make_unique<engine::SandboxPurchases>();
		engine::SandboxPurchases& made = *sandbox;
		services.purchases = std::move(sandbox);
		return made;
	}

	// Let a popup's opening play out.
	void Settle(int frames = 30)
	{
		game.engine.Step(frames);
	}
};

} // namespace test
