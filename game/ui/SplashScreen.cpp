/*
 * Passes its wait to BootScreen and adds no behaviour of its own.
 */
#include "game/ui/SplashScreen.h"

SplashScreen::SplashScreen()
	: BootScreen(waitSeconds)
{
}
