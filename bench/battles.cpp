// Whole battles of the content pack, headless, on one core: how many a
// second over a fixed set of seeded battles (every battle of the pack in
// turn, one to four heroes, random or greedy play, each cut off after a
// bound of rounds), and what one round costs.
#include "bench/RatioReporter.h"
#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/PlayerPolicy.h"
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

// Fights the i-th battle of the set; the rounds it took, 0 when it could not
// be built.
int Fight(const Content& pack, const std::vector<PackBattle>& battles, int i)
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
		team.push_back(std::make_shared<StageUnitTracker>(std::make_shared<UnitInstance>(list[at], level, 1)));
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
		combat.Initialize(*battle);
		policy.Attach(combat);
		std::uint64_t steps = 0;
		while(combat.Outcome() == BattleOutcome::None && combat.RoundCounter() <= MaxRounds && steps < 2000000
				&& combat.Clock().RunNext())
			++steps;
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

} // namespace



int main(int argc, char** argv)
{
	StopOnTermination();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
