// The economy's part of the game's screens: the currency tooltip, the
// not-enough-currency popup and the reward-card payout popup as shared
// objects any screen can make, and Home's daily tasks and daily rewards
// popups. The program calls this once at start, before the first scene
// loads; calling it again changes nothing.
#pragma once

void RegisterEconomyWidgets();
