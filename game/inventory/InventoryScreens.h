// The inventory's part of the game's screens: the inventory for its scene.
// The program calls this once at start, before the first scene loads;
// calling it again changes nothing.
#pragma once

void RegisterInventoryScreens();
