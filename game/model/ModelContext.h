// What every part of the player's model works on: the player's state, the
// design data, the clock, the random source and the rest of the environment,
// and the way to ask for a save. GameController makes one for its parts;
// a test makes one over a small pack with a fake clock and a seeded source.
#pragma once

#include "game/model/GameEnvironment.h"

#include <cstdint>
#include <functional>

class Globals;
struct PlayerState;

struct ModelContext {
	// Now in local ticks; 0 without a clock.
	std::uint64_t Now() const;

	PlayerState& state;
	// The design data the controller points at, read anew each time; none
	// reads as a pack with nothing in it.
	const Globals* const& designData;
	const GameEnvironment& environment;
	// Asks for the state to be written soon; a burst of requests writes once.
	// Nothing happens without one.
	std::function<void()> requestSave;

	void RequestSave() const;
	const Globals& Design() const;
};
