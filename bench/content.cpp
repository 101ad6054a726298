// Loading the content pack, as the game does before its first frame: every
// file read, parsed and checked into the typed definitions. Reported beside
// the start-up figures; most of a start before the logo shows is this.
#include "bench/RatioReporter.h"
#include "engine/platform/Log.h"
#include "game/model/ContentLoader.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ContentLoad(benchmark::State& state)
{
	engine::Log::SetLevel(engine::LogLevel::Warning);
	for(auto _ : state) {
		LoadResult loaded = ContentLoader::Load(ContentLoader::DefaultFolder());
		if(!loaded.Ok())
			state.SkipWithError("the content pack does not load");
		benchmark::DoNotOptimize(loaded);
	}
}
BENCHMARK(BM_ContentLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace



int main(int argc, char** argv)
{
	StopOnTermination();
	BenchmarkArguments arguments(argc, argv, 9);
	benchmark::Initialize(arguments.Count(), arguments.Values());
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	std::printf("Content load: median %.1f ms\n", reporter.Median("BM_ContentLoad").value_or(0.));
	benchmark::Shutdown();
	return 0;
}
