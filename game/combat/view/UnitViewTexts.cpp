// A unit's floating texts: the words (missed, blocked, an effect's name)
// and the numbers (damage, heals, shields) it shows over its body, each
// queue at its own pace, drawn by the pooled text objects with their
// colours, sizes, drift and boosted mark.
#include "game/combat/view/UnitView.h"

#include "game/combat/UnitController.h"
#include "game/combat/view/BattleViewContext.h"
#include "game/combat/view/BattleWidgets.h"
#include "game/model/Globals.h"
#include "game/model/Stage.h"
#include "game/services/AudioController.h"
#include "game/text/TextHandler.h"

#include "engine/core/Numbers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {
	// The flag is set along with both colours, so a pooled text takes its whole colouring from the
	// current use and keeps nothing of the one before. Passing one colour twice gives a flat text,
	// as ShowText does for words.
	void SetColours(engine::Text* text, engine::Color top, engine::Color bottom)
	{
		text->gradient = true;
		text->gradientTop = top;
		text->gradientBottom = bottom;
	}
}

// A null text, or one the text handler finds no string for, queues nothing. Without a context the
// lookup still runs, only with no language passed to it.
void UnitView::AddCombatString(const LocaleText* localeText, float delay)
{
	if(!localeText)
		return;
	std::optional<std::string> text = TextHandler::GetLocaleString(context ? context->language : nullptr, localeText);
	if(text)
		AddCombatString(*text, delay);
}

// Words carry the type None, which lands in the default branch of ShowText: white, with the status
// movement. Their size is a fixed 10 before fontScale, where numbers get theirs from
// CombatFontSize.
void UnitView::AddCombatString(const std::string& text, float delay)
{
	CombatString entry;
	entry.combatString = text;
	entry.damageType = DamageType::None;
	entry.fontSize = 10.f;
	combatStrings.push_back(entry);
	// The entry is queued before the trigger, so a loop that is already running picks it up at its
	// own pace; the delay counts only when this call starts the loop.
	TriggerCombatText(delay);
}

void UnitView::AddDamageString(float value, DamageType damageType, bool boosted, float delay)
{
	CombatString entry;
	entry.combatString = engine::FormatGrouped(value);
	entry.damageType = damageType;
	entry.combatValue = value;
	entry.effectBoosted = boosted;
	entry.fontSize = CombatFontSize(value);
	damageStrings.push_back(entry);
	TriggerDamageText(delay);
}

// Starts the word loop unless one is running. The flag keeps the queue to a single loop, since two
// would take entries side by side and break the pace. If the unit is dead or the view is removed
// or inactive, nothing starts and the entry stays queued.
void UnitView::TriggerCombatText(float delay)
{
	if(triggeringCombatStrings || !unit || !unit->alive || removed || !IsActiveAndEnabled())
		return;
	triggeringCombatStrings = true;
	// The lambda captures nothing and takes the view and the delay as parameters: a coroutine
	// keeps its parameters in its own frame, while captures would sit in a temporary closure that
	// is gone by the time it resumes.
	StartSequence([](UnitView* self, float wait) -> engine::Task<> {
		co_await engine::Wait(wait);
		co_await self->TriggerNextCombatText();
	}(this, delay));
}

// Unlike the word queue, this one does not ask whether the unit is alive, so the number of a
// killing blow can still start the loop.
void UnitView::TriggerDamageText(float delay)
{
	if(triggeringDamageStrings || !unit || removed || !IsActiveAndEnabled())
		return;
	triggeringDamageStrings = true;
	StartSequence([](UnitView* self, float wait) -> engine::Task<> {
		co_await engine::Wait(wait);
		co_await self->TriggerNextDamageText();
	}(this, delay));
}

// Shows one word every 0.3 seconds. The wait comes before the check for an empty queue, so a word
// added shortly after the last one joins this loop and keeps its distance from it.
engine::Task<> UnitView::TriggerNextCombatText()
{
	while(true)
	{
		if(!unit || !unit->alive || removed)
			co_return;
		if(!combatStrings.empty())
		{
			if(engine::Object* object = combatTextPool.GetObject())
			{
				// The pool hands out an object without its place, so the place is searched for
				// here; ShowText needs it to pick the drift that belongs to this text.
				const int index = static_cast<int>(std::find_if(combatTextPool.objects.begin(),
					combatTextPool.objects.end(), [object](const auto& handle) { return handle.Get() == object; })
					- combatTextPool.objects.begin());
				object->SetActive(true);
				ShowText(object, combatStrings.front(), index);
			}
			// The word leaves the queue even when the pool gave no object: words do not wait for a
			// place, as numbers do.
			combatStrings.pop_front();
		}
		co_await engine::Wait(0.3f);
		if(combatStrings.empty())
		{
			triggeringCombatStrings = false;
			co_return;
		}
	}
}

// Refreshes the health text at the start of each round, ahead of the checks, so it is also brought
// up to date in the round that ends the loop.
engine::Task<> UnitView::TriggerNextDamageText()
{
	while(true)
	{
		UpdateHealthText();
		// The last numbers of a deadly burst still show: they are what killed it.
		if(!unit || removed)
			co_return;
		if(!damageStrings.empty())
			if(engine::Object* object = damageTextPool.GetObject())
			{
				const int index = static_cast<int>(std::find_if(damageTextPool.objects.begin(),
					damageTextPool.objects.end(), [object](const auto& handle) { return handle.Get() == object; })
					- damageTextPool.objects.begin());
				object->SetActive(true);
				ShowText(object, damageStrings.front(), index);
				// A number is popped only once it is shown. With no object to be had it stays at
				// the front and is tried again 0.05 seconds later, so a burst larger than the pool
				// comes late instead of losing numbers.
				damageStrings.pop_front();
			}
		co_await engine::Wait(0.05f);
		if(damageStrings.empty())
		{
			triggeringDamageStrings = false;
			co_return;
		}
	}
}

// Shows a text at once through the damage pool, past the queue and its pace. If the pool gives no
// object, the text is dropped.
void UnitView::CombatText(const std::string& newString, DamageType damageType, float fontSize, bool effectBoosted)
{
	if(removed)
		return;
	engine::Object* object = damageTextPool.GetObject();
	if(!object)
		return;
	int index = 0;
	for(size_t i = 0; i < damageTextPool.objects.size(); ++i)
		if(damageTextPool.objects[i].Get() == object)
			index = static_cast<int>(i);
	object->SetActive(true);
	CombatString text;
	text.combatString = newString;
	text.damageType = damageType;
	text.fontSize = fontSize;
	text.effectBoosted = effectBoosted;
	ShowText(object, text, index);
}

// The sound is scheduled apart from the word. It does not wait for words already queued, and it is
// still played when there are no globals to take the word from.
void UnitView::Miss(float delay)
{
	AddCombatString(context && context->globals ? context->globals->missText : nullptr, delay);
	Invoke("MissSound", delay, []() {
		if(AudioController::instance)
			AudioController::instance->PlaySound(AudioController::instance->missSfx);
	});
}

void UnitView::Immune(float delay)
{
	AddCombatString(context && context->globals ? context->globals->blockedText : nullptr, delay);
}

float UnitView::CombatFontSize(float combatValue) const
{
	return CombatFontSize(combatValue, context ? context->globals : nullptr, context ? context->stage : nullptr);
}

// Maps a hit from the stage's damage range onto the font range. With fonts from 20 to 40 and
// damage from 10 to 50, a value of 30 gives 20 + 20 / 40 * 20 = 30; values outside the range take
// the nearest end.
float UnitView::CombatFontSize(float combatValue, const Globals* globals, const Stage* stage)
{
	if(!globals)
		return 10.f;
	// An evolution level off the table counts as the first; a stage without
	// a spread between its low and high hit shows every number at the top.
	float scale = 1.f;
	if(stage)
	{
		// The clamp goes to the nearest end, so a level above the table takes the last entry; the
		// table must hold at least one. An entry of 0.5 at enemy level 3 gives a scale of 0.5 * 2
		// + 1 = 2.
		const int evo = std::clamp(stage->enemyEvoLevel, 1, static_cast<int>(globals->evoLevels.size()));
		scale = globals->evoLevels[static_cast<size_t>(evo - 1)] * static_cast<float>(stage->enemyLevel - 1) + 1.f;
	}
	const float lo = scale * globals->baseMinDamage;
	const float hi = scale * globals->baseMaxDamage;
	// Written as a negation so that NaN bounds also end here, and the division below has a
	// positive spread.
	if(!(hi > lo))
		return globals->maxFontSize;
	const float value = std::clamp(combatValue, lo, hi);
	return globals->minFontSize + (value - lo) / (hi - lo) * (globals->maxFontSize - globals->minFontSize);
}

// A text is free while it is inactive; the delayed call at the end of ShowText is what frees it
// again.
int UnitView::FreeTexts(bool numbers) const
{
	const ObjectPooler& pool = numbers ? damageTextPool : combatTextPool;
	int free = 0;
	for(const auto& handle : pool.objects)
		if(handle && !handle->ActiveSelf())
			++free;
	return free;
}

void UnitView::ShowText(engine::Object* object, const CombatString& text, int index)
{
	auto* widget = object->GetComponent<engine::Text>();
	if(!widget)
		return;
	static const engine::Color damageTop = {1.f, 0.95f, 0.55f, 1.f};
	static const engine::Color damageBottom = {1.f, 0.35f, 0.15f, 1.f};
	static const engine::Color healTop = {0.7f, 1.f, 0.7f, 1.f};
	static const engine::Color healBottom = {0.2f, 0.8f, 0.3f, 1.f};
	static const engine::Color shieldTop = {0.8f, 0.95f, 1.f, 1.f};
	static const engine::Color shieldBottom = {0.3f, 0.6f, 1.f, 1.f};
	// Place 0 plays damage1, the name MakeText gives the drift of index 0. Both sides must count
	// alike, or the wrong drift would be asked for.
	const std::string numbered = "damage" + std::to_string(index + 1);
	switch(text.damageType)
	{
		case DamageType::Physical:
		case DamageType::Magical:
			SetColours(widget, damageTop, damageBottom);
			BattleWidgets::Restart(object, numbered.c_str());
			BattleWidgets::Restart(object, "bounce");
			break;
		case DamageType::Healing:
			SetColours(widget, healTop, healBottom);
			BattleWidgets::Restart(object, numbered.c_str());
			BattleWidgets::Restart(object, "bounce");
			break;
		case DamageType::Shields:
			SetColours(widget, shieldTop, shieldBottom);
			BattleWidgets::Restart(object, numbered.c_str());
			BattleWidgets::Restart(object, "bounce");
			break;
		default:
			SetColours(widget, {1.f, 1.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f});
			BattleWidgets::Restart(object, "status");
			break;
	}
	widget->text = text.combatString;
	widget->fontSize = std::max(text.fontSize, 1.f) * fontScale;
	// The boosted mark stands just right of the number, at its size.
	if(engine::Object* boosted = object->Find("Boosted"))
	{
		boosted->SetActive(text.effectBoosted);
		if(engine::RectTransform* mark = engine::RectTransform::Of(boosted))
		{
			// The offset allows 0.3 of the font size per character, for the half of a centred text
			// right of its middle. Five characters at size 40 give 60, the mark of 36 adds 21.6,
			// and it stands at 81.6.
			const float size = widget->fontSize * 0.9f;
			mark->sizeDelta = {size, size};
			mark->anchoredPosition = {static_cast<float>(text.combatString.size()) * widget->fontSize * 0.3f
				+ size * 0.6f, 0.f};
		}
	}
	BattleWidgets::Restart(object, "text");
	engine::Handle<engine::Object> handle(object);
	// The fade made in MakeText waits 0.7 seconds and runs for 0.3, so the text is switched off
	// just as it has faded out. The handle is checked first because the object may be gone by
	// then.
	Invoke("DisableText" + std::to_string(reinterpret_cast<std::uintptr_t>(object) & 0xffff), 1.f, [handle]() {
		if(engine::Object* shown = handle.Get())
			shown->SetActive(false);
	});
}

engine::Object* UnitView::MakeText(engine::Object* parent, const char* name, int index)
{
	engine::RectTransform* rect = engine::RectTransform::Create(name + std::to_string(index), parent);
	rect->sizeDelta = {400.f, 90.f};
	rect->pivot = {0.5f, 1.f};
	auto* text = rect->GetObject()->AddComponent<engine::Text>();
	text->alignment = engine::Alignment::Center;
	text->wrap = false;
	text->raycastTarget = false;
	engine::Object* object = rect->GetObject();
	// Numbers drift apart by their place in the pool; words rise straight.
	const float drift = (static_cast<float>(index) - 1.5f) * 30.f;
	// Indices 0 to 3 drift to -45, -15, 15 and 45, evenly to both sides. The tween names here are
	// the ones ShowText restarts, so a renamed tween must change in both.
	object->AddComponent<engine::Tween>(engine::TweenSettings::Move("damage" + std::to_string(index + 1),
		{0.f, 0.f}, {drift, -110.f}, 0.9f).WithEase(engine::Ease::OutCubic));
	object->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("bounce", {0.35f, 0.35f}, 0.3f));
	object->AddComponent<engine::Tween>(
		engine::TweenSettings::Move("status", {0.f, 0.f}, {0.f, -80.f}, 1.f).WithEase(engine::Ease::OutQuad));
	object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("text", 1.f, 0.f, 0.3f).WithDelay(0.7f));
	engine::RectTransform* boosted = engine::RectTransform::Create("Boosted", object);
	boosted->anchorMin = boosted->anchorMax = {0.5f, 0.5f};
	boosted->sizeDelta = {48.f, 48.f};
	auto* icon = boosted->GetObject()->AddComponent<engine::Image>();
	icon->SetSprite(context->contentFolder / "art/battle/boosted.svg", 64, 64);
	icon->raycastTarget = false;
	boosted->GetObject()->SetActive(false);
	return object;
}
