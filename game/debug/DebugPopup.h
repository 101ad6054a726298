// The developers' cheat popup: one button per cheat command (Cheats), a row
// of the controls of the screen it was opened on (ScreenCheats), and a line
// above them that says what the last one did. A command that throws
// the player away (deleting the save) asks for a second tap first; any other
// tap, or closing the popup, takes the question back.
//
// Its texts are English only: the popup is made only for developers, and a
// player's game never shows it.
#pragma once

#include "engine/core/Handle.h"
#include "game/debug/ScreenCheats.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Object;
}
class BaseState;
class LocaleObject;

class DebugPopup : public Popup, public InitializedWith<BaseState*> {
public:
	// Buttons per row, and the size of each.
	static constexpr int columns = 3;
	static constexpr float buttonWidth = 300.f;
	static constexpr float buttonHeight = 96.f;

	static engine::Object* Build(engine::Object* parent);

	// Opened on a screen: no question pending, the line empty, the row of
	// the screen's own controls filled (hidden when it has none).
	void Initialize(BaseState* newScreen) override;
	void ClosePopup() override;

	// A command's button: runs it (or asks first), then shows its line and
	// does what the command asks of the screen.
	void Press(const CheatCommand& command);

	void Press(const ScreenCheat& cheat);

	// What the line says now.
	const std::string& Status() const;

public:
	engine::Handle<LocaleObject> statusText;
	std::array<engine::Handle<engine::Object>, ScreenCheats::most> screenButtons;
	std::array<engine::Handle<LocaleObject>, ScreenCheats::most> screenLabels;

private:
	void Show(const std::string& line);

	// The command that waits for its second tap; none.
	const CheatCommand* armed = nullptr;
	std::string status;
	BaseState* screen = nullptr;
	std::vector<ScreenCheat> screenCheats;
};
