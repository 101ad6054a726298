// The developers' tools among the game's screens: the templates of the cheat
// popup and of the battle's cheat panel, which the screens make only in a
// developer's game, and the cheat popup in the list of popups that the
// headless screen tests and the screenshot tool open.
#pragma once

void RegisterDebugScreens();
