/*
 * Draws a stage's map and marks how far the player has come with it. The inherited part makes and
 * fills the images; the three state methods then tint them all and set both marks, so they can be
 * called in any order and leave nothing of the previous state.
 */
#include "game/campaign/StageEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/Stage.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr engine::Color white = {1.f, 1.f, 1.f, 1.f};
	constexpr engine::Color grey = {0.5f, 0.5f, 0.5f, 1.f};

	// An empty handle is skipped, so an entry without marks still takes its tint.
	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get())
			target->SetActive(shown);
	}
}



// Without a stage the art drawn before stays.
void StageEntry::Initialize(const Stage* stage)
{
	if(stage)
		Initialize(stage->stageBackground);
}



void StageEntry::CurrentStage()
{
	Tint(white);
	Show(checkIcon, false);
	Show(lockIcon, false);
}



void StageEntry::StageCompleted()
{
	DisableStageArt();
	Show(checkIcon, true);
	Show(lockIcon, false);
}



void StageEntry::StageLocked()
{
	DisableStageArt();
	Show(lockIcon, true);
	Show(checkIcon, false);
}



void StageEntry::DisableStageArt()
{
	Tint(grey);
}



// Sets the colour outright instead of multiplying it, so greying twice is no darker than greying
// once.
void StageEntry::Tint(engine::Color color)
{
	if(engine::Image* base = baseImage.Get())
		base->color = color;
	for(const engine::Handle<engine::Image>& tile : tileImages)
		if(engine::Image* image = tile.Get())
			image->color = color;
}



StageEntry* StageEntry::Build(engine::RectTransform* rect, engine::RectTransform* marks)
{
	auto* entry = rect->GetObject()->AddComponent<StageEntry>();
	entry->MakeImages(rect->GetObject());
	// The marks stand over the middle of what the browser's window shows.
	engine::RectTransform* lock = UIBuilder::Rect("LockIcon", marks->GetObject(), {220.f, 220.f});
	UIBuilder::Picture(lock, "art/ui/lock.svg")->raycastTarget = false;
	entry->lockIcon = lock->GetObject();
	engine::RectTransform* check = UIBuilder::Rect("CheckIcon", marks->GetObject(), {220.f, 220.f});
	UIBuilder::Picture(check, UIBuilder::check)->raycastTarget = false;
	entry->checkIcon = check->GetObject();
	// No mark shows until a state method is called.
	lock->GetObject()->SetActive(false);
	check->GetObject()->SetActive(false);
	return entry;
}
