// Whole battles of the content pack fought headless from a seed, with a
// recorder that writes every combat-bus event that matters as a line of
// text, and a referee's referee that checks the battle's invariants after
// every effect record the queue resolves: health within its bounds, no
// negative tokens, rerolls or mana, no dead unit acting, no die paying for
// two things, a bounded queue. What it finds is a list of faults, each
// naming the seed, the battle, the round and what broke.
#pragma once

#include "game/combat/CombatController.h"
#include "game/combat/PlayerPolicy.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Adventurer;
class BattleState;
class Content;
class IBattleView;
class Stage;

namespace test {

// One battle of the pack: a stage, an enemy group of it and a battle of
// that group, both counted from 0.
struct PackBattle {
	const Stage* stage = nullptr;
	int group = 0;
	int battle = 0;

	std::string Name() const;
};

// Every battle of every campaign stage, in stage, group and battle order.
std::vector<PackBattle> AllPackBattles(const Content& pack);

// What a battle is fought with.
struct SoakSetup {
	PackBattle where;
	std::uint64_t seed = 1;
	PolicyKind policy = PolicyKind::Greedy;
	// The heroes in slot order, with their levels.
	std::vector<const Adventurer*> heroes;
	std::vector<int> levels;
	// The presentation; none: the battle's own do-nothing view.
	IBattleView* view = nullptr;
	// Told of the battle's state once it is built, before the first round.
	std::function<void(BattleState&)> onBuilt;
	// Bounds: a battle past them is cut off and reported.
	int maxRounds = 60;
	size_t maxQueue = 256;
	int maxRecordsPerPhase = 5000;
	std::uint64_t maxSteps = 2000000;
	// Write the event lines and their hash; keep the lines too.
	bool record = true;
	bool keepLog = true;

	std::string Name() const;
};

// A set-up drawn from the seed for that battle: one to four heroes of the
// player's list at levels 1 to 5, played randomly or greedily.
SoakSetup DrawSetup(const Content& pack, const PackBattle& where, std::uint64_t seed);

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
};

// Fights the battle to its end or its bounds. The bus is cleared after.
SoakResult FightSoak(const Content& pack, const SoakSetup& setup);

} // namespace test
