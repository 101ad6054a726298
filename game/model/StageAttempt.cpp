#include "game/model/StageAttempt.h"

