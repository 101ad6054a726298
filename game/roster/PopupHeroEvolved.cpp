/*
 * Celebrates an evolution by counting the hero's stats from their old values up to the new ones
 * while the newest star pops in. Build makes the controls and OnCreate pools the stars; Initialize
 * shows the old state and starts EvolveAnimation, which does the rest over several frames. The
 * hero must already be evolved when it is passed in, because both the old and the new values are
 * read from it. One animation handle is shared between runs, so that a new run can stop the last.
 */
#include "game/roster/PopupHeroEvolved.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/UnitInstance.h"
#include "game/services/AudioController.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <string>

namespace {
	constexpr float starSide = 88.f;
	constexpr float starStep = 100.f;
	constexpr int starCount = 7;

	// A value or a gain, in its label's pattern ("#,0").
	void SetText(const engine::Handle<LocaleObject>& label, float value)
	{
		if(LocaleObject* text = label.Get())
			text->UpdateText(TextHandler::UpdateStringSingleFloat(LocaleObject::CurrentLanguage(), text->locale, value)
				.value_or(std::string()));
	}

	// Up by a step, never past the end and never below zero.
	float Toward(float value, float step, float end)
	{
		// The step may be negative, which is how the gains count down: 95 plus 10 with an end of
		// 100 gives 100, and 3 minus 5 gives 0. The inner max keeps the upper bound from falling
		// below the lower one, for which clamp is undefined.
		return std::clamp(value + step, 0.f, std::max(end, 0.f));
	}
}



void PopupHeroEvolved::OnCreate()
{
	for(const engine::Handle<engine::Object>& star : stars)
		if(star)
			starPooler.Add(star.Get());
}



void PopupHeroEvolved::Initialize(UnitInstance* newUnitInstance)
{
	ShowGains(false);
	starPooler.ResetObjects();
	// A run still counting would go on writing its numbers over those of the new hero. It is
	// stopped before the null test, so a call without a hero ends it too.
	StopSequence(animation);
	if(!newUnitInstance)
		return;
	unitInstance = newUnitInstance;
	if(AudioController::instance)
		AudioController::instance->PlayHeroLevelUp();
	ShowValues(unitInstance->OldHealth(), unitInstance->OldAttack(), unitInstance->OldSpeed());
	// At evolution 3 the first two stars are shown at once at full size, and the third is handed
	// to the animation, where the highlight takes its place. At evolution 0 no animation starts
	// and the old values stay.
	for(int i = 0; i < unitInstance->evoLevel; ++i) {
		engine::Object* star = starPooler.GetObject();
		if(!star)
			break;
		if(i == unitInstance->evoLevel - 1) {
			animation = StartSequence(EvolveAnimation(star));
			continue;
		}
		star->SetActive(true);
		if(auto* rect = engine::RectTransform::Of(star))
			rect->localScale = {1.f, 1.f};
	}
}



engine::Task<> PopupHeroEvolved::EvolveAnimation(engine::Object* targetStar)
{
	engine::Object* highlight = evoStar.Get();
	auto* tweens = engine::TweenSystem::Current();
	if(highlight) {
		// Takes the highlight back to the start of its tween, in case an earlier showing left it
		// at full size.
		if(tweens)
			tweens->Rewind("evolve", highlight);
		auto* to = engine::RectTransform::Of(highlight);
		auto* from = engine::RectTransform::Of(targetStar);
		if(to && from)
			to->anchoredPosition = from->anchoredPosition;
	}
	co_await engine::Wait(highlightDelay);

	if(highlight && tweens)
		tweens->Play("evolve", highlight);
	// Read only after the pause; without a hero the animation ends here, before any figure has
	// changed.
	const UnitInstance* hero = unitInstance;
	if(!hero)
		co_return;
	float health = hero->OldHealth();
	float attack = hero->OldAttack();
	float speed = hero->OldSpeed();
	const float newHealth = hero->MaxHealth();
	const float newAttack = hero->Attack();
	const float newSpeed = hero->Speed();
	float healthGain = newHealth - health;
	float attackGain = newAttack - attack;
	float speedGain = newSpeed - speed;
	ShowGains(true);
	ShowGains(healthGain, attackGain, speedGain);
	co_await engine::Wait(countDelay);

	// Amounts per second, each covering its whole gain in countTime, which therefore must not be
	// zero. From 1000 to 1200 over 2 seconds the rate is 100, so a frame of 0.05 seconds shows
	// 1005 with a gain of 195.
	const float healthRate = healthGain / countTime;
	const float attackRate = attackGain / countTime;
	const float speedRate = speedGain / countTime;
	// Health alone decides when the count ends; the other two run over the same time.
	while(health < newHealth) {
		const float delta = GetEngine().GetTime().DeltaTime();
		health = Toward(health, delta * healthRate, newHealth);
		attack = Toward(attack, delta * attackRate, newAttack);
		speed = Toward(speed, delta * speedRate, newSpeed);
		// The gain shrinks by what the value grew, so the two keep adding up to the new stat. Here
		// the stop that matters is Toward's zero; the end passed is only an upper bound.
		healthGain = Toward(healthGain, -delta * healthRate, newHealth);
		attackGain = Toward(attackGain, -delta * attackRate, newAttack);
		speedGain = Toward(speedGain, -delta * speedRate, newSpeed);
		ShowValues(health, attack, speed);
		ShowGains(healthGain, attackGain, speedGain);
		// Gives the frame back after each step; without it the whole count would run inside one
		// frame and never be seen.
		co_await engine::NextFrame();
	}
	ShowGains(false);
}



// Switches the label objects themselves on or off; the overload with three figures only changes
// their text.
void PopupHeroEvolved::ShowGains(bool shown)
{
	for(const engine::Handle<LocaleObject>* label : {&healthGainText, &attackGainText, &speedGainText})
		if(LocaleObject* text = label->Get())
			text->GetObject()->SetActive(shown);
}



void PopupHeroEvolved::ShowValues(float health, float attack, float speed)
{
	SetText(healthText, health);
	SetText(attackText, attack);
	SetText(speedText, speed);
}



void PopupHeroEvolved::ShowGains(float health, float attack, float speed)
{
	SetText(healthGainText, health);
	SetText(attackGainText, attack);
	SetText(speedGainText, speed);
}



engine::Object* PopupHeroEvolved::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupHeroEvolved", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupHeroEvolved>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::PopupWindow(object, {900.f, 900.f});
	engine::Object* column = window->GetObject();
	const float inner = 760.f;

	engine::RectTransform* title = UIBuilder::Rect("Title", column, {inner, 100.f});
	LocaleObject* titleText = UIBuilder::Label("Text", title->GetObject(),
		UIBuilder::FindText("heroscreen.evolved.title"), 64.f, UIBuilder::darkText);
	titleText->text->autoSize = true;
	titleText->text->minSize = 40.f;
	titleText->text->maxSize = 64.f;

	// The stars at fixed places, so that the highlight can take a star's.
	engine::RectTransform* row = UIBuilder::Rect("Stars", column, {inner, starSide + 20.f});
	// The centre of the first star: seven stars span 6 * 100 = 600 between centres, leaving 80 at
	// each end. Half a star is taken off below because the pivot is at the left edge, so the first
	// star starts at 36 and the last ends at 724 of 760.
	const float left = (inner - starStep * (starCount - 1)) / 2.f;
	for(int i = 0; i < starCount; ++i) {
		engine::RectTransform* star = UIBuilder::Rect("Star" + std::to_string(i + 1), row->GetObject(),
			{starSide, starSide}, {0.f, 0.5f}, {left + starStep * static_cast<float>(i) - starSide / 2.f, 0.f});
		star->pivot = {0.f, 0.5f};
		UIBuilder::Picture(star, "art/ui/star_filled.svg")->raycastTarget = false;
		popup->stars.push_back(star->GetObject());
	}
	engine::RectTransform* highlight = UIBuilder::Rect("EvoStar", row->GetObject(), {starSide, starSide},
		{0.f, 0.5f});
	// The same pivot as the stars, since EvolveAnimation copies a star's anchored position: with
	// another pivot the highlight would land beside the star.
	highlight->pivot = {0.f, 0.5f};
	UIBuilder::Picture(highlight, "art/ui/star_filled.svg")->raycastTarget = false;
	// The name has to match the one EvolveAnimation rewinds and plays.
	highlight->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Scale("evolve", {0.f, 0.f}, {1.f, 1.f},
		0.5f).WithEase(engine::Ease::OutBack));
	// Keeps the highlight invisible until its tween plays.
	highlight->localScale = {0.f, 0.f};
	popup->evoStar = highlight->GetObject();

	// Health, attack and speed, each with its gain beside it.
	const struct {
		const char* name;
		const char* icon;
		engine::Handle<LocaleObject> PopupHeroEvolved::*value;
		engine::Handle<LocaleObject> PopupHeroEvolved::*gain;
	} rows[] = {
		{"Health", "art/stats/health.svg", &PopupHeroEvolved::healthText, &PopupHeroEvolved::healthGainText},
		{"Attack", "art/stats/attack.svg", &PopupHeroEvolved::attackText, &PopupHeroEvolved::attackGainText},
		{"Speed", "art/stats/speed.svg", &PopupHeroEvolved::speedText, &PopupHeroEvolved::speedGainText},
	};
	// The member pointers store each line's value and gain labels in the fields that ShowValues
	// and ShowGains write to. Both labels start with a text pattern, which SetText needs to format
	// the figure.
	for(const auto& stat : rows) {
		engine::RectTransform* line = UIBuilder::Rect(stat.name, column, {inner, 90.f});
		UIBuilder::Picture(UIBuilder::Rect("Icon", line->GetObject(), {80.f, 80.f}, {0.f, 0.5f}, {120.f, 0.f}),
			stat.icon)->raycastTarget = false;
		popup->*stat.value = UIBuilder::Label("Value", UIBuilder::Rect("Value", line->GetObject(), {260.f, 90.f},
			{0.f, 0.5f}, {230.f, 0.f})->GetObject(), UIBuilder::FindText("widget.unit_info.value"), 52.f,
			UIBuilder::darkText, engine::Alignment::Left);
		LocaleObject* gain = UIBuilder::Label("Gain", UIBuilder::Rect("Gain", line->GetObject(), {220.f, 90.f},
			{0.f, 0.5f}, {500.f, 0.f})->GetObject(), UIBuilder::FindText("heroscreen.gain"), 48.f,
			{0.15f, 0.55f, 0.2f, 1.f}, engine::Alignment::Left);
		popup->*stat.gain = gain;
	}

	engine::RectTransform* buttons = UIBuilder::Rect("Buttons", column, {inner, 140.f});
	engine::RectTransform* ok = UIBuilder::Rect("OkButton", buttons->GetObject(), {340.f, 140.f});
	UIBuilder::Button(ok, UIBuilder::primaryButton, UIBuilder::FindText("button.ok"))->AddListener([popup]() {
		popup->ClosePopup();
	});
	return object;
}
