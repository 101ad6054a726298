// The battle's pause popup: a combat tip with its number and arrows to the
// previous and next tip, the music and sound switches, and the ways on:
// back to the battle, or out of it as lost. The screen pauses the battle
// when it opens this and resumes it through the callbacks; the tip shown
// first is drawn from the presentation's own random stream and is never
// the last one of the list.
#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
class Text;
}
class LocaleText;
struct BattleViewContext;

class PopupPause : public engine::Behaviour {
public:
	// Builds the popup's widgets hidden; the callbacks are the screen's.
	void Build(const BattleViewContext* newContext, std::function<void()> newOnClose,
		std::function<void()> newOnLeave);

	// Fills the popup and shows it.
	void Initialize();
	void SelectRandomTip();
	void UpdateTipText();
	void UpdateText();

	// Its controls.
	void PrevTip();
	void NextTip();
	void MuteSound();
	void MuteMusic();
	void LeaveCombat();
	void ClosePopup();

	int CurrentTip() const;

private:
	std::string Say(const char* id) const;

	const BattleViewContext* context = nullptr;
	std::function<void()> onClose;
	std::function<void()> onLeave;
	std::vector<const LocaleText*> combatTips;
	int currentTip = -1;
	engine::Text* tipNumText = nullptr;
	engine::Text* tipText = nullptr;
	engine::Text* musicText = nullptr;
	engine::Text* soundText = nullptr;
};
