// The battle's part of the game's screens: the battle screen for its scene,
// and the battle's tooltips (statuses and the stage's condition) as shared
// tooltips any screen can make. The program calls this once at start,
// before the first scene loads; calling it again changes nothing.
#pragma once

void RegisterBattleScreens();
