// The settings popup, opened from Home and shown in Home's own settings
// layer: the music and sound switches (kept in the stored preferences by the
// AudioController), the combat tips to step through, the language picker and
// the achievement and leaderboard buttons. Its opening and closing raise the
// settings layer's own events, so Home's ordinary dim panel stays as it is.
//
// No tip is chosen on opening: the tip labels read their prompt until the
// player steps, and the tip reached stays between openings.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/EventManager.h"
#include "game/ui/Popup.h"

#include <vector>

namespace engine {
class Object;
}
class LocaleObject;
class LocaleText;

class PopupSettings : public Popup {
public:
	using ObjectTemplate = EventManager::ObjectTemplate;

	// Engine hooks: activation and deactivation raise the settings events;
	// start makes the language and credits tooltips in the settings layer.
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;

	// Show the switches as they are and lay the popup out.
	void Initialize();
	void UpdateText();

	// Bound to the controls.
	void MuteSound();
	void MuteMusic();
	void PrevTip();
	void NextTip();
	void UpdateTipText();
	void OpenLanguageTooltip();
	void OpenCreditsTooltip();
	void ShowLeaderboard();
	void ShowAchievements();

	// Index of currentTip in combatTips, -1 when none is shown.
	int CurrentTipIndex() const;

	// Build the popup under a parent, hidden, with the pack's combat tips.
	static engine::Object* Build(engine::Object* parent);

public:
	// Hidden on every Initialize: the sign-in note of the achievements.
	engine::Handle<engine::Object> signInObject;
	engine::Handle<LocaleObject> tipNumText;
	engine::Handle<LocaleObject> tipText;
	std::vector<const LocaleText*> combatTips;
	engine::Handle<engine::Object> musicOnText;
	engine::Handle<engine::Object> musicOffText;
	engine::Handle<engine::Object> soundOnText;
	engine::Handle<engine::Object> soundOffText;
	ObjectTemplate languageTooltip;
	engine::Handle<engine::Object> languageTooltipInstance;
	ObjectTemplate creditsTooltip;
	engine::Handle<engine::Object> creditsTooltipInstance;
	const LocaleText* currentTip = nullptr;
};
