// The base of every popup. Activating a popup plays its opening animation
// (its tweens "open", restarted with their delays, after its "close" tweens
// are rewound) and raises EventManager::OpenPopup, which shows the screen's
// dim panel; ClosePopup plays "close" and deactivates the popup 0.05 s of
// game time later, and the deactivation raises EventManager::ClosePopup,
// which hides the panel and shows the next queued popup. A time scale of 0
// therefore holds a closing popup open until time runs again.
//
// The animations are the popup's own: opening one popup does not replay the
// entrance of another one already showing, nor does closing one make the
// others look closed.
//
// A popup is filled on show: the screen activates it and calls its own
// Initialize with the model object; it reports back through events or the
// model, never by reaching into the screen.
#pragma once

#include "engine/core/Behaviour.h"

class Currency;
class Sound;

class Popup : public engine::Behaviour {
public:
	// Seconds of game time between ClosePopup and the deactivation.
	static constexpr float closeDelay = 0.05f;

	// Engine hooks: activation opens, deactivation reports the close.
	void OnEnable() override;
	void OnDisable() override;

	// Play the closing animation, then deactivate.
	virtual void ClosePopup();

	// Bound to controls of popup templates.
	void SelectCurrency(const Currency* currency);
	void PlaySound(const Sound* sound);
	void PlayButtonClick();

protected:
	// The wait before the deactivation.
	virtual engine::Task<> SetInactive();
	// The opening animation alone, for popups that raise their own events.
	void PlayOpenAnimation();
};
