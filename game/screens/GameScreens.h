// Every screen, popup and shared widget of the game, registered in one call:
// the game, the screenshot tool and the tests that walk the whole interface
// all see the same set.
#pragma once

void RegisterGameScreens();
