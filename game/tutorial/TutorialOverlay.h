// An overlay button of a tutorial: a pressable copy of one real control,
// drawn above the tutorial's view so that it is the one thing the player can
// press. It is invisible by itself and lies exactly on the control's
// rectangle, found anew every frame while shown, so it stays on a control
// that scrolls, a popup that is still opening, or a screen laid out for
// another window size. Dressed with the control's own image, its pressed
// and disabled tints show on that image. The driver that made it binds its
// press (TutorialController::MakeOverlay).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>

class BaseState;

namespace engine {
class Button;
class Graphic;
class Object;
}

class TutorialOverlay : public engine::Behaviour {
public:
	// Finds the real control; null while there is none.
	using Lookup = std::function<engine::Object*()>;

	// The first object of that name anywhere under the screen, or, for a
	// path ("TaskList/Claim"), the rest of the path below the first object
	// of its first name; looked up each time.
	static Lookup Find(BaseState& screen, std::string nameOrPath);
	// The same under another root (a popup, a list).
	static Lookup Find(engine::Object* root, std::string nameOrPath);
	// One object, for as long as it lives.
	static Lookup Fixed(engine::Object* control);

	// The control the overlay copies now, or null when the lookup finds none.
	engine::Object* Target() const;
	engine::Button* GetButton() const;

	void Show();
	void Hide();
	bool Shown() const;
	// Show or hide an overlay a driver may not have made (none does nothing).
	static void SetShown(TutorialOverlay* overlay, bool shown);

	// Dress with an image (a screen's ClaimButtonImage and the like), or with
	// the control's own one; null or a missing control leaves it undressed.
	void Dress(engine::Graphic* image);
	void Dress();
	void ClearDressing();
	engine::Graphic* Dressing() const;

	// Lay the overlay on its control now; false (leaving it where it was)
	// while the control is missing or hidden. Each frame, and when shown,
	// the overlay takes presses only while this holds.
	bool Follow();

	Lookup target;
	// The real control's action, run by a press before the tutorial moves on.
	std::function<void()> hook;
	// Whether a press moves the tutorial on (false for a press that leaves
	// the screen, whose next driver resumes).
	bool advance = true;

protected:
	void Update() override;
};
