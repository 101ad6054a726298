// One reward of a chest opening, closed in the container of its rarity and
// item type until the player taps it: the container bobs; a tap bursts it
// into its three pieces (turned by a random angle, so no two bursts look
// alike), and a moment later the reward's item entry shows in its place,
// with a second sound for the rarest rewards. The reward was granted before
// the container appeared; revealing it only shows it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/ValueRecords.h"

namespace engine {
class Image;
class Object;
}
class ItemContainer;
class ItemEntry;
class Sound;

class GachaItemContainer : public engine::Behaviour {
public:
	// Seconds between the tap and the reward showing.
	static constexpr float revealDelay = 0.18f;
	// A reward of a rarity above this level plays the second sound.
	static constexpr int legendaryLevel = 4;

	// Fill for a reward and its container art (none: the plain look), closed.
	void Initialize(const Reward& newReward, const ItemContainer* itemContainer);
	// Bound to the container: start the reveal, once.
	void OpenContainer();
	bool Opened() const;

	// Build a container under a parent, hidden.
	static GachaItemContainer* Build(engine::Object* parent);
	static constexpr float width = 300.f;
	static constexpr float height = 340.f;

public:
	engine::Handle<engine::Object> containerObject;
	engine::Handle<ItemEntry> itemEntry;
	engine::Handle<engine::Object> fragmentObject;
	engine::Handle<engine::Image> containerBase;
	engine::Handle<engine::Image> containerGlow;
	engine::Handle<engine::Image> backGlow;
	engine::Handle<engine::Image> topLeftFragment;
	engine::Handle<engine::Image> topRightFragment;
	engine::Handle<engine::Image> bottomFragment;
	engine::Handle<engine::Object> bobAnimation;
	engine::Handle<engine::Object> tweenAnimation;
	engine::Handle<engine::Object> highlightedAnimation;
	engine::Handle<engine::Object> fragmentAnimation;
	const Sound* itemContainerSFX = nullptr;
	const Sound* legendarySfx = nullptr;

	Reward reward;
	bool opened = false;
	// The turn of the last burst, in whole degrees.
	int fragmentRotation = 0;

private:
	engine::Task<> DisplayReward();
	// Aim each piece's flight out of the container along the burst's turn.
	void AimFragments();

	bool revealing = false;
};
