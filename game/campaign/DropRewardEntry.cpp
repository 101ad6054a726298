/*
 * Shows one loot container in two states held by sibling objects: the closed picture, and the item
 * entry with the reward. Initialize resets to the closed state, and OpenDropReward starts a
 * sequence that swaps the two once the opening punch has had its time. Which object is active is
 * the state itself, and Opened reads it back. Build makes both halves and the tweens, which the
 * other methods replay by id.
 */
#include "game/campaign/DropRewardEntry.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/items/ItemEntry.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/ui/UIBuilder.h"

namespace {
	// The id must match one given to a tween in Build. Without a current tween system or an object
	// the call does nothing, so the entry still changes state, just without the animation.
	void Restart(const char* id, engine::Object* within)
	{
		if(engine::TweenSystem* tweens = engine::TweenSystem::Current(); tweens && within)
			tweens->Restart(id, within);
	}
}



void DropRewardEntry::Initialize(const DropReward* newDropReward)
{
	if(engine::Object* shown = itemEntry.Get())
		shown->SetActive(false);
	if(engine::Object* closed = dropObject.Get())
		closed->SetActive(true);
	// With no container the last picture and dropReward stay, but the entry is still closed again
	// and fades in.
	if(newDropReward) {
		dropReward = newDropReward;
		if(engine::Image* picture = icon.Get())
			picture->SetSprite(dropReward->icon.sprite);
		if(engine::Image* glow = highlightedSprite.Get()) {
			// An entry can be filled again, so the glow is switched both ways: a container without
			// a highlighted sprite hides the glow left by the one before.
			glow->GetObject()->SetActive(!dropReward->highlightedSprite.empty());
			if(!dropReward->highlightedSprite.empty())
				glow->SetSprite(dropReward->highlightedSprite);
		}
	}
	Restart("fadein", GetObject());
}



void DropRewardEntry::PlayBump()
{
	StartSequence(Bump());
}



engine::Task<> DropRewardEntry::Bump()
{
	co_await engine::NextFrame();
	Restart("bump", GetObject());
}



void DropRewardEntry::OpenDropReward(const Reward& newReward)
{
	StartSequence(Open(newReward));
}



// The reward is taken by value because the sequence outlives the call that started it; a reference
// could dangle after the wait.
engine::Task<> DropRewardEntry::Open(Reward reward)
{
	Restart("openreward", dropObject.Get());
	// Build gives the punch tween this same duration, so the container is swapped out as its punch
	// ends. The handles are read again after the wait, since the objects may have gone meanwhile.
	co_await engine::Wait(openDelay);
	if(engine::Object* shown = itemEntry.Get()) {
		shown->SetActive(true);
		if(auto* entry = shown->GetComponent<ItemEntry>())
			entry->Initialize(reward);
	}
	if(engine::Object* closed = dropObject.Get())
		closed->SetActive(false);
}



bool DropRewardEntry::Opened() const
{
	// Stays false during the opening wait and turns true only when Open activates the item entry;
	// Initialize makes it false again.
	const engine::Object* shown = itemEntry.Get();
	return shown && shown->ActiveSelf();
}



void DropRewardEntry::SelectDropReward()
{
	if(dropReward)
		EventManager::SelectDropReward(dropReward);
}



DropRewardEntry* DropRewardEntry::Build(engine::Object* parent, float side)
{
	engine::RectTransform* root = UIBuilder::Rect("DropRewardEntry", parent, {side, side});
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<DropRewardEntry>();
	object->AddComponent<engine::CanvasGroup>();
	object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadein", 0.f, 1.f, 0.3f));
	object->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("bump", {0.25f, 0.25f}, 0.3f));

	// The closed container, a tap away from its tooltip.
	engine::RectTransform* closed = UIBuilder::Fill("DropObject", object);
	entry->dropObject = closed->GetObject();
	// The negative inset lets the glow reach past the container while the icon sits inside it: for
	// a side of 200 the insets are -24 and 16.
	entry->highlightedSprite = UIBuilder::Picture(UIBuilder::Fill("Glow", closed->GetObject(), -side * 0.12f), "");
	entry->highlightedSprite->raycastTarget = false;
	entry->icon = UIBuilder::Picture(UIBuilder::Fill("Icon", closed->GetObject(), side * 0.08f), "");
	auto* button = closed->GetObject()->AddComponent<engine::Button>();
	// The button sits on the closed half, so it goes inactive with it once the reward shows.
	button->AddListener([entry]() { entry->SelectDropReward(); });
	closed->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("openreward", {0.4f, 0.4f},
		openDelay));

	// What it held, shown once open.
	ItemEntry::Parts parts;
	ItemEntry* reward = ItemEntry::Build(object, side, parts);
	reward->GetObject()->SetActive(false);
	entry->itemEntry = reward->GetObject();
	return entry;
}
