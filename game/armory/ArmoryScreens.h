// The armory's part of the game's screens: the stage armory for its scene,
// and its equip and replace popups in the registry's list, shown with the
// pack's first items for a hero of a sample run. The program calls this once
// at start, before the first scene loads; calling it again changes nothing.
#pragma once

void RegisterArmoryScreens();
