/*
 * Lays out and drives a panel listing a battle's units with the damage each has dealt, two
 * multipliers and two cheat buttons. Build makes the widgets once, with empty rows, and keeps
 * handles to them; Initialize then binds a battle and its view and fills the widgets with the
 * figures of that moment. Initialize and both button handlers ask Current first, so a panel bound
 * to a battle that is not the current one shows no units, and its cheat buttons just close it.
 */
#include "game/debug/CombatDebugPopup.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/view/BattleView.h"
#include "game/combat/view/UnitView.h"
#include "game/debug/CombatCheats.h"
#include "game/model/Adventurer.h"
#include "game/model/GameController.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <fmt/format.h>

namespace {
	constexpr float windowWidth = 900.f;
	constexpr float rowHeight = 80.f;
	constexpr float rowsTop = 240.f;
	// The heights are chained, so a change of rowCount moves what stands below the rows: with 8
	// rows of 80 the figures start at 240 + 640 + 20 = 900, the buttons at 900 + 160 + 30 = 1090,
	// and the window is 1090 + 130 + 50 = 1270 high.
	constexpr float figuresTop = rowsTop + CombatDebugPopup::rowCount * rowHeight + 20.f;
	constexpr float buttonsTop = figuresTop + 2.f * rowHeight + 30.f;
	constexpr float windowHeight = buttonsTop + 130.f + 50.f;

	LocaleObject* Line(const std::string& name, engine::Object* parent, float width, engine::Vec2 at,
		engine::Alignment alignment, const std::string& text = {})
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, {width, rowHeight}, {0.f, 0.f}, at);
		LocaleObject* label = UIBuilder::OneLine(UIBuilder::Label("Text", rect->GetObject(), nullptr, 40.f,
			UIBuilder::darkText, alignment));
		if(!text.empty())
			label->UpdateText(text);
		return label;
	}

	// Only the battle the panel was opened on.
	bool Current(const CombatController* combat)
	{
		// Compares addresses without reading the controller, so it has to come before any use of
		// the stored pointer.
		return combat && combat == CombatController::instance;
	}
}



engine::Object* CombatDebugPopup::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("CombatDebugPopup", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<CombatDebugPopup>();
	UIBuilder::AddPopupTweens(object);

	engine::RectTransform* window = UIBuilder::Rect("Window", object, {windowWidth, windowHeight});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* inside = window->GetObject();
	engine::RectTransform* title = UIBuilder::Rect("Title", inside, {640.f, 100.f}, {0.5f, 0.f}, {0.f, 40.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), nullptr, 60.f, UIBuilder::darkText))
		->UpdateText(std::string("Battle cheats"));
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", inside, {120.f, 120.f}, {1.f, 0.f},
		{20.f, -20.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});

	constexpr float left = 70.f;
	constexpr float nameWidth = 500.f;
	// What the two margins and the name column leave: 900 - 140 - 500 = 260. The header above the
	// rows takes the same left edge and width, so it lines up with the damage column.
	constexpr float damageWidth = windowWidth - 2.f * left - nameWidth;
	Line("DamageHeader", inside, damageWidth, {left + nameWidth, rowsTop - rowHeight}, engine::Alignment::Right,
		"Damage dealt");
	for(int i = 0; i < rowCount; ++i) {
		const float y = rowsTop + static_cast<float>(i) * rowHeight;
		engine::RectTransform* row = UIBuilder::Rect("Row" + std::to_string(i + 1), inside,
			{windowWidth - 2.f * left, rowHeight}, {0.f, 0.f}, {left, y});
		// The row is kept besides its two labels, so that Initialize can hide the whole line at
		// once.
		popup->rows[i] = row->GetObject();
		popup->unitNames[i] = Line("UnitName", row->GetObject(), nameWidth, {0.f, 0.f}, engine::Alignment::Left);
		popup->unitDamages[i] = Line("UnitDamage", row->GetObject(), damageWidth, {nameWidth, 0.f},
			engine::Alignment::Right);
	}
	Line("EnemyStatLabel", inside, nameWidth, {left, figuresTop}, engine::Alignment::Left, "Enemy stat multiplier");
	popup->enemyStatModifierText = Line("EnemyStatModifier", inside, damageWidth, {left + nameWidth, figuresTop},
		engine::Alignment::Right);
	Line("ChallengeLabel", inside, nameWidth, {left, figuresTop + rowHeight}, engine::Alignment::Left,
		"Difficulty modifier");
	popup->challengeModifierText = Line("ChallengeModifier", inside, damageWidth,
		{left + nameWidth, figuresTop + rowHeight}, engine::Alignment::Right);

	struct Action {
		const char* name;
		const char* label;
		void (CombatDebugPopup::*press)();
	};
	constexpr Action actions[] = {{"WinStageButton", "Win battle", &CombatDebugPopup::WinStage},
		{"DamageAllButton", "Wound all", &CombatDebugPopup::DamageAllCharacters}};
	for(int i = 0; i < 2; ++i) {
		// The first button hangs from the window's left edge at +70, the second from its right
		// edge at -70, which keeps the margins equal whatever the window's width.
		engine::RectTransform* rect = UIBuilder::Rect(actions[i].name, inside, {360.f, 130.f}, {i ? 1.f : 0.f, 0.f},
			{i ? -left : left, buttonsTop});
		LocaleObject* label = nullptr;
		// Copied into the listener, because the local table is gone by the time the button is
		// pressed.
		const auto press = actions[i].press;
		UIBuilder::Button(rect, UIBuilder::primaryButton, nullptr, &label)->AddListener([popup, press]() {
			(popup->*press)();
		});
		UIBuilder::OneLine(label)->UpdateText(std::string(actions[i].label));
	}
	return object;
}



void CombatDebugPopup::Initialize(CombatController* newCombat, BattleView* newView)
{
	combat = newCombat;
	view = newView;
	engine::Log::Debug("CombatDebugPopup Initialize!");
	// Without a current battle there is no meter, every record below is null and every row is
	// hidden.
	const std::vector<UnitDamage>* meter = Current(combat) ? &combat->UnitsDamage() : nullptr;
	for(size_t i = 0; i < rows.size(); ++i) {
		// The index is checked against the meter's size: with 5 records, rows 0 to 4 can show a
		// unit and rows 5 to 7 are hidden. Records past the last row are not shown.
		const UnitDamage* record = meter && i < meter->size() ? &(*meter)[i] : nullptr;
		const UnitController* unit = record ? record->unitController : nullptr;
		if(rows[i])
			rows[i]->SetActive(unit != nullptr);
		if(!unit)
			continue;
		const Adventurer* definition = unit->GetAdventurer();
		// A unit whose definition has no character name is listed under the unit's own name.
		if(unitNames[i] && definition && definition->characterName)
			unitNames[i]->UpdateText(definition->characterName);
		else if(unitNames[i])
			unitNames[i]->UpdateText(unit->Name());
		if(unitDamages[i])
			unitDamages[i]->UpdateText(fmt::format("{}", record->damage));
	}
	// The enemy side can be missing even in a current battle; the figure is then a dash.
	const EnemyController* enemies = Current(combat) ? combat->Battle().enemyController.get() : nullptr;
	if(enemyStatModifierText)
		enemyStatModifierText->UpdateText(enemies ? Multiplier(enemies->EnemyStatMultiplier()) : std::string("-"));
	const GameController* game = GameController::instance.Get();
	if(challengeModifierText)
		challengeModifierText->UpdateText(game ? Multiplier(game->ChallengeModifier()) : std::string("-"));
}



void CombatDebugPopup::WinStage()
{
	// The check guards the dereference; the panel closes whether or not the cheat ran.
	if(Current(combat))
		CombatCheats::WinBattle(*combat);
	ClosePopup();
}



void CombatDebugPopup::DamageAllCharacters()
{
	// The wounded units come back from the cheat so that their bars can be updated here. A unit
	// without a view, or a panel without a battle view, skips that step but the wound stays.
	if(Current(combat))
		for(UnitController* unit : CombatCheats::WoundAll(*combat, combat->Random()))
			if(UnitView* shown = view ? view->ViewOf(unit) : nullptr)
				shown->UpdateDamageBar(0.f, 1.f);
	ClosePopup();
}



std::string CombatDebugPopup::Multiplier(float value)
{
	std::string text = fmt::format("{:.4f}", value);
	while(!text.empty() && text.back() == '0')
		text.pop_back();
	// The point ends the loop above, so zeros in front of it survive: 10.0000 becomes "10." and
	// then "10", while 1.2500 becomes "1.25".
	if(!text.empty() && text.back() == '.')
		text.pop_back();
	return text;
}
