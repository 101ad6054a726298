// Toggles of which at most one is on: turning one on turns the others off,
// and the one that is on cannot be clicked off (tabs).
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
	// The toggle that is on, if any.
	Toggle* ActiveToggle() const;

private:
	friend class Toggle;
	void Add(Toggle* toggle);
	void Remove(Toggle* toggle);
	void TurnOffAllBut(Toggle* toggle);

	std::vector<Handle<Toggle>> toggles;
};

} // namespace engine
