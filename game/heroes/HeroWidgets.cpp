#include "game/heroes/HeroWidgets.h"

#include "game/heroes/AbilityTooltip.h"
#include "game/heroes/PopupUnitInfo.h"
#include "game/heroes/StatTooltip.h"
#include "game/ui/UITemplates.h"

void RegisterHeroWidgets()
{
	UITemplates& templates = UITemplates::Shared();
	templates[SharedObject::StatTooltip] = &StatTooltip::Build;
	templates[SharedObject::AbilityTooltip] = &AbilityTooltip::Build;
	templates.unitInfoPopup = &PopupUnitInfo::Build;
}
