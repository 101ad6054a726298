/*
 * Runs the settings popup: two sound switches, a language picker, credits, a browser for combat
 * tips, and buttons for achievements and the leaderboard. Build makes the widgets, keeps handles
 * to those that change and binds the controls to methods. Start turns the tooltip templates into
 * instances, which the Open methods later show. The switches change the AudioController and then
 * reread it, while the tip arrows share currentTip and look up its place in the list at each step.
 */
#include "game/ui/PopupSettings.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/services/AudioController.h"
#include "game/text/TextHandler.h"
#include "game/ui/LanguagesTooltip.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITemplates.h"

#include <algorithm>

namespace {
	// Takes the handle itself, so a part that was not built or no longer exists is skipped.
	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get())
			target->SetActive(shown);
	}

	// A switch: its label on the left, the toggle art for on and off on the
	// right, each with its state word; the whole row is the button.
	engine::Button* BuildSwitch(const std::string& name, engine::Object* parent, float top, const char* labelId,
		engine::Handle<engine::Object>& onObject, engine::Handle<engine::Object>& offObject)
	{
		// The offset is measured from the top of the window. Callers pass 210 and 360, which
		// leaves a gap of 20 between rows 130 high.
		engine::RectTransform* row = UIBuilder::Rect(name, parent, {760.f, 130.f}, {0.5f, 0.f}, {0.f, top});
		engine::Image* back = UIBuilder::Frame(row, UIBuilder::listRow, 36.f);
		auto* button = row->GetObject()->AddComponent<engine::Button>();
		// The frame behind the row serves as the button's graphic, and the toggle picture is no
		// raycast target, so a tap on the toggle still reaches the row.
		button->SetTargetGraphic(back);
		LocaleObject* label = UIBuilder::Label("Label", row->GetObject(), UIBuilder::FindText(labelId), 52.f,
			UIBuilder::darkText, engine::Alignment::Left);
		engine::RectTransform* labelRect = engine::RectTransform::Of(label->GetObject());
		// The width is relative to the row: 760 - 80 makes the label 680 wide.
		labelRect->sizeDelta = {-80.f, 0.f};
		labelRect->anchoredPosition = {40.f, -4.f};
		// Both states are built at the same place and both start out shown. UpdateText has to run,
		// as Initialize does, before the row shows a single state. The handles passed in by
		// reference receive the two objects, which is how UpdateText finds them.
		for(bool on : {true, false}) {
			engine::RectTransform* state = UIBuilder::Rect(on ? "On" : "Off", row->GetObject(), {330.f, 110.f},
				{1.f, 0.5f}, {-24.f, -4.f});
			engine::RectTransform* toggle = UIBuilder::Rect("Toggle", state->GetObject(), {160.f, 80.f},
				{1.f, 0.5f});
			UIBuilder::Picture(toggle, on ? "art/ui/toggle_on.svg" : "art/ui/toggle_off.svg")->raycastTarget = false;
			engine::RectTransform* word = UIBuilder::Rect("Word", state->GetObject(), {160.f, 110.f}, {0.f, 0.5f});
			UIBuilder::Label("Text", word->GetObject(), UIBuilder::FindText(on ? "settings.on" : "settings.off"), 44.f,
				UIBuilder::darkText, engine::Alignment::Right);
			(on ? onObject : offObject) = state->GetObject();
		}
		// Returned so that the caller can attach what the switch does.
		return button;
	}

	engine::Button* BuildButton(const std::string& name, engine::Object* parent, engine::Vec2 size,
		engine::Vec2 anchor, engine::Vec2 offset, const char* textId, const char* sprite = UIBuilder::secondaryButton)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, size, anchor, offset);
		// A null text id makes a button without a label, as the tip arrows need.
		return UIBuilder::Button(rect, sprite, textId ? UIBuilder::FindText(textId) : nullptr);
	}
}



void PopupSettings::OnEnable()
{
	// Replaces Popup::OnEnable without calling it, so OpenPopup is not raised; the settings have
	// events of their own.
	PlayOpenAnimation();
	EventManager::OpenSettingsPopup();
}



void PopupSettings::OnDisable()
{
	// The counterpart of OnEnable: the base version would raise ClosePopup for a popup that did
	// not raise OpenPopup.
	EventManager::CloseSettingsPopup();
}



void PopupSettings::Start()
{
	// Without a template the instance handle stays empty, and the matching Open method then
	// returns at once.
	if(languageTooltip)
		languageTooltipInstance = EventManager::CreateSettingsTooltip(languageTooltip);
	if(creditsTooltip)
		creditsTooltipInstance = EventManager::CreateSettingsTooltip(creditsTooltip);
}



void PopupSettings::Initialize()
{
	Show(signInObject, false);
	UpdateText();
	// Until a tip is chosen there is no number to show.
	if(LocaleObject* number = tipNumText.Get(); number && !currentTip)
		number->UpdateText(std::string());
	// Rebuilt after the parts above have changed, so the layout reflects what is now shown.
	if(auto* ui = engine::UISystem::Current())
		if(auto* rect = engine::RectTransform::Of(GetObject()))
			ui->ForceRebuild(rect);
}



void PopupSettings::UpdateText()
{
	AudioController* audio = AudioController::instance;
	// Without an audio controller neither counts as muted, and both rows show On.
	const bool musicMuted = audio && audio->MusicMuted();
	const bool sfxMuted = audio && audio->SfxMuted();
	Show(musicOffText, musicMuted);
	Show(musicOnText, !musicMuted);
	Show(soundOffText, sfxMuted);
	Show(soundOnText, !sfxMuted);
}



void PopupSettings::MuteSound()
{
	// The change comes first and UpdateText then asks the controller again, so the row shows the
	// state in force and not a guess made here.
	if(AudioController::instance)
		AudioController::instance->UpdateSound();
	UpdateText();
}



void PopupSettings::MuteMusic()
{
	if(AudioController::instance)
		AudioController::instance->UpdateMusic();
	UpdateText();
}



void PopupSettings::PrevTip()
{
	// An empty list has nothing to step to.
	if(combatTips.empty())
		return;
	const int count = static_cast<int>(combatTips.size());
	const int index = CurrentTipIndex();
	// With five tips, index 3 steps to 2, while 0 wraps to 4. The -1 of no chosen tip also goes to
	// 4, so the first tap on this arrow shows the last tip.
	currentTip = combatTips[static_cast<size_t>(index >= 1 ? index - 1 : count - 1)];
	UpdateTipText();
}



void PopupSettings::NextTip()
{
	// In an empty list the wrap to index 0 would read past the end.
	if(combatTips.empty())
		return;
	const int count = static_cast<int>(combatTips.size());
	const int index = CurrentTipIndex();
	// With five tips, 4 wraps to 0. No chosen tip gives -1 + 1 = 0, so the first tap on this arrow
	// shows the first tip.
	currentTip = combatTips[static_cast<size_t>(index < count - 1 ? index + 1 : 0)];
	UpdateTipText();
}



void PopupSettings::UpdateTipText()
{
	const Language* language = LocaleObject::CurrentLanguage();
	// The label's own locale text is the pattern the number goes into. The index counts from 0 and
	// players count from 1, so index 0 reads as 1. If no string comes back, the label keeps its
	// text.
	if(LocaleObject* number = tipNumText.Get())
		if(auto text = TextHandler::UpdateStringSingleInt(language, number->locale, CurrentTipIndex() + 1))
			number->UpdateText(*text);
	if(LocaleObject* tip = tipText.Get(); tip && currentTip)
		if(auto text = TextHandler::GetLocaleString(language, currentTip))
			tip->UpdateText(*text);
}



void PopupSettings::OpenLanguageTooltip()
{
	engine::Object* picker = languageTooltipInstance.Get();
	if(!picker)
		return;
	// Activated first and filled second, the order popups follow too.
	picker->SetActive(true);
	if(auto* tooltip = picker->GetComponent<LanguagesTooltip>())
		tooltip->Initialize();
	// Raised once the picker is showing; when there is no picker the early return keeps listeners
	// from hearing of one.
	EventManager::OpenSettingsTooltip();
}



void PopupSettings::OpenCreditsTooltip()
{
	engine::Object* credits = creditsTooltipInstance.Get();
	if(!credits)
		return;
	credits->SetActive(true);
	EventManager::OpenSettingsTooltip();
}



void PopupSettings::ShowLeaderboard()
{
	if(GameController* controller = GameController::instance.Get())
		controller->ShowLeaderboard();
}



void PopupSettings::ShowAchievements()
{
	if(GameController* controller = GameController::instance.Get())
		controller->ShowAchievements();
}



int PopupSettings::CurrentTipIndex() const
{
	auto found = std::find(combatTips.begin(), combatTips.end(), currentTip);
	// A missing choice and a tip not in the list both give -1, which the two arrows count on. The
	// search stops at the first match, so stepping through the list relies on its tips being
	// distinct.
	if(!currentTip || found == combatTips.end())
		return -1;
	return static_cast<int>(found - combatTips.begin());
}



engine::Object* PopupSettings::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupSettings", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupSettings>();
	UIBuilder::AddPopupTweens(object);
	// Without a controller or its globals the list stays empty and both arrows do nothing.
	if(GameController* controller = GameController::instance.Get(); controller && controller->globals)
		popup->combatTips = controller->globals->combatTips;
	// Set before the buttons are laid out, because the row below depends on which templates exist.
	popup->languageTooltip = UITemplates::Shared().languagesTooltip;
	popup->creditsTooltip = UITemplates::Shared().creditsTooltip;

	engine::RectTransform* window = UIBuilder::Rect("Window", object, {920.f, 1340.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* inside = window->GetObject();
	engine::RectTransform* title = UIBuilder::Rect("Title", inside, {700.f, 120.f}, {0.5f, 0.f}, {0.f, 60.f});
	UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("settings.title"), 68.f, UIBuilder::darkText);
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", inside, {120.f, 120.f}, {1.f, 0.f},
		{20.f, -20.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});

	BuildSwitch("MusicButton", inside, 210.f, "settings.music", popup->musicOnText, popup->musicOffText)
		->AddListener([popup]() { popup->MuteMusic(); });
	BuildSwitch("SoundButton", inside, 360.f, "settings.sound", popup->soundOnText, popup->soundOffText)
		->AddListener([popup]() { popup->MuteSound(); });
	// The language picker and the credits share a row when both are there.
	const bool both = popup->languageTooltip && popup->creditsTooltip;
	// Side by side the two fill the window's 920 as 80 + 370 + 20 + 370 + 80; a single one is 760
	// wide, centred like the switches.
	const engine::Vec2 rowButton = both ? engine::Vec2{370.f, 130.f} : engine::Vec2{760.f, 130.f};
	if(popup->languageTooltip)
		BuildButton("LanguageButton", inside, rowButton, {both ? 0.f : 0.5f, 0.f}, {both ? 80.f : 0.f, 510.f},
			"settings.language")->AddListener([popup]() { popup->OpenLanguageTooltip(); });
	if(popup->creditsTooltip)
		BuildButton("CreditsButton", inside, rowButton, {both ? 1.f : 0.5f, 0.f}, {both ? -80.f : 0.f, 510.f},
			"credits.title")->AddListener([popup]() { popup->OpenCreditsTooltip(); });

	// The tips: a numbered panel with arrows either side.
	engine::RectTransform* tips = UIBuilder::Rect("Tips", inside, {760.f, 380.f}, {0.5f, 0.f}, {0.f, 680.f});
	UIBuilder::Frame(tips, UIBuilder::panel, 40.f);
	engine::RectTransform* number = UIBuilder::Rect("TipNumber", tips->GetObject(), {400.f, 80.f}, {0.5f, 0.f},
		{0.f, 24.f});
	popup->tipNumText = UIBuilder::Label("Text", number->GetObject(), UIBuilder::FindText("settings.tip_number"),
		44.f, UIBuilder::goldText);
	engine::RectTransform* tip = UIBuilder::Rect("TipText", tips->GetObject(), {520.f, 240.f}, {0.5f, 1.f},
		{0.f, -30.f});
	// The prompt stands here until UpdateTipText puts a tip in its place.
	popup->tipText = UIBuilder::Label("Text", tip->GetObject(), UIBuilder::FindText("settings.tip_prompt"), 38.f,
		UIBuilder::lightText);
	BuildButton("PrevTipButton", tips->GetObject(), {90.f, 140.f}, {0.f, 0.5f}, {20.f, 10.f}, nullptr)
		->AddListener([popup]() { popup->PrevTip(); });
	BuildButton("NextTipButton", tips->GetObject(), {90.f, 140.f}, {1.f, 0.5f}, {-20.f, 10.f}, nullptr)
		->AddListener([popup]() { popup->NextTip(); });
	// The buttons are found by name, so these names must match the two given just above; a name
	// that is not found gets no arrow. The characters are the single angle quotation marks, left
	// and right.
	for(auto [name, arrow] : {std::pair{"PrevTipButton", "\u2039"}, std::pair{"NextTipButton", "\u203A"}})
		if(engine::Object* button = tips->GetObject()->Find(name)) {
			// Set on the text itself: the label binds to it only once the popup is made.
			LocaleObject* label = UIBuilder::Label("Arrow", button, nullptr, 84.f, UIBuilder::lightText);
			if(auto* text = label->GetObject()->GetComponent<engine::Text>())
				text->text = arrow;
		}

	// Built visible, then hidden by Initialize when the popup is filled.
	engine::RectTransform* signIn = UIBuilder::Rect("SignIn", inside, {760.f, 50.f}, {0.5f, 0.f}, {0.f, 1064.f});
	UIBuilder::Label("Text", signIn->GetObject(), UIBuilder::FindText("settings.sign_in"), 32.f, UIBuilder::darkText);
	popup->signInObject = signIn->GetObject();
	// The bottom pair fills the width as 70 + 370 + 40 + 370 + 70 = 920.
	BuildButton("AchievementsButton", inside, {370.f, 140.f}, {0.f, 1.f}, {70.f, -70.f}, "settings.achievements")
		->AddListener([popup]() { popup->ShowAchievements(); });
	BuildButton("LeaderboardButton", inside, {370.f, 140.f}, {1.f, 1.f}, {-70.f, -70.f}, "settings.leaderboard")
		->AddListener([popup]() { popup->ShowLeaderboard(); });
	return object;
}
