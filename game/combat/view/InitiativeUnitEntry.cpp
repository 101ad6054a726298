/*
 * Shows one unit's portrait and speed in a reusable line. Build makes the widgets and leaves the
 * line inactive; Initiative fills them for a unit, and the caller decides when the line is shown.
 * The values are read once per call, so a later change of speed or status needs another call to
 * appear.
 */
#include "game/combat/view/InitiativeUnitEntry.h"

#include "game/combat/UnitController.h"
#include "game/model/Adventurer.h"
#include "game/model/Globals.h"
#include "game/ui/UIBuilder.h"

#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

void InitiativeUnitEntry::Initiative(UnitController* unit, const Globals* globals,
	const std::filesystem::path& contentFolder)
{
	// Returns before anything is stored, so a refused unit leaves the pointer and the widgets
	// agreeing with each other.
	if(!unit || !unit->GetAdventurer())
		return;
	unitController = unit;
	if(engine::Image* image = unitImage.Get())
	{
		const std::string& sprite = unit->GetAdventurer()->icon.sprite;
		// A unit without a portrait hides the picture, so the one of the line's previous unit does
		// not remain.
		image->GetObject()->SetActive(!sprite.empty());
		if(!sprite.empty())
			image->SetSprite(contentFolder / sprite, 96, 96);
	}
	if(engine::Text* speed = speedText.Get())
	{
		speed->text = engine::FormatGrouped(unit->Speed());
		if(globals)
		{
			// Any one of the three states is enough for red. White is set otherwise, which also
			// resets a line that was red for an earlier unit.
			const Color& colour = unit->Stunned() || unit->Rooted() || unit->Slowed() ? globals->redTextColor
				: globals->whiteTextColor;
			speed->color = {colour.r, colour.g, colour.b, colour.a};
		}
	}
}

InitiativeUnitEntry* InitiativeUnitEntry::Build(engine::Object* parent, int index)
{
	// Lines are 110 apart and 100 high, so 10 stays free between them: index 1 sits at -170 and
	// index 4 at -500.
	engine::RectTransform* root = UIBuilder::Rect("Entry" + std::to_string(index), parent, {300.f, 100.f},
		{0.5f, 1.f}, {0.f, -60.f - 110.f * static_cast<float>(index)});
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<InitiativeUnitEntry>();
	engine::RectTransform* image = UIBuilder::Rect("UnitImage", object, {96.f, 96.f}, {0.f, 0.5f}, {60.f, 0.f});
	entry->unitImage = UIBuilder::Picture(image, "");
	entry->unitImage->raycastTarget = false;
	engine::RectTransform* speed = UIBuilder::Rect("Speed", object, {160.f, 96.f}, {0.f, 0.5f}, {200.f, 0.f});
	auto* text = speed->GetObject()->AddComponent<engine::Text>();
	text->fontSize = 48.f;
	text->alignment = engine::Alignment::Left;
	text->raycastTarget = false;
	entry->speedText = text;
	object->SetActive(false);
	return entry;
}
