// The battle draws the same art whichever way its content folder was named:
// relative to the working directory, with a trailing separator, or absolute.
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/BattleScreens.h"
#include "game/economy/EconomyWidgets.h"
#include "game/heroes/HeroWidgets.h"
#include "game/items/ItemWidgets.h"
#include "game/model/ContentLoader.h"
#include "game/model/SceneParameters.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

// The headless backend, noting every picture file asked for.
class LoadRecorder final : public engine::RenderBackend {
public:
	// The calls are handed to the wrapped backend unchanged; LoadTexture is the one override that
	// does more.
	void BeginFrame(engine::Color clear) override { real.BeginFrame(clear); }
	void EndFrame() override { real.EndFrame(); }
	void FillRect(const engine::RectF& rect, engine::Color color) override { real.FillRect(rect, color); }
	void DrawTexture(engine::TextureId texture, const engine::RectF* source, const engine::RectF& dest,
		engine::Color tint, float angleDegrees, engine::Vec2 pivot, bool flipX, bool flipY) override
	{
		real.DrawTexture(texture, source, dest, tint, angleDegrees, pivot, flipX, flipY);
	}
	void DrawGeometry(engine::TextureId texture, std::span<const engine::Vertex> vertices,
		std::span<const int> indices) override
	{
		real.DrawGeometry(texture, vertices, indices);
	}
	void SetClip(const engine::RectF* clip) override { real.SetClip(clip); }
	// The path is noted before the call goes on, so a picture counts as asked for whatever the
	// load returns. The set keeps one entry per path, however often it is requested.
	engine::TextureId LoadTexture(const std::filesystem::path& path, int width, int height) override
	{
		loads->insert(path);
		return real.LoadTexture(path, width, height);
	}
	engine::TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override
	{
		return real.CreateTexture(width, height, rgba);
	}
	engine::TextureId CreateTexture(SDL_Surface& surface) override { return real.CreateTexture(surface); }
	void DestroyTexture(engine::TextureId texture) override { real.DestroyTexture(texture); }
	engine::Vec2 TextureSize(engine::TextureId texture) const override { return real.TextureSize(texture); }
	bool Screenshot(const std::filesystem::path& png) override { return real.Screenshot(png); }
	bool PollEvents(std::vector<engine::InputEvent>& out) override { return real.PollEvents(out); }

	// Borrowed from the caller and used without a null check, so it must be set before the first
	// LoadTexture. The set lives outside because the backend itself is moved into the application.
	std::set<std::filesystem::path>* loads = nullptr;

private:
	engine::HeadlessBackend real;
};


// The picture files the first battle of the first stage asks for in its
// first seconds, with the content folder named as given.
std::set<std::filesystem::path> BattleLoads(const std::filesystem::path& contentFolder)
{
	// Declared ahead of the application, so it is destroyed after the backend that writes into it.
	std::set<std::filesystem::path> loads;
	// The fixture's own engine would be a second one: only its parts are used.
	test::TempDir dir;
	// Locals die in reverse order: the clock, random, preferences and environment, which are
	// passed on by address or reference, must stay above the application.
	engine::FakeClock clock;
	clock.Set(test::GameFixture::DefaultStart());
	// The same seed on each call gives the runs the same battle, so a difference in the sets comes
	// from the folder.
	engine::SeededRandom random(1);
	engine::Preferences preferences(dir / "preferences.json");
	GameEnvironment environment;
	environment.content = &test::GameFixture::Pack();
	environment.clock = &clock;
	environment.random = &random;
	environment.preferences = &preferences;
	environment.dataFolder = dir.Path();
	environment.device.applicationVersion = GAME_VERSION;
	// Scene parameters are static state: they are reset here and again at the end, so one run
	// hands nothing to the next.
	SceneParameters::Reset();
	auto backend = std::make_unique<LoadRecorder>();
	backend->loads = &loads;
	engine::ApplicationOptions options;
	options.headless = true;
	engine::Application app(options);
	EXPECT_TRUE(app.Open(std::move(backend)));
	app.UI().SetContentFolder(contentFolder);
	RegisterBattleScreens();
	RegisterHeroWidgets();
	RegisterItemWidgets();
	RegisterEconomyWidgets();
	ScreenRegistry::RegisterScenes(app.Scenes(), environment);
	// The folder goes to the UI and to the battle screen in the same spelling. These fields are
	// static and must be set before the scene loads.
	BattleScreen::contentFolder = contentFolder;
	BattleScreen::developerStage = test::GameFixture::Pack().stages.All().front()->id;
	BattleScreen::developerAutoplay = true;
	app.Scenes().LoadScene(SceneIndex::Battle);
	for(int frame = 0; frame < 180; ++frame)
		app.GetEngine().Frame(engine::Engine::fixedStep);
	// Shows that a battle was really running. An ASSERT would not compile here, since the function
	// returns a value.
	EXPECT_NE(CombatController::instance, nullptr);
	// Scene objects are destroyed and freed while the application and its environment still live;
	// the static event lists are emptied after that.
	app.GetEngine().DestroySceneObjects();
	app.GetEngine().FreeDestroyed();
	CombatEventManager::ClearAll();
	BattleScreen::contentFolder.clear();
	BattleScreen::developerAutoplay = false;
	SceneParameters::Reset();
	return loads;
}

} // namespace

TEST(ContentFolderTest, TheBattleLoadsTheSameArtForARelativeAndAnAbsoluteFolder)
{
	const std::filesystem::path absolute = ContentLoader::DefaultFolder();
	const std::filesystem::path relative = std::filesystem::relative(absolute);
	ASSERT_TRUE(relative.is_relative());

	const std::set<std::filesystem::path> expected = BattleLoads(absolute);
	// The battle's frame, its heroes and enemies, their dice and mana at least.
	EXPECT_GT(expected.size(), 20u);
	// Checks the reference set itself, since two runs asking for the same missing files would
	// otherwise agree.
	for(const std::filesystem::path& path : expected) {
		SCOPED_TRACE(path.string());
		EXPECT_TRUE(path.is_absolute());
		EXPECT_TRUE(std::filesystem::is_regular_file(path));
	}

	// With a relative folder of "../content", the three spellings are "../content", "../content/"
	// and "./../content".
	for(const std::filesystem::path& folder : {relative, relative / "", std::filesystem::path(".") / relative}) {
		SCOPED_TRACE(folder.string());
		// Paths compare element by element, not by the file they reach, so a load keeping a
		// leading "." would differ from the reference.
		EXPECT_EQ(BattleLoads(folder), expected);
	}
}
