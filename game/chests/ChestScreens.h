// The chests' part of the game's screens: the chest screen for its scene.
// The program calls this once at start, before the first scene loads;
// calling it again changes nothing.
#pragma once

void RegisterChestScreens();
