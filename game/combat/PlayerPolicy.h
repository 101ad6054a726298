// Plays the heroes' side for tools and tests. Random makes legal choices
// drawn from its own seed (taps on dice, readied heroes, queued moves,
// rerolls); Greedy readies every hero it can afford in slot order, and when
// it can afford none rerolls the dice that show no mana. Neither draws from
// the battle's stream: the player's choices are inputs of the battle.
#pragma once

#include "game/combat/DiceInput.h"

#include "engine/platform/Random.h"

#include <cstdint>

enum class PolicyKind : int {
	Idle = 0,
	Random = 1,
	Greedy = 2
};


class PlayerPolicy : public DiceInput {
public:
	PlayerPolicy(PolicyKind newKind, std::uint64_t seed);

	void ChooseHeroes(CombatController& combat) override;

private:
	void ChooseRandomly(CombatController& combat);
	void ChooseGreedily(CombatController& combat);
	bool ReadyAffordable(CombatController& combat);

private:
	PolicyKind kind = PolicyKind::Idle;
	engine::SeededRandom random;
};
