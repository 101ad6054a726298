/*
 * Keeps handles to its toggles and switches the others off when one turns on, dropping dead
 * handles whenever a toggle is removed.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

Toggle* ToggleGroup::ActiveToggle() const
{
	for(const auto& toggle : toggles)
		if(toggle && toggle->IsOn())
			return toggle.Get();
	return nullptr;
}



void ToggleGroup::Add(Toggle* toggle)
{
	toggles.emplace_back(toggle);
}



void ToggleGroup::Remove(Toggle* toggle)
{
	std::erase_if(toggles, [toggle](const Handle<Toggle>& h) { return !h || h.Get() == toggle; });
}



void ToggleGroup::TurnOffAllBut(Toggle* keep)
{
	// Iterates over a copy, because SetIsOn raises events whose listeners may add or remove
	// toggles.
	const auto all = toggles;
	for(const auto& toggle : all)
		if(Toggle* t = toggle.Get(); t && t != keep)
			t->SetIsOn(false);
}

} // namespace engine
