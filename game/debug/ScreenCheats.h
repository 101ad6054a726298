// The developers' controls that belong to one screen, offered by the cheat
// popup when it is opened there: the Campaign draws a defense stage and
// shows it, opens the run's armory, and draws loot for the run; the stage
// armory fills its offers with the design data's debug items; the forge
// plays its rings' snap, pauses or resumes their turning, and hides the
// badges of its item list. Each acts at once through the screen's and the
// game model's ordinary operations.
#pragma once

#include "game/debug/Cheats.h"

#include <functional>
#include <vector>

class BaseState;

struct ScreenCheat {
	// The button's object name, and what it says (developers only).
	const char* name;
	const char* label;
	std::function<CheatOutcome(BaseState& screen, GameController& game)> run;
};

class ScreenCheats {
public:
	// At most this many on one screen (the popup's row of them).
	static constexpr int most = 3;
	// The drop draws of the Campaign's loot button.
	static constexpr int dropDraws = 10;
	// The combat tokens the armory's button adds before it fills the offers.
	static constexpr int armoryTokens = 10;

	// The screen's own controls; none for most screens.
	static std::vector<ScreenCheat> For(const BaseState& screen);
};
