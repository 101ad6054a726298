#include "game/economy/EconomyWidgets.h"

#include "game/economy/CurrencyTooltip.h"
#include "game/economy/PopupNotEnoughCurrency.h"
#include "game/ui/UITemplates.h"

void RegisterEconomyWidgets()
{
	UITemplates& templates = UITemplates::Shared();
	templates[SharedObject::CurrencyTooltip] = &CurrencyTooltip::Build;
	templates[SharedObject::PopupNotEnoughCurrency] = &PopupNotEnoughCurrency::Build;
}
