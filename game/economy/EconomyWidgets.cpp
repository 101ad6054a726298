/*
 * Stores the address of each economy widget's static Build function in the shared UITemplates and
 * builds nothing itself. Three go in under a SharedObject key, the two daily popups in fields of
 * their own.
 */
#include "game/economy/EconomyWidgets.h"

#include "game/economy/CurrencyTooltip.h"
#include "game/economy/PopupDailyRewards.h"
#include "game/economy/PopupDailyTasks.h"
#include "game/economy/PopupNotEnoughCurrency.h"
#include "game/economy/PopupRewardCardRewards.h"
#include "game/ui/UITemplates.h"

void RegisterEconomyWidgets()
{
	UITemplates& templates = UITemplates::Shared();
	templates[SharedObject::CurrencyTooltip] = &CurrencyTooltip::Build;
	templates[SharedObject::PopupNotEnoughCurrency] = &PopupNotEnoughCurrency::Build;
	templates[SharedObject::PopupRewardCardRewards] = &PopupRewardCardRewards::Build;
	templates.dailyTasksPopup = &PopupDailyTasks::Build;
	templates.dailyRewardsPopup = &PopupDailyRewards::Build;
}
