// Scene loading: requests applied at frame start, async progress, and what
// survives a load.
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Registers two scenes with a SceneManager and steps the engine by hand to see when a requested
// load takes effect. Each scene's builder creates an object carrying this component, whose
// OnCreate raises a counter in the fixture, so a count of one shows that the scene was built a
// single time. The second scene also has three preparation callbacks, which drive the progress the
// async test records.
struct Created : Behaviour {
	explicit Created(int& count) : count(count) {}
	void OnCreate() override { ++count; }
	int& count;
};

class SceneManagerTest : public testing::Test {
protected:
	void SetUp() override
	{
		scenes.Register(1, "Home", [this]() {
			Object* screen = Object::Create("home");
			screen->AddComponent<Created>(homeCreated);
			// Within the batch, the sibling exists before anything is created.
			Object::Create("homeSibling");
		});
		scenes.Register(2, "Battle", [this]() {
			Object::Create("battle")->AddComponent<Created>(battleCreated);
		}, {[this]() { ++prepared; }, [this]() { ++prepared; }, [this]() { ++prepared; }});
	}

	// Must stand before scenes, which is built from it and destroyed first.
	Engine engine;
	SceneManager scenes{engine};
	int homeCreated = 0;
	int battleCreated = 0;
	int prepared = 0;
};

} // namespace



TEST_F(SceneManagerTest, LoadIsAppliedAtTheNextFrameStart)
{
	EXPECT_TRUE(scenes.LoadScene(1));
	EXPECT_EQ(scenes.ActiveSceneIndex(), -1);
	engine.Step();
	EXPECT_EQ(scenes.ActiveSceneIndex(), 1);
	EXPECT_EQ(scenes.ActiveSceneName(), "Home");
	EXPECT_EQ(homeCreated, 1);
	EXPECT_NE(engine.Find("homeSibling"), nullptr);
	EXPECT_FALSE(scenes.LoadScene(42));
}



TEST_F(SceneManagerTest, AsyncLoadReportsProgressBuildsTheSceneAndKeepsMarkedObjects)
{
	scenes.LoadScene(1);
	engine.Step();
	Object* controller = Object::Create("controller");
	controller->KeepAcrossScenes();
	// A handle rather than a raw pointer, since the load removes the object and the handle must
	// then test false.
	Handle<Object> home(engine.Find("home"));
	ASSERT_TRUE(home);

	auto load = scenes.LoadSceneAsync(2);
	std::vector<float> progress{load->Progress()};
	while(!load->IsDone()) {
		engine.Step();
		progress.push_back(load->Progress());
	}
	EXPECT_EQ(prepared, 3);
	// The three callbacks share the first 0.9, so one of them gives 0.9 / 3 = 0.3; the fourth Step
	// completes the load and reports 1.
	std::vector<float> expected{0.f, 0.3f, 0.6f, 0.9f, 1.f};
	ASSERT_EQ(progress.size(), expected.size());
	for(size_t i = 0; i < expected.size(); ++i)
		EXPECT_FLOAT_EQ(progress[i], expected[i]);

	EXPECT_EQ(scenes.ActiveSceneIndex(), 2);
	EXPECT_EQ(battleCreated, 1);
	EXPECT_FALSE(home);
	EXPECT_EQ(engine.Find("controller"), controller);
	EXPECT_EQ(engine.Find("battle")->SceneIndex(), 2);
}
