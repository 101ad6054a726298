// The developers' cheat popup: one button per cheat command (Cheats), and a
// line above them that says what the last one did. A command that throws
// the player away (deleting the save) asks for a second tap first; any other
// tap, or closing the popup, takes the question back.
//
// Its texts are English only: the popup is made only for developers, and a
// player's game never shows it.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"

#include <string>
#include <vector>

namespace engine {
class Object;
}
class LocaleObject;
struct CheatCommand;

class DebugPopup : public Popup, public InitializedWith<> {
public:
	// Buttons per row, and the size of each.
	static constexpr int columns = 3;
	static constexpr float buttonWidth = 300.f;
	static constexpr float buttonHeight = 96.f;

	static engine::Object* Build(engine::Object* parent);

	// Opened: no question pending, the line empty.
	void Initialize() override;
	void ClosePopup() override;

	// A command's button: runs it (or asks first), then shows its line and
	// does what the command asks of the screen.
	void Press(const CheatCommand& command);

	// What the line says now.
	const std::string& Status() const;

public:
	engine::Handle<LocaleObject> statusText;

private:
	void Show(const std::string& line);

	// The command that waits for its second tap; none.
	const CheatCommand* armed = nullptr;
	std::string status;
};
