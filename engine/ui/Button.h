// A button: on a click, while interactable, its listeners run in the order
// they were added. Its target graphic, which may belong to another widget (a
// tutorial overlay dresses the real control's image this way), shows the
// normal, pressed and disabled tints; the button only holds it weakly, and
// swapping or clearing it gives the old graphic back its normal look.
// Listeners live as long as the button: the tree owns both the button and
// the screen that listens, so they go together. A non-interactable button
// still takes the press, so it keeps blocking what lies beneath.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"

#include <functional>
#include <vector>

namespace engine {

class Button : public PointerTarget {
public:
	// Tints laid over the target graphic.
	Color normalTint = {1.f, 1.f, 1.f, 1.f};
	Color pressedTint = {0.78f, 0.78f, 0.78f, 1.f};
	Color disabledTint = {0.78f, 0.78f, 0.78f, 0.5f};

	bool Interactable() const;
	void SetInteractable(bool interactable);

	// Click listeners, called in order.
	void AddListener(std::function<void()> listener);
	void RemoveAllListeners();
	// Run the listeners as a click would (while interactable).
	void Click();

	Graphic* TargetGraphic() const;
	void SetTargetGraphic(Graphic* graphic);
	bool Pressed() const;

	void PointerDown(const PointerEventData& data) override;
	void PointerUp(const PointerEventData& data) override;
	void PointerClick(const PointerEventData& data) override;
	void PressCancelled() override;
	void OnDisable() override;

private:
	void ShowState();

	std::vector<std::function<void()>> listeners;
	Handle<Graphic> target;
	bool interactable = true;
	bool pressed = false;
};

} // namespace engine
