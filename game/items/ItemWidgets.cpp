/*
 * Registers the tooltip's Build function, not a built tooltip, as a shared template.
 */
#include "game/items/ItemWidgets.h"

#include "game/items/ItemTooltip.h"
#include "game/ui/UITemplates.h"

void RegisterItemWidgets()
{
	UITemplates::Shared()[SharedObject::ItemTooltip] = &ItemTooltip::Build;
}
