/*
 * Compares the wanted state with the object's own active flag, not its visibility in the
 * hierarchy, so an object under a hidden parent is still switched; empty handles and an absent
 * tween system are skipped.
 */
#include "game/campaign/CampaignShow.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"
#include "game/ui/LocaleObject.h"

void CampaignShow::Show(const engine::Handle<engine::Object>& object, bool shown)
{
	if(engine::Object* target = object.Get(); target && target->ActiveSelf() != shown)
		target->SetActive(shown);
}



void CampaignShow::Show(const engine::Handle<LocaleObject>& text, bool shown)
{
	if(LocaleObject* label = text.Get(); label && label->GetObject()->ActiveSelf() != shown)
		label->GetObject()->SetActive(shown);
}



void CampaignShow::Restart(const char* id, engine::Object* within)
{
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Restart(id, within);
}
