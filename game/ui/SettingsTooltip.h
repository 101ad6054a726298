// The base of the settings layer's tooltips (the language picker, the
// credits): they open quietly and close with the settings layer's closer,
// CloseSettingsTooltip, so the ordinary tooltip closer leaves them open.
#pragma once

#include "game/ui/Tooltip.h"

class SettingsTooltip : public Tooltip {
public:
	// Engine hook: opens without the tooltip log lines.
	void OnEnable() override;

protected:
	engine::Connection ListenForClose() override;
};
