// The hero screens' part of the game's screens: the hero screen and the
// roster for their scenes. The program calls this once at start, before the
// first scene loads; calling it again changes nothing.
#pragma once

void RegisterRosterScreens();
