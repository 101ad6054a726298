#include "game/screens/GameStart.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioBackend.h"
#include "game/combat/view/BattleScreen.h"
#include "game/model/GameEnvironment.h"
#include "game/model/StartTexts.h"
#include "game/screens/GameScreens.h"
#include "game/ui/ScreenRegistry.h"

#include <SDL.h>

#include <iostream>
#include <string>

GameStart::GameStart(std::filesystem::path contentFolder, bool headless)
	: contentFolder(contentFolder), headless(headless), pack(this->contentFolder)
{
}



GameStart::~GameStart()
{
	if(startTexts && StartTexts::shown == startTexts.get())
		StartTexts::shown = nullptr;
}



bool GameStart::LoadNow()
{
	BeginLoading();
	if(pack.Wait())
		return true;
	ReportBroken();
	return false;
}



const LoadResult& GameStart::Content() const
{
	return pack.Content();
}



bool GameStart::Prepare(engine::Application& app, GameEnvironment& environment, const std::filesystem::path& cacheFolder)
{
	this->app = &app;
	this->environment = &environment;
	// Sprites of the screens are paths in the content folder; their
	// rasterisations for this window, and the widths of the texts measured,
	// are kept for the next start.
	app.UI().SetContentFolder(contentFolder);
	app.Renderer().SetCacheFolder(cacheFolder / "pictures");
	app.Text().Renderer().Fonts().KeepWidthsIn(cacheFolder / "text-widths.txt");
	engine::Engine& engine = app.GetEngine();
	engine.AddFrameStep(engine::FramePhase::Tweens, [this, &engine]() {
		if(audio)
			audio->Update(engine.GetTime().DeltaTime(), engine.GetTime().UnscaledDeltaTime());
	});
	RegisterGameScreens();
	ScreenRegistry::RegisterScenes(app.Scenes(), environment);
	BattleScreen::contentFolder = contentFolder;

	// A pack loaded already is in for the first scene, which makes the model.
	// Else the logo shows meanwhile with the start texts; without them it
	// waits for the pack, as every other scene does.
	PackCame(false);
	if(!packIn) {
		startTexts = StartTexts::Read(contentFolder, environment.preferences, environment.device.systemLanguage);
		StartTexts::shown = startTexts.get();
		if(!startTexts) {
			BeginLoading();
			pack.Wait();
			PackCame(false);
		}
	}
	if(brokenCode)
		return false;
	// After the app's own drawing: the first frame has been presented.
	engine.AddFrameStep(engine::FramePhase::Draw, [this]() { BeginLoading(); });
	engine.AddFrameStep(engine::FramePhase::FrameStart, [this]() { PackCame(true); });
	return true;
}



int GameStart::Finish(int runExitCode)
{
	if(!packIn) {
		BeginLoading();
		pack.Wait();
		PackCame(false);
	}
	if(startTexts && StartTexts::shown == startTexts.get())
		StartTexts::shown = nullptr;
	return brokenCode ? brokenCode : runExitCode;
}



bool GameStart::PackIn() const
{
	return packIn;
}



int GameStart::BrokenCode() const
{
	return brokenCode;
}



void GameStart::BeginLoading()
{
	if(pack.Started())
		return;
	pack.Start();
	openingAudio = std::async(std::launch::async,
		[headless = headless]() { return engine::OpenAudioBackend({.headless = headless}); });
}



// Once the pack is in: the content and sounds go into the environment, and
// the model is made when a scene shows already (else the first scene makes
// it). A broken pack ends the game.
void GameStart::PackCame(bool sceneShown)
{
	if(packIn || !pack.Ready())
		return;
	packIn = true;
	if(!pack.Wait()) {
		ReportBroken();
		app->Quit(brokenCode);
		return;
	}
	environment->content = pack.Content().content.get();
	environment->sounds = pack.Sounds();
	audioBackend = openingAudio.get();
	audio.emplace(*audioBackend, *environment->preferences, pack.Sounds()->effects);
	if(sceneShown) {
		ScreenRegistry::MakeGameController(*environment);
		StartTexts::shown = nullptr;
	}
}



// Every problem is printed, and in a window also shown.
void GameStart::ReportBroken()
{
	std::string text;
	for(const std::string& problem : pack.Content().problems) {
		std::cerr << problem << '\n';
		text += problem + '\n';
	}
	if(!headless && problemsInWindow)
		SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "The game's content is broken", text.c_str(), nullptr);
	brokenCode = 2;
}
