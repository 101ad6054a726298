/*
 * Feeds pointer events to widgets, lays out the object tree and draws its canvases. Two steps
 * registered with the engine drive each frame: the input step dispatches queued events and then
 * checks for a long press, and the layout step sizes the tree from the roots down. Drawing, draw
 * order and hit testing share Collect, which lists graphics back to front with their frame, alpha
 * and clip, so a hit test reads the same list backwards. One Pointer record carries a press from
 * its down event to its release, holding its targets by handle because handlers may destroy them.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/platform/ContentPath.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CharacterCountTextDrawer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
	// Left and top edges count as inside, right and bottom do not, so touching rectangles never
	// share a point: with x 0 width 100 beside x 100 width 50, a point at x 100 belongs to the
	// second alone.
	bool Inside(const RectF& rect, Vec2 point)
	{
		return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.w && point.y < rect.y + rect.h;
	}

	// Rectangles that do not meet give a zero size, not a negative one: spans 0 to 10 and 20 to 25
	// yield left 20, right 10, width 0. Inside then rejects every point, so nothing under such a
	// clip can be hit.
	RectF Intersect(const RectF& a, const RectF& b)
	{
		const float left = std::max(a.x, b.x);
		const float top = std::max(a.y, b.y);
		const float right = std::min(a.x + a.w, b.x + b.w);
		const float bottom = std::min(a.y + a.h, b.y + b.h);
		return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
	}

	bool Same(const std::optional<RectF>& a, const std::optional<RectF>& b)
	{
		if(a.has_value() != b.has_value())
			return false;
		return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
	}

	// Lists a parent before its children, nested canvases included. An inactive or destroyed
	// object hides its whole subtree.
	void FindCanvases(Object& object, std::vector<Canvas*>& out)
	{
		if(!object.ActiveSelf() || object.Destroyed())
			return;
		if(auto* canvas = object.GetComponent<Canvas>())
			out.push_back(canvas);
		for(const auto& child : object.Children())
			FindCanvases(*child, out);
	}
}

UISystem* UISystem::current = nullptr;



UISystem::UISystem(Engine& engine, RenderBackend* backend, TextDrawer* text)
	: engine(engine), backend(backend), text(text), fallbackText(std::make_unique<CharacterCountTextDrawer>())
{
	current = this;
	// Both steps capture this, so the destructor has to remove them before the object goes away.
	inputStep = engine.AddFrameStep(FramePhase::Input, [this]() { RunInput(); });
	layoutStep = engine.AddFrameStep(FramePhase::Layout, [this]() { Layout(); });
}



UISystem::~UISystem()
{
	engine.RemoveFrameStep(inputStep);
	engine.RemoveFrameStep(layoutStep);
	// A system made later may have taken over as current, and it must stay registered when this
	// one dies.
	if(current == this)
		current = nullptr;
}



UISystem* UISystem::Current()
{
	return current;
}



void UISystem::SetBackend(RenderBackend* backend)
{
	this->backend = backend;
}



RenderBackend* UISystem::Backend() const
{
	return backend;
}



void UISystem::SetTextDrawer(TextDrawer* text)
{
	this->text = text;
}



TextDrawer& UISystem::TextDrawerInUse()
{
	// The fallback is made in the constructor and kept, so the reference stays valid when the text
	// drawer is null.
	return text ? *text : *fallbackText;
}



void UISystem::SetContentFolder(std::filesystem::path folder)
{
	contentFolder = ContentFolderPath(folder);
}



const std::filesystem::path& UISystem::ContentFolder() const
{
	return contentFolder;
}



void UISystem::PushInput(const InputEvent& event)
{
	queued.push_back(event);
}



void UISystem::Draw(RenderBackend& target)
{
	std::optional<RectF> clip;
	for(const Entry& entry : Collect()) {
		// The clip is sent to the backend when it differs from the previous entry's, which assumes
		// the target starts with none. Graphics under one mask follow each other with equal clips
		// and cost one call.
		if(!Same(clip, entry.clip)) {
			clip = entry.clip;
			target.SetClip(clip ? &*clip : nullptr);
		}
		GraphicDraw draw{target, TextDrawerInUse(), contentFolder, entry.frame.Rect()};
		draw.scale = entry.frame.scale;
		draw.rotation = entry.frame.rotation;
		draw.flipX = entry.frame.scale.x < 0.f;
		draw.flipY = entry.frame.scale.y < 0.f;
		draw.alpha = entry.alpha;
		entry.graphic->Draw(draw);
	}
	if(clip)
		target.SetClip(nullptr);
}



void UISystem::Layout()
{
	for(Object* root : engine.Roots())
		LayoutTree(*root, RenderBackend::canvasSize);
}



// Trusts the parent's present size and leaves ancestors alone, so a change that affects them needs
// a full Layout.
void UISystem::ForceRebuild(RectTransform* root)
{
	if(root && root->GetObject())
		LayoutTree(*root->GetObject(), root->ParentSize());
}



std::vector<Graphic*> UISystem::DrawOrder()
{
	std::vector<Graphic*> out;
	for(const Entry& entry : Collect())
		out.push_back(entry.graphic);
	return out;
}



Graphic* UISystem::HitTest(Vec2 point)
{
	const auto entries = Collect();
	for(auto it = entries.rbegin(); it != entries.rend(); ++it)
		if(it->graphic->raycastTarget && Inside(it->frame.Rect(), point) && (!it->clip || Inside(*it->clip, point)))
			return it->graphic;
	return nullptr;
}



bool UISystem::PointerDown() const
{
	return pointer.down;
}



bool UISystem::Dragging() const
{
	return pointer.down && pointer.dragging;
}



void UISystem::RunInput()
{
	if(!queued.empty()) {
		Layout();
		// Handlers may push input while events are dispatched. Taking the queue first leaves those
		// events for the next input phase and keeps this loop's iterators valid.
		auto events = std::move(queued);
		queued.clear();
		for(const InputEvent& event : events)
			Dispatch(event);
	}
	// Runs on frames without events too, since a finger held still sends none.
	CheckLongPress();
}



void UISystem::Dispatch(const InputEvent& event)
{
	using Type = InputEvent::Type;
	if(event.type == Type::PointerDown) {
		if(pointer.down && event.pointerId != pointer.id)
			return;
		// The same pointer down again means its release was lost (the mouse
		// let go outside the window): that press ends without a click.
		if(pointer.down)
			CancelPress();
		pointer = {};
		pointer.down = true;
		pointer.id = event.pointerId;
		pointer.pressPosition = event.position;
		pointer.last = event.position;
		pointer.pressTime = engine.GetTime().UnscaledNow();
		Graphic* hit = HitTest(event.position);
		if(!hit)
			return;
		// Press and drag targets are looked up separately: a button inside a scrolling list can
		// take the press while the list takes the drag.
		pointer.press = Handle<Object>(FindTargetObject(hit->GetObject(), false));
		pointer.drag = Handle<Object>(FindTargetObject(hit->GetObject(), true));
		const PointerEventData data = EventData(event.position);
		Send(pointer.press.Get(), false, [&](PointerTarget& target) { target.PointerDown(data); });
		return;
	}
	if((event.type != Type::PointerMove && event.type != Type::PointerUp) || !pointer.down
		|| event.pointerId != pointer.id)
		return;
	// Built before last is updated, as the delta is measured from it: last x 100 and event x 130
	// give 30. The other order would always give zero.
	const PointerEventData data = EventData(event.position);
	pointer.last = event.position;
	if(event.type == Type::PointerMove) {
		Object* drag = pointer.drag.Get();
		if(!drag)
			return;
		if(!pointer.dragging) {
			const float dx = event.position.x - pointer.pressPosition.x;
			const float dy = event.position.y - pointer.pressPosition.y;
			// A move of 12 across and 16 down is exactly 20, which is not below the threshold, so
			// the drag starts.
			if(std::sqrt(dx * dx + dy * dy) < dragThreshold)
				return;
			pointer.dragging = true;
			// When another object takes the drag, the pressed one is told its press is off and
			// cannot click. If one object has both roles, its press goes on.
			if(Object* press = pointer.press.Get(); press && press != drag) {
				pointer.cancelled = true;
				Send(press, false, [](PointerTarget& target) { target.PressCancelled(); });
			}
			// The handle is read again because the cancel handler may have destroyed the drag
			// object.
			Send(pointer.drag.Get(), true, [&](PointerTarget& target) { target.BeginDrag(data); });
		}
		Send(pointer.drag.Get(), true, [&](PointerTarget& target) { target.Drag(data); });
		return;
	}
	// Cleared first, so handlers that ask PointerDown during the release already see it up.
	pointer.down = false;
	Send(pointer.press.Get(), false, [&](PointerTarget& target) { target.PointerUp(data); });
	// A click needs the release to land on the object that was pressed, reached by the same upward
	// search. PointerUp may have destroyed that object, so its handle is read anew.
	if(Object* press = pointer.press.Get(); press && !pointer.cancelled && !pointer.longPressed) {
		Graphic* hit = HitTest(event.position);
		if(hit && FindTargetObject(hit->GetObject(), false) == press)
			Send(press, false, [&](PointerTarget& target) { target.PointerClick(data); });
	}
	if(pointer.dragging)
		Send(pointer.drag.Get(), true, [&](PointerTarget& target) { target.EndDrag(data); });
	// The dragging flag stays set until the next press resets the record, which is why Dragging
	// also tests down.
	pointer.press.Reset();
	pointer.drag.Reset();
}



void UISystem::CancelPress()
{
	const PointerEventData data = EventData(pointer.last);
	if(!pointer.cancelled)
		Send(pointer.press.Get(), false, [](PointerTarget& target) { target.PressCancelled(); });
	if(pointer.dragging)
		Send(pointer.drag.Get(), true, [&](PointerTarget& target) { target.EndDrag(data); });
	pointer = {};
}



void UISystem::CheckLongPress()
{
	// A drag, a cancelled press or an earlier long press rules this out, so it fires at most once
	// per press.
	if(!pointer.down || pointer.dragging || pointer.cancelled || pointer.longPressed || !pointer.press)
		return;
	const double held = engine.GetTime().UnscaledNow() - pointer.pressTime;
	bool due = false;
	for(const auto& target : TargetsOn(pointer.press.Get(), false))
		if(const float hold = target->HoldTime(); hold >= 0.f && held >= static_cast<double>(hold))
			due = true;
	if(!due)
		return;
	// Set before the handlers run; it also stops the later release from clicking. A negative hold
	// time means the target takes no long press.
	pointer.longPressed = true;
	const PointerEventData data = EventData(pointer.last);
	Send(pointer.press.Get(), false, [&](PointerTarget& target) {
		if(const float hold = target.HoldTime(); hold >= 0.f && held >= static_cast<double>(hold))
			target.LongPress(data);
	});
}



PointerEventData UISystem::EventData(Vec2 position) const
{
	PointerEventData data;
	data.position = position;
	data.pressPosition = pointer.pressPosition;
	data.delta = {position.x - pointer.last.x, position.y - pointer.last.y};
	data.pointerId = pointer.id;
	return data;
}



void UISystem::LayoutTree(Object& object, Vec2 parentSize)
{
	if(!object.ActiveSelf() || object.Destroyed())
		return;
	Vec2 size = RenderBackend::canvasSize;
	if(RectTransform* rect = RectTransform::Of(&object)) {
		// The fitter goes first because LocalRect must read the size it settles on.
		if(auto* fitter = object.GetComponent<ContentSizeFitter>())
			fitter->Apply(*rect, parentSize, TextDrawerInUse());
		const RectF local = rect->LocalRect(parentSize);
		size = {local.w, local.h};
		// The group places the children before the recursion below measures them.
		if(auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled())
			group->Place(*rect, size, TextDrawerInUse());
	}
	for(const auto& child : object.Children())
		LayoutTree(*child, size);
}



std::vector<UISystem::Entry> UISystem::Collect()
{
	std::vector<Canvas*> canvases;
	for(Object* root : engine.Roots())
		FindCanvases(*root, canvases);
	// A stable sort keeps tree order between canvases of equal sort order, so they do not swap
	// between frames.
	std::stable_sort(canvases.begin(), canvases.end(),
		[](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
	std::vector<Entry> out;
	for(Canvas* canvas : canvases)
		CollectCanvas(*canvas, out);
	return out;
}



void UISystem::CollectCanvas(Canvas& canvas, std::vector<Entry>& out)
{
	Object& object = *canvas.GetObject();
	// A canvas inside a faded subtree fades with it.
	float alpha = 1.f;
	for(Object* up = object.Parent(); up; up = up->Parent())
		if(auto* group = up->GetComponent<CanvasGroup>())
			alpha *= group->alpha;
	RectTransform::Frame frame;
	if(RectTransform* rect = RectTransform::Of(&object))
		frame = rect->WorldFrame();
	else
		frame.size = RenderBackend::canvasSize;
	// The walk starts without a clip, so masks above a nested canvas do not cut it, while their
	// groups' alpha does reach it.
	Walk(object, frame, alpha, std::nullopt, out);
}



// Alpha and clip are passed by value, so a group or mask affects its own subtree and not its
// siblings. Two nested groups at 0.5 give 0.25.
void UISystem::Walk(Object& object, const RectTransform::Frame& frame, float alpha, std::optional<RectF> clip,
	std::vector<Entry>& out)
{
	if(auto* group = object.GetComponent<CanvasGroup>())
		alpha *= group->alpha;
	if(object.GetComponent<RectMask>())
		clip = clip ? Intersect(*clip, frame.Rect()) : frame.Rect();
	// An object's own graphics are listed before its children, which therefore draw over it and
	// are hit first.
	for(const auto& component : object.Components())
		if(auto* graphic = Object::As<Graphic>(component.get()); graphic && graphic->Alive() && graphic->Enabled())
			out.push_back({graphic, frame, alpha, clip});
	for(const auto& child : object.Children()) {
		// FindCanvases lists nested canvases separately; walking into one here would draw it
		// twice.
		if(!child->ActiveSelf() || child->Destroyed() || child->GetComponent<Canvas>())
			continue;
		const RectTransform* rect = RectTransform::Of(child.get());
		Walk(*child, rect ? rect->ChildFrame(frame) : frame, alpha, clip, out);
	}
}



Object* UISystem::FindTargetObject(Object* from, bool drag)
{
	for(Object* at = from; at; at = at->Parent())
		if(!TargetsOn(at, drag).empty())
			return at;
	return nullptr;
}



std::vector<Handle<PointerTarget>> UISystem::TargetsOn(Object* object, bool drag)
{
	std::vector<Handle<PointerTarget>> out;
	if(!object)
		return out;
	for(const auto& component : object->Components())
		if(auto* target = Object::As<PointerTarget>(component.get());
			target && target->IsActiveAndEnabled() && (drag ? target->WantsDrag() : target->WantsPress()))
			out.emplace_back(target);
	return out;
}



// A null object has no targets, so callers can pass an expired handle's result straight in.
void UISystem::Send(Object* object, bool drag, const std::function<void(PointerTarget&)>& call)
{
	// A handler may disable or destroy the others.
	for(const auto& handle : TargetsOn(object, drag))
		if(PointerTarget* target = handle.Get(); target && target->IsActiveAndEnabled())
			call(*target);
}

} // namespace engine
