// Saving and loading the player's file against doing the same to its bytes
// directly: a save (the records made, encoded, the backup kept, the file
// replaced) against a durable raw write of the same bytes (write, sync,
// rename, sync the folder), and a load (the file read, decoded, the state
// rebuilt from it) against a raw read of the file. The player is a new one
// on the real pack, with a running stage, as after a first session. Each
// side runs as often as the others, the repetitions interleaved, and the
// program closes with the ratios of the medians. A load is also set against
// its floor: the raw read and the records the file holds made (as a save
// makes them from the state), which no decoder can go below.
#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/serial/StreamView.h"
#include "game/model/ContentLoader.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/model/SaveFile.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace files = engine::files;

// One game on a data folder of its own, for the whole program.
class Game {
public:
	Game()
	{
		engine::Log::SetLevel(engine::LogLevel::Warning);
		char pattern[] = "/tmp/bench_saveload_XXXXXX";
		if(!mkdtemp(pattern))
		{
			std::fprintf(stderr, "No temporary folder\n");
			std::exit(1);
		}
		folder = pattern;
		loaded = ContentLoader::Load(ContentLoader::DefaultFolder());
		if(!loaded.Ok())
		{
			std::fprintf(stderr, "The content pack does not load\n");
			std::exit(1);
		}
		clock.Set(engine::TicksFromDate(2026, 3, 10, 12, 0, 0));
		preferences = std::make_unique<engine::Preferences>(folder / "preferences.json");
		environment.content = loaded.content.get();
		environment.clock = &clock;
		environment.random = &random;
		environment.preferences = preferences.get();
		environment.dataFolder = folder;
		environment.device.systemLanguage = 10;
		environment.device.languageCode = "10";
		environment.device.applicationVersion = GAME_VERSION;
		environment.device.applicationId = "com.dicegame.heroes";
		controller = engine::Object::Create("GameController")->AddComponent<GameController>(environment);
		controller->Save();
		controller->Save();
	}

	~Game()
	{
		std::error_code ignored;
		std::filesystem::remove_all(folder, ignored);
	}

	engine::Engine engine;
	engine::FakeClock clock;
	engine::SeededRandom random{1};
	std::filesystem::path folder;
	LoadResult loaded;
	std::unique_ptr<engine::Preferences> preferences;
	GameEnvironment environment;
	GameController* controller = nullptr;
};

Game& TheGame()
{
	static Game game;
	return game;
}

std::vector<std::uint8_t> SavedBytes()
{
	return files::ReadAll(TheGame().controller->SaveGameName()).value_or(std::vector<std::uint8_t>{});
}

// Write, sync, rename over the target, sync the folder: what a durable
// replacement of a file takes at the least.
bool RawDurableWrite(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes)
{
	const std::string staged = target.string() + ".raw";
	const int out = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if(out < 0)
		return false;
	const bool written = ::write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())
		&& ::fsync(out) == 0;
	::close(out);
	if(!written || ::rename(staged.c_str(), target.c_str()) != 0)
		return false;
	const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if(dir < 0)
		return false;
	const bool synced = ::fsync(dir) == 0;
	::close(dir);
	return synced;
}

std::size_t RawRead(const std::filesystem::path& file, std::vector<std::uint8_t>& into)
{
	const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
	if(in < 0)
		return 0;
	struct stat status {};
	std::size_t total = 0;
	if(::fstat(in, &status) == 0)
	{
		into.resize(static_cast<std::size_t>(status.st_size));
		while(total < into.size())
		{
			const ssize_t got = ::read(in, into.data() + total, into.size() - total);
			if(got <= 0)
				break;
			total += static_cast<std::size_t>(got);
		}
	}
	::close(in);
	return total;
}

// A load, or the state rebuilt from records, asks for a save soon; the frames
// that would write it, and drop the request it replaced, do not come here.
void DropTheSaveAsked(benchmark::State& state)
{
	state.PauseTiming();
	TheGame().controller->CancelInvoke("Save");
	TheGame().engine.GetScheduler().RunTimers();
	state.ResumeTiming();
}

void BM_Save(benchmark::State& state)
{
	GameController& controller = *TheGame().controller;
	for(auto _ : state)
		controller.Save();
	state.counters["bytes"] = static_cast<double>(SavedBytes().size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->Iterations(40);

// The records made and encoded, without the file written: the codec's share
// of a save.
void BM_Encode(benchmark::State& state)
{
	GameController& controller = *TheGame().controller;
	for(auto _ : state)
	{
		auto bytes = SaveFile::Encode(controller.MakePlayerData());
		benchmark::DoNotOptimize(bytes);
	}
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The records of the player made from the game's state, as a save makes
// them: what a load has to bring into being at the least, so its floor
// beside the raw read.
void BM_MakeRecords(benchmark::State& state)
{
	GameController& controller = *TheGame().controller;
	for(auto _ : state)
	{
		auto records = controller.MakePlayerData();
		benchmark::DoNotOptimize(records);
	}
}
BENCHMARK(BM_MakeRecords)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The state rebuilt from records already decoded: a load's share beside the
// decode.
void BM_ApplyRecords(benchmark::State& state)
{
	GameController& controller = *TheGame().controller;
	const auto records = controller.MakePlayerData();
	for(auto _ : state)
	{
		benchmark::DoNotOptimize(controller.ApplyPlayerData(records));
		DropTheSaveAsked(state);
	}
}
BENCHMARK(BM_ApplyRecords)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The shares of a decode: the bytes scanned in place, and the whole decode
// into the save records, both from bytes already read.
void BM_Scan(benchmark::State& state)
{
	const std::vector<std::uint8_t> bytes = SavedBytes();
	for(auto _ : state)
	{
		auto view = engine::nrbf::StreamView::Of(bytes);
		if(!view)
			state.SkipWithError("the save is not read in place");
		benchmark::DoNotOptimize(view);
	}
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_Decode(benchmark::State& state)
{
	const std::vector<std::uint8_t> bytes = SavedBytes();
	for(auto _ : state)
	{
		auto records = SaveFile::Decode(bytes);
		benchmark::DoNotOptimize(records);
	}
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_RawDurableWrite(benchmark::State& state)
{
	const std::vector<std::uint8_t> bytes = SavedBytes();
	const std::filesystem::path target = TheGame().folder / "raw.dat";
	for(auto _ : state)
		if(!RawDurableWrite(target, bytes))
			state.SkipWithError("the raw write failed");
}
BENCHMARK(BM_RawDurableWrite)->Unit(benchmark::kMicrosecond)->Iterations(40);

// The file read and decoded into the save records, without the state
// rebuilt from them: the codec's share of a load.
void BM_ReadDecode(benchmark::State& state)
{
	const std::filesystem::path file = TheGame().controller->SaveGameName();
	for(auto _ : state)
	{
		const auto bytes = files::ReadAll(file, SaveFile::maxFileBytes);
		auto records = SaveFile::Decode(*bytes);
		benchmark::DoNotOptimize(records);
	}
}
BENCHMARK(BM_ReadDecode)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The file's pages dropped from the page cache, as when the game starts on a
// device that has not read the file since it was written: the next read
// comes from storage.
void Evict(const std::filesystem::path& file)
{
	const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
	if(in < 0)
		return;
	::fdatasync(in);
	::posix_fadvise(in, 0, 0, POSIX_FADV_DONTNEED);
	::close(in);
}

// Loads of the player's file: from the page cache, or from storage as at a
// start of the game.
void Loads(benchmark::State& state, bool fromStorage)
{
	GameController& controller = *TheGame().controller;
	const std::filesystem::path file = controller.SaveGameName();
	for(auto _ : state)
	{
		if(fromStorage)
		{
			state.PauseTiming();
			Evict(file);
			state.ResumeTiming();
		}
		controller.Load();
		DropTheSaveAsked(state);
	}
	if(!controller.saveLoadProblem.empty())
		state.SkipWithError(controller.saveLoadProblem.c_str());
}

void RawReads(benchmark::State& state, bool fromStorage)
{
	const std::filesystem::path file = TheGame().controller->SaveGameName();
	std::vector<std::uint8_t> into;
	for(auto _ : state)
	{
		if(fromStorage)
		{
			state.PauseTiming();
			Evict(file);
			state.ResumeTiming();
		}
		into.clear();
		into.shrink_to_fit();
		benchmark::DoNotOptimize(RawRead(file, into));
	}
}

void BM_Load(benchmark::State& state)
{
	Loads(state, false);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_RawRead(benchmark::State& state)
{
	RawReads(state, false);
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_LoadFromStorage(benchmark::State& state)
{
	Loads(state, true);
}
BENCHMARK(BM_LoadFromStorage)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_RawReadFromStorage(benchmark::State& state)
{
	RawReads(state, true);
}
BENCHMARK(BM_RawReadFromStorage)->Unit(benchmark::kMicrosecond)->Iterations(100);

} // namespace



int main(int argc, char** argv)
{
	StopOnTermination();
	BenchmarkArguments arguments(argc, argv, 15);
	benchmark::Initialize(arguments.Count(), arguments.Values());
	TheGame();
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	const auto save = reporter.Ratio("BM_Save", "BM_RawDurableWrite");
	const auto load = reporter.Ratio("BM_Load", "BM_RawRead");
	std::printf("Save/raw durable write: %.2f (medians %.1f us / %.1f us)\n", save.value_or(0.),
		reporter.Median("BM_Save").value_or(0.),
		reporter.Median("BM_RawDurableWrite").value_or(0.));
	std::printf("Load/raw read: %.2f (medians %.1f us / %.1f us)\n", load.value_or(0.),
		reporter.Median("BM_Load").value_or(0.),
		reporter.Median("BM_RawRead").value_or(0.));
	std::printf("Make and encode/raw durable write: %.2f (median %.1f us)\n",
		reporter.Ratio("BM_Encode", "BM_RawDurableWrite").value_or(0.), reporter.Median("BM_Encode").value_or(0.));
	// The floor of a load: the file read, and the records it holds made.
	const auto read = reporter.Median("BM_RawRead");
	const auto make = reporter.Median("BM_MakeRecords");
	const auto loaded = reporter.Median("BM_Load");
	if(read && make && loaded && *read + *make > 0.)
		std::printf("Load/(raw read + records made): %.2f (medians %.1f us / %.1f + %.1f us)\n",
			*loaded / (*read + *make), *loaded, *read, *make);
	std::printf("Load/raw read, both from storage: %.2f (medians %.1f us / %.1f us)\n",
		reporter.Ratio("BM_LoadFromStorage", "BM_RawReadFromStorage").value_or(0.),
		reporter.Median("BM_LoadFromStorage").value_or(0.), reporter.Median("BM_RawReadFromStorage").value_or(0.));
	std::printf("Read and decode/raw read: %.2f (median %.1f us)\n",
		reporter.Ratio("BM_ReadDecode", "BM_RawRead").value_or(0.), reporter.Median("BM_ReadDecode").value_or(0.));
	std::printf("A load's shares: scan %.1f us, decode (scan included) %.1f us, state rebuilt %.1f us\n",
		reporter.Median("BM_Scan").value_or(0.), reporter.Median("BM_Decode").value_or(0.),
		reporter.Median("BM_ApplyRecords").value_or(0.));
	benchmark::Shutdown();
	return 0;
}
