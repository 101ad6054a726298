// What the hero screen's two controls do to the player's state: a level-up
// paid in gold and hero experience, and an evolution, or the unlock of a
// locked hero, paid in the hero's own shards. Each either changes nothing and
// says why, or pays in full and then changes the hero (which schedules the
// save); the screen turns the answer into what the player sees.
//
// The price tables are design data and may be shorter than the levels they
// price: a level or evolution without an entry cannot be bought, rather than
// being read from outside the table or given away.
#pragma once

class GameController;
class UnitInstance;
struct LevelUpCost;

class HeroProgress {
public:
	HeroProgress() = delete;

	enum class LevelUpResult {
		LeveledUp,
		// Nothing to level: no hero, or a locked one.
		Locked,
		// At the cap of the player's level, below the game's own.
		AtPlayerCap,
		// At the game's highest hero level.
		AtMaxLevel,
		// The price table has no entry for this level.
		NoPrice,
		NeedGold,
		NeedExperience,
	};

	enum class EvolveResult {
		Evolved,
		Unlocked,
		// At the highest evolution.
		AtMaxEvolution,
		// The price table has no entry for this step.
		NoPrice,
		NotEnoughShards,
	};

	// The price of going from a level to the next; none outside the table.
	static const LevelUpCost* LevelUpPrice(const GameController& game, int level);
	// One level-up: tested in this order, the player level's cap, the game's
	// cap, the price, the gold and then the experience; paid and raised by
	// exactly one level only when all pass.
	static LevelUpResult LevelUp(GameController& game, UnitInstance& hero);
	// One evolution of an unlocked hero, or the unlock of a locked one, when
	// the player holds the shards it costs.
	static EvolveResult Evolve(GameController& game, UnitInstance& hero);
	// Shards owned over shards needed, within 0 to 1; full when nothing is
	// needed.
	static float ShardProgress(int owned, int needed);
};
