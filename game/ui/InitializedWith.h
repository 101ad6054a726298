// How the screen base fills a shared popup or tooltip whose class lives in
// another subsystem: the class also derives from InitializedWith with the
// arguments of its Initialize, and the base shows it by that interface
// (BaseState::ShowShared<InitializedWith<const Item*>>), so the screens'
// folder never includes the subsystems built on it. A class filled in more
// than one way derives from one InitializedWith per way.
#pragma once

template <class... Args>
class InitializedWith {
public:
	virtual ~InitializedWith() = default;

	// Fill the popup or tooltip from its model objects.
	virtual void Initialize(Args... args) = 0;
};
