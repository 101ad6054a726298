/*
 * Keeps an invisible button lying over another control. The target closure looks the control up
 * again at each use; Follow copies its rectangle and reports whether it could, and Update, run
 * each frame and by Show, makes the button pressable or not from that answer. Dressing changes
 * only the graphic the button tints. The press itself is handled by the listener its maker binds,
 * which reads hook and advance.
 */
#include "game/tutorial/TutorialOverlay.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BaseState.h"

#include <string_view>
#include <utility>



TutorialOverlay::Lookup TutorialOverlay::Find(BaseState& screen, std::string nameOrPath)
{
	return Find(screen.GetObject(), std::move(nameOrPath));
}



TutorialOverlay::Lookup TutorialOverlay::Find(engine::Object* root, std::string nameOrPath)
{
	engine::Handle<engine::Object> held(root);
	return [held, path = std::move(nameOrPath)]() -> engine::Object* {
		engine::Object* from = held.Get();
		if(!from)
			return nullptr;
		// The first part anywhere below the root, the rest as a path from it.
		const size_t slash = path.find('/');
		// For "TaskList/Claim" slash is 8: the head is "TaskList" and the rest starts at 9.
		// Without a slash the whole string is the name.
		engine::Object* head = from->Find(std::string_view(path).substr(0, slash));
		return head && slash != std::string::npos ? head->Find(std::string_view(path).substr(slash + 1)) : head;
	};
}



TutorialOverlay::Lookup TutorialOverlay::Fixed(engine::Object* control)
{
	engine::Handle<engine::Object> held(control);
	return [held]() { return held.Get(); };
}



engine::Object* TutorialOverlay::Target() const
{
	return target ? target() : nullptr;
}



engine::Button* TutorialOverlay::GetButton() const
{
	return GetObject()->GetComponent<engine::Button>();
}



void TutorialOverlay::Show()
{
	GetObject()->SetActive(true);
	// Lays it on its control now, not a frame later.
	Update();
}



void TutorialOverlay::Hide()
{
	GetObject()->SetActive(false);
}



bool TutorialOverlay::Shown() const
{
	// Also false while a parent is hidden, which makes PressOverlay ignore the press.
	return GetObject()->ActiveInHierarchy();
}



void TutorialOverlay::SetShown(TutorialOverlay* overlay, bool shown)
{
	if(!overlay)
		return;
	if(shown)
		overlay->Show();
	else
		overlay->Hide();
}



void TutorialOverlay::Dress(engine::Graphic* image)
{
	if(engine::Button* button = GetButton())
		button->SetTargetGraphic(image);
}



void TutorialOverlay::Dress()
{
	engine::Object* control = Target();
	Dress(control ? control->GetComponent<engine::Graphic>() : nullptr);
}



void TutorialOverlay::ClearDressing()
{
	Dress(nullptr);
}



engine::Graphic* TutorialOverlay::Dressing() const
{
	engine::Button* button = GetButton();
	return button ? button->TargetGraphic() : nullptr;
}



bool TutorialOverlay::Follow()
{
	engine::Object* control = Target();
	const engine::RectTransform* from = control && control->ActiveInHierarchy()
		? engine::RectTransform::Of(control) : nullptr;
	engine::RectTransform* rect = engine::RectTransform::Of(GetObject());
	if(!from || !rect)
		return false;
	const engine::RectF area = from->WorldRect();
	// With both anchors on one point, sizeDelta is the whole size and not an addition to the
	// parent's.
	rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
	rect->pivot = {0.5f, 0.5f};
	rect->sizeDelta = {area.w, area.h};
	rect->SetWorldPosition({area.x + area.w * 0.5f, area.y + area.h * 0.5f});
	return true;
}



void TutorialOverlay::Update()
{
	// Over a control that is not there (a chest's contents still coming up)
	// the overlay keeps blocking but takes no press.
	const bool over = Follow();
	if(engine::Button* button = GetButton(); button && button->Interactable() != over)
		button->SetInteractable(over);
}
