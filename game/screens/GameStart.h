// The game's start-up, one sequence for the program and the start-up
// benchmark, so that the benchmark times the start the game has. The logo
// shows first, from the start texts; the content pack loads and the sound
// device opens, each on a thread of its own, once the logo's first frame has
// been presented (each takes a while, nothing of the logo needs them, and the
// logo waits long enough); the game model is made at the start of the frame
// after the pack came in. With nothing to show first (headless, or a battle
// opened at once) the pack is loaded and checked before the window opens.
// Broken content never starts the game: its problems are told (in a window
// as soon as they are known) and the program ends non-zero.
#pragma once

#include "game/services/AudioController.h"
#include "game/services/PackLoading.h"

#include <filesystem>
#include <future>
#include <memory>
#include <optional>

namespace engine {
class Application;
class AudioBackend;
}
class StartTexts;
struct GameEnvironment;

class GameStart {
public:
	// Nothing loads yet. Headless, no sound device opens and no problem is
	// shown in a window.
	GameStart(std::filesystem::path contentFolder, bool headless);
	~GameStart();
	GameStart(const GameStart&) = delete;
	GameStart& operator=(const GameStart&) = delete;

	// Load and check the pack now, before the window opens; false when it is
	// broken (its problems told, the exit code in BrokenCode). Then Content
	// holds the pack.
	bool LoadNow();
	const LoadResult& Content() const;

	// In the opened application, before its first frame: the content and
	// cache folders, the sound step, every screen and scene, the start
	// texts, and the pack's load and the model's making tied to the frames.
	// The environment must outlive the application. False when the content
	// turned out broken already (told, the code in BrokenCode).
	bool Prepare(engine::Application& app, GameEnvironment& environment, const std::filesystem::path& cacheFolder);
	// After the run: a game that ended before the pack came in still tells
	// the pack's problems. Returns the program's exit code.
	int Finish(int runExitCode);

	// Whether the pack is in (and the sound device open): from the next frame
	// start on, the game model exists.
	bool PackIn() const;
	// Non-zero once the content turned out broken: the program's exit code.
	int BrokenCode() const;

	// The problems of a broken pack are shown in a message box too, when
	// there is a window; a benchmark that must never wait on one turns it off.
	bool problemsInWindow = true;

private:
	void BeginLoading();
	void PackCame(bool sceneShown);
	void ReportBroken();

	std::filesystem::path contentFolder;
	bool headless;
	engine::Application* app = nullptr;
	GameEnvironment* environment = nullptr;

	PackLoading pack;
	std::future<std::unique_ptr<engine::AudioBackend>> openingAudio;
	std::unique_ptr<engine::AudioBackend> audioBackend;
	std::optional<AudioController> audio;
	std::unique_ptr<const StartTexts> startTexts;
	bool packIn = false;
	int brokenCode = 0;
};
