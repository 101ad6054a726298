// Start-up and the logo-to-Home switch, one start per process: run by
// bench/run_all.sh, which starts it again and again, alternating the sides,
// and takes medians.
//   bench_startup game [--since NS] [--cache DIR]
//     the game started as the program starts it (GameStart), its caches in
//     DIR: prints the milliseconds to the first presented frame of the logo,
//     then plays on (frames of a fixed step, as fast as they go) until Home
//     has shown for a second, printing the longest frame from the end of the
//     logo's wait to then.
//   bench_startup raw [--since NS] [--frames N]
//     a bare SDL and SDL_ttf program: the same window, one text drawn with
//     the game's font, presented; then N more frames (for the memory figure).
// --since is the wall clock (nanoseconds since the epoch) at which the
// process was started, so the loading of the program counts too.
#include "bench/RatioReporter.h"
#include "engine/app/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/render/SdlBackend.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/Services.h"
#include "game/model/AnalyticsController.h"
#include "game/model/ContentLoader.h"
#include "game/model/GameEnvironment.h"
#include "game/screens/GameStart.h"
#include "game/ui/Logo.h"
#include "game/ui/SceneIndex.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace engine;
using WallClock = std::chrono::system_clock;

WallClock::time_point started;

double MillisecondsSince(WallClock::time_point from)
{
	return std::chrono::duration<double, std::milli>(WallClock::now() - from).count();
}


// The window backend, noting when each frame was presented.
class TimedBackend final : public RenderBackend {
public:
	explicit TimedBackend(std::unique_ptr<SdlBackend> real) : real(std::move(real)) {}

	void BeginFrame(engine::Color clear) override { real->BeginFrame(clear); }
	void EndFrame() override
	{
		real->EndFrame();
		if(real->FramePresented() && !firstFrame)
			firstFrame = MillisecondsSince(started);
	}
	bool FramePresented() const override { return real->FramePresented(); }
	void FillRect(const RectF& rect, engine::Color color) override { real->FillRect(rect, color); }
	void DrawTexture(TextureId texture, const RectF* source, const RectF& dest, engine::Color tint, float angle, Vec2 pivot,
		bool flipX, bool flipY) override
	{
		real->DrawTexture(texture, source, dest, tint, angle, pivot, flipX, flipY);
	}
	void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override
	{
		real->DrawGeometry(texture, vertices, indices);
	}
	void SetClip(const RectF* clip) override { real->SetClip(clip); }
	TextureId LoadTexture(const std::filesystem::path& path, int width, int height) override
	{
		return real->LoadTexture(path, width, height);
	}
	TextureId LoadTextureFor(const std::filesystem::path& path, int width, int height, Vec2 drawn) override
	{
		return real->LoadTextureFor(path, width, height, drawn);
	}
	void SetCacheFolder(const std::filesystem::path& folder) override { real->SetCacheFolder(folder); }
	TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override
	{
		return real->CreateTexture(width, height, rgba);
	}
	TextureId CreateTexture(SDL_Surface& surface) override { return real->CreateTexture(surface); }
	void DestroyTexture(TextureId texture) override { real->DestroyTexture(texture); }
	Vec2 TextureSize(TextureId texture) const override { return real->TextureSize(texture); }
	bool Screenshot(const std::filesystem::path& png) override { return real->Screenshot(png); }
	bool PollEvents(std::vector<InputEvent>& out) override { return real->PollEvents(out); }

	std::unique_ptr<SdlBackend> real;
	std::optional<double> firstFrame;
};


int Game(const std::filesystem::path& cache)
{
	// The game's own start (GameStart, as the program runs it): the logo
	// shows with the start texts, then the pack loads and the sound device
	// opens on threads of their own while it waits.
	GameStart start(ContentLoader::DefaultFolder(), false);
	start.problemsInWindow = false;
	const std::filesystem::path data = std::filesystem::temp_directory_path()
		/ ("bench-startup-" + std::to_string(WallClock::now().time_since_epoch().count()));
	std::filesystem::create_directories(data);
	int exitCode = 1;
	{
		Preferences preferences(data / "preferences.json");
		SystemClock clock;
		SeededRandom random(1);
		Services services;
		services.analytics = std::make_unique<JsonLinesAnalytics>(data);
		AnalyticsController::SetService(services.analytics.get());
		GameEnvironment environment;
		environment.clock = &clock;
		environment.random = &random;
		environment.preferences = &preferences;
		environment.dataFolder = data;
		environment.device = DetectDeviceFacts(GAME_VERSION, "com.dicegame.heroes");
		environment.services = &services;

		std::unique_ptr<SdlBackend> window = SdlBackend::Create("startup");
		if(!window)
			return 1;
		// Work is timed, not the wait for the display.
		SDL_RenderSetVSync(window->Renderer(), 0);
		auto timed = std::make_unique<TimedBackend>(std::move(window));
		TimedBackend* backend = timed.get();
		Application app(ApplicationOptions{});
		if(!app.Open(std::move(timed)))
			return 1;
		if(!start.Prepare(app, environment, cache))
			return 1;
		app.Scenes().LoadScene(SceneIndex::Logo);
		Engine& engine = app.GetEngine();

		// Frames of a fixed step, each timed; the logo's wait ends after
		// Logo::waitSeconds of them, and the switch is timed from a little
		// before then to a second after Home first shows.
		const int waitFrames = static_cast<int>(Logo::waitSeconds / Engine::fixedStep);
		double longest = 0.;
		int homeFrames = 0;
		int frames = 0;
		while(frames < waitFrames * 3 && homeFrames < 60) {
			const auto before = WallClock::now();
			engine.Frame(Engine::fixedStep);
			const double spent = MillisecondsSince(before);
			if(frames == 0 && backend->firstFrame)
				std::printf("first_frame_ms %.2f\n", *backend->firstFrame);
			if(frames >= waitFrames - 5)
				longest = std::max(longest, spent);
			if(app.Scenes().ActiveSceneIndex() == SceneIndex::Home)
				++homeFrames;
			++frames;
			if(start.BrokenCode())
				break;
			// Until the pack is in, frames come at the window's pace, as in
			// the game, so that the model is made early in the logo's wait
			// and not in the switch.
			if(!start.PackIn())
				SDL_Delay(16);
		}
		if(homeFrames > 0) {
			std::printf("switch_longest_frame_ms %.2f\n", longest);
			exitCode = 0;
		}
		else
			std::fprintf(stderr, "Home never showed\n");
		std::fflush(stdout);
		exitCode = start.Finish(exitCode);
		AnalyticsController::SetService(nullptr);
	}
	std::error_code error;
	std::filesystem::remove_all(data, error);
	return exitCode;
}


// What a bare program needs to show one text: the window as the game opens
// it, the game's font found through fontconfig, one line rendered and shown.
int Raw(int frames)
{
	SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
	if(SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
		return 1;
	SDL_Window* window = SDL_CreateWindow("Dice Heroes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
		SdlBackend::initialWidth, SdlBackend::initialHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
	SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
	if(!renderer)
		return 1;
	SDL_RenderSetVSync(renderer, 0);

	FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans"));
	FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result;
	FcPattern* match = FcFontMatch(nullptr, pattern, &result);
	FcChar8* file = nullptr;
	int index = 0;
	if(!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
		return 1;
	FcPatternGetInteger(match, FC_INDEX, 0, &index);
	TTF_Font* font = TTF_OpenFontIndex(reinterpret_cast<const char*>(file), 60, index);
	FcPatternDestroy(match);
	FcPatternDestroy(pattern);
	if(!font)
		return 1;
	SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Dice Heroes", {255, 220, 120, 255});
	SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
	if(!texture)
		return 1;
	const SDL_Rect where{(SdlBackend::initialWidth - text->w) / 2, SdlBackend::initialHeight / 2, text->w, text->h};
	for(int frame = 0; frame <= frames; ++frame) {
		SDL_Event event;
		while(SDL_PollEvent(&event)) {
		}
		SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
		SDL_RenderClear(renderer);
		SDL_RenderCopy(renderer, texture, nullptr, &where);
		SDL_RenderPresent(renderer);
		if(frame == 0) {
			std::printf("first_frame_ms %.2f\n", MillisecondsSince(started));
			std::fflush(stdout);
		}
	}
	SDL_DestroyTexture(texture);
	SDL_FreeSurface(text);
	TTF_CloseFont(font);
	SDL_DestroyRenderer(renderer);
	SDL_DestroyWindow(window);
	TTF_Quit();
	SDL_Quit();
	return 0;
}

} // namespace



int main(int argc, char** argv)
{
	started = WallClock::now();
	StopOnTermination();
	if(argc < 2 || (std::strcmp(argv[1], "game") != 0 && std::strcmp(argv[1], "raw") != 0)) {
		std::fprintf(stderr, "usage: bench_startup game|raw [--since NS] [--cache DIR] [--frames N]\n");
		return 2;
	}
	std::filesystem::path cache = std::filesystem::temp_directory_path() / "bench-startup-cache";
	int frames = 0;
	for(int i = 2; i + 1 < argc; i += 2) {
		const std::string option = argv[i];
		if(option == "--since")
			started = WallClock::time_point(std::chrono::duration_cast<WallClock::duration>(
				std::chrono::nanoseconds(std::strtoll(argv[i + 1], nullptr, 10))));
		else if(option == "--cache")
			cache = argv[i + 1];
		else if(option == "--frames")
			frames = std::max(0, std::atoi(argv[i + 1]));
	}
	if(std::strcmp(argv[1], "raw") == 0)
		return Raw(frames);
	Log::SetLevel(LogLevel::Warning);
	return Game(cache);
}
