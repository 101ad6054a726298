/*
 * Runs the pause menu: tips to page through, two audio switches and two ways out. Build creates
 * the widgets and stores the callbacks; each Initialize gathers the tips again, picks one,
 * refreshes the captions and then opens the popup. The tip list and currentTip are the shared
 * state, and each change of tip is followed by UpdateTipText to bring the labels in line. Resuming
 * and leaving differ just in the callback they run after hiding the popup.
 */
#include "game/combat/view/PopupPause.h"

#include "game/combat/view/BattleViewContext.h"
#include "game/combat/view/BattleWidgets.h"
#include "game/model/Globals.h"
#include "game/services/AudioController.h"
#include "game/text/TextHandler.h"

#include "engine/core/Object.h"
#include "engine/render/Types.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

std::string PopupPause::Say(const char* id) const
{
	return BattleViewContext::Say(context, id);
}

void PopupPause::Build(const BattleViewContext* newContext, std::function<void()> newOnClose,
	std::function<void()> newOnLeave)
{
	// Stored first because Say reads the context for every caption below.
	context = newContext;
	onClose = std::move(newOnClose);
	onLeave = std::move(newOnLeave);
	engine::Object* frame = GetObject()->Find("Frame");
	if(!frame)
		return;
	const std::filesystem::path& art = context->contentFolder;
	const engine::Color ink = {0.3f, 0.18f, 0.08f, 1.f};
	BattleWidgets::Label("Title", frame, Say("battle.paused"), 72.f, {0.5f, 0.f}, {0.f, 90.f}, {700.f, 100.f})->color
		= ink;
	tipNumText = BattleWidgets::Label("TipNumber", frame, "", 44.f, {0.5f, 0.f}, {0.f, 190.f}, {500.f, 60.f});
	tipNumText->color = ink;
	tipText = BattleWidgets::Label("Tip", frame, "", 40.f, {0.5f, 0.f}, {0.f, 330.f}, {500.f, 200.f});
	tipText->color = ink;
	BattleWidgets::MakeButton("PrevTipButton", frame, art / "art/ui/button_back.svg", "", {0.f, 0.f},
		{70.f, 330.f}, {80.f, 80.f}, [this]() { PrevTip(); });
	BattleWidgets::MakeButton("NextTipButton", frame, art / "art/ui/button_back.svg", "", {1.f, 0.f},
		{-70.f, 330.f}, {80.f, 80.f}, [this]() { NextTip(); });
	// Both arrows use the same drawing; a horizontal scale of -1 turns this one to point the other
	// way.
	if(engine::Object* next = frame->Find("NextTipButton"))
		if(auto* rect = engine::RectTransform::Of(next))
			rect->localScale = {-1.f, 1.f};
	// The music and sound captions start blank and get their words from UpdateText. The lookups
	// below need each of the two buttons to have a child named Label.
	BattleWidgets::MakeButton("MusicButton", frame, art / "art/ui/button_secondary.svg", " ", {0.5f, 0.f},
		{-175.f, 500.f}, {330.f, 100.f}, [this]() { MuteMusic(); });
	BattleWidgets::MakeButton("SoundButton", frame, art / "art/ui/button_secondary.svg", " ", {0.5f, 0.f},
		{175.f, 500.f}, {330.f, 100.f}, [this]() { MuteSound(); });
	musicText = frame->Find("MusicButton/Label")->GetComponent<engine::Text>();
	soundText = frame->Find("SoundButton/Label")->GetComponent<engine::Text>();
	BattleWidgets::MakeButton("ResumeButton", frame, art / "art/ui/button_primary.svg", Say("battle.resume"),
		{0.5f, 0.f}, {0.f, 640.f}, {520.f, 110.f}, [this]() { ClosePopup(); });
	BattleWidgets::MakeButton("LeaveButton", frame, art / "art/ui/button_secondary.svg", Say("battle.leave"),
		{0.5f, 0.f}, {0.f, 770.f}, {520.f, 110.f}, [this]() { LeaveCombat(); });
}

void PopupPause::Initialize()
{
	engine::Log::Debug("OpenPausePopup");
	// Cleared first, so opening the popup again does not list the tips twice. Null entries are
	// left out, which lets the other methods use any tip in range without a check.
	combatTips.clear();
	if(context && context->globals)
		for(const LocaleText* tip : context->globals->combatTips)
			if(tip)
				combatTips.push_back(tip);
	// Has to follow the gathering, since the choice depends on how many tips were found.
	SelectRandomTip();
	UpdateText();
	BattleWidgets::Open(GetObject());
}

void PopupPause::SelectRandomTip()
{
	// The last tip is never the first one shown; with one tip it is that one.
	const int count = static_cast<int>(combatTips.size());
	int index = 0;
	// With fewer than two tips, or without a random source, index stays 0 and nothing is drawn
	// from the stream.
	if(count > 1 && context && context->random)
		index = context->random->Range(0, count - 1);
	// With an empty list 0 < 0 fails and -1 marks that there is no tip.
	currentTip = index < count ? index : -1;
	UpdateTipText();
}

void PopupPause::UpdateTipText()
{
	const Language* language = context ? context->language : nullptr;
	if(currentTip < 0 || currentTip >= static_cast<int>(combatTips.size()))
	{
		// No tips in the design data: nothing to number or show.
		if(tipNumText)
			tipNumText->text.clear();
		if(tipText)
			tipText->text.clear();
		return;
	}
	const LocaleText* pattern = context && context->texts ? context->texts("battle.tip_number") : nullptr;
	// Tips are counted from 0 but numbered from 1, so currentTip 0 reads as number 1. A text that
	// cannot be made becomes empty.
	if(tipNumText)
		tipNumText->text = TextHandler::UpdateStringSingleInt(language, pattern, currentTip + 1).value_or("");
	if(tipText)
		tipText->text = TextHandler::GetLocaleString(language, combatTips[static_cast<size_t>(currentTip)])
			.value_or("");
}

// The captions come from the controller's own state, not from a copy kept here. Without a
// controller both read as on.
void PopupPause::UpdateText()
{
	const bool musicMuted = AudioController::instance && AudioController::instance->MusicMuted();
	const bool sfxMuted = AudioController::instance && AudioController::instance->SfxMuted();
	if(musicText)
		musicText->text = Say(musicMuted ? "battle.music_off" : "battle.music_on");
	if(soundText)
		soundText->text = Say(sfxMuted ? "battle.sound_off" : "battle.sound_on");
}

void PopupPause::PrevTip()
{
	const int count = static_cast<int>(combatTips.size());
	if(count == 0)
		return;
	// Wraps at the front: with 3 tips, going back from 0 shows 2. A currentTip of -1 would also
	// land on the last tip.
	currentTip = currentTip <= 0 ? count - 1 : currentTip - 1;
	UpdateTipText();
}

void PopupPause::NextTip()
{
	const int count = static_cast<int>(combatTips.size());
	if(count == 0)
		return;
	// Wraps at the end: with 3 tips, index 2 goes on to 0.
	currentTip = currentTip + 1 >= count ? 0 : currentTip + 1;
	UpdateTipText();
}

void PopupPause::MuteSound()
{
	if(AudioController::instance)
		AudioController::instance->UpdateSound();
	// Refreshed after the controller has been told, so the caption shows the new state.
	UpdateText();
}

void PopupPause::MuteMusic()
{
	if(AudioController::instance)
		AudioController::instance->UpdateMusic();
	UpdateText();
}

// Hidden before the callback runs, so the popup is already closed when the screen acts on it;
// ClosePopup keeps the same order.
void PopupPause::LeaveCombat()
{
	GetObject()->SetActive(false);
	if(onLeave)
		onLeave();
}

void PopupPause::ClosePopup()
{
	GetObject()->SetActive(false);
	if(onClose)
		onClose();
}

int PopupPause::CurrentTip() const
{
	return currentTip;
}
