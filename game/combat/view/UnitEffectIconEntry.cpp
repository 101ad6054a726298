/*
 * Build creates the icon and the number bubble and hands the unit's own record to SetRecord, which
 * shows or hides the whole object and redraws it. UpdateIcon and UpdateText read the record and
 * the unit afresh on each redraw and keep no counts of their own. Both use Holds to test the
 * record's conditions. While the object is enabled, two combat events trigger the same redraw.
 */
#include "game/combat/view/UnitEffectIconEntry.h"

#include "game/combat/CombatEventManager.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleViewContext.h"
#include "game/combat/view/BattleWidgets.h"
#include "game/model/Adventurer.h"
#include "game/model/Globals.h"

#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
	// Converts the design's colour type to the engine's, channel by channel.
	engine::Color Shown(const Color& colour)
	{
		return {colour.r, colour.g, colour.b, colour.a};
	}
}

void UnitEffectIconEntry::Build(UnitController* newUnit, const BattleViewContext* newContext)
{
	unit = newUnit;
	context = newContext;
	engine::Object* object = GetObject();
	icon = BattleWidgets::Picture("Icon", object, {}, {0.5f, 0.5f}, {0.f, 0.f}, {size, size});
	// The number in a bubble on the badge's lower right, so it reads over any ground.
	const std::filesystem::path bubble = context ? context->contentFolder / "art/battle/count_bubble.svg"
		: std::filesystem::path();
	engine::Image* plate = BattleWidgets::Picture("Bubble", object, bubble, {1.f, 1.f}, {-4.f, -4.f},
		{bubbleSize, bubbleSize});
	// The number is a child of the bubble, which lets UpdateText hide both by switching off the
	// parent.
	number = BattleWidgets::Label("Number", plate->GetObject(), "", 28.f, {0.5f, 0.5f}, {0.f, -1.f},
		{bubbleSize, bubbleSize});
	const Adventurer* adventurer = unit ? unit->GetAdventurer() : nullptr;
	// The record is pointed to inside the adventurer, not copied, so the adventurer must outlive
	// this entry's use of it.
	SetRecord(adventurer && adventurer->unitEffectIcon ? &*adventurer->unitEffectIcon : nullptr);
}

void UnitEffectIconEntry::SetRecord(const UnitEffectIcon* newRecord)
{
	record = newRecord;
	GetObject()->SetActive(record != nullptr);
	// Harmless with no record, as both update steps return early then.
	UpdateUI();
}

void UnitEffectIconEntry::UpdateUI()
{
	UpdateIcon();
	UpdateText();
}

bool UnitEffectIconEntry::Holds(EffectCondition condition, float threshold, const UnitController& unit,
	const PersistentEffect* effect)
{
	const float instances = static_cast<float>(unit.GetPersistentEffectInstances(effect));
	const float value = unit.FindPersistentEffectValue(effect);
	switch(condition)
	{
		// The comparison is strict: with a threshold of 3, three instances fail and four pass.
		case EffectCondition::InstancesGreaterThan: return instances > threshold;
		case EffectCondition::InstancesEquals: return instances == threshold;
		case EffectCondition::InstancesLessThan: return instances < threshold;
		case EffectCondition::ValueGreaterThan: return value > threshold;
		case EffectCondition::ValueEquals: return value == threshold;
		case EffectCondition::ValueLessThan: return value < threshold;
		// The initiative conditions look at the unit alone and ignore the threshold and the
		// effect.
		case EffectCondition::HasInitiative: return unit.HasInitiative();
		case EffectCondition::DoesNotHaveInitiative: return !unit.HasInitiative();
		default: return false;
	}
}

void UnitEffectIconEntry::UpdateIcon()
{
	if(!record || !unit || !icon)
		return;
	const std::string& normal = record->effectIcon.sprite;
	// Without a normal sprite nothing is drawn, even if the record has a disabled one.
	icon->SetEnabled(!normal.empty());
	if(normal.empty())
		return;
	// Conditions are tested on the watched effect only.
	const PersistentEffect* watched = record->persistentEffect;
	// Greying needs a watched effect, a disabled sprite and a condition that holds; if one is
	// lacking, the normal sprite is used.
	const bool disabled = watched && !record->effectIcon.disabledSprite.empty()
		&& Holds(record->disabledSpriteCondition, record->disabledSpriteValue, *unit, watched);
	const std::filesystem::path sprite = BattleWidgets::Sprite(context ? context->contentFolder
		: std::filesystem::path(), disabled ? record->effectIcon.disabledSprite : normal);
	// Redraws come with many events, so the sprite is set only when its path has changed.
	if(icon->Sprite() != sprite)
		icon->SetSprite(sprite, 128, 128);
}

void UnitEffectIconEntry::UpdateText()
{
	if(!record || !unit || !number)
		return;
	engine::Object* plate = number->GetObject()->Parent();
	if(plate)
		plate->SetActive(record->showText);
	if(!record->showText)
		return;
	const PersistentEffect* watched = record->persistentEffect;
	// Instances and Value need a watched effect, while TokenValue and StolenTokens need the record
	// to have none. Any other pairing leaves the text as it was.
	if(watched && record->effectText == EffectText::Instances)
		number->text = engine::FormatGrouped(unit->GetPersistentEffectInstances(watched));
	else if(watched && record->effectText == EffectText::Value)
		number->text = engine::FormatGrouped(unit->FindPersistentEffectValue(watched));
	else if(!watched && record->effectText == EffectText::TokenValue)
		number->text = engine::FormatGrouped(unit->TokenValue());
	else if(!watched && record->effectText == EffectText::StolenTokens)
		number->text = engine::FormatGrouped(unit->stolenTokens);
	const Globals* globals = context ? context->globals : nullptr;
	// Without globals there are no colours to choose from, so the number is updated but keeps its
	// colour.
	if(!globals)
		return;
	// Order matters when both conditions hold: with red above 3 and green above 1, five instances
	// turn red and two turn green.
	if(watched && Holds(record->redTextCondition, record->redTextValue, *unit, watched))
		number->color = Shown(globals->redTextColor);
	else if(watched && Holds(record->greenTextCondition, record->greenTextValue, *unit, watched))
		number->color = Shown(globals->greenTextColor);
	else
		number->color = Shown(globals->defaultTextColor);
}

const UnitEffectIcon* UnitEffectIconEntry::Record() const
{
	return record;
}

engine::Image* UnitEffectIconEntry::Icon() const
{
	return icon;
}

engine::Text* UnitEffectIconEntry::Number() const
{
	return number;
}

void UnitEffectIconEntry::OnEnable()
{
	// A disabled entry hears no events, so changes made meanwhile are not drawn until the next
	// event or a call to UpdateUI; SetRecord makes that call itself.
	connections += CombatEventManager::OnPersistentEffectQuantityUpdated.Subscribe([this]() { UpdateUI(); });
	connections += CombatEventManager::OnUIUpdate.Subscribe([this]() { UpdateUI(); });
}

void UnitEffectIconEntry::OnDisable()
{
	// The handlers capture this object, so they must not stay subscribed once it is disabled;
	// enabling it subscribes them again.
	connections.DisconnectAll();
}
