// The request to rate the game in the store. The campaign screen shows it
// after a completed stage when RequestDue says so; rating opens the game's
// store page and, once the page has opened, the request never shows again.
// Closing it without rating brings it back after the next interval.
#pragma once

#include "game/ui/Popup.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Object;
}
class GameController;

class PopupRateApp : public Popup {
public:
	// Nothing to fill.
	void Initialize();
	// Bound to the rate button: open the store page, remember the rating, close.
	void RateApp();

	// The store page of an application.
	static std::string StorePage(std::string_view applicationId);
	// Whether the rating request is due now: past the fourth stage, the
	// interval since the last request passed, and not rated yet.
	static bool RequestDue(const GameController& controller);

	// Build the popup under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	// Opens an address; the system's opener unless a test swaps it.
	std::function<bool(std::string_view url)> openUrl;
};
