// An on/off control: a click flips it while interactable, its graphic (a
// check mark) shows while it is on, and onValueChanged tells of each change.
// In a group, turning it on turns the others off.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public PointerTarget {
public:
	~Toggle() override;

	bool IsOn() const;
	void SetIsOn(bool on);
	Event<bool> onValueChanged;

	bool interactable = true;
	void SetGraphic(Graphic* graphic);
	void SetGroup(ToggleGroup* group);

	void PointerClick(const PointerEventData& data) override;

private:
	void ShowState();

	Handle<Graphic> graphic;
	Handle<ToggleGroup> group;
	bool on = false;
};

} // namespace engine
