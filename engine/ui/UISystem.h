// Runs the widgets of every screen: lays out the whole tree in the layout
// phase, draws every active canvas in order when asked, and turns the
// frame's pointer input into widget events in the input phase (see
// PointerTarget.h for who gets what). Input pushed during a frame is handled
// in the next input phase, against the tree laid out afresh just before.
//
// One pointer is followed at a time: further fingers are ignored until the
// first one lifts, as a phone's buttons and lists expect. The Application
// owns one UI system and feeds it; tests make their own, with no backend or
// a headless one, and drive it with UIDriver.
#pragma once

#include "engine/core/Handle.h"
#include "engine/render/InputEvent.h"
#include "engine/render/Types.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class CharacterCountTextDrawer;
class Engine;
class Graphic;
class RenderBackend;
class TextDrawer;


class UISystem {
public:
	// How far, in canvas units, a pointer moves before a press turns into a drag.
	static constexpr float dragThreshold = 20.f;

	// Without a backend nothing is loaded or drawn; without a text drawer
	// texts are measured by CharacterCountTextDrawer.
	explicit UISystem(Engine& engine, RenderBackend* backend = nullptr, TextDrawer* text = nullptr);
	~UISystem();
	UISystem(const UISystem&) = delete;
	UISystem& operator=(const UISystem&) = delete;

	// The UI system that exists now, if any.
	static UISystem* Current();

	// Collaborators; both may be swapped, neither is owned.
	void SetBackend(RenderBackend* backend);
	RenderBackend* Backend() const;
	void SetTextDrawer(TextDrawer* text);
	TextDrawer& TextDrawerInUse();
	// Where images find sprites given by a relative path (held absolute).
	void SetContentFolder(std::filesystem::path folder);
	const std::filesystem::path& ContentFolder() const;

	// Input, handled in the next input phase.
	void PushInput(const InputEvent& event);
	// Draw every active canvas, lowest sort order first.
	void Draw(RenderBackend& backend);

	// Lay out the whole tree, or one subtree, now.
	void Layout();
	void ForceRebuild(RectTransform* root);

	// The graphics in draw order, and the topmost raycast target at a point.
	std::vector<Graphic*> DrawOrder();
	Graphic* HitTest(Vec2 point);
	// Whether a pointer is held, and whether it is dragging.
	bool PointerDown() const;
	bool Dragging() const;

private:
	struct Entry {
		Graphic* graphic;
		RectTransform::Frame frame;
		float alpha;
		std::optional<RectF> clip;
	};
	struct Pointer {
		bool down = false;
		int id = 0;
		Vec2 pressPosition;
		Vec2 last;
		double pressTime = 0.;
		// The objects whose targets get the press and the drag.
		Handle<Object> press;
		Handle<Object> drag;
		bool dragging = false;
		bool cancelled = false;
		bool longPressed = false;
	};

	void RunInput();
	void Dispatch(const InputEvent& event);
	void CancelPress();
	void CheckLongPress();
	PointerEventData EventData(Vec2 position) const;

	void LayoutTree(Object& object, Vec2 parentSize);
	std::vector<Entry> Collect();
	void CollectCanvas(Canvas& canvas, std::vector<Entry>& out);
	void Walk(Object& object, const RectTransform::Frame& frame, float alpha, std::optional<RectF> clip,
		std::vector<Entry>& out);
	// The first object from here up with a target that wants the press (or
	// the drag), and those targets of an object.
	static Object* FindTargetObject(Object* from, bool drag);
	static std::vector<Handle<PointerTarget>> TargetsOn(Object* object, bool drag);
	static void Send(Object* object, bool drag, const std::function<void(PointerTarget&)>& call);

	static UISystem* current;

	Engine& engine;
	RenderBackend* backend;
	TextDrawer* text;
	std::unique_ptr<CharacterCountTextDrawer> fallbackText;
	std::filesystem::path contentFolder;
	std::vector<InputEvent> queued;
	Pointer pointer;
	int inputStep = 0;
	int layoutStep = 0;
};

} // namespace engine
