// Children in a row, left to right (see LinearLayoutGroup).
#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
	HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace engine
