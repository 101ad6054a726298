/*
 * Fills two registries with the store's popups and screens: UITemplates receives the functions
 * that build them, ScreenRegistry the Market screen and a list of named popup openers. Registering
 * only stores function pointers and lambdas, so nothing is built until a screen asks for it. Each
 * opener works on the screen it is given, picks sample data from the game's design records, opens
 * the popup and returns its object, or null when there is none. The data is looked up when the
 * opener runs, so the game controller need not exist at registration.
 */
#include "game/store/StoreScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Levels.h"
#include "game/store/GemCardTooltip.h"
#include "game/store/Market.h"
#include "game/store/PlayerPopups.h"
#include "game/store/PopupStarterPack.h"
#include "game/store/PurchasePopups.h"
#include "game/store/Store.h"
#include "game/store/TestPurchasePopup.h"
#include "game/ui/BaseState.h"
#include "game/ui/Home.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/UITemplates.h"

#include <vector>

namespace {
	// Null until a GameController exists, and whatever its globals pointer holds afterwards, so
	// callers test the result before reading a list from it.
	const Globals* Design()
	{
		const GameController* controller = GameController::instance.Get();
		return controller ? controller->globals : nullptr;
	}

	// The Home screen's own popups, through its openers; none on other screens.
	engine::Object* OpenOnHome(BaseState& screen, void (Home::*open)(), engine::Handle<engine::Object> Home::*instance)
	{
		// The cast is the test for the right screen: both member pointers belong to Home and can
		// be applied to no other state.
		auto* home = dynamic_cast<Home*>(&screen);
		if(!home)
			return nullptr;
		(home->*open)();
		// Read after the opener has run, so that an instance it has just made is seen.
		return (home->*instance).Get();
	}

	engine::Object* OpenStore(BaseState& screen, StoreTab tab)
	{
		screen.OpenStorePopup(tab);
		return screen.Instance(SharedObject::PopupStore).Get();
	}
}



void RegisterStoreScreens()
{
	UITemplates& templates = UITemplates::Shared();
	templates[SharedObject::PopupStore] = &Store::Build;
	templates[SharedObject::PopupPurchaseSuccessful] = &PopupPurchaseSuccessful::Build;
	templates[SharedObject::PopupVipLevelUp] = &PopupVipLevelUp::Build;
	// Registered in every configuration: the builder itself returns null when purchases do not run
	// on the sandbox.
	templates.purchaseInProgress = &TestPurchasePopup::Build;
	templates[SharedObject::PlayerLevelUpPopup] = &PopupPlayerLevelUp::Build;
	templates.playerInfoPopup = &PopupPlayerInfo::Build;
	templates.starterPackPopup = &PopupStarterPack::Build;
	ScreenRegistry::SetScreen(SceneIndex::Market, [](engine::Object* object, const GameEnvironment&) {
		object->AddComponent<Market>();
	});

	// The three store entries open the same shared popup and differ only in the tab, so they all
	// return the one PopupStore instance.
	ScreenRegistry::AddPopup({"PopupStoreGems", [](BaseState& screen) { return OpenStore(screen, StoreTab::HardCurrency); }});
	ScreenRegistry::AddPopup({"PopupStoreGold", [](BaseState& screen) { return OpenStore(screen, StoreTab::SoftCurrency); }});
	ScreenRegistry::AddPopup({"PopupStoreVip", [](BaseState& screen) { return OpenStore(screen, StoreTab::VIP); }});
	// The return type is spelled out because the lambda returns both nullptr and an object
	// pointer, from which no single type can be deduced.
	ScreenRegistry::AddPopup({"GemCardTooltip", [](BaseState& screen) -> engine::Object* {
		engine::Object* tooltip = screen.CreateNewTooltip(&GemCardTooltip::Build);
		if(!tooltip)
			return nullptr;
		tooltip->SetActive(true);
		tooltip->GetComponent<GemCardTooltip>()->Initialize();
		EventManager::OpenTooltip();
		return tooltip;
	}});
	// The confirmation of the pack's largest gem product and of its first gold product.
	ScreenRegistry::AddPopup({"PopupPurchaseSuccessful", [](BaseState& screen) {
		const Globals* design = Design();
		const std::vector<const StoreItem*>* gems = design ? &design->gemStoreItems : nullptr;
		// Index 2 needs at least three rows. With fewer, or with a null row, the popup is still
		// opened, with a null product.
		const StoreItem* row = gems && gems->size() > 2 ? (*gems)[2] : nullptr;
		screen.OpenPopupPurchaseSuccessful(row ? row->iapItem : nullptr);
		return screen.Instance(SharedObject::PopupPurchaseSuccessful).Get();
	}});
	ScreenRegistry::AddPopup({"PopupPurchaseSuccessfulGold", [](BaseState& screen) {
		const Globals* design = Design();
		// The empty check must come first, since back() on an empty vector is undefined.
		screen.OpenPopupPurchaseSuccessful(design && !design->goldStoreItems.empty() ? design->goldStoreItems.back()
			: nullptr);
		return screen.Instance(SharedObject::PopupPurchaseSuccessful).Get();
	}});
	ScreenRegistry::AddPopup({"PopupPlayerInfo", [](BaseState& screen) {
		return OpenOnHome(screen, &Home::OpenPlayerInfoPopup, &Home::popupPlayerInfoInstance);
	}});
	ScreenRegistry::AddPopup({"PopupStarterPack", [](BaseState& screen) {
		return OpenOnHome(screen, &Home::OpenStarterPackPopup, &Home::popupStarterPackInstance);
	}});
	// The first level that unlocks something, with its rewards.
	ScreenRegistry::AddPopup({"PlayerLevelUpPopup", [](BaseState& screen) {
		const Globals* design = Design();
		const PlayerLevel* shown = nullptr;
		if(design)
			for(const PlayerLevel* level : design->playerLevels)
				if(level && !level->unlockLocales.empty()) {
					shown = level;
					break;
				}
		screen.ShowShared<InitializedWith<const PlayerLevel*>>(SharedObject::PlayerLevelUpPopup, shown);
		return screen.Instance(SharedObject::PlayerLevelUpPopup).Get();
	}});
	// The market's confirmation, made on the screen it is opened on, for the
	// first offer of the default shop.
	ScreenRegistry::AddPopup({"PopupPurchaseShopItem", [](BaseState& screen) -> engine::Object* {
		GameController* controller = GameController::instance.Get();
		engine::Object* layer = screen.popupsTransform.Get();
		if(!controller || !layer)
			return nullptr;
		auto tracker = controller->GetShopTracker(controller->globals->defaultShop);
		// Instantiated anew on each opening, directly under the screen's popup layer, instead of
		// going through the shared instances.
		engine::Object* popup = layer->GetEngine().Instantiate(&PopupPurchaseShopItem::Build, layer);
		// Without a tracker or offers the popup is returned as built, neither activated nor
		// initialized, because front() needs at least one entry.
		if(!popup || !tracker || tracker->shopItemTrackers.empty())
			return popup;
		popup->SetActive(true);
		popup->GetComponent<PopupPurchaseShopItem>()->Initialize(tracker->shopItemTrackers.front().get());
		return popup;
	}});
	// Two levels gained at once: the second and the third.
	ScreenRegistry::AddPopup({"PopupVipLevelUp", [](BaseState& screen) {
		const Globals* design = Design();
		// Cleared even when there is no design data, so levels left from an earlier opening are
		// not shown as this one's. The queue is set before the popup is opened.
		screen.vipQueue.clear();
		if(design && design->vipLevels.size() > 2)
			screen.vipQueue = {design->vipLevels[1], design->vipLevels[2]};
		screen.OpenVipLevelUpPopup();
		return screen.Instance(SharedObject::PopupVipLevelUp).Get();
	}});
}
