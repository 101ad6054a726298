/*
 * Builds the language picker in code and marks the current language's row when it is filled. Build
 * ties each row to one language and puts the rows in a pool. Initialize later takes rows back out
 * of that pool and has each compare its own language with the game's. Both read the language list
 * from the controller's globals, so Build has to run once those exist.
 */
#include "game/ui/LanguagesTooltip.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Language.h"
#include "game/text/TextHandler.h"
#include "game/ui/CloseSettingsTooltipButton.h"
#include "game/ui/LanguageEntry.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	// One row: the flag, the language's own name for itself, and the mark
	// of the chosen one.
	engine::Object* BuildRow(engine::Object* parent, const Language* language)
	{
		engine::RectTransform* row = UIBuilder::Rect("Language" + language->name, parent, {760.f, 124.f});
		auto* button = row->GetObject()->AddComponent<engine::Button>();
		auto* entry = row->GetObject()->AddComponent<LanguageEntry>();
		entry->language = language;
		// The listener holds a bare pointer to the entry, which sits on the same object as the
		// button that calls it.
		button->AddListener([entry]() { entry->SelectLanguage(); });

		engine::RectTransform* plain = UIBuilder::Fill("Deselected", row->GetObject());
		button->SetTargetGraphic(UIBuilder::Frame(plain, UIBuilder::listRow, 36.f));
		entry->deselectedButton = plain->GetObject();
		engine::RectTransform* chosen = UIBuilder::Fill("Selected", row->GetObject());
		// The pictures laid over the plain frame ignore raycasts, so they do not take taps from
		// the graphic the button uses as its target.
		UIBuilder::Frame(chosen, UIBuilder::primaryButton, 40.f)->raycastTarget = false;
		engine::RectTransform* mark = UIBuilder::Rect("Check", chosen->GetObject(), {76.f, 76.f}, {1.f, 0.5f},
			{-28.f, -4.f});
		UIBuilder::Picture(mark, UIBuilder::check)->raycastTarget = false;
		entry->selectedButton = chosen->GetObject();

		engine::RectTransform* flag = UIBuilder::Rect("Flag", row->GetObject(), {96.f, 72.f}, {0.f, 0.5f},
			{28.f, -4.f});
		UIBuilder::Picture(flag, language->languageIcon.sprite)->raycastTarget = false;
		LocaleObject* name = UIBuilder::Label("Name", row->GetObject(), nullptr, 50.f, UIBuilder::darkText,
			engine::Alignment::Left);
		auto* nameRect = engine::RectTransform::Of(name->GetObject());
		nameRect->anchorMin = {0.f, 0.f};
		nameRect->anchorMax = {1.f, 1.f};
		// The anchors stretch the label across the row, so this is a difference, not a size: in a
		// 760 wide row the name gets 760 - 260 = 500 units, leaving room for the flag and the
		// check mark.
		nameRect->sizeDelta = {-260.f, 0.f};
		nameRect->anchoredPosition = {20.f, -4.f};
		// Each language is named in its own words, so a player can find theirs.
		name->keepFont = true;
		// keepFont has to be set before this call, because UpdateText applies the current
		// language's font at once and that font may not suit another language's name. A language
		// with no text for its own name falls back to its plain name field.
		name->UpdateText(TextHandler::GetLocaleString(language, language->languageName).value_or(language->name));
		return row->GetObject();
	}
}



void LanguagesTooltip::Initialize()
{
	languageEntries.ResetObjects();
	GameController* controller = GameController::instance.Get();
	if(!controller || !controller->globals)
		return;
	for(const Language* language : controller->globals->languages) {
		engine::Object* row = languageEntries.GetObject();
		if(!row)
			continue;
		// Activating comes first so that the row is subscribed again; Initialize then catches up
		// with a choice made while it was inactive.
		row->SetActive(true);
		if(auto* entry = row->GetComponent<LanguageEntry>())
			entry->Initialize(language);
	}
}



engine::Object* LanguagesTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("LanguagesTooltip", parent);
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<LanguagesTooltip>();
	UIBuilder::AddPopupTweens(object);

	// A tap beside the picker closes it.
	engine::Image* shade = UIBuilder::Plain(root, {0.04f, 0.02f, 0.06f, 0.6f});
	auto* closer = object->AddComponent<engine::Button>();
	closer->SetTargetGraphic(shade);
	auto* closeSettings = object->AddComponent<CloseSettingsTooltipButton>();
	closer->AddListener([closeSettings]() { closeSettings->CloseTooltip(); });

	engine::RectTransform* window = UIBuilder::Rect("Window", object, {880.f, 600.f});
	UIBuilder::Frame(window, UIBuilder::tooltipFrame);
	auto* column = window->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	// The side padding leaves 880 - 60 - 60 = 760 units, the width the title row and the language
	// rows are made with.
	column->padding = {60.f, 60.f, 40.f, 60.f};
	column->spacing = 14.f;
	column->controlChildWidth = true;
	column->expandChildWidth = true;
	window->GetObject()->AddComponent<engine::ContentSizeFitter>();

	engine::RectTransform* titleRow = UIBuilder::Rect("TitleRow", window->GetObject(), {760.f, 110.f});
	UIBuilder::Label("Title", titleRow->GetObject(), UIBuilder::FindText("settings.language"), 60.f,
		UIBuilder::goldText);
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", titleRow->GetObject(), {110.f, 110.f},
		{1.f, 0.f}, {70.f, -70.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([closeSettings]() {
		closeSettings->CloseTooltip();
	});

	// The height starts at zero because the fitter below is there to take it from the rows: three
	// languages need 3 * 124 + 2 * 12 = 396 units.
	engine::RectTransform* rows = UIBuilder::Rect("Languages", window->GetObject(), {760.f, 0.f});
	auto* list = rows->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	list->spacing = 12.f;
	rows->GetObject()->AddComponent<engine::ContentSizeFitter>();
	tooltip->languagesEntriesTransform = rows->GetObject();
	// Without a controller or globals the picker is still built and returned, only with no rows
	// added to its pool.
	if(GameController* controller = GameController::instance.Get(); controller && controller->globals)
		for(const Language* language : controller->globals->languages)
			if(language)
				tooltip->languageEntries.Add(BuildRow(rows->GetObject(), language));
	return object;
}
