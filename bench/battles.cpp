// Whole battles of the content pack, headless, on one core: how many a
// second over a fixed set of seeded battles (every battle of the pack in
// turn, one to four heroes, random or greedy play, each cut off after a
// bound of rounds), what one round costs, and whether a round late in a long
// battle costs what an early one does.
#include "bench/RatioReporter.h"
#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/PlayerPolicy.h"
#include "game/combat/UnitController.h"
#include "game/model/CombatEffect.h"
#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The fixed set: this many battles from consecutive seeds, each cut off
// after this many rounds.
constexpr int SetBattles = 200;
constexpr int MaxRounds = 30;

struct PackBattle {
	const Stage* stage = nullptr;
	int group = 0;
	int battle = 0;
};

const Content& Pack()
{
	static LoadResult loaded = [] {
		engine::Log::SetLevel(engine::LogLevel::Warning);
		return ContentLoader::Load(ContentLoader::DefaultFolder());
	}();
	if(!loaded.Ok())
	{
		std::fprintf(stderr, "The content pack does not load\n");
		std::exit(1);
	}
	return *loaded.content;
}

std::vector<PackBattle> AllBattles(const Content& pack)
{
	std::vector<PackBattle> battles;
	for(const Stage* stage : pack.stages.All())
		for(size_t group = 0; group < stage->enemyGroups.size(); ++group)
			if(const EnemyGroup* enemies = stage->enemyGroups[group])
				for(size_t battle = 0; battle < enemies->battles.size(); ++battle)
					battles.push_back({stage, static_cast<int>(group), static_cast<int>(battle)});
	return battles;
}

// Told the time each round of a battle ends at, when asked for.
struct RoundClock {
	// Every unit's health is this many times its own, so that a battle lasts.
	float healthTimes = 1.f;
	int maxRounds = MaxRounds;
	// The nanoseconds each round took, summed by round.
	std::vector<double>* roundNanoseconds = nullptr;
	std::vector<int>* roundCounts = nullptr;
};

// A lasting effect that multiplies its holder's health, for long battles.
const PersistentEffect& Toughness(float times)
{
	static PersistentEffect toughness = [] {
		PersistentEffect made;
		made.name = "BenchToughness";
		made.effectType = EffectType::BuffMaxHealth;
		made.permanent = true;
		return made;
	}();
	toughness.value = times - 1.f;
	return toughness;
}

// Fights the i-th battle of the set; the rounds it took, 0 when it could not
// be built.
int Fight(const Content& pack, const std::vector<PackBattle>& battles, int i, const RoundClock& clock = {})
{
	const PackBattle& where = battles[static_cast<size_t>(i) % battles.size()];
	const std::uint64_t seed = 1 + static_cast<std::uint64_t>(i);
	engine::SeededRandom pick(seed * 2654435761ull + 17);
	const PolicyKind kind = pick.Range(0, 2) == 0 ? PolicyKind::Random : PolicyKind::Greedy;
	std::vector<const Adventurer*> list = pack.globals.adventurers;
	std::vector<std::shared_ptr<StageUnitTracker>> team;
	const int count = std::min(pick.Range(1, 5), static_cast<int>(list.size()));
	for(int hero = 0; hero < count; ++hero)
	{
		const size_t at = static_cast<size_t>(pick.Range(0, static_cast<int>(list.size())));
		const int level = pick.Range(1, 6);
		// Grown with the pack's own globals, as the game and the battle runner grow them.
		auto instance = std::make_shared<UnitInstance>(list[at], level, 1);
		instance->globals = &pack.globals;
		team.push_back(std::make_shared<StageUnitTracker>(std::move(instance)));
		list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
	}
	auto run = std::make_shared<StageAttempt>(where.stage, team);
	if(where.group >= static_cast<int>(run->enemyGroupTrackers.size()))
		return 0;
	run->currentEnemyGroup = run->enemyGroupTrackers[static_cast<size_t>(where.group)];
	run->currentEnemyGroup->SetBattlesCompleted(where.battle);
	run->teamDefeated = true;

	BattleSettings battleSettings;
	battleSettings.globals = &pack.globals;
	battleSettings.stageAttempt = run;
	battleSettings.currentCombatDie = pack.globals.startingDice;
	PlayerPolicy policy(kind, seed ^ 0x9e3779b97f4a7c15ull);
	CombatSettings settings;
	settings.input = &policy;
	settings.seed = seed;
	int rounds = 0;
	{
		CombatController combat(settings);
		std::unique_ptr<BattleState> battle = BattleSetup::Build(battleSettings);
		if(!battle)
			return 0;
		if(clock.healthTimes != 1.f)
			for(UnitController* unit : battle->unitControllers)
				if(unit && unit->alive)
				{
					unit->AddEffect(&Toughness(clock.healthTimes), unit, 0.f);
					unit->currentHealth = unit->MaxHealth();
				}
		combat.Initialize(*battle);
		policy.Attach(combat);
		std::uint64_t steps = 0;
		using Steady = std::chrono::steady_clock;
		Steady::time_point roundStart = Steady::now();
		int round = combat.RoundCounter();
		while(combat.Outcome() == BattleOutcome::None && combat.RoundCounter() <= clock.maxRounds && steps < 2000000
				&& combat.Clock().RunNext())
		{
			++steps;
			if(clock.roundNanoseconds && combat.RoundCounter() != round)
			{
				const Steady::time_point now = Steady::now();
				const size_t at = static_cast<size_t>(round);
				if(at < clock.roundNanoseconds->size())
				{
					(*clock.roundNanoseconds)[at] += std::chrono::duration<double, std::nano>(now - roundStart).count();
					++(*clock.roundCounts)[at];
				}
				roundStart = now;
				round = combat.RoundCounter();
			}
		}
		rounds = combat.RoundCounter();
	}
	CombatEventManager::ClearAll();
	return rounds;
}

// Battles a second over the fixed set; the rounds fought are counted too.
void BM_SeededBattles(benchmark::State& state)
{
	const Content& pack = Pack();
	const std::vector<PackBattle> battles = AllBattles(pack);
	std::int64_t fought = 0;
	std::int64_t rounds = 0;
	int next = 0;
	for(auto _ : state)
	{
		const int played = Fight(pack, battles, next);
		benchmark::DoNotOptimize(played);
		rounds += played;
		++fought;
		next = (next + 1) % SetBattles;
	}
	state.counters["battles/s"] = benchmark::Counter(static_cast<double>(fought), benchmark::Counter::kIsRate);
	state.counters["rounds/s"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
	state.counters["rounds/battle"] = fought ? static_cast<double>(rounds) / static_cast<double>(fought) : 0.;
}
BENCHMARK(BM_SeededBattles)->Unit(benchmark::kMillisecond)->Iterations(SetBattles * 2);

// One round: the whole set fought once per iteration, its time divided by
// the rounds it took.
void BM_OneRound(benchmark::State& state)
{
	const Content& pack = Pack();
	const std::vector<PackBattle> battles = AllBattles(pack);
	std::int64_t rounds = 0;
	for(auto _ : state)
		for(int i = 0; i < SetBattles; ++i)
			rounds += Fight(pack, battles, i);
	state.counters["per round"] = benchmark::Counter(static_cast<double>(rounds),
		static_cast<benchmark::Counter::Flags>(benchmark::Counter::kIsRate | benchmark::Counter::kInvert));
	state.counters["rounds"] = static_cast<double>(rounds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OneRound)->Unit(benchmark::kMillisecond)->Iterations(2);

// Rounds early and late in long battles: the battles of the set with every
// unit a hundred times as tough, fought to round 60; the mean time of a
// round among rounds 2 to 4 and among rounds 58 to 60 (the first round also
// holds the battle's set-up). A round that costs more the longer a battle
// goes shows as a ratio above 1.
constexpr int LongRounds = 60;

void BM_RoundCost(benchmark::State& state)
{
	const Content& pack = Pack();
	const std::vector<PackBattle> battles = AllBattles(pack);
	std::vector<double> nanoseconds(LongRounds + 1, 0.);
	std::vector<int> counts(LongRounds + 1, 0);
	RoundClock clock;
	clock.healthTimes = 100.f;
	clock.maxRounds = LongRounds;
	clock.roundNanoseconds = &nanoseconds;
	clock.roundCounts = &counts;
	for(auto _ : state)
		for(int i = 0; i < SetBattles; i += 4)
			Fight(pack, battles, i, clock);
	auto mean = [&](int first, int last) {
		double sum = 0.;
		int count = 0;
		for(int round = first; round <= last; ++round)
		{
			sum += nanoseconds[static_cast<size_t>(round)];
			count += counts[static_cast<size_t>(round)];
		}
		return count ? sum / count / 1000. : 0.;
	};
	const double early = mean(2, 4);
	const double late = mean(LongRounds - 2, LongRounds);
	state.counters["early us/round"] = early;
	state.counters["late us/round"] = late;
	state.counters["late/early"] = early > 0. ? late / early : 0.;
	state.counters["late rounds"] = static_cast<double>(counts[LongRounds - 2] + counts[LongRounds - 1]
		+ counts[LongRounds]) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoundCost)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace



int main(int argc, char** argv)
{
	StopOnTermination();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
