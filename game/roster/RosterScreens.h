// The hero screens' part of the game's screens: the hero screen and the
// roster for their scenes, and the hero screen's popups in the registry's
// list (shown there for a sample hero, so that tests and the screenshot tool
// can open them on any screen). The program calls this once at start, before
// the first scene loads; calling it again changes nothing.
#pragma once

void RegisterRosterScreens();
