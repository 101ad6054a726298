// The base of the main screens. A screen is one object of its scene with a
// BaseState-derived component; on creation the base makes the screen's
// layers (the screen's own canvas, the popups above it, the tooltips above
// those, and the blocker shown while a purchase runs), lets the screen build
// its widgets once (Build), and then makes the shared popups and tooltips
// it asked for (Make) from UITemplates, each hidden, in the order of the
// shared-object table. A screen shows one by activating it and calling its
// Initialize with the model object, through the show operations below; each
// does nothing when this screen has no such instance.
//
// While active the base keeps the dim panel with the open popups, the
// tooltip closer with the open tooltips, and drains GameController's popup
// queue one entry each time a popup closes, by rank (purchases and daily
// rewards first, then reward cards, VIP level-ups, store tabs and player
// level-ups; equal ranks in the order they were queued). When it starts, it
// runs the controller's one-second timer loop and, but on the battle screen,
// the home music, both as sequences of its own that end with the scene.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/model/EventManager.h"
#include "game/model/PopupType.h"
#include "game/model/ValueRecords.h"
#include "game/ui/GenericPopup.h"
#include "game/ui/SharedObject.h"
#include "game/ui/StoreTab.h"

#include <array>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

class Ability;
class CollectionItem;
class CombatDie;
class Currency;
class DropReward;
class EnemyUnit;
class GenericPopup;
class IAPItem;
class Item;
class PlayerLevel;
class RewardCard;
class Sound;
class Stat;
class StageUnitTracker;
class StoreItem;
class UITemplates;
class UnitController;
class UnitInstance;
class VIPLevel;

class BaseState : public engine::Behaviour {
public:
	using ObjectTemplate = EventManager::ObjectTemplate;

	// Engine hooks. Screens that override one call the base's first.
	void OnCreate() override;
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;

	// Make the shared popups and tooltips this screen asked for.
	virtual void InstantiateTemplates();
	// Hooks for the screens: the generic popup's OK, back, the missing
	// currency popup and the daily rewards (only Home shows those).
	virtual void GenericOkTapped(const GenericPopup* genericPopup);
	virtual void Back();
	virtual void OpenPopupNotEnoughCurrency(const Currency* currency);
	virtual void OpenDailyRewardsPopup();
	// A picture of the screen, into the data folder (bound to a debug control).
	virtual void CaptureScreenshot();
	// The developers' controls, made only when the game runs for developers
	// (GameEnvironment::developer), never in a player's game: a button on
	// every screen that opens the cheat popup, made once and shown again on
	// each press. The battle opens its own panel instead.
	static bool DeveloperControls();
	virtual void OpenDebugPopup();

	// Handlers of the events the base listens to while active.
	void TooltipOpened();
	void TooltipClosed();
	void PopupOpened();
	void PopupClosed();
	void ShowPurchaseEnergyPopup();
	engine::Object* CreateNewTooltip(const ObjectTemplate& tooltipTemplate);
	void OnVipIncreased();
	void StartIap();
	void EndIap();
	// A popup was queued: shown in the next frame unless one is open, so that
	// the level-ups of one burst of grants come up as one.
	void PopupQueueAdded();
	// The store's purchases, kept for the confirmation the queue shows.
	void OnIapPurchased(const IAPItem* iapItem);
	void OnStoreItemPurchased(const StoreItem* storeItem);

	// Show operations: each opens its popup with its model (the queue's
	// popups with the player's new level, the VIP levels reached, the card
	// that paid, the purchase made), and does nothing when this screen has
	// no such popup.
	void ShowGenericPopup(const GenericPopup* genericPopup, const Cost& cost);
	void ShowGenericPopup(const GenericPopup* genericPopup);
	void ShowPlayerLevelUpPopup();
	void NotEnoughCurrency(const Currency* currency);
	void OpenVipLevelUpPopup();
	void OpenRewardCardRewardsPopup();
	void OpenStorePopup(StoreTab storeTab);
	void OpenPopupPurchaseSuccessful(const IAPItem* iapItem);
	void OpenPopupPurchaseSuccessful(const StoreItem* storeItem);
	// Tooltips, each ignored without its model. The item tooltip takes an
	// item (ignored while the tooltip is up) or a collection record with its
	// level; the stat and ability tooltips take the stat or ability alone or
	// with the hero it belongs to: an owned hero, a hero of the running stage
	// or a unit in battle.
	void ShowItemTooltip(const Item* item);
	void ShowItemTooltip(const CollectionItem* collectionItem);
	void ShowCurrencyTooltip(const Currency* currency);
	void ShowStatTooltip(const Stat* stat);
	void ShowStatTooltip(const Stat* stat, const StageUnitTracker* stageUnitTracker);
	void ShowStatTooltip(const Stat* stat, UnitController* unitController);
	void ShowAbilityTooltip(const UnitInstance* unitInstance, const Ability* ability);
	void ShowAbilityTooltip(const StageUnitTracker* stageUnitTracker, const Ability* ability);
	void ShowAbilityTooltip(UnitController* unitController, const Ability* ability);
	void ShowEnemyTooltip(const EnemyUnit* enemyUnit);
	void ShowCombatDiceTooltip(const CombatDie* combatDie);
	void SelectDropReward(const DropReward* dropReward);

	// Show the head of the popup queue when this screen can; true when a
	// level-up, reward-card, purchase or save popup was opened.
	bool CheckPopupQueue();
	// What the save has to tell the player, in the generic popup, as soon as
	// no other popup is open (on start, when it is queued, and when a popup
	// closes).
	void TellSaveNotice();
	void ShowSaveNotice();

	// Bound to controls.
	void PlaySound(const Sound* sound);
	void PlayButtonClick();

	// Which shared objects this screen makes; asked for by the screen before
	// it is created. The dim panel, the generic popup and the tooltip closer
	// are made on every screen.
	void Make(std::initializer_list<SharedObject> keys);
	void Make(std::span<const SharedObject> keys);
	bool Makes(SharedObject key) const;
	// This screen's instance of a shared object; empty when not made.
	const engine::Handle<engine::Object>& Instance(SharedObject key) const;

	// Show a shared object: activate it and fill its component (its class,
	// or the InitializedWith interface the base knows it by) from the
	// arguments; null, showing nothing, when this screen has no such
	// instance or the instance no such component. The tooltip form then
	// raises EventManager::OpenTooltip, which brings up the tooltip closer.
	template <class Shown, class... Args>
	Shown* ShowShared(SharedObject key, Args&&... args);
	template <class Shown, class... Args>
	Shown* ShowSharedTooltip(SharedObject key, Args&&... args);
	// The same for a popup the screen made itself.
	template <class Shown, class... Args>
	static Shown* ShowInstance(const engine::Handle<engine::Object>& instance, Args&&... args);

public:
	// The draw order of a screen's tutorial layer: above its popups and
	// tooltips (a popup opened during a tutorial lies under the tutorial's
	// view), below the purchase blocker.
	static constexpr int tutorialOrder = 25;
	// The battle screen plays its own music.
	bool battleScreen = false;
	// Where the templates come from; the game's unless a test swaps them.
	const UITemplates* templates = nullptr;

	// The layers.
	engine::Handle<engine::Object> canvas;
	engine::Handle<engine::Object> tooltipsTransform;
	engine::Handle<engine::Object> popupsTransform;
	engine::Handle<engine::Object> purchaseTransform;

	// The developers' layer (over the tutorial's), its button and the cheat
	// popup; empty in a player's game.
	engine::Handle<engine::Object> developerTransform;
	engine::Handle<engine::Object> debugButton;
	engine::Handle<engine::Object> debugPopupInstance;

	// The VIP levels reached on this screen since its last VIP popup.
	std::vector<const VIPLevel*> vipQueue;

protected:
	// The screen's own widgets, under canvas; called once on creation,
	// before the shared objects are made.
	virtual void Build();
	// Make an instance of a template under a parent, hidden; null for an
	// empty template.
	static engine::Object* Instantiate(const ObjectTemplate& objectTemplate, engine::Object* parent);
	// Activate an instance when there is one.
	static bool Activate(const engine::Handle<engine::Object>& instance);

private:
	// One row of the shared-object table on this screen.
	struct SharedInstance {
		bool make = false;
		engine::Handle<engine::Object> instance;
	};

	void MakeLayers();
	void MakeDebugButton();
	// Whether a popup of this screen is up, the dim panel aside.
	bool PopupOpen() const;

	std::array<SharedInstance, sharedObjectCount> shared;
	engine::ConnectionList subscriptions;
	// The record the generic popup shows for the save's news.
	GenericPopup saveMessage;
};



template <class Shown, class... Args>
Shown* BaseState::ShowShared(SharedObject key, Args&&... args)
{
	return ShowInstance<Shown>(Instance(key), std::forward<Args>(args)...);
}



template <class Shown, class... Args>
Shown* BaseState::ShowInstance(const engine::Handle<engine::Object>& instance, Args&&... args)
{
	engine::Object* object = instance.Get();
	if(!object)
		return nullptr;
	// The interface is no component class of its own, so it is looked for
	// among the object's components one by one.
	Shown* shown = nullptr;
	for(const auto& component : object->Components())
		if(auto* found = dynamic_cast<Shown*>(component.get()); found && component->Alive()) {
			shown = found;
			break;
		}
	if(!shown)
		return nullptr;
	object->SetActive(true);
	shown->Initialize(std::forward<Args>(args)...);
	return shown;
}



template <class Shown, class... Args>
Shown* BaseState::ShowSharedTooltip(SharedObject key, Args&&... args)
{
	Shown* shown = ShowShared<Shown>(key, std::forward<Args>(args)...);
	if(shown)
		EventManager::OpenTooltip();
	return shown;
}
