// Whole battles of the content pack fought headless from a seed, with a
// recorder that writes every combat-bus event that matters as a line of
// text, and a referee's referee that checks the battle's invariants after
// every effect record the queue resolves: health within its bounds, no
// negative tokens, rerolls or mana, no dead unit acting, no die paying for
// two things, every living unit on exactly one space and no fallen one on
// any, a bounded queue. What it finds is a list of faults, each naming the
// seed, the battle, the round and what broke. It also notes what the battle
// reached: the effects applied, the triggers answered, the abilities used.
#pragma once

#include "game/combat/CombatController.h"
#include "game/combat/PackRun.h"
#include "game/combat/PlayerPolicy.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class Ability;
class Adventurer;
class BattleItem;
class BattleState;
class CombatDie;
class CombatEffect;
class Content;
class DefenseStage;
class GameController;
class IBattleView;
class Stage;
class Trait;

namespace test {

// One battle of the pack: a stage, an enemy group of it and a battle of
// that group, both counted from 0; for a defense run, the defense stage
// that borrows the stage and the offer's condition.
struct PackBattle {
	const Stage* stage = nullptr;
	int group = 0;
	int battle = 0;
	const DefenseStage* defenseStage = nullptr;
	const Trait* condition = nullptr;

	std::string Name() const;
};

// Every battle of every campaign stage, in stage, group and battle order,
// then every battle of every stage a defense stage may roll, once with each
// condition its map may roll.
std::vector<PackBattle> AllPackBattles(const Content& pack);

// What a battle is fought with.
struct SoakSetup {
	PackBattle where;
	std::uint64_t seed = 1;
	PolicyKind policy = PolicyKind::Greedy;
	// The heroes in slot order, with their levels and items, the items'
	// levels and the player's dice set (none: the starting dice).
	std::vector<PackRun::Hero> heroes;
	std::map<const BattleItem*, int> itemLevels;
	const CombatDie* combatDie = nullptr;
	// Set: the battle is built as the battle screen builds it, from this
	// game's stage run, dice set, challenge modifier and item levels; where,
	// the heroes and their items then only name it.
	const GameController* game = nullptr;
	// The presentation; none: the battle's own do-nothing view.
	IBattleView* view = nullptr;
	// Told of the battle's state once it is built, before the first round.
	std::function<void(BattleState&)> onBuilt;
	// Told of the battle's state once it has ended or been cut off, before
	// it is taken down.
	std::function<void(const BattleState&)> onEnded;
	// Bounds: a battle past them is cut off and reported.
	int maxRounds = 60;
	size_t maxQueue = 256;
	int maxRecordsPerPhase = 5000;
	std::uint64_t maxSteps = 2000000;
	// Write the event lines and their hash; keep the lines too.
	bool record = true;
	bool keepLog = true;

	// The run the game would make of it.
	PackRun Run() const;
	std::string Name() const;
};

// A set-up drawn from the seed for that battle: one to four heroes of the
// player's list at levels 1 to the top level, wearing some items of the pack
// at item levels 1 to 5, with one of the pack's dice sets, played randomly or
// greedily.
SoakSetup DrawSetup(const Content& pack, const PackBattle& where, std::uint64_t seed);

// What battles reached, counted. An effect counts as applied when a record
// of it resolved with its requirements met, without a miss, on at least one
// unit, or, for a lasting effect, when it was put on a unit; an ability counts
// as used when its unit queued it, or, for a passive or critical ability,
// when its lasting effects were put on the unit at set-up.
struct SoakReach {
	std::map<const CombatEffect*, int> effectsApplied;
	std::map<const CombatEffect*, int> effectsResolved;
	std::map<const CombatEffect*, int> lastingPutOn;
	std::map<EffectType, int> effectTypes;
	std::map<TriggerType, int> triggersAnswered;
	std::map<std::pair<const Adventurer*, const Ability*>, int> abilitiesUsed;

	void Add(const SoakReach& other);
};

// What the pack gives battles to reach: the effects its heroes, the enemies
// of its battles, its items, traits and dice carry, with the effects these
// apply, activate and chain to, their effect types and triggers, and every
// ability of every unit that fights. An effect is reached when it is applied
// (a lasting effect: put on a unit, and applied as a record too when it has
// a trigger or an effect activates it); an effect that does nothing but
// wait is reached when it resolves.
struct PackCarries {
	explicit PackCarries(const Content& pack);

	// What of it the reach has not reached, one line each.
	std::vector<std::string> Unreached(const SoakReach& reach) const;

	std::set<const CombatEffect*> effects;
	// Lasting effects that act when queued: by a trigger or an activation.
	std::set<const CombatEffect*> queued;
	std::set<EffectType> effectTypes;
	std::set<TriggerType> triggers;
	std::set<std::pair<const Adventurer*, const Ability*>> abilities;
	std::set<std::pair<const Adventurer*, const Ability*>> controlledAttacks;
};

struct SoakResult {
	BattleOutcome outcome = BattleOutcome::None;
	int rounds = 0;
	bool cutOff = false;
	size_t longestQueue = 0;
	std::uint64_t records = 0;
	std::vector<std::string> log;
	std::uint64_t logHash = 0;
	size_t logLines = 0;
	std::vector<std::string> faults;
	SoakReach reach;
};

// Fights the battle to its end or its bounds. The bus is cleared after.
SoakResult FightSoak(const Content& pack, const SoakSetup& setup);

} // namespace test
