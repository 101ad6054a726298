// The cost of the game around its drawing: one whole frame (input, updates,
// the battle's rules, its screen, layout and drawing) of a battle in action,
// against replaying the very draw calls of that frame straight through the
// window backend, and against the next frame made with its draws going
// nowhere (what the game itself costs). The game is set up as the program
// does, on a data folder of its own that is removed at the end, with the
// silent sound device, and runs the developer's battle of stage 1 that plays
// itself. Run under the dummy video driver:
//   SDL_VIDEODRIVER=dummy bench_battle_frame
// It prints the ratio of the medians and the three times per frame at the end.
#include "bench/RatioReporter.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioBackend.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/render/SdlBackend.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/Services.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/BattleScreens.h"
#include "game/model/AnalyticsController.h"
#include "game/model/ContentLoader.h"
#include "game/model/GameEnvironment.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

#include <benchmark/benchmark.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace engine;

// The developer's battle, and how long it runs before it is in action: by
// then the roll and the planning (confirmed at once) are over and the units
// take their turns, one attack landing about every 50 frames.
constexpr int battleStage = 1;
constexpr int warmUpFrames = 240;
// A battle that has not ended by then is started again, so the measured
// frames keep the same mix of a battle's moments however long one lasts.
constexpr int maxBattleFrames = 3600;


// One draw call of a frame, with what it was given.
struct DrawCall {
	enum class Kind { Fill, Texture, Geometry, Clip };
	Kind kind = Kind::Fill;
	TextureId texture;
	// The filled rectangle, the texture's destination or the clip.
	RectF rect;
	RectF source;
	bool hasSource = false;
	bool hasClip = false;
	engine::Color color;
	float angle = 0.f;
	Vec2 pivot;
	bool flipX = false;
	bool flipY = false;
	std::vector<Vertex> vertices;
	std::vector<int> indices;
};

struct DrawList {
	engine::Color clear;
	std::vector<DrawCall> calls;
};


// Stands in front of the window backend: passes every call on, and while
// recording keeps each frame's draws so they can be made again without the game.
class RecordingBackend final : public RenderBackend {
public:
	explicit RecordingBackend(std::unique_ptr<RenderBackend> newReal)
		: real(std::move(newReal))
	{
	}

	RenderBackend& Real()
	{
		return *real;
	}

	void BeginFrame(engine::Color clear) override
	{
		if(recording)
			frames.push_back({clear, {}});
		if(passDraws)
			real->BeginFrame(clear);
	}

	void EndFrame() override
	{
		if(passDraws)
			real->EndFrame();
	}

	void FillRect(const RectF& rect, engine::Color color) override
	{
		if(DrawCall* call = Record(DrawCall::Kind::Fill)) {
			call->rect = rect;
			call->color = color;
		}
		if(passDraws)
			real->FillRect(rect, color);
	}

	void DrawTexture(TextureId texture, const RectF* source, const RectF& dest, engine::Color tint,
		float angleDegrees, Vec2 pivot, bool flipX, bool flipY) override
	{
		if(DrawCall* call = Record(DrawCall::Kind::Texture)) {
			call->texture = texture;
			call->hasSource = source != nullptr;
			if(source)
				call->source = *source;
			call->rect = dest;
			call->color = tint;
			call->angle = angleDegrees;
			call->pivot = pivot;
			call->flipX = flipX;
			call->flipY = flipY;
		}
		if(passDraws)
			real->DrawTexture(texture, source, dest, tint, angleDegrees, pivot, flipX, flipY);
	}

	void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override
	{
		if(DrawCall* call = Record(DrawCall::Kind::Geometry)) {
			call->texture = texture;
			call->vertices.assign(vertices.begin(), vertices.end());
			call->indices.assign(indices.begin(), indices.end());
		}
		if(passDraws)
			real->DrawGeometry(texture, vertices, indices);
	}

	void SetClip(const RectF* clip) override
	{
		if(DrawCall* call = Record(DrawCall::Kind::Clip)) {
			call->hasClip = clip != nullptr;
			if(clip)
				call->rect = *clip;
		}
		if(passDraws)
			real->SetClip(clip);
	}

	TextureId LoadTexture(const std::filesystem::path& path, int width, int height) override
	{
		return real->LoadTexture(path, width, height);
	}

	TextureId LoadTextureFor(const std::filesystem::path& path, int width, int height, Vec2 drawn) override
	{
		return real->LoadTextureFor(path, width, height, drawn);
	}

	void SetCacheFolder(const std::filesystem::path& folder) override
	{
		real->SetCacheFolder(folder);
	}

	TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override
	{
		return real->CreateTexture(width, height, rgba);
	}

	TextureId CreateTexture(SDL_Surface& surface) override
	{
		return real->CreateTexture(surface);
	}

	void DestroyTexture(TextureId texture) override
	{
		real->DestroyTexture(texture);
	}

	Vec2 TextureSize(TextureId texture) const override
	{
		return real->TextureSize(texture);
	}

	bool Screenshot(const std::filesystem::path& png) override
	{
		return real->Screenshot(png);
	}

	bool PollEvents(std::vector<InputEvent>& out) override
	{
		return real->PollEvents(out);
	}

	bool recording = false;
	// Off, the game's frames are made up to their draw calls, which go nowhere.
	bool passDraws = true;
	std::vector<DrawList> frames;

private:
	// The new call of the frame being recorded; none when not recording (or
	// when recording started in the middle of a frame).
	DrawCall* Record(DrawCall::Kind kind)
	{
		if(!recording || frames.empty())
			return nullptr;
		DrawCall& call = frames.back().calls.emplace_back();
		call.kind = kind;
		return &call;
	}

	std::unique_ptr<RenderBackend> real;
};


// Draws one recorded frame straight through the backend.
void Replay(RenderBackend& backend, const DrawList& frame)
{
	backend.BeginFrame(frame.clear);
	for(const DrawCall& call : frame.calls)
		switch(call.kind) {
		case DrawCall::Kind::Fill:
			backend.FillRect(call.rect, call.color);
			break;
		case DrawCall::Kind::Texture:
			backend.DrawTexture(call.texture, call.hasSource ? &call.source : nullptr, call.rect, call.color,
				call.angle, call.pivot, call.flipX, call.flipY);
			break;
		case DrawCall::Kind::Geometry:
			backend.DrawGeometry(call.texture, call.vertices, call.indices);
			break;
		case DrawCall::Kind::Clip:
			backend.SetClip(call.hasClip ? &call.rect : nullptr);
			break;
		}
	backend.EndFrame();
}


// A data folder no other run shares, gone with the game.
struct TemporaryFolder {
	TemporaryFolder()
		: path(std::filesystem::temp_directory_path() / ("bench-battle-"
			+ std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
	{
		std::filesystem::create_directories(path);
	}

	~TemporaryFolder()
	{
		std::error_code error;
		std::filesystem::remove_all(path, error);
	}

	TemporaryFolder(const TemporaryFolder&) = delete;
	TemporaryFolder& operator=(const TemporaryFolder&) = delete;

	std::filesystem::path path;
};


// The game as the program sets it up, in a window of the dummy driver, on
// the developer's battle. The members go in reverse order: the application
// (and the scenes' objects) before what they were handed, the folder last.
struct Game {
	Game()
		: contentFolder(ContentLoader::DefaultFolder())
		, content(ContentLoader::Load(contentFolder))
		, preferences(folder.path / "preferences.json")
		// A fixed seed, so runs play the same battles.
		, random(1)
	{
		sounds = SoundBank::Load(contentFolder, content.problems);
		if(!content.Ok() || !sounds) {
			for(const std::string& problem : content.problems)
				std::fprintf(stderr, "%s\n", problem.c_str());
			return;
		}
		services.analytics = std::make_unique<JsonLinesAnalytics>(folder.path);
		AnalyticsController::SetService(services.analytics.get());
		environment.content = content.content.get();
		environment.clock = &clock;
		environment.random = &random;
		environment.preferences = &preferences;
		environment.dataFolder = folder.path;
		environment.device = DetectDeviceFacts(GAME_VERSION, "com.dicegame.heroes");
		environment.services = &services;
		environment.sounds = sounds.get();

		audioBackend = OpenAudioBackend({.headless = true});
		audio = std::make_unique<AudioController>(*audioBackend, preferences, sounds->effects);

		std::unique_ptr<SdlBackend> window = SdlBackend::Create("battle_frame");
		if(!window)
			return;
		// Frames are timed, not paced to the display, and every one is drawn.
		SDL_RenderSetVSync(window->Renderer(), 0);
		window->SetSkipUnchangedFrames(false);
		auto proxy = std::make_unique<RecordingBackend>(std::move(window));
		recorder = proxy.get();
		app = std::make_unique<Application>(ApplicationOptions{});
		if(!app->Open(std::move(proxy))) {
			recorder = nullptr;
			return;
		}
		app->UI().SetContentFolder(contentFolder);
		Engine& engine = app->GetEngine();
		engine.AddFrameStep(FramePhase::Tweens, [this, &engine]() {
			audio->Update(engine.GetTime().DeltaTime(), engine.GetTime().UnscaledDeltaTime());
		});
		RegisterBattleScreens();
		ScreenRegistry::RegisterScenes(app->Scenes(), environment);
		BattleScreen::contentFolder = contentFolder;
		StartBattle();
	}

	~Game()
	{
		app.reset();
		audio.reset();
		AnalyticsController::SetService(nullptr);
	}

	Game(const Game&) = delete;
	Game& operator=(const Game&) = delete;

	// The window is open and a battle is in action.
	bool Ready()
	{
		if(!app || !recorder)
			return false;
		if(BattleOver())
			StartBattle();
		return BattleRunning();
	}

	void Frame()
	{
		app->GetEngine().Frame(Engine::fixedStep);
		++battleFrames;
	}

	// Whether the battle is on the screen and has not been decided.
	bool BattleRunning() const
	{
		const CombatController* controller = CombatController::instance;
		return app->Scenes().ActiveSceneIndex() == SceneIndex::Battle && controller
			&& controller->Outcome() == BattleOutcome::None && controller->LeavingTo() < 0;
	}

	// A new run of the stage (the screen forgets the stage once it opened
	// it), played until it is in action.
	void StartBattle()
	{
		// What a battle that leaves its scene does itself: nothing of the old
		// battle may answer the bus in the new one.
		CombatEventManager::ClearAll();
		// The old battle goes before the new one is built, as when the game
		// leaves a battle for another scene: a referee made while the old one
		// still stands would not become the battle's instance.
		Engine& engine = app->GetEngine();
		engine.DestroySceneObjects();
		engine.FreeDestroyed();
		BattleScreen::developerStage = battleStage;
		BattleScreen::developerAutoplay = true;
		app->Scenes().LoadScene(SceneIndex::Battle);
		for(int i = 0; i < warmUpFrames; ++i)
			engine.Frame(Engine::fixedStep);
		battleFrames = 0;
		hitCounter = CombatEventManager::OnUnitDamaged.Subscribe([this](UnitController*, float) { ++hits; });
	}

	// The battle ended or ran its time.
	bool BattleOver() const
	{
		return !BattleRunning() || battleFrames >= maxBattleFrames;
	}

	TemporaryFolder folder;
	std::filesystem::path contentFolder;
	LoadResult content;
	std::unique_ptr<SoundBank> sounds;
	Preferences preferences;
	SystemClock clock;
	SeededRandom random;
	Services services;
	GameEnvironment environment;
	std::unique_ptr<AudioBackend> audioBackend;
	std::unique_ptr<AudioController> audio;
	std::unique_ptr<Application> app;
	RecordingBackend* recorder = nullptr;
	Connection hitCounter;
	int battleFrames = 0;
	long long hits = 0;
};

// Made on first use and shared, so the two benchmarks see the same battles.
std::unique_ptr<Game> game;

Game& TheGame()
{
	if(!game)
		game = std::make_unique<Game>();
	return *game;
}


double Milliseconds(std::chrono::steady_clock::duration spent)
{
	return std::chrono::duration<double, std::milli>(spent).count();
}


// Frames in threes, each timed alone: a battle frame as the game makes and
// draws it; the very draws of that frame replayed raw through the window
// backend straight after, with the same textures; and the next frame made by
// the game with its draws going nowhere (the game's own cost). The three
// medians over the repetition's frames are its figures.
void BattleFrames(benchmark::State& state)
{
	Game& battle = TheGame();
	if(!battle.Ready()) {
		state.SkipWithError("no window or no battle");
		return;
	}
	using Steady = std::chrono::steady_clock;
	std::vector<double> whole, raw, own;
	size_t calls = 0;
	const long long hitsBefore = battle.hits;
	RenderBackend& backend = battle.recorder->Real();
	for(auto _ : state) {
		battle.recorder->frames.clear();
		battle.recorder->recording = true;
		auto start = Steady::now();
		battle.Frame();
		whole.push_back(Milliseconds(Steady::now() - start));
		battle.recorder->recording = false;
		if(!battle.recorder->frames.empty()) {
			const DrawList& frame = battle.recorder->frames.back();
			calls += frame.calls.size();
			start = Steady::now();
			Replay(backend, frame);
			raw.push_back(Milliseconds(Steady::now() - start));
		}
		battle.recorder->passDraws = false;
		start = Steady::now();
		battle.Frame();
		own.push_back(Milliseconds(Steady::now() - start));
		battle.recorder->passDraws = true;
		if(battle.BattleOver()) {
			state.PauseTiming();
			battle.StartBattle();
			state.ResumeTiming();
		}
	}
	state.counters["game_ms"] = RatioReporter::MedianOf(whole);
	state.counters["raw_ms"] = RatioReporter::MedianOf(raw);
	state.counters["own_ms"] = RatioReporter::MedianOf(own);
	state.counters["draws"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
	// Units hurt per frame: the frames measured were of units in action.
	state.counters["hits"] = benchmark::Counter(static_cast<double>(battle.hits - hitsBefore),
		benchmark::Counter::kAvgIterations);
}
BENCHMARK(BattleFrames)->Unit(benchmark::kMillisecond)->Iterations(120);


} // namespace



int main(int argc, char** argv)
{
	StopOnTermination();
	BenchmarkArguments arguments(argc, argv);
	benchmark::Initialize(arguments.Count(), arguments.Values());
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	const auto whole = reporter.CounterMedian("BattleFrames", "game_ms");
	const auto raw = reporter.CounterMedian("BattleFrames", "raw_ms");
	const auto own = reporter.CounterMedian("BattleFrames", "own_ms");
	if(whole && raw && own && *raw > 0.) {
		std::printf("Battle frame / raw drawing of the same frame (medians): %.2f\n", *whole / *raw);
		std::printf("Battle frame: %.3f ms, raw drawing: %.3f ms, game's own (draws going nowhere): %.3f ms\n",
			*whole, *raw, *own);
	}
	// The game goes while the benchmark library still stands.
	game.reset();
	benchmark::Shutdown();
	return 0;
}
