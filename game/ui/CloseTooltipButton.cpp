/*
 * Turns the button's tap into the event that closes open tooltips.
 */
#include "game/ui/CloseTooltipButton.h"

#include "game/model/EventManager.h"

void CloseTooltipButton::CloseTooltip()
{
	EventManager::CloseTooltip();
}
