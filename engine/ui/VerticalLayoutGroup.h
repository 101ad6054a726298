// Children in a column, top to bottom (see LinearLayoutGroup).
#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
	VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace engine
