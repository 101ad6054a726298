// The presentation of a headless battle: it shows nothing.
#pragma once

#include "game/combat/IBattleView.h"

class NullBattleView final : public IBattleView {
};
