// One tutorial, as far as the player's record of finished tutorials needs it;
// the tutorial drivers grow it with its steps.
#pragma once

#include <string>

class Tutorial {
public:
	// Identity: the value saved for a completed tutorial.
	int id = 0;
	std::string name;
};
