/*
 * Turns one change of a stat into a tooltip row. Each overload of Initialize takes a different
 * source, picks one of six labels by effect type and sign, formats the value with that label's own
 * wording, and hands both to Show, which does the switching and colouring. Build creates the
 * labels and must come first, because the wording is read from them; a label that is absent is
 * passed over. A row holds no numbers between calls, just what its labels and picture display, so
 * it can be filled again for another source.
 */
#include "game/heroes/StatBuff.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/model/CombatEffect.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <array>
#include <cmath>

namespace {
	constexpr float rowHeight = 64.f;
	constexpr int iconPixels = 96;

	// Flat amounts: armor and ability power are added to the stat, not
	// multiplied with it.
	bool Flat(EffectType effectType)
	{
		return effectType == EffectType::BuffArmor || effectType == EffectType::BuffAbilityPower;
	}

	// Gives the enum's number rather than its name; it serves the log line of the item overload.
	std::string EffectName(EffectType effectType)
	{
		return std::to_string(static_cast<int>(effectType));
	}
}



void StatBuff::Initialize(const BattleItem* battleItem, float baseStat, EffectType effectType, float itemValue)
{
	engine::Log::Info("StatBuff - Base Stat = " + std::to_string(baseStat) + ", Effect Type = "
		+ EffectName(effectType) + ", Item Value = " + std::to_string(itemValue));
	if(!battleItem)
		return;
	if(!battleItem->icon.sprite.empty())
		SetIcon(battleItem->icon.sprite);
	const Language* language = LocaleObject::CurrentLanguage();
	// The wording comes from the label that will display it, so the label given here must be the
	// one given to Show. An empty handle passes a null locale on.
	auto format = [&](const engine::Handle<LocaleObject>& text, float value) {
		return TextHandler::UpdateFloatStat(language, text ? text->locale : nullptr, value);
	};
	// Flat and critical chance changes pass the item's value on by itself and leave baseStat out:
	// an armor value of 12 is formatted as 12 whatever the base is.
	if(Flat(effectType)) {
		if(itemValue > 0.f)
			Show(quantityText, format(quantityText, itemValue), true);
		else
			Show(minusQuantityText, format(minusQuantityText, itemValue), false);
	}
	else if(effectType == EffectType::BuffCriticalChance) {
		if(itemValue >= 0.f)
			Show(percentText, format(percentText, itemValue), true);
		else
			Show(minusPercentText, format(minusPercentText, itemValue), false);
	}
	else if(effectType == EffectType::Slow)
		Show(minusPercentText, TextHandler::UpdatePercent(language, minusPercentText ? minusPercentText->locale : nullptr,
			-itemValue), false);
	else {
		// The item value is a fraction of the base here. With a base of 200 and a value of 0.25,
		// the text gets 25 and 50 and turns green. The sign is taken from the product, so a base
		// of 0 counts as not raising and picks the minus text.
		const bool raises = baseStat * itemValue > 0.f;
		const engine::Handle<LocaleObject>& text = raises ? percentQuantityText : minusPercentQuantityText;
		Show(text, TextHandler::UpdateStringDoubleFloat(language, text ? text->locale : nullptr, itemValue * 100.f,
			baseStat * itemValue), raises);
	}
}



// Uses the minus text in red whatever the sign of effectValue, so callers pass reductions.
// Rounding goes to the nearest whole number instead of cutting off: -99.6 becomes -100.
void StatBuff::Initialize(const StatusEffect* statusEffect, float effectValue)
{
	if(!statusEffect)
		return;
	if(!statusEffect->icon.sprite.empty())
		SetIcon(statusEffect->icon.sprite);
	// The value is a whole percentage already: a stun shows -100%.
	Show(minusPercentText, TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(),
		minusPercentText ? minusPercentText->locale : nullptr, static_cast<int>(std::lround(effectValue))), false);
}



void StatBuff::Initialize(PersistentEffectTracker* persistentEffectTracker, float baseStat)
{
	engine::Log::Info("StatBuff: Initialize()");
	if(!persistentEffectTracker || !persistentEffectTracker->persistentEffect)
		return;
	const PersistentEffect& effect = *persistentEffectTracker->persistentEffect;
	if(!effect.icon.sprite.empty())
		SetIcon(effect.icon.sprite);
	// Read once, so the text and the choice of colour rest on the same number.
	const float value = persistentEffectTracker->EffectValue();
	const Language* language = LocaleObject::CurrentLanguage();
	auto percent = [&](const engine::Handle<LocaleObject>& text) {
		return TextHandler::UpdatePercent(language, text ? text->locale : nullptr, value);
	};
	if(Flat(effect.effectType)) {
		engine::Log::Info("EffectType = EffectType.BuffArmor");
		if(value > 0.f)
			Show(quantityText, percent(quantityText), true);
		else
			Show(minusQuantityText, percent(minusQuantityText), false);
	}
	else if(effect.effectType == EffectType::BuffCriticalChance) {
		if(value > 0.f)
			Show(percentText, percent(percentText), true);
		else
			Show(minusPercentText, percent(minusPercentText), false);
	}
	else if(effect.effectType == EffectType::Slow)
		Show(minusPercentText, percent(minusPercentText), false);
	else {
		// Same rule as for items, with the tracker's current value: a base of 80 and a value of
		// -0.25 give -25 and -20, in red.
		const bool raises = baseStat * value > 0.f;
		const engine::Handle<LocaleObject>& text = raises ? percentQuantityText : minusPercentQuantityText;
		Show(text, TextHandler::UpdateStringDoubleFloat(language, text ? text->locale : nullptr, value * 100.f,
			value * baseStat), raises);
	}
}



void StatBuff::Show(const engine::Handle<LocaleObject>& shown, const std::optional<std::string>& value, bool raises)
{
	// Switching all six on every call clears what an earlier source left visible. With an empty
	// shown handle no label matches, so the row ends up without any text.
	for(const engine::Handle<LocaleObject>* text : {&quantityText, &minusQuantityText, &percentText, &minusPercentText,
			&percentQuantityText, &minusPercentQuantityText})
		if(LocaleObject* label = text->Get())
			label->GetObject()->SetActive(label == shown.Get());
	LocaleObject* label = shown.Get();
	if(!label)
		return;
	// A missing result blanks the label; otherwise the text of the row's previous source would
	// stay on it.
	label->UpdateText(value.value_or(std::string()));
	// The colours live in the globals. Without them the text is still updated and the label keeps
	// the colour it had.
	const GameController* controller = GameController::instance.Get();
	if(controller && controller->globals)
		label->UpdateColor(UIBuilder::ToColor(raises ? controller->globals->greenTextColor : controller->globals->redTextColor));
}



void StatBuff::SetIcon(const std::string& sprite)
{
	if(engine::Image* icon = buffIcon.Get())
		icon->SetSprite(sprite, iconPixels, iconPixels);
}



engine::Object* StatBuff::Build(engine::Object* parent, float width)
{
	engine::RectTransform* root = UIBuilder::Rect("StatBuff", parent, {width, rowHeight});
	engine::Object* object = root->GetObject();
	auto* row = object->AddComponent<StatBuff>();
	engine::RectTransform* icon = UIBuilder::Rect("Icon", object, {rowHeight, rowHeight}, {0.f, 0.5f});
	row->buffIcon = UIBuilder::Picture(icon, "");
	row->buffIcon->raycastTarget = false;
	// The texts start one icon and a gap of 20 from the left and take the rest: for a width of 660
	// that is 64 + 20 + 576.
	engine::RectTransform* texts = UIBuilder::Rect("Texts", object, {width - rowHeight - 20.f, rowHeight}, {0.f, 0.5f},
		{rowHeight + 20.f, 0.f});
	// The six labels lie on top of each other in the same area, which works because Show leaves at
	// most one active.
	const std::array<std::pair<engine::Handle<LocaleObject>*, const char*>, 6> fields = {{
		{&row->quantityText, "widget.stat_buff.quantity"},
		{&row->minusQuantityText, "widget.stat_buff.minus_quantity"},
		{&row->percentText, "widget.stat_buff.percent"},
		{&row->minusPercentText, "widget.stat_buff.minus_percent"},
		{&row->percentQuantityText, "widget.stat_buff.percent_quantity"},
		{&row->minusPercentQuantityText, "widget.stat_buff.minus_percent_quantity"},
	}};
	for(const auto& [field, text] : fields) {
		// The full key finds the text, while the object's name is the key without its prefix, such
		// as "quantity". Each key in the table must therefore begin with exactly this prefix.
		LocaleObject* label = UIBuilder::Label(text + std::string_view("widget.stat_buff.").size(), texts->GetObject(),
			UIBuilder::FindText(text), 42.f, UIBuilder::lightText, engine::Alignment::Left);
		// Labels start hidden, so an unfilled row does not show six texts at once.
		label->GetObject()->SetActive(false);
		*field = label;
	}
	return object;
}
