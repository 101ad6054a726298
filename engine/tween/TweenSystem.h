// Steps every playing tween once a frame, in the tweens phase, each by the
// frame time it follows (scaled or unscaled), in the order they began to
// play; and finds tweens by id, on every object of the tree or within one
// object's subtree (the object itself included), in tree order, for screens
// that say "restart every 'open'" or "complete this entry's 'fadein'".
// Tweens on inactive objects are found too: they can be rewound and
// completed, but not played.
//
// While a tween that ends plays, the engine is not idle, so a test's
// RunUntilIdle waits for it; looping tweens are not waited for, or nothing
// would ever be idle.
#pragma once

#include "engine/core/Handle.h"

#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Object;
class Tween;

class TweenSystem {
public:
	explicit TweenSystem(Engine& engine);
	~TweenSystem();
	TweenSystem(const TweenSystem&) = delete;
	TweenSystem& operator=(const TweenSystem&) = delete;

	// The tween system that exists now, if any.
	static TweenSystem* Current();

	// The tweens with an id, everywhere or within an object.
	std::vector<Tween*> Find(std::string_view id, Object* within = nullptr) const;

	// Each calls the tween's operation of that name on every tween found.
	void Play(std::string_view id, Object* within = nullptr);
	void Restart(std::string_view id, Object* within = nullptr);
	void Rewind(std::string_view id, Object* within = nullptr);
	void Pause(std::string_view id, Object* within = nullptr);
	void TogglePause(std::string_view id, Object* within = nullptr);
	void Complete(std::string_view id, bool withCallbacks, Object* within = nullptr);
	void PlayBackwards(std::string_view id, Object* within = nullptr);

	// Whether a tween that ends is playing.
	bool Busy() const;
	// Whether any tween plays, looping ones too.
	bool Playing() const;

private:
	friend class Tween;
	void Track(Tween* tween);
	void StepAll();

	static TweenSystem* current;

	Engine& engine;
	std::vector<Handle<Tween>> playing;
	int step = 0;
	int pending = 0;
};

} // namespace engine
