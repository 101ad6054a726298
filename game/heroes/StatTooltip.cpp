/*
 * Fills the tooltip that explains one stat: its description, the unit's own value and a row for
 * each source that changes it, as far as the rows reach. The overloads of Initialize share the
 * same order: store the stat, show it, show the base, then map the stat to an effect type and fill
 * a StatBuff row per matching item or battle effect. Rows come from a pool filled in Build, and
 * the overloads that use rows reset it before taking any. The same tooltip object is reused, so
 * each overload sets the visibility of the base line and the row list itself.
 */
#include "game/heroes/StatTooltip.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "game/combat/EnemyUnitController.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/UnitController.h"
#include "game/heroes/StatBuff.h"
#include "game/model/CombatEffect.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Stat.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr float width = 760.f;
	constexpr float innerWidth = 660.f;
	constexpr int iconPixels = 160;

	// Parts are held either as plain objects or as labels, hence the two overloads. An empty
	// handle is skipped, so callers need no checks.
	void SetShown(const engine::Handle<engine::Object>& part, bool shown)
	{
		if(engine::Object* object = part.Get())
			object->SetActive(shown);
	}

	void SetShown(const engine::Handle<LocaleObject>& text, bool shown)
	{
		if(LocaleObject* label = text.Get())
			label->GetObject()->SetActive(shown);
	}

	// The hero's own value of a stat: its level and evolution, no items, no
	// lasting effects. Armor and ability power come only from those.
	float OwnValue(const UnitInstance* unit, StatType statType)
	{
		// A missing unit counts as 0, which lets the tooltip open with a base of 0 and no special
		// case in the callers.
		if(!unit)
			return 0.f;
		switch(statType) {
			case StatType::Health:
				return unit->MaxHealth();
			case StatType::Attack:
				return unit->Attack();
			case StatType::Speed:
				return unit->Speed();
			case StatType::CriticalChance:
				return unit->CritChance();
			default:
				return 0.f;
		}
	}
}



// Speed maps to its buff alone. A slow has an effect type of its own, which the battle overload
// asks for separately.
EffectType StatTooltip::EffectTypeOf(StatType statType)
{
	switch(statType) {
		case StatType::Health:
			return EffectType::BuffMaxHealth;
		case StatType::Attack:
			return EffectType::BuffAttack;
		case StatType::Speed:
			return EffectType::BuffSpeed;
		case StatType::Armor:
			return EffectType::BuffArmor;
		case StatType::AbilityPower:
			return EffectType::BuffAbilityPower;
		case StatType::CriticalChance:
			return EffectType::BuffCriticalChance;
		default:
			return EffectType::None;
	}
}



// Rows are not reset here; hiding their parent is enough to keep old ones out of sight. The other
// overloads switch the parent and the base line on again.
void StatTooltip::Initialize(const Stat* newStat)
{
	stat = newStat;
	if(stat)
		ShowStat();
	SetShown(baseValueText, false);
	SetShown(baseValuePercentText, false);
	SetShown(statBuffEntriesTransform, false);
	SetShown(baseText, false);
}



void StatTooltip::Initialize(const Stat* newStat, const StageUnitTracker* stageUnitTracker)
{
	stat = newStat;
	// Resetting comes before the null check, so a call without a stat also gives up the rows of
	// the previous opening.
	statBuffEntries.ResetObjects();
	if(!stat)
		return;
	ShowStat();
	SetShown(baseText, true);
	SetShown(statBuffEntriesTransform, true);
	const UnitInstance* hero = stageUnitTracker ? stageUnitTracker->unitInstance.get() : nullptr;
	ShowBase(OwnValue(hero, stat->statType), stat->statType == StatType::CriticalChance);
	const EffectType effectType = EffectTypeOf(stat->statType);
	// Leaves early when the items add nothing in total; the icon, description and base value are
	// already in place by then.
	if(!stageUnitTracker || effectType == EffectType::None
			|| stageUnitTracker->GetTotalEffectTypeValue(effectType) <= 0.f)
		return;
	const GameController* controller = GameController::instance.Get();
	// Each row works from the hero's own value, so items do not build on one another: with 500
	// health, two items of 0.2 each show 20 percent and 100. For armor and ability power this base
	// is 0, which does no harm because flat rows ignore it.
	const float base = OwnValue(hero, stat->statType);
	for(const BattleItem* item : stageUnitTracker->battleItems) {
		if(!item || !controller)
			continue;
		// The value is read from the player's record of the item, not from the item itself. An
		// equipped item without a record gets no row.
		const std::shared_ptr<CollectionItem> record = controller->GetCollectionItem(item);
		if(!record)
			continue;
		const float value = StageUnitTracker::GetItemEffectValue(record.get(), effectType);
		// An item that does not touch this stat must be dropped before NextRow, or it would use up
		// one of the limited rows.
		if(value <= 0.f)
			continue;
		StatBuff* row = NextRow();
		if(!row)
			break;
		row->Initialize(item, base, effectType, value);
	}
}



void StatTooltip::Initialize(const Stat* newStat, UnitController* unitController)
{
	stat = newStat;
	statBuffEntries.ResetObjects();
	if(!stat)
		return;
	ShowStat();
	SetShown(baseText, true);
	SetShown(statBuffEntriesTransform, true);
	const StatType statType = stat->statType;
	const UnitInstance* instance = unitController ? unitController->unitInstance.get() : nullptr;
	// An enemy's base is its battle's: the enemy multiplier applies to it.
	const auto* enemy = dynamic_cast<const EnemyUnitController*>(unitController);
	// Starts from the instance's value and replaces it for an enemy's health, attack and speed.
	// Critical chance keeps the instance's value, and armor and ability power stay at 0. The cast
	// gives null for a null unit or one that is not an enemy, so both skip the replacement.
	float shownBase = OwnValue(instance, statType);
	if(enemy && statType == StatType::Health)
		shownBase = enemy->BaseMaxHealth();
	else if(enemy && statType == StatType::Attack)
		shownBase = enemy->BaseAttack();
	else if(enemy && statType == StatType::Speed)
		shownBase = enemy->BaseSpeed();
	ShowBase(shownBase, statType == StatType::CriticalChance);
	// Without the check for None, the mapping would give EffectType::None and match any lasting
	// effect of that type.
	if(!unitController || statType == StatType::None)
		return;

	// The rows compute their amounts from the instance's own value.
	const float base = OwnValue(instance, statType);
	// Adds a row per lasting effect of exactly one type, in the order the unit holds them, and
	// stops once the pool has no row left.
	auto rowsOf = [&](EffectType effectType, float rowBase) {
		for(const std::shared_ptr<PersistentEffectTracker>& tracker : unitController->persistentEffectTrackers) {
			if(!tracker || !tracker->persistentEffect || tracker->persistentEffect->effectType != effectType)
				continue;
			StatBuff* row = NextRow();
			if(!row)
				return;
			row->Initialize(tracker.get(), rowBase);
		}
	};
	if(statType == StatType::Speed) {
		// The order decides what is dropped when rows run out: the stun comes first, then speed
		// buffs, then slows. With a stun and nine speed buffs, the eight rows hold the stun and
		// the first seven buffs.
		if(unitController->Stunned())
			if(StatBuff* row = NextRow())
				row->Initialize(stunEffect, -100.f);
		rowsOf(EffectType::BuffSpeed, base);
		// The base is 0 because a slow's row shows a bare percentage and never uses it.
		rowsOf(EffectType::Slow, 0.f);
	}
	else
		rowsOf(EffectTypeOf(statType), base);
}



// Reads stat without a check, so callers make sure it is set first.
void StatTooltip::ShowStat()
{
	if(engine::Image* icon = statIcon.Get())
		icon->SetSprite(stat->icon.sprite, iconPixels, iconPixels);
	if(LocaleObject* name = statName.Get())
		name->UpdateText(stat->statName);
	if(LocaleObject* description = statDesc.Get())
		description->UpdateText(stat->statDesc);
}



void StatTooltip::ShowBase(float value, bool percentage)
{
	// The two value labels share one spot at the right of the line, so one must be hidden whenever
	// the other is shown. The wording comes from the label that is picked.
	SetShown(baseValueText, !percentage);
	SetShown(baseValuePercentText, percentage);
	const Language* language = LocaleObject::CurrentLanguage();
	if(LocaleObject* text = percentage ? baseValuePercentText.Get() : baseValueText.Get())
		text->UpdateText((percentage ? TextHandler::UpdatePercent(language, text->locale, value)
			: TextHandler::UpdateStringSingleFloat(language, text->locale, value)).value_or(std::string()));
}



// Takes a row for good until the next reset, so call it only once a source is certain to be shown.
// The row is activated before the caller fills it.
StatBuff* StatTooltip::NextRow()
{
	engine::Object* free = statBuffEntries.GetObject();
	if(!free)
		return nullptr;
	free->SetActive(true);
	return free->GetComponent<StatBuff>();
}



engine::Object* StatTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("StatTooltip", parent, {width, 300.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<StatTooltip>();
	UIBuilder::TooltipFrame(root, tooltip, 14.f);
	// The stun's status is looked up once, while building. If the globals are not there yet,
	// stunEffect stays null and StatBuff leaves the stun row unfilled.
	if(const GameController* controller = GameController::instance.Get();
			controller && controller->globals && controller->globals->stunEffect)
		tooltip->stunEffect = controller->globals->stunEffect->statusEffect;

	const UIBuilder::IconHeader header = UIBuilder::TooltipHeader(object, innerWidth, 120.f);
	tooltip->statIcon = header.picture;
	header.frame->SetEnabled(false);
	engine::RectTransform* name = UIBuilder::Rect("Name", header.header->GetObject(), {header.textWidth, 120.f},
		{0.f, 0.5f}, {header.textLeft, 0.f});
	tooltip->statName = UIBuilder::Label("Text", name->GetObject(), nullptr, 54.f, UIBuilder::goldText,
		engine::Alignment::Left);
	tooltip->statDesc = UIBuilder::Paragraph("Description", object, nullptr, innerWidth, 38.f, UIBuilder::lightText);

	// "Base" and the value at the right of one line.
	engine::RectTransform* base = UIBuilder::Rect("Base", object, {innerWidth, 60.f});
	tooltip->baseText = base->GetObject();
	UIBuilder::Label("Label", base->GetObject(), UIBuilder::FindText("widget.stat_tooltip.base"), 42.f,
		UIBuilder::goldText, engine::Alignment::Left);
	tooltip->baseValueText = UIBuilder::Label("Value", base->GetObject(),
		UIBuilder::FindText("widget.stat_tooltip.base_value"), 42.f, UIBuilder::lightText, engine::Alignment::Right);
	tooltip->baseValuePercentText = UIBuilder::Label("Percent", base->GetObject(),
		UIBuilder::FindText("widget.stat_tooltip.base_percent"), 42.f, UIBuilder::lightText, engine::Alignment::Right);

	// The column starts with no height; the layout group stacks the rows and the fitter sizes the
	// column to them.
	engine::RectTransform* rows = UIBuilder::Rect("Buffs", object, {innerWidth, 0.f});
	auto* column = rows->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	column->spacing = 6.f;
	rows->GetObject()->AddComponent<engine::ContentSizeFitter>();
	tooltip->statBuffEntriesTransform = rows->GetObject();
	// The pool gets its full stock of rows here, which sets the limit NextRow runs into.
	for(int i = 0; i < buffRows; ++i)
		tooltip->statBuffEntries.Add(StatBuff::Build(rows->GetObject(), innerWidth));
	return object;
}
