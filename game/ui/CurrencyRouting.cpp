/*
 * Maps a currency to the place that supplies it, by comparing its pointer with those in Globals.
 * Store tabs and the energy popup are reached through events that the current screen answers, the
 * market and the forge by loading their scenes.
 */
#include "game/ui/CurrencyRouting.h"

#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/SceneParameters.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/StoreTab.h"

void CurrencyRouting::GetCurrency(const Currency* currency)
{
	GameController* controller = GameController::instance.Get();
	if(!currency || !controller || !controller->globals)
		return;
	const Globals& globals = *controller->globals;
	if(currency == globals.hardCurrency)
		EventManager::SelectStore(StoreTab::HardCurrency);
	else if(currency == globals.softCurrency)
		EventManager::SelectStore(StoreTab::SoftCurrency);
	else if(currency == globals.unitXP || currency == globals.basicChestKey || currency == globals.premiumChestKey
			|| currency == globals.heroicChestKey) {
		// The shop is set before the load, so the market scene can find it on entry.
		SceneParameters::selectedShop = globals.defaultShop;
		controller->LoadScene(SceneIndex::Market);
	}
	else if(currency == globals.pveEnergy)
		EventManager::NeedEnergy();
	else if(currency == globals.itemTokens)
		controller->LoadScene(SceneIndex::Forge);
}



bool CurrencyRouting::CanAdd(const Currency* currency)
{
	const GameController* controller = GameController::instance.Get();
	if(!currency || !controller || !controller->globals)
		return false;
	// Item tokens get no plus button although GetCurrency has a route for them; combat tokens have
	// no route at all.
	return currency != controller->globals->itemTokens && currency != controller->globals->combatTokens;
}
