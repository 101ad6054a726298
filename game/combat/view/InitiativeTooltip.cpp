/*
 * Compares the two teams' speeds and lists their units while holding the battle paused. Build
 * creates both columns and their lines up front; Initialize reuses those lines on each call, first
 * clearing them and then handing them out again. The pause follows the object's activation through
 * onPaused, not the filling, so refilling an open tooltip leaves the pause as it is.
 */
#include "game/combat/view/InitiativeTooltip.h"

#include "game/combat/BattleState.h"
#include "game/combat/EnemyController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/InitiativeUnitEntry.h"
#include "game/model/Globals.h"
#include "game/model/EventManager.h"
#include "game/ui/UIBuilder.h"

#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
	// One side's lines: a unit with an adventurer takes the next free line.
	void Fill(std::vector<InitiativeUnitEntry*>& entries, const TeamController* team, const Globals* globals,
		const std::filesystem::path& contentFolder)
	{
		// Every line is cleared before the team is checked, so a missing team or one that lost
		// units leaves no old portraits or unit pointers behind.
		for(InitiativeUnitEntry* entry : entries)
		{
			entry->unitController = nullptr;
			entry->GetObject()->SetActive(false);
		}
		if(!team)
			return;
		size_t next = 0;
		for(UnitController* unit : team->unitControllers)
			if(unit && unit->GetAdventurer() && next < entries.size())
			{
				// The line is activated here because Initiative fills the widgets without
				// activating the line itself.
				entries[next]->GetObject()->SetActive(true);
				entries[next]->Initiative(unit, globals, contentFolder);
				++next;
			}
	}

	// A null colour keeps the text's present colour, which is how missing globals are handled.
	void ShowSpeed(engine::Text* text, float value, const Color* colour)
	{
		if(!text)
			return;
		text->text = engine::FormatGrouped(value);
		if(colour)
			text->color = {colour->r, colour->g, colour->b, colour->a};
	}
}

void InitiativeTooltip::Initialize(BattleState& battle, const std::filesystem::path& contentFolder)
{
	const TeamController* heroes = battle.playerController.get();
	const TeamController* enemies = battle.enemyController.get();
	Fill(heroUnitEntries, heroes, battle.globals, contentFolder);
	Fill(enemyUnitEntries, enemies, battle.globals, contentFolder);
	// A missing team counts as speed 0, so with no teams at all the two sides tie.
	const float heroesSpeed = heroes ? heroes->TeamSpeed() : 0.f;
	const float enemiesSpeed = enemies ? enemies->TeamSpeed() : 0.f;
	// The >= gives ties to the heroes: 120 against 120 shows the heroes green and the enemies
	// white.
	const bool heroesFirst = heroesSpeed >= enemiesSpeed;
	const Globals* globals = battle.globals;
	ShowSpeed(heroesSpeedText.Get(), heroesSpeed,
		globals ? (heroesFirst ? &globals->greenTextColor : &globals->whiteTextColor) : nullptr);
	ShowSpeed(enemiesSpeedText.Get(), enemiesSpeed,
		globals ? (heroesFirst ? &globals->whiteTextColor : &globals->greenTextColor) : nullptr);
}

void InitiativeTooltip::OnEnable()
{
	Tooltip::OnEnable();
	if(onPaused)
		onPaused(true);
}

// Mirrors OnEnable, so each pause reported on activation is matched by a resume on deactivation,
// whichever way the tooltip was closed.
void InitiativeTooltip::OnDisable()
{
	Tooltip::OnDisable();
	if(onPaused)
		onPaused(false);
}

engine::Object* InitiativeTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("InitiativeTooltip", parent, {760.f, 640.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<InitiativeTooltip>();
	UIBuilder::AddPopupTweens(object);
	UIBuilder::Frame(root, UIBuilder::tooltipFrame, 40.f);
	auto* button = object->AddComponent<engine::Button>();
	// A tap on the tooltip closes it the way the closer behind it does, so
	// the screen base takes its closer down too.
	button->AddListener([]() { EventManager::CloseTooltip(); });

	// Builds one column and writes its widgets into the fields passed by reference. It runs just
	// within Build, so capturing the local object by reference holds.
	const auto side = [&](const char* name, float x, engine::Handle<engine::Text>& speedText,
		std::vector<InitiativeUnitEntry*>& entries) {
		engine::RectTransform* column = UIBuilder::Rect(name, object, {340.f, 580.f}, {0.5f, 0.5f}, {x, 0.f});
		engine::RectTransform* total = UIBuilder::Rect("TeamSpeed", column->GetObject(), {300.f, 80.f},
			{0.5f, 1.f}, {0.f, 0.f});
		auto* text = total->GetObject()->AddComponent<engine::Text>();
		text->fontSize = 60.f;
		text->alignment = engine::Alignment::Center;
		text->raycastTarget = false;
		speedText = text;
		// Lines are numbered from 1 because the entry's offset is worked out from its index, and
		// index 0 would put a line in the place kept for the team's total.
		for(int i = 0; i < 4; ++i)
			entries.push_back(InitiativeUnitEntry::Build(column->GetObject(), i + 1));
	};
	// The centres are 360 apart and each column is 340 wide, which leaves 20 between them.
	side("Heroes", -180.f, tooltip->heroesSpeedText, tooltip->heroUnitEntries);
	side("Enemies", 180.f, tooltip->enemiesSpeedText, tooltip->enemyUnitEntries);
	return object;
}
