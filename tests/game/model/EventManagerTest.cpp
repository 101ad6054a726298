/*
 * Exercises the static event bus from the outside: a test subscribes small handlers, calls a raise
 * method, and checks what the handlers received or what the call returned. Plain events hand their
 * arguments on unchanged, a tooltip request gives back whatever object the handlers leave in a
 * shared output argument, and completing a battle also writes trace lines to the log. The events
 * are static and so shared by all tests, which is why each subscription is held in a local
 * connection object.
 */
#include "game/model/EventManager.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bus only passes pointers along, so the tests name records by the
// addresses of stand-ins and never need the records' definitions.
template <class T>
T* Fake(int& storage)
{
	// The result may be compared but never dereferenced, since only an int lies behind it.
	// Separate ints give separate addresses, so two swapped arguments would show.
	return reinterpret_cast<T*>(&storage);
}

} // namespace



TEST(EventManagerTest, RaiseMethodsHandTheirArgumentsToTheSubscribers)
{
	int itemStorage = 0;
	int trackerStorage = 0;
	int battleItemStorage = 0;
	int languageStorage = 0;
	const Item* item = Fake<const Item>(itemStorage);
	StageUnitTracker* tracker = Fake<StageUnitTracker>(trackerStorage);
	const BattleItem* battleItem = Fake<const BattleItem>(battleItemStorage);
	const Language* language = Fake<const Language>(languageStorage);

	// All handlers write to this one list, so the comparison further down proves both the order of
	// the raises and that each handler ran exactly once.
	std::vector<std::string> log;
	engine::ConnectionList connections;
	connections += EventManager::OnItemCollected.Subscribe([&](const Item* got, int quantity) {
		EXPECT_EQ(got, item);
		log.push_back("collected " + std::to_string(quantity));
	});
	connections += EventManager::OnStageUnitUpdated.Subscribe([&](StageUnitTracker* gotTracker, const BattleItem* gotItem) {
		EXPECT_EQ(gotTracker, tracker);
		EXPECT_EQ(gotItem, battleItem);
		log.push_back("stage unit updated");
	});
	connections += EventManager::OnStoreSelected.Subscribe([&](StoreTab tab) {
		log.push_back("store tab " + std::to_string(static_cast<int>(tab)));
	});
	connections += EventManager::OnLanguageSelected.Subscribe([&](const Language* got) {
		EXPECT_EQ(got, language);
		log.push_back("language");
	});
	connections += EventManager::OnQuantityUpdate.Subscribe([&]() { log.push_back("quantity"); });

	EventManager::CollectItem(item, 7);
	EventManager::UpdateStageUnit(tracker, battleItem);
	EventManager::SelectStore(static_cast<StoreTab>(2));
	EventManager::SelectLanguage(language);
	EventManager::QuantityUpdated();
	// Raising an event nobody listens to does nothing.
	EventManager::CompleteStage();
	EventManager::SelectItem(item);

	EXPECT_EQ(log, (std::vector<std::string>{"collected 7", "stage unit updated", "store tab 2", "language", "quantity"}));

	// Each raise reaches its own event only.
	log.clear();
	// The handlers still refer to the same log, so one left connected would put a line back into
	// it and fail the check for emptiness.
	connections.DisconnectAll();
	EventManager::CollectItem(item, 1);
	EventManager::QuantityUpdated();
	EXPECT_TRUE(log.empty());
}



TEST(EventManagerTest, TooltipRequestsReturnWhatTheLastSubscriberBuilt)
{
	int builtStorage[2] = {};
	engine::Object* first = Fake<engine::Object>(builtStorage[0]);
	engine::Object* second = Fake<engine::Object>(builtStorage[1]);
	// The template ignores its parent and yields the second object, so the returned address tells
	// which subscriber's answer came through.
	EventManager::ObjectTemplate tooltip = [&](engine::Object*) { return second; };

	// Nobody listening: nothing is built.
	EXPECT_EQ(EventManager::CreateTooltip(tooltip), nullptr);
	EXPECT_EQ(EventManager::CreateSettingsTooltip(tooltip), nullptr);

	// Both subscribers write to the same reference and run in the order they subscribed, so the
	// later one overwrites the earlier.
	auto firstBuilder = EventManager::OnTooltipCreated.Subscribe(
		[&](const EventManager::ObjectTemplate&, engine::Object*& created) { created = first; });
	auto templateBuilder = EventManager::OnTooltipCreated.Subscribe(
		[&](const EventManager::ObjectTemplate& given, engine::Object*& created) {
			created = given ? given(nullptr) : nullptr;
		});

	EXPECT_EQ(EventManager::CreateTooltip(tooltip), second);
	// The last subscriber's answer stands even when it built nothing.
	EXPECT_EQ(EventManager::CreateTooltip(EventManager::ObjectTemplate()), nullptr);
	// The settings tooltips are a separate request.
	EXPECT_EQ(EventManager::CreateSettingsTooltip(tooltip), nullptr);

	// With the later subscriber gone the first one's object comes out, so it was being overwritten
	// before, not skipped.
	templateBuilder.Disconnect();
	EXPECT_EQ(EventManager::CreateTooltip(tooltip), first);
}



TEST(EventManagerTest, CompleteBattleTracesWhetherAnyoneListens)
{
	auto messages = [](const engine::LogCapture& capture) {
		std::vector<std::string> lines;
		for(const auto& line : capture.Lines())
			lines.push_back(line.message);
		return lines;
	};

	{
		// The inner scope ends this capture before the next begins, so the lines of the two raises
		// are counted apart.
		engine::LogCapture capture;
		EventManager::CompleteBattle();
		EXPECT_EQ(messages(capture), (std::vector<std::string>{"Event Manager.Complete Battle!", "OnBattleCompleted == Null! :("}));
	}

	engine::LogCapture capture;
	// The handler logs a line itself to fix the order: both trace lines are written before any
	// subscriber runs.
	auto listener = EventManager::OnBattleCompleted.Subscribe([]() { engine::Log::Info("handler"); });
	EventManager::CompleteBattle();
	EXPECT_EQ(messages(capture), (std::vector<std::string>{"Event Manager.Complete Battle!", "OnBattleCompleted != null", "handler"}));

	// Every other raise is silent.
	auto other = EventManager::OnStageCompleted.Subscribe([]() {});
	EventManager::CompleteStage();
	EventManager::QuantityUpdated();
	EXPECT_EQ(capture.Lines().size(), 3u);
}
