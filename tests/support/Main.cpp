// Test entry point: every test program runs headless, with no sound device.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	setenv("ALSOFT_DRIVERS", "null", 0);
	testing::InitGoogleTest(&argc, argv);
	return RUN_ALL_TESTS();
}
