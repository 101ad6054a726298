// The object tree's hooks: their order through the life of an object, and
// what happens when hooks change the tree under the engine's feet.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by all recorders and kept outside them, so entries remain readable after the object that
// wrote them has been destroyed.
std::vector<std::string> journal;

// Logs each hook as tag and hook name, which lets a test compare the order across several objects
// in one list.
class Recorder : public Behaviour {
public:
	explicit Recorder(std::string tag) : tag(std::move(tag)) {}
	void OnCreate() override { journal.push_back(tag + ".create"); }
	void OnEnable() override { journal.push_back(tag + ".enable"); }
	void Start() override { journal.push_back(tag + ".start"); }
	void Update() override
	{
		// Logged before the destruction below, so the update entry comes ahead of the disable and
		// destroy entries it causes.
		journal.push_back(tag + ".update");
		if(destroySelfOnUpdate)
			Object::Destroy(GetObject());
	}
	void OnDisable() override { journal.push_back(tag + ".disable"); }
	void OnDestroy() override { journal.push_back(tag + ".destroy"); }

	std::string tag;
	bool destroySelfOnUpdate = false;
};

class ObjectTest : public testing::Test {
protected:
	// Clearing at the start also drops anything that hooks may write while the previous test's
	// engine is torn down.
	void SetUp() override { journal.clear(); }
	Engine engine;
};

} // namespace



TEST_F(ObjectTest, HooksFollowActivityThroughTheLifeOfATemplate)
{
	Object* root = engine.Instantiate([](Object* parent) {
		Object* popup = Object::Create("popup", parent);
		popup->AddComponent<Recorder>("popup");
		Object::Create("button", popup)->AddComponent<Recorder>("button");
		return popup;
	}, nullptr);
	// A template is built inactive: nothing has run yet.
	EXPECT_TRUE(journal.empty());
	EXPECT_FALSE(root->ActiveSelf());

	root->SetActive(true);
	engine.Step();
	root->SetActive(false);
	root->SetActive(true);
	engine.Step();
	Object::Destroy(root);
	engine.Step();

	// Create and enable go object by object, parent first, while start, update, disable and
	// destroy each pass over the whole tree before the next begins. The second activation brings
	// enable again, but create and start come once in a lifetime.
	std::vector<std::string> expected = {
		"popup.create", "popup.enable", "button.create", "button.enable",
		"popup.start", "button.start", "popup.update", "button.update",
		"popup.disable", "button.disable",
		"popup.enable", "button.enable",
		"popup.update", "button.update",
		"popup.disable", "button.disable", "popup.destroy", "button.destroy",
	};
	EXPECT_EQ(journal, expected);
}



TEST_F(ObjectTest, ChildFollowsParentActivityButKeepsItsOwnFlag)
{
	Object* parent = Object::Create("parent");
	Object* child = Object::Create("child", parent);
	child->AddComponent<Recorder>("child");
	// Logs the disable. Switching the parent off then adds nothing, as the child is inactive
	// already, and setting the child's own flag under an inactive parent adds nothing either.
	child->SetActive(false);
	parent->SetActive(false);
	child->SetActive(true);
	EXPECT_TRUE(child->ActiveSelf());
	EXPECT_FALSE(child->ActiveInHierarchy());
	// Created only now that the whole chain is active.
	EXPECT_EQ(journal, (std::vector<std::string>{"child.create", "child.enable", "child.disable"}));
	journal.clear();
	parent->SetActive(true);
	EXPECT_EQ(journal, std::vector<std::string>{"child.enable"});
}



TEST_F(ObjectTest, DisabledBehaviourIsCreatedButNotActivated)
{
	Object* object = Object::Create("object");
	// Inactive before the component is added, so the behaviour can be disabled ahead of its first
	// activation. On an active object, create and enable would run as soon as it is added.
	object->SetActive(false);
	auto* recorder = object->AddComponent<Recorder>("r");
	recorder->SetEnabled(false);
	object->SetActive(true);
	engine.Step();
	// The enabled flag holds back enable, start and update; create depends on the object's
	// activity alone.
	EXPECT_EQ(journal, std::vector<std::string>{"r.create"});
	recorder->SetEnabled(true);
	engine.Step();
	EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update"}));
}



TEST_F(ObjectTest, ObjectDestroyedFromItsOwnUpdateStopsAtOnceAndIsFreedLater)
{
	Object* object = Object::Create("doomed");
	auto* recorder = object->AddComponent<Recorder>("d");
	Object::Create("child", object)->AddComponent<Recorder>("c");
	// Handles turn false once their target is destroyed. The raw pointers cannot show that and are
	// not used after the step.
	Handle<Object> handle(object);
	Handle<Recorder> behaviourHandle(recorder);
	recorder->destroySelfOnUpdate = true;
	// Drops the create and enable entries of the setup, so the journal begins with the step.
	journal.clear();

	engine.Step();
	EXPECT_FALSE(handle);
	EXPECT_FALSE(behaviourHandle);
	EXPECT_EQ(engine.Find("doomed"), nullptr);
	// The child's update was never reached: destruction is immediate.
	std::vector<std::string> expected = {
		"d.start", "c.start", "d.update", "d.disable", "c.disable", "d.destroy", "c.destroy",
	};
	EXPECT_EQ(journal, expected);
	// A second step must add nothing: no further update and no second destroy.
	engine.Step();
	EXPECT_EQ(journal, expected);
}



TEST_F(ObjectTest, BehaviourActivatedDuringUpdatesStartsNextFrame)
{
	struct Spawner : Behaviour {
		void Update() override
		{
			// Without the flag the second step would spawn another object, and its create and
			// enable entries would spoil the expected journal.
			if(!spawned) {
				spawned = true;
				Object::Create("late")->AddComponent<Recorder>("late");
			}
		}
		bool spawned = false;
	};
	Object::Create("spawner")->AddComponent<Spawner>();
	engine.Step();
	// Create and enable run at once, inside the spawner's update. Start and the first update wait
	// for the next step and then come together.
	EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.enable"}));
	engine.Step();
	EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.enable", "late.start", "late.update"}));
}



TEST_F(ObjectTest, FindByNameAndPath)
{
	Object* screen = Object::Create("screen");
	Object* popup = Object::Create("popup", screen);
	Object* ok = Object::Create("ok", popup);
	// ok is a grandchild of screen, so a bare name is looked for below the direct children too. A
	// path given to an object begins beneath it, while one given to the engine begins with the
	// name of a top object.
	EXPECT_EQ(screen->Find("ok"), ok);
	EXPECT_EQ(screen->Find("popup/ok"), ok);
	EXPECT_EQ(engine.Find("screen/popup/ok"), ok);
	EXPECT_EQ(screen->Find("popup/missing"), nullptr);
}



TEST_F(ObjectTest, ReparentingUnderAnInactiveParentDeactivates)
{
	Object* shown = Object::Create("shown");
	Object* hidden = Object::Create("hidden");
	hidden->SetActive(false);
	Object* item = Object::Create("item", shown);
	item->AddComponent<Recorder>("item");
	// The item's own flag is untouched; the inactive new parent alone disables it, without waiting
	// for a step.
	item->SetParent(hidden);
	EXPECT_EQ(journal, (std::vector<std::string>{"item.create", "item.enable", "item.disable"}));
	// A parent cannot become its own descendant.
	hidden->SetParent(item);
	// hidden is the item's parent, so accepting the call would close a loop. It is refused and
	// hidden stays at the top with no parent.
	EXPECT_EQ(hidden->Parent(), nullptr);
}



TEST_F(ObjectTest, SceneObjectsGoKeptObjectsStay)
{
	engine.SetCurrentSceneIndex(1);
	Object* kept = Object::Create("controller");
	kept->KeepAcrossScenes();
	// Held by a handle because the object is expected to vanish, which a raw pointer could not
	// reveal. The kept one survives, so a raw pointer will do for it.
	Handle<Object> screen(Object::Create("screen"));
	engine.DestroySceneObjects();
	EXPECT_FALSE(screen);
	EXPECT_EQ(engine.Find("controller"), kept);
}



namespace {

// An indexed kind, a subclass of it, and a class that is not indexed.
class Shape : public Component {
public:
	using IndexedKind = Shape;
	// Runs for subclasses as well, so they are marked as Shape without code of their own.
	Shape() { MarkKind<Shape>(); }
};
// Inherits IndexedKind, which therefore still names Shape and not Circle.
class Circle : public Shape {};
class Label : public Behaviour {};

} // namespace

// Lookups by kind find subclasses, skip destroyed components and answer
// the same as a dynamic_cast for every kind of class.
TEST_F(ObjectTest, ComponentLookupsFindSubclassesByKind)
{
	Object* plain = Object::Create("plain");
	plain->AddComponent<Label>();
	// Label shares only the Component base with Shape, so this must be null, while the lookup for
	// Behaviour finds it through its base class.
	EXPECT_EQ(plain->GetComponent<Shape>(), nullptr);
	EXPECT_NE(plain->GetComponent<Behaviour>(), nullptr);

	Object* holder = Object::Create("holder");
	Label* label = holder->AddComponent<Label>();
	Circle* circle = holder->AddComponent<Circle>();
	Object* child = Object::Create("child", holder);
	Shape* shape = child->AddComponent<Shape>();
	EXPECT_EQ(holder->GetComponent<Shape>(), circle);
	EXPECT_EQ(holder->GetComponent<Circle>(), circle);
	EXPECT_EQ(holder->GetComponent<Label>(), label);
	// The circle does not qualify, as Shape derives straight from Component and not from
	// Behaviour.
	EXPECT_EQ(holder->GetComponent<Behaviour>(), label);
	EXPECT_EQ(Object::As<Shape>(label), nullptr);
	EXPECT_EQ(Object::As<Behaviour>(label), label);
	// The object's own components come first, then those of its child.
	EXPECT_EQ(holder->GetComponentsInChildren<Shape>(), (std::vector<Shape*>{circle, shape}));

	Object::Destroy(child);
	EXPECT_TRUE(holder->GetComponentsInChildren<Shape>().size() == 1u);
	// Reads the destroyed child through a raw pointer, which relies on destroyed objects staying
	// in memory for a while. No step may come in between. Lookups already skip the component.
	EXPECT_EQ(shape->GetObject()->GetComponent<Shape>(), nullptr);
}
