// Every screen and popup of the registry opened headless, the boot screens'
// load of Home, and a change of language from the picker to Home again.
#include "ScreenTestSupport.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Language.h"
#include "game/model/StartTexts.h"
#include "game/screens/GameScreens.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "game/text/TextHandler.h"
#include "game/ui/BootScreen.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/PlaceholderScreen.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using test::ScreenTest;
using test::TestScreen;

namespace {

class SceneTest : public ScreenTest {
protected:
	SceneTest()
	{
		// The scenes as the game has them, the battle's own screen included.
		RegisterGameScreens();
		ScreenRegistry::RegisterScenes(scenes, game.environment);
	}

	// The screen component of the active scene.
	template <class T>
	T* ActiveScreen() const
	{
		engine::Object* object = game.engine.Find(SceneIndex::Name(scenes.ActiveSceneIndex()));
		return object ? object->GetComponent<T>() : nullptr;
	}

	void Load(int index)
	{
		ASSERT_TRUE(scenes.LoadScene(index));
		game.engine.Step(2);
		ASSERT_EQ(scenes.ActiveSceneIndex(), index);
	}
};

} // namespace



TEST_F(SceneTest, EveryScreenAndPopupOpensAndCloses)
{
	std::set<int> registered;
	for(const ScreenRegistry::Screen& screen : ScreenRegistry::Screens())
		registered.insert(screen.sceneIndex);
	EXPECT_EQ(registered.size(), static_cast<size_t>(SceneIndex::Count));

	for(int index : registered) {
		SCOPED_TRACE(SceneIndex::Name(index));
		Load(index);
		game.engine.Step(30);
		// The stand-ins say which screen they are and lead Home.
		if(ActiveScreen<PlaceholderScreen>()) {
			ASSERT_NE(driver.Find("Title"), nullptr);
			EXPECT_FALSE(driver.Find("Title")->GetComponent<engine::Text>()->text.empty());
			// The armory's leads on to the run's map instead.
			const bool armory = index == SceneIndex::Armory;
			if(index != SceneIndex::Home) {
				ASSERT_TRUE(driver.Tap(armory ? "ContinueButton" : "HomeButton"));
				game.engine.Step(2);
				EXPECT_EQ(scenes.ActiveSceneIndex(), armory ? SceneIndex::Campaign : SceneIndex::Home);
				EXPECT_EQ(game.Controller().lastScene, index);
			}
		}
	}

	Load(SceneIndex::Home);
	auto* home = ActiveScreen<BaseState>();
	ASSERT_NE(home, nullptr);
	for(const ScreenRegistry::PopupEntry& entry : ScreenRegistry::Popups()) {
		SCOPED_TRACE(entry.name);
		engine::Object* shown = entry.open(*home);
		ASSERT_NE(shown, nullptr);
		game.engine.Step(30);
		EXPECT_TRUE(shown->ActiveInHierarchy());
		if(auto* popup = shown->GetComponent<Popup>())
			popup->ClosePopup();
		EventManager::CloseTooltip();
		EventManager::CloseSettingsTooltip();
		game.engine.Step(10);
		EXPECT_FALSE(shown->ActiveSelf());
	}
	EXPECT_FALSE(home->Instance(SharedObject::PopupPanel)->ActiveSelf());
}



TEST_F(SceneTest, TheLogoWaitsThenLoadsHomeWithItsProgressOnTheBar)
{
	// A Home that takes four frames to prepare: progress 0.225, 0.45, 0.675, 0.9.
	std::vector<std::function<void()>> steps(4, []() {});
	scenes.Register(SceneIndex::Home, "Home", [this]() { ScreenRegistry::BuildScene(SceneIndex::Home, game.environment); },
		steps);
	game.Controller().lastScene = SceneIndex::Campaign;
	Load(SceneIndex::Logo);
	auto* logo = ActiveScreen<BootScreen>();
	ASSERT_NE(logo, nullptr);

	// No bar for four seconds of game time.
	EXPECT_FALSE(logo->progressBar->ActiveSelf());
	ASSERT_TRUE(game.engine.RunUntil([&]() { return logo->progressBar->ActiveSelf(); }, 400));
	EXPECT_GE(game.engine.GetTime().Now(), 4.0);
	std::vector<float> values;
	while(scenes.ActiveSceneIndex() == SceneIndex::Logo && values.size() < 20) {
		values.push_back(logo->progressBarSlider->Value());
		game.engine.Step();
	}
	EXPECT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Home);
	// The bar shows the progress over 0.9: full once the load reports 0.9.
	ASSERT_GE(values.size(), 4u);
	const float expected[] = {0.25f, 0.5f, 0.75f, 1.f};
	for(size_t i = 0; i < 4; ++i)
		EXPECT_NEAR(values[values.size() - 4 + i], expected[i], 1e-6f);
	// The load went past the controller: the back button still knows the Campaign.
	EXPECT_EQ(game.Controller().lastScene, SceneIndex::Campaign);

	EXPECT_FLOAT_EQ(BootScreen::BarValue(0.45f), 0.5f);
	EXPECT_FLOAT_EQ(BootScreen::BarValue(0.95f), 1.f);
	EXPECT_FLOAT_EQ(BootScreen::BarValue(-1.f), 0.f);
}



TEST_F(SceneTest, TheLogoShowsBeforeThePackHasLoadedAndGoesHomeOnlyOnceItHas)
{
	// As at start: the scenes made from an environment still without the
	// pack, and the start texts shown for a player on a Japanese device.
	GameEnvironment starting = game.environment;
	starting.content = nullptr;
	starting.device.systemLanguage = Language::Japanese;
	ScreenRegistry::RegisterScenes(scenes, starting);
	const auto start = StartTexts::Read(ContentLoader::DefaultFolder(), game.preferences.get(), Language::Japanese);
	ASSERT_NE(start, nullptr);
	StartTexts::shown = start.get();
	Load(SceneIndex::Logo);
	EXPECT_FALSE(GameController::instance);

	const Language* japanese = nullptr;
	for(const Language* language : test::GameFixture::Pack().languages.All())
		if(language->systemLanguage == Language::Japanese)
			japanese = language;
	ASSERT_NE(japanese, nullptr);
	engine::Object* name = driver.Find("Name");
	ASSERT_NE(name, nullptr);
	const engine::Object* title = driver.Find("Text", name);
	const engine::Object* loading = driver.Find("Loading");
	ASSERT_NE(title, nullptr);
	ASSERT_NE(loading, nullptr);
	EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Dice Heroes");
	const LocaleText* loadingText = test::GameFixture::Pack().texts.Find("screen.loading");
	ASSERT_NE(loadingText, nullptr);
	EXPECT_EQ(loading->GetComponent<engine::Text>()->text, loadingText->japanese);

	// A pack slower than the logo's wait: the logo stays, its bar hidden.
	game.engine.Step(300);
	auto* logo = ActiveScreen<BootScreen>();
	ASSERT_NE(logo, nullptr);
	EXPECT_FALSE(logo->progressBar->ActiveSelf());
	EXPECT_FALSE(GameController::instance);

	// The pack in: the model is made in the player's language, and Home loads.
	starting.content = game.environment.content;
	ScreenRegistry::MakeGameController(starting);
	StartTexts::shown = nullptr;
	ASSERT_TRUE(game.engine.RunUntil([&]() { return scenes.ActiveSceneIndex() == SceneIndex::Home; }, 120));
	ASSERT_TRUE(GameController::instance);
	EXPECT_EQ(GameController::instance->language, japanese);
}



TEST_F(SceneTest, ChoosingALanguageStoresItAndReloadsHomeThroughTheSplash)
{
	const Globals& globals = test::GameFixture::Pack().globals;
	const Language* japanese = nullptr;
	for(const Language* language : globals.languages)
		if(language->systemLanguage == Language::Japanese)
			japanese = language;
	ASSERT_NE(japanese, nullptr);
	// A player past the tutorials: a new one's Home has the tutorial's view over it.
	game.Controller().completedTutorials = globals.tutorials;
	Load(SceneIndex::Home);
	const ScreenRegistry::PopupEntry* picker = ScreenRegistry::FindPopup("LanguagesTooltip");
	ASSERT_NE(picker, nullptr);
	engine::Object* opened = picker->open(*ActiveScreen<BaseState>());
	ASSERT_NE(opened, nullptr);
	game.engine.Step(20);
	ASSERT_NE(driver.Find("LanguageEnglish", opened), nullptr);
	ASSERT_NE(driver.Find("LanguageJapanese", opened), nullptr);
	EXPECT_TRUE(driver.Find("LanguageEnglish", opened)->Find("Selected")->ActiveSelf());
	EXPECT_FALSE(driver.Find("LanguageJapanese", opened)->Find("Selected")->ActiveSelf());

	ASSERT_TRUE(driver.Tap("LanguageJapanese", opened));
	EXPECT_EQ(game.Controller().language, japanese);
	EXPECT_EQ(game.preferences->GetInt("language"), japanese->id);
	game.engine.Step(2);
	EXPECT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Splash);

	// Half a second later the splash loads Home, now in Japanese.
	ASSERT_TRUE(game.engine.RunUntil([&]() { return scenes.ActiveSceneIndex() == SceneIndex::Home; }, 120));
	game.engine.Step(2);
	// Every text of the new Home reads Japanese in the Japanese font.
	engine::Object* screen = game.engine.Find(SceneIndex::Name(SceneIndex::Home));
	ASSERT_NE(screen, nullptr);
	int translated = 0;
	for(LocaleObject* label : screen->GetComponentsInChildren<LocaleObject>()) {
		if(!label->locale || label->keepFont || !label->text)
			continue;
		EXPECT_EQ(label->text->font, label->altFont ? japanese->altFont : japanese->font);
		if(label->text->text == *TextHandler::GetLocaleString(japanese, label->locale))
			++translated;
	}
	EXPECT_GT(translated, 0);
}



TEST_F(ScreenTest, ScreensStartTheTimerLoopAndAllButTheBattleTheHomeMusic)
{
	std::vector<std::string> problems;
	std::unique_ptr<SoundBank> sounds = SoundBank::Load(ContentLoader::DefaultFolder(), problems);
	ASSERT_TRUE(sounds);
	game.environment.sounds = sounds.get();
	engine::NullAudioBackend backend;
	AudioController audio(backend, *game.preferences, sounds->effects);
	game.Controller();

	const size_t before = game.engine.GetScheduler().SequenceCount();
	MakeScreen(false, false, true);
	EXPECT_EQ(audio.currentSong, nullptr);
	EXPECT_EQ(game.engine.GetScheduler().SequenceCount(), before + 1);
	MakeScreen(false, false);
	EXPECT_EQ(audio.currentSong, sounds->homeMusic);
	EXPECT_EQ(game.engine.GetScheduler().SequenceCount(), before + 2);
}
