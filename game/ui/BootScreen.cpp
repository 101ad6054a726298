/*
 * Builds the splash screen on creation, then runs two sequences side by side from Start. LoadScene
 * waits out the delay and the making of the game model, asks the scene manager for Home and feeds
 * its progress to the bar each frame. PrepareHome uses that same wait to ready Home's art and
 * song. Both poll GameController::instance, and neither waits for the other.
 */
#include "game/ui/BootScreen.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "game/ui/Home.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <cmath>

BootScreen::BootScreen(float delay)
	: delay(delay)
{
}



void BootScreen::OnCreate()
{
	// Comes before the labels below are made.
	LocaleObject::ApplyLanguageFonts(LocaleObject::CurrentLanguage());
	// Built whole before any of it is created (see BaseState).
	GetEngine().BeginBatch();
	engine::Object* canvas = engine::Canvas::Create("Canvas", 0, GetObject())->GetObject();
	UIBuilder::Picture(UIBuilder::Fill("Background", canvas), UIBuilder::splashBackground, false);
	engine::RectTransform* logo = UIBuilder::Rect("Logo", canvas, {820.f, 820.f}, {0.5f, 0.42f});
	UIBuilder::Picture(logo, UIBuilder::logo);
	engine::RectTransform* name = UIBuilder::Rect("Name", canvas, {960.f, 180.f}, {0.5f, 0.655f});
	LocaleObject* title = UIBuilder::Label("Text", name->GetObject(), UIBuilder::FindText("game.name"), 120.f,
		UIBuilder::goldText);
	title->keepFont = true;
	title->UpdateColors({1.f, 0.93f, 0.55f, 1.f}, {1.f, 0.6f, 0.12f, 1.f});

	engine::RectTransform* bar = UIBuilder::Rect("ProgressBar", canvas, {760.f, 130.f}, {0.5f, 0.82f});
	engine::RectTransform* track = UIBuilder::Rect("Bar", bar->GetObject(), {760.f, 56.f}, {0.5f, 1.f});
	progressBarSlider = UIBuilder::ProgressBar(track);
	LocaleObject* loading = UIBuilder::Label("Loading", bar->GetObject(), UIBuilder::FindText("screen.loading"),
		44.f, UIBuilder::lightText, engine::Alignment::Top);
	// Taking 60 off the 130-high parent leaves 70 for the text, and the shift by half of that 60
	// keeps it at one edge, clear of the 56-high track at the other.
	engine::RectTransform::Of(loading->GetObject())->sizeDelta = {0.f, -60.f};
	engine::RectTransform::Of(loading->GetObject())->anchoredPosition = {0.f, -30.f};
	progressBar = bar->GetObject();
	GetEngine().EndBatch();
}



void BootScreen::Start()
{
	StartSequence(LoadScene(SceneIndex::Home));
	StartSequence(PrepareHome());
}



// Best effort: whatever is not there is skipped, and LoadScene does not depend on any of this
// having finished.
engine::Task<> BootScreen::PrepareHome()
{
	// Once this screen has shown its first frame, while it waits: the map's
	// picture, then (a frame later, and once the pack has loaded) Home's
	// song, decoded and handed to the sound device, which would otherwise
	// happen in Home's first frame.
	co_await engine::NextFrame();
	Home::PrepareArt();
	co_await engine::NextFrame();
	while(!GameController::instance)
		co_await engine::NextFrame();
	engine::Application* app = engine::Application::Current();
	GameController* controller = GameController::instance.Get();
	// A headless run has no use for a decoded song, and a game may come without a sound bank or
	// without home music, so each link is tested before it is followed.
	if(app && !app->Headless() && controller && controller->Environment().sounds
		&& controller->Environment().sounds->homeMusic) {
		// With an audio controller the song is prepared through it; without one, asking for the
		// clip is all that is done.
		if(AudioController::instance)
			AudioController::instance->PrepareSong(controller->Environment().sounds->homeMusic);
		else
			controller->Environment().sounds->homeMusic->Clip();
	}
}



engine::Task<> BootScreen::LoadScene(int)
{
	// Hidden until the load begins, so that no empty bar stands there during the delay.
	if(progressBar)
		progressBar->SetActive(false);
	co_await engine::Wait(delay);
	// At start the pack may still be loading: Home needs the game model.
	while(!GameController::instance)
		co_await engine::NextFrame();
	engine::SceneManager* scenes = engine::SceneManager::Current();
	if(!scenes)
		co_return;
	std::shared_ptr<const engine::SceneLoad> load = scenes->LoadSceneAsync(SceneIndex::Home);
	if(progressBar)
		progressBar->SetActive(true);
	// A null load ends the loop at once. The slider's handle is tested again on each pass because
	// the loop spans many frames, and the widget may go away between two of them.
	while(load && !load->IsDone()) {
		if(progressBarSlider)
			progressBarSlider->SetValue(BarValue(load->Progress()));
		co_await engine::NextFrame();
	}
}



// Scales progress so that 0.9 fills the bar: 0.45 gives 0.5, and 0.95 would give about 1.06 and is
// clamped to 1.
float BootScreen::BarValue(float progress)
{
	// std::clamp lets a NaN through, so it is caught first; an infinite progress also gives an
	// empty bar, not a full one.
	if(!std::isfinite(progress))
		return 0.f;
	return std::clamp(progress / loadedProgress, 0.f, 1.f);
}
