/*
 * Stores the stat tooltip's build function, uncalled, among the shared templates.
 */
#include "game/heroes/HeroWidgets.h"

#include "game/heroes/StatTooltip.h"
#include "game/ui/UITemplates.h"

void RegisterHeroWidgets()
{
	UITemplates::Shared()[SharedObject::StatTooltip] = &StatTooltip::Build;
}
