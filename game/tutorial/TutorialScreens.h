#pragma once

// Hands the screens below this folder their tutorial drivers (Home's).
void RegisterTutorialScreens();
