/*
 * Holds an on/off state that clicks and code both change through SetIsOn, which settles the group,
 * then the graphic, then tells listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle()
{
	if(ToggleGroup* g = group.Get())
		g->Remove(this);
}



bool Toggle::IsOn() const
{
	return on;
}



void Toggle::SetIsOn(bool newOn)
{
	if(newOn == on)
		return;
	// Set before the group is told, so the others' off events come first and their listeners
	// already find this one on.
	on = newOn;
	if(on)
		if(ToggleGroup* g = group.Get())
			g->TurnOffAllBut(this);
	ShowState();
	onValueChanged.Raise(on);
}



void Toggle::SetGraphic(Graphic* newGraphic)
{
	graphic = Handle<Graphic>(newGraphic);
	ShowState();
}



void Toggle::SetGroup(ToggleGroup* newGroup)
{
	if(ToggleGroup* old = group.Get())
		old->Remove(this);
	group = Handle<ToggleGroup>(newGroup);
	if(newGroup) {
		newGroup->Add(this);
		if(on)
			newGroup->TurnOffAllBut(this);
	}
}



void Toggle::PointerClick(const PointerEventData&)
{
	if(!interactable)
		return;
	// Only clicks are refused here; SetIsOn(false) can still leave a group with none on.
	if(on && group)
		return;
	SetIsOn(!on);
}



void Toggle::ShowState()
{
	if(Graphic* g = graphic.Get())
		g->SetEnabled(on);
}

} // namespace engine
