// A loot container of a stage run: closed, its picture with its glow; open,
// the reward it held. It fades in when filled, bumps as it lands in the row
// of a completed stage, and opens with a flash before the reward shows. A tap
// on a closed container asks for its tooltip (EventManager::SelectDropReward).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/ValueRecords.h"

namespace engine {
class Image;
class Object;
}
class DropReward;
class ItemEntry;

class DropRewardEntry : public engine::Behaviour {
public:
	// The wait between the opening flash and the reward.
	static constexpr float openDelay = 0.18f;

	// Show a container, closed; none keeps the last one.
	void Initialize(const DropReward* newDropReward);
	// Land: a bump on the next frame.
	void PlayBump();
	// Open and show the reward it held.
	void OpenDropReward(const Reward& newReward);
	// Whether it shows its reward.
	bool Opened() const;
	// The tap.
	void SelectDropReward();

	static DropRewardEntry* Build(engine::Object* parent, float side);

public:
	engine::Handle<engine::Image> icon;
	engine::Handle<engine::Image> highlightedSprite;
	engine::Handle<engine::Object> itemEntry;
	engine::Handle<engine::Object> dropObject;
	const DropReward* dropReward = nullptr;

private:
	engine::Task<> Bump();
	engine::Task<> Open(Reward reward);
};
