/*
 * Lays out a popup with a grid of command buttons and one row of buttons for the screen it was
 * opened on, and runs what they stand for. Build fixes the command grid but leaves the screen row
 * blank; Initialize fills that row each time the popup is opened on a screen. Presses go to one of
 * the two Press overloads, which share the armed command and report through Show.
 */
#include "game/debug/DebugPopup.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/debug/Cheats.h"
#include "game/model/GameController.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr float gap = 12.f;
	constexpr float statusTop = 150.f;
	constexpr float gridTop = 270.f;
	constexpr float windowWidth = DebugPopup::columns * (DebugPopup::buttonWidth + gap) + 80.f;

	int Rows()
	{
		// Rounds up, so a part-filled row still counts: 7 commands in 3 columns give (7 + 2) / 3 =
		// 3 rows.
		return static_cast<int>((Cheats::Commands().size() + DebugPopup::columns - 1) / DebugPopup::columns);
	}

	// The screen's own controls: a row below the others.
	float ScreenRowTop()
	{
		// With 3 rows of commands this is 270 + 3 * 108 + 30 = 624, and the window below comes to
		// 624 + 96 + 50 = 770. Both follow the command list, so a longer list needs no change
		// here.
		return gridTop + static_cast<float>(Rows()) * (DebugPopup::buttonHeight + gap) + 30.f;
	}

	float WindowHeight()
	{
		return ScreenRowTop() + DebugPopup::buttonHeight + 50.f;
	}
}



engine::Object* DebugPopup::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("DebugPopup", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<DebugPopup>();
	UIBuilder::AddPopupTweens(object);

	engine::RectTransform* window = UIBuilder::Rect("Window", object, {windowWidth, WindowHeight()});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* inside = window->GetObject();
	engine::RectTransform* title = UIBuilder::Rect("Title", inside, {700.f, 100.f}, {0.5f, 0.f}, {0.f, 40.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), nullptr, 60.f, UIBuilder::darkText))
		->UpdateText(std::string("Developer cheats"));
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", inside, {120.f, 120.f}, {1.f, 0.f},
		{20.f, -20.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});
	engine::RectTransform* status = UIBuilder::Rect("Status", inside, {windowWidth - 100.f, 100.f}, {0.5f, 0.f},
		{0.f, statusTop});
	popup->statusText = UIBuilder::Label("Text", status->GetObject(), nullptr, 34.f, UIBuilder::darkText);
	popup->statusText->text->wrap = true;

	const std::span<const CheatCommand> commands = Cheats::Commands();
	// The centre of the first column, measured from the window's middle: -(3 - 1) * 0.5 * 312 =
	// -312, so the columns stand at -312, 0 and 312.
	const float left = -(columns - 1) * 0.5f * (buttonWidth + gap);
	for(size_t i = 0; i < commands.size(); ++i) {
		const CheatCommand& command = commands[i];
		const float x = left + static_cast<float>(i % columns) * (buttonWidth + gap);
		const float y = gridTop + static_cast<float>(i / columns) * (buttonHeight + gap);
		engine::RectTransform* rect = UIBuilder::Rect(command.name, inside, {buttonWidth, buttonHeight},
			{0.5f, 0.f}, {x, y});
		LocaleObject* label = nullptr;
		// The listener keeps a reference to the entry itself, and Press compares entries by
		// address, so the command list must stay in place as long as the popup lives.
		UIBuilder::Button(rect, command.confirm ? UIBuilder::primaryButton : UIBuilder::secondaryButton, nullptr,
			&label)->AddListener([popup, &command]() { popup->Press(command); });
		UIBuilder::OneLine(label)->UpdateText(std::string(command.label));
	}
	// The screen's buttons are laid out in a single row, which must have a column for each.
	static_assert(ScreenCheats::most <= columns);
	for(int i = 0; i < ScreenCheats::most; ++i) {
		const float x = left + static_cast<float>(i) * (buttonWidth + gap);
		engine::RectTransform* rect = UIBuilder::Rect("ScreenCheat" + std::to_string(i + 1), inside,
			{buttonWidth, buttonHeight}, {0.5f, 0.f}, {x, ScreenRowTop()});
		LocaleObject* label = nullptr;
		// Captures the index and not a cheat, since the list is empty now and is replaced by each
		// Initialize; the size is checked at the moment of the press.
		UIBuilder::Button(rect, UIBuilder::primaryButton, nullptr, &label)->AddListener([popup, i]() {
			if(static_cast<size_t>(i) < popup->screenCheats.size())
				popup->Press(popup->screenCheats[static_cast<size_t>(i)]);
		});
		popup->screenButtons[static_cast<size_t>(i)] = rect->GetObject();
		popup->screenLabels[static_cast<size_t>(i)] = UIBuilder::OneLine(label);
	}
	return object;
}



void DebugPopup::Initialize(BaseState* newScreen)
{
	armed = nullptr;
	Show("");
	screen = newScreen;
	screenCheats = screen ? ScreenCheats::For(*screen) : std::vector<ScreenCheat>();
	for(size_t i = 0; i < screenButtons.size(); ++i) {
		const bool used = i < screenCheats.size();
		if(engine::Object* button = screenButtons[i].Get()) {
			// An unused button gets its numbered name back, so the name of an earlier screen's
			// cheat does not linger on it.
			button->SetActive(used);
			// Named after the control, so that a tool can tap it by name.
			button->SetName(used ? screenCheats[i].name : "ScreenCheat" + std::to_string(i + 1));
		}
		if(used && screenLabels[i])
			screenLabels[i]->UpdateText(std::string(screenCheats[i].label));
	}
}



void DebugPopup::ClosePopup()
{
	armed = nullptr;
	Popup::ClosePopup();
}



void DebugPopup::Press(const CheatCommand& command)
{
	GameController* game = GameController::instance.Get();
	if(!game)
		return;
	// The question belongs to one entry: tapping confirm command A arms A, tapping confirm command
	// B then arms B without running it, and A would have to ask again.
	if(command.confirm && armed != &command) {
		armed = &command;
		Show(std::string("Tap \"") + command.label + "\" again to do it: this cannot be undone");
		return;
	}
	// Taken back before the run, so a third tap on the same command asks anew.
	armed = nullptr;
	const CheatOutcome outcome = Cheats::Run(command, *game);
	Show(outcome.line);
	// A command that was not done leaves its line on show and the scene as it is.
	if(!outcome.done)
		return;
	switch(command.after) {
	case CheatCommand::After::Nothing:
		break;
	case CheatCommand::After::ReloadScene:
		// The screen shows the new state from its start, and a tutorial
		// driver starts from the tutorials as they are now.
		if(auto* scenes = engine::SceneManager::Current())
			scenes->LoadScene(scenes->ActiveSceneIndex());
		break;
	case CheatCommand::After::LoadHome:
		game->LoadScene(SceneIndex::Home);
		break;
	}
}



void DebugPopup::Press(const ScreenCheat& cheat)
{
	GameController* game = GameController::instance.Get();
	// Cleared before the checks, so this tap withdraws a pending question even when there is
	// nothing to run on.
	armed = nullptr;
	if(!game || !screen)
		return;
	const CheatOutcome outcome = cheat.run(*screen, *game);
	engine::Log::Info("Cheat {}: {}", cheat.name, outcome.line);
	// A screen cheat has no follow-up step of its own as commands do, so the save is asked for
	// here, and just when something was done.
	if(outcome.done)
		game->InvokeSave();
	Show(outcome.line);
}



const std::string& DebugPopup::Status() const
{
	return status;
}



void DebugPopup::Show(const std::string& line)
{
	// The text is kept apart from the label, so Status answers even without one.
	status = line;
	if(statusText)
		statusText->UpdateText(line);
}
