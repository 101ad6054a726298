/*
 * Build prepares a transparent label with two named fades, and StartPlaying runs the coroutine
 * PlayStatusEffects, which walks the global status list and shows each entry the unit carries at
 * that moment. The playing flag is the link between them: StopPlaying clears it and the coroutine
 * reads it at the top of its loop. Tap and Showing combine the last shown status with the label's
 * alpha to tell what the player can see.
 */
#include "game/combat/view/StatusEffectText.h"

#include "game/combat/UnitController.h"
#include "game/combat/view/BattleViewContext.h"
#include "game/combat/view/BattleWidgets.h"
#include "game/model/CombatEffect.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/text/TextHandler.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

void StatusEffectText::Build(UnitController* newUnit, const BattleViewContext* newContext)
{
	unit = newUnit;
	context = newContext;
	engine::Object* object = GetObject();
	// At alpha 0 Showing returns null, so a tap before the first status does nothing.
	object->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
	object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadein", 0.f, 1.f, 0.3f));
	object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadeout", 1.f, 0.f, 0.3f));
	statusEffectIcon = BattleWidgets::Picture("Icon", object, {}, {0.f, 0.5f}, {20.f, 0.f}, {40.f, 40.f});
	statusEffectText = BattleWidgets::Label("Text", object, "", 36.f, {0.5f, 0.5f}, {20.f, 0.f}, {200.f, 44.f});
	// A tap on the label while it names a status opens what the status does.
	statusEffectText->raycastTarget = false;
	auto* button = object->AddComponent<engine::Button>();
	button->SetTargetGraphic(statusEffectText);
	button->AddListener([this]() { Tap(); });
}

bool StatusEffectText::Tap()
{
	const StatusEffect* status = Showing();
	if(!status)
		return false;
	EventManager::SelectStatusEffect(status);
	return true;
}

const StatusEffect* StatusEffectText::Showing() const
{
	const auto* group = GetObject()->GetComponent<engine::CanvasGroup>();
	// The last status stays stored after its fade, so alpha decides whether it still counts; a
	// label halfway through a fade still does.
	return group && group->alpha > 0.f ? shownStatus : nullptr;
}

void StatusEffectText::StartPlaying()
{
	engine::Log::Debug("Start Playing");
	// A unit gone from the field has no label to play.
	if(playing || !unit || !IsActiveAndEnabled())
		return;
	// Must be set before the sequence starts, because the coroutine loops only while it is true.
	playing = true;
	StartSequence(PlayStatusEffects());
}

void StatusEffectText::StopPlaying()
{
	// This cancels no wait: the coroutine finishes the status it is showing and then leaves its
	// loop.
	playing = false;
}

bool StatusEffectText::Playing() const
{
	return playing;
}

const std::string& StatusEffectText::Shown() const
{
	return shown;
}

engine::Task<> StatusEffectText::PlayStatusEffects()
{
	engine::Log::Debug("PlayStatusEffects");
	const std::vector<const StatusEffect*>* order = context && context->globals ? &context->globals->statusEffects
		: nullptr;
	if(!order || unit->StatusEffects().empty())
	{
		// The flag has to be cleared on this early exit too, or later calls to StartPlaying would
		// be refused.
		playing = false;
		co_return;
	}
	size_t index = 0;
	bool emptyPass = true;
	while(playing)
	{
		if(index >= order->size())
		{
			// With A, B, C in the list and only B carried, B clears emptyPass and the walk starts
			// over. Once B is lost, the next pass stays empty and ends here; without this exit the
			// loop would spin without ever reaching a wait.
			if(emptyPass)
				break;
			emptyPass = true;
			index = 0;
			continue;
		}
		const StatusEffect* status = (*order)[index];
		// Read anew for each entry, since statuses can change during the waits. A dead unit counts
		// as carrying none.
		const std::vector<const StatusEffect*> carried = unit->alive ? unit->StatusEffects()
			: std::vector<const StatusEffect*>{};
		if(status && std::find(carried.begin(), carried.end(), status) != carried.end())
		{
			emptyPass = false;
			shown = status->name;
			shownStatus = status;
			// A status without a text in the current language shows its plain name.
			statusEffectText->text = TextHandler::GetLocaleString(context->language, status->statusName)
				.value_or(status->name);
			statusEffectText->color = {status->color.r, status->color.g, status->color.b, status->color.a};
			const std::string& sprite = status->icon.sprite;
			statusEffectIcon->SetEnabled(!sprite.empty());
			if(!sprite.empty())
				statusEffectIcon->SetSprite(context->contentFolder / sprite, 40, 40);
			if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
				tweens->Restart("fadein", GetObject());
			// Taps reach the label only while it names something.
			statusEffectText->raycastTarget = true;
			co_await engine::Wait(1.5f);
			if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
				tweens->Restart("fadeout", GetObject());
			co_await engine::Wait(0.6f);
			statusEffectText->raycastTarget = false;
		}
		++index;
	}
	engine::Log::Debug("playing = false");
	playing = false;
}
