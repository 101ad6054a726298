/*
 * Turns the button's tap into the event that closes settings tooltips.
 */
#include "game/ui/CloseSettingsTooltipButton.h"

#include "game/model/EventManager.h"

void CloseSettingsTooltipButton::CloseTooltip()
{
	EventManager::CloseSettingsTooltip();
}
