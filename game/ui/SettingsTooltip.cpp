/*
 * Overrides two hooks of Tooltip: the quiet opening and the event that closes it.
 */
#include "game/ui/SettingsTooltip.h"

#include "game/model/EventManager.h"

void SettingsTooltip::OnEnable()
{
	Open(false);
}



engine::Connection SettingsTooltip::ListenForClose()
{
	return EventManager::OnSettingsTooltipClosed.Subscribe([this]() { CloseTooltip(); });
}
