/*
 * Shows one hero as a card that can be tapped. Build makes the parts in proportion to a width, and
 * one of the two Initialize overloads fills them; the overload for a run's hero stores its tracker
 * and then passes the hero to the other. The tracker changes two things: the power shown and the
 * extra event a tap sends. The select and deselect flags are independent of the filling, so a
 * screen can change what a tap does without redrawing the card.
 */
#include "game/campaign/UnitEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/model/Adventurer.h"
#include "game/model/EventManager.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/ManaIcon.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	constexpr const char* frameArt = "art/frames/common.svg";
	constexpr const char* cardArt = "art/ui/list_row.svg";
	constexpr const char* powerArt = "art/stats/attack.svg";
	constexpr engine::Color greyed = {0.45f, 0.45f, 0.45f, 1.f};
	constexpr engine::Color normal = {1.f, 1.f, 1.f, 1.f};
	// Height over width of a card.
	constexpr float aspect = 1.36f;
}



// The pointer is stored even when it is null, while the drawing is left alone.
void UnitEntry::Initialize(UnitInstance* newUnitInstance)
{
	unitInstance = newUnitInstance;
	if(unitInstance && unitInstance->unit) {
		const Language* language = LocaleObject::CurrentLanguage();
		// Needs unitInstance to be set already, since it reads the portrait from that field.
		EnabledSprite();
		if(LocaleObject* level = levelText.Get())
			level->UpdateText(TextHandler::UpdateStringSingleInt(language, level->locale, unitInstance->level)
				.value_or(std::string()));
		if(LocaleObject* power = powerText.Get()) {
			// A run's hero takes its power from the tracker, which must therefore be stored before
			// this runs.
			const float shown = stageUnitTracker ? stageUnitTracker->Power() : unitInstance->Power();
			power->UpdateText(TextHandler::UpdateStringSingleFloat(language, power->locale, shown)
				.value_or(std::string()));
		}
		if(ManaIcon* mana = manaIcon.Get())
			mana->Initialize(unitInstance->unit->manaType);
		// With an evoLevel of 3 the stars at 0, 1 and 2 are filled and those at 3 to 6 are empty.
		// A level above 7 just fills the whole row.
		for(int i = 0; i < stars; ++i)
			if(engine::Image* star = starIcons[static_cast<size_t>(i)].Get())
				star->SetSprite(i < unitInstance->evoLevel ? starSprite : starDisabledSprite);
	}
	// Filling clears the mark even when no hero is given, so a caller that wants it has to call
	// CheckIcon(true) afterwards.
	CheckIcon(false);
}



// The tracker is stored first so that the power counts its items. With none, the card keeps its
// hero and drawing and loses the tracker and the check mark.
void UnitEntry::Initialize(StageUnitTracker* newStageUnitTracker)
{
	stageUnitTracker = newStageUnitTracker;
	if(stageUnitTracker)
		Initialize(stageUnitTracker->unitInstance.get());
	CheckIcon(false);
}



void UnitEntry::CheckIcon(bool value)
{
	if(engine::Object* check = checkIcon.Get())
		check->SetActive(value);
}



// Selecting wins when both are true, and with both false a tap does nothing.
void UnitEntry::EnableSelect(bool selectedBool, bool deselectedBool)
{
	selectEnabled = selectedBool;
	deselectEnabled = deselectedBool;
}



void UnitEntry::EnabledSprite()
{
	engine::Image* image = icon.Get();
	if(!unitInstance || !unitInstance->unit || !image)
		return;
	image->SetSprite(unitInstance->unit->icon.sprite);
	// Takes back the dimming that DisabledSprite may have left on the image.
	image->color = normal;
}



void UnitEntry::DisabledSprite()
{
	engine::Image* image = icon.Get();
	if(!unitInstance || !unitInstance->unit || !image)
		return;
	// A portrait without a greyed picture of its own is drawn dimmed.
	const std::string& disabled = unitInstance->unit->icon.disabledSprite;
	// A greyed picture of its own is drawn at full colour, as dimming it too would darken it
	// twice.
	image->SetSprite(disabled.empty() ? unitInstance->unit->icon.sprite : disabled);
	image->color = disabled.empty() ? greyed : normal;
}



// On a run's hero the general event goes out before the one for the run member. Deselecting sends
// just the hero, with or without a tracker.
void UnitEntry::SelectUnit()
{
	if(selectEnabled) {
		EventManager::SelectUnit(unitInstance);
		if(stageUnitTracker)
			EventManager::SelectStageUnit(stageUnitTracker);
	}
	else if(deselectEnabled)
		EventManager::DeselectUnit(unitInstance);
}



UnitInstance* UnitEntry::CurrentUnitInstance() const
{
	return unitInstance;
}



StageUnitTracker* UnitEntry::CurrentStageUnitTracker() const
{
	return stageUnitTracker;
}



// A width of 200 gives a height of 272. Build uses the same sum, so a list can reserve room before
// its cards exist.
float UnitEntry::HeightFor(float width)
{
	return width * aspect;
}



// The parts are stacked to fit the height. At width 200 the portrait covers 16 to 184 from the
// top, the stars 188 to 212 and the power row about 218 to 261 of 272; enlarging one part can push
// it into the next.
UnitEntry* UnitEntry::Build(engine::Object* parent, float width)
{
	const float height = HeightFor(width);
	engine::RectTransform* rect = UIBuilder::Rect("UnitEntry", parent, {width, height});
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<UnitEntry>();
	engine::Image* card = UIBuilder::Frame(rect, cardArt, width * 0.12f);
	auto* button = object->AddComponent<engine::Button>();
	// The card's background answers the tap, which is why the pictures laid over it have
	// raycastTarget off.
	button->SetTargetGraphic(card);
	button->AddListener([entry]() { entry->SelectUnit(); });

	// The portrait in its frame, with the level over its top left corner and
	// the mana badge at its top right.
	const float portrait = width * 0.84f;
	engine::RectTransform* picture = UIBuilder::Rect("Portrait", object, {portrait, portrait}, {0.5f, 0.f},
		{0.f, width * 0.08f});
	entry->icon = UIBuilder::Picture(UIBuilder::Fill("Icon", picture->GetObject(), portrait * 0.08f), "");
	entry->icon->raycastTarget = false;
	// Created after the portrait so that it is drawn on top and covers the portrait's inset edge.
	entry->frame = UIBuilder::Picture(UIBuilder::Fill("Frame", picture->GetObject()), frameArt, false);
	entry->frame->raycastTarget = false;
	entry->manaIcon = ManaIcon::Build(picture->GetObject(), portrait * 0.3f, {1.f, 0.f}, {portrait * 0.06f,
		-portrait * 0.06f});
	engine::RectTransform* level = UIBuilder::Rect("Level", picture->GetObject(), {portrait * 0.56f, portrait * 0.22f},
		{0.f, 0.f}, {-portrait * 0.04f, -portrait * 0.02f});
	UIBuilder::Frame(level, "art/ui/currency_chip.svg", portrait * 0.09f)->raycastTarget = false;
	entry->levelText = UIBuilder::Label("Text", level->GetObject(), UIBuilder::FindText("campaign.hero_level"),
		portrait * 0.15f, UIBuilder::lightText);

	// The evolution stars under the portrait.
	const float starSide = width * 0.84f / stars;
	engine::RectTransform* row = UIBuilder::Rect("Stars", object, {starSide * stars, starSide}, {0.5f, 0.f},
		{0.f, width * 0.08f + portrait + width * 0.02f});
	for(int i = 0; i < stars; ++i) {
		engine::RectTransform* star = UIBuilder::Rect("Star" + std::to_string(i + 1), row->GetObject(),
			{starSide, starSide}, {0.f, 0.5f}, {starSide * static_cast<float>(i), 0.f});
		// Starts as a missing star; Initialize chooses the real picture.
		engine::Image* image = UIBuilder::Picture(star, entry->starDisabledSprite);
		image->raycastTarget = false;
		entry->starIcons[static_cast<size_t>(i)] = image;
	}

	// The power along the bottom.
	engine::RectTransform* power = UIBuilder::Rect("Power", object, {width * 0.86f, height * 0.16f}, {0.5f, 1.f},
		{0.f, -height * 0.04f});
	engine::RectTransform* powerIcon = UIBuilder::Rect("Icon", power->GetObject(), {height * 0.14f, height * 0.14f},
		{0.f, 0.5f});
	UIBuilder::Picture(powerIcon, powerArt)->raycastTarget = false;
	// Takes what the icon leaves: at width 200 that is 172 less about 43.5, and the slightly
	// smaller icon leaves a narrow gap.
	engine::RectTransform* powerValue = UIBuilder::Rect("Value", power->GetObject(),
		{width * 0.86f - height * 0.16f, height * 0.16f}, {1.f, 0.5f});
	entry->powerText = UIBuilder::Label("Text", powerValue->GetObject(), UIBuilder::FindText("home.amount"),
		height * 0.1f, UIBuilder::darkText, engine::Alignment::Left);

	// The check mark of a chosen hero, over the portrait.
	engine::RectTransform* check = UIBuilder::Rect("Check", object, {width * 0.5f, width * 0.5f}, {0.5f, 0.f},
		{0.f, width * 0.25f});
	// Made last, so it lies over the rest. Its centre is 0.25 + 0.25 = 0.5 of the width down, the
	// same as the portrait's at 0.08 + 0.42.
	UIBuilder::Picture(check, UIBuilder::check)->raycastTarget = false;
	entry->checkIcon = check->GetObject();
	check->GetObject()->SetActive(false);
	return entry;
}
