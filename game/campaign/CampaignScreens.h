// The campaign's part of the game's screens: the Campaign screen for its
// scene, and the enemy tooltip as a shared tooltip any screen can make. The
// program calls this once at start, before the first scene loads; calling it
// again changes nothing.
#pragma once

void RegisterCampaignScreens();
