// The battle's speed on the engine's global time scale: 1 normal, 1.4
// raised, 0 paused. The raised speed is the stored preference
// "speedUpCombat", so the next battle starts at the speed the player last
// chose. Changing the speed while paused only changes the choice; the
// unpause applies it. Leaving the battle puts the time scale back to 1, so
// no later screen runs fast.
#pragma once

namespace engine {
class Preferences;
class Time;
}
class Stage;

class BattleSpeed {
public:
	static constexpr float raisedScale = 1.4f;
	static constexpr const char* preferenceKey = "speedUpCombat";

	BattleSpeed(engine::Time& newTime, engine::Preferences* newPreferences);

	// Applies the stored choice.
	void Initialize();
	void ChangeSpeed();
	void PauseCombat();
	void UnpauseCombat();
	// Time scale 1, whatever was chosen: the battle is being left.
	void Reset();

	bool IncreasedSpeed() const;
	bool Paused() const;
	// The control opens at the unlock stage; without one it is always open.
	static bool Unlocked(const Stage* stage, const Stage* unlockStage);

private:
	engine::Time& time;
	engine::Preferences* preferences = nullptr;
	bool increasedSpeed = false;
	bool paused = false;
};
