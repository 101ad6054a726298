/*
 * Shows what a hero's current evolution is worth per level. Build lays out the window once,
 * keeping the stars in a pool and the three gain labels in fields; Initialize then fills these for
 * a given hero, so it needs a popup that Build has made. Each figure is the growth factor of the
 * evolution multiplied by the hero's base stat.
 */
#include "game/roster/PopupEvoInfo.h"

#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/Adventurer.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/UnitInstance.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <string>

namespace {
	constexpr float starSide = 80.f;
	constexpr float starStep = 92.f;

	// The product is rounded up, so a growth of 0.03 on a base of 250 is 7.5 and shows as 8. The
	// number goes into the label's own text pattern; if that yields no string, the label is left
	// blank.
	void SetGain(const engine::Handle<LocaleObject>& label, float growth, float base)
	{
		if(LocaleObject* text = label.Get())
			text->UpdateText(TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), text->locale,
				engine::CeilToInt(growth * base)).value_or(std::string()));
	}
}



void PopupEvoInfo::Initialize(const UnitInstance* unitInstance)
{
	// Done before the tests, so that the stars are reset even when there is nothing to show. An
	// evolution of 0 counts as nothing to show, as it has no growth entry.
	stars.ResetObjects();
	const GameController* game = GameController::instance.Get();
	if(!unitInstance || !unitInstance->unit || unitInstance->evoLevel < 1 || !game)
		return;
	// Evolution 3 reads entry 2. A level above EvolutionLevels is treated as the highest, which
	// keeps the index bounded.
	const int evolution = std::min(unitInstance->evoLevel, Globals::EvolutionLevels);
	const float growth = game->globals->evoLevels[static_cast<size_t>(evolution - 1)];
	const Adventurer& unit = *unitInstance->unit;
	SetGain(healthText, growth, unit.Health);
	SetGain(attackText, growth, unit.Attack);
	SetGain(speedText, growth, unit.Speed);
	// The second bound holds the loop to the stars that the pool really has.
	for(int i = 0; i < evolution && i < static_cast<int>(stars.Size()); ++i)
		if(engine::Object* star = stars.objects[static_cast<size_t>(i)].Get())
			star->SetActive(true);
}



engine::Object* PopupEvoInfo::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupEvoInfo", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupEvoInfo>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::PopupWindow(object, {900.f, 800.f});
	engine::Object* column = window->GetObject();
	const float inner = 760.f;

	engine::RectTransform* titleRow = UIBuilder::Rect("TitleRow", column, {inner, 100.f});
	LocaleObject* title = UIBuilder::Label("Title", titleRow->GetObject(),
		UIBuilder::FindText("heroscreen.evo_info.title"), 60.f, UIBuilder::darkText);
	title->text->autoSize = true;
	title->text->minSize = 40.f;
	title->text->maxSize = 60.f;
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", titleRow->GetObject(), {120.f, 120.f},
		{1.f, 0.f}, {70.f, -90.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});

	engine::RectTransform* row = UIBuilder::Rect("Stars", column, {inner, starSide});
	// Centres the row by halving the width left over. With five stars, for example, the row takes
	// 4 * 92 + 80 = 448 of 760, so 156 remains on either side.
	const float left = (inner - starStep * (Globals::EvolutionLevels - 1) - starSide) / 2.f;
	for(int i = 0; i < Globals::EvolutionLevels; ++i) {
		engine::RectTransform* star = UIBuilder::Rect("Star" + std::to_string(i + 1), row->GetObject(),
			{starSide, starSide}, {0.f, 0.5f}, {left + starStep * static_cast<float>(i), 0.f});
		UIBuilder::Picture(star, "art/ui/star_filled.svg")->raycastTarget = false;
		// Added from left to right: Initialize lights the first ones by index, so this order makes
		// the row fill from the left.
		popup->stars.Add(star->GetObject());
	}

	engine::RectTransform* line = UIBuilder::Rect("Body", column, {inner, 70.f});
	UIBuilder::Label("Text", line->GetObject(), UIBuilder::FindText("heroscreen.evo_info.body"), 42.f,
		UIBuilder::darkText);
	// Each row names the field that receives its label, so one loop can build all three lines. A
	// field left unset would make SetGain skip that stat without a word.
	const struct {
		const char* name;
		const char* icon;
		engine::Handle<LocaleObject> PopupEvoInfo::*gain;
	} rows[] = {
		{"Health", "art/stats/health.svg", &PopupEvoInfo::healthText},
		{"Attack", "art/stats/attack.svg", &PopupEvoInfo::attackText},
		{"Speed", "art/stats/speed.svg", &PopupEvoInfo::speedText},
	};
	for(const auto& stat : rows) {
		engine::RectTransform* cell = UIBuilder::Rect(stat.name, column, {inner, 84.f});
		UIBuilder::Picture(UIBuilder::Rect("Icon", cell->GetObject(), {76.f, 76.f}, {0.f, 0.5f}, {220.f, 0.f}),
			stat.icon)->raycastTarget = false;
		popup->*stat.gain = UIBuilder::Label("Gain", UIBuilder::Rect("Gain", cell->GetObject(), {300.f, 84.f},
			{0.f, 0.5f}, {330.f, 0.f})->GetObject(), UIBuilder::FindText("heroscreen.gain"), 52.f,
			{0.15f, 0.55f, 0.2f, 1.f}, engine::Alignment::Left);
	}
	return object;
}
