// The base of every tooltip. Activation plays the tooltip's "open" tweens
// and makes it listen for EventManager::CloseTooltip, which the full-screen
// closer behind the tooltips raises; closing plays "close" and deactivates
// the tooltip 0.05 s of real time later, so tooltips close while the game is
// paused. Whoever shows a tooltip raises EventManager::OpenTooltip.
//
// A tooltip shown again during its close delay is still active: its
// activation does not run again, so it stays closing and goes when the delay
// ends. The settings popup's tooltips listen for CloseSettingsTooltip instead
// (ListenForClose).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class Tooltip : public engine::Behaviour {
public:
	// Seconds of real time between CloseTooltip and the deactivation.
	static constexpr float closeDelay = 0.05f;

	// Engine hooks: creation finds the animation; activation opens and
	// listens; deactivation stops listening.
	void OnCreate() override;
	void OnEnable() override;
	void OnDisable() override;

	// Play the closing animation, then deactivate.
	void CloseTooltip();

	// True from activation until a close is asked for.
	bool tooltipOpen = false;

protected:
	// The event that closes this tooltip.
	virtual engine::Connection ListenForClose();
	// The wait before the deactivation, which happens only while the tooltip
	// is still closing.
	engine::Task<> SetInactive();
	// Whether the tooltip's object carries tweens.
	bool hasAnimation = false;
	// Open without writing the log lines (the settings tooltips are quiet).
	void Open(bool log);
	bool HasTweens() const;

private:
	engine::Connection closeSubscription;
};
