// The forge's part of the game's screens: the forge for its scene. The
// program calls this once at start, before the first scene loads; calling it
// again changes nothing.
#pragma once

void RegisterForgeScreens();
