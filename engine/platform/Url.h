// Opening a web or store address: the name the rest of the engine and the game
// include. The opener itself, with its rules on what may be opened, is
// declared in OpenUrl.h.
#pragma once

#include "engine/platform/OpenUrl.h"
