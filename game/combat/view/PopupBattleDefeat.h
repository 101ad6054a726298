// The popup a lost battle shows: its words and the way back to the
// campaign, which leaves the battle as lost.
#pragma once

#include "engine/core/Behaviour.h"

struct BattleViewContext;

class PopupBattleDefeat : public engine::Behaviour {
public:
	// Builds the popup's widgets hidden.
	void Build(const BattleViewContext* context);
	// Shows it.
	void Initialize();
	// The exit control: the battle is quit for the campaign.
	void ExitCombat();
};
