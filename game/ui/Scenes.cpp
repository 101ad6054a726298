#include "game/ui/Scenes.h"

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "game/ui/SceneIndex.h"

namespace {

// Stands in for a screen until it is built: a coloured canvas with a band.
class PlaceholderScreen : public engine::Behaviour {
public:
	PlaceholderScreen(int index, const SoundBank* sounds) : index(index), sounds(sounds) {}

	void Start() override
	{
		// Every screen but the battle plays the home music.
		if(AudioController::instance && sounds)
			AudioController::instance->PlaySong(index == SceneIndex::Battle ? sounds->battleMusic : sounds->homeMusic);
	}

	void OnEnable() override
	{
		auto* app = engine::Application::Current();
		if(!app)
			return;
		float shade = 0.08f + 0.02f * static_cast<float>(index % 4);
		app->clearColor = {shade, shade * 1.2f, shade * 2.f, 1.f};
		drawing = app->OnDraw.Subscribe([this](engine::RenderBackend& renderer) {
			float t = static_cast<float>(index) / static_cast<float>(SceneIndex::Count);
			renderer.FillRect({140.f, 860.f, 800.f, 200.f}, {0.9f, 0.6f + 0.3f * t, 0.2f, 1.f});
		});
	}

	void OnDisable() override
	{
		drawing.Disconnect();
	}

private:
	int index;
	const SoundBank* sounds;
	engine::Connection drawing;
};

} // namespace



void RegisterScenes(engine::SceneManager& scenes, const GameEnvironment& environment)
{
	for(int index = 0; index < SceneIndex::Count; ++index)
		scenes.Register(index, SceneIndex::Name(index), [index, &environment]() {
			engine::Object::Create("GameController")->AddComponent<GameController>(environment);
			engine::Object::Create(SceneIndex::Name(index))->AddComponent<PlaceholderScreen>(index, environment.sounds);
		});
}
