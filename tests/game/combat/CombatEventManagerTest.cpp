/*
 * Checks how the combat event bus delivers, nests and drops its events. Tests subscribe lambdas
 * that write to a log, raise events through the bus's static methods, then compare the whole log,
 * which proves both which handlers ran and in what order. The events are static and shared by all
 * the tests, so subscriptions are held in local connections that end with the test, or are dropped
 * by ClearAll.
 */
#include "game/combat/CombatEventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Bus = CombatEventManager;

namespace {

// The bus only passes pointers along, so the tests name the battle's objects
// by the addresses of stand-ins and never need their definitions.
template <class T>
T* Fake(int& storage)
{
	// The result serves only as an identity to compare, and reading through it would be undefined.
	// Two pointers differ only if their storage differs, so a test takes one int for each object.
	return reinterpret_cast<T*>(&storage);
}


// Subscribes one do-nothing handler to each event it is given, and can tell
// which of them still have subscribers.
class Watcher {
public:
	// Takes the events by non-const reference because subscribing changes them and the checks
	// refer to them later. The fold adds them from left to right, whatever their signatures.
	template <class... Events>
	void Watch(Events&... events)
	{
		(Add(events), ...);
	}

	size_t Watched() const
	{
		return checks.size();
	}

	// Asks each event anew at the time of the call, so the answer changes after a clear. It counts
	// events with a subscriber of whatever origin, not just the handlers added here.
	size_t StillSubscribed() const
	{
		size_t count = 0;
		for(const auto& check : checks)
			count += check() ? 1 : 0;
		return count;
	}

private:
	template <class Event>
	void Add(Event& event)
	{
		// The variadic lambda accepts the arguments of any event, so one handler fits every
		// signature. The connection is stored because the subscription lasts only as long as it
		// does.
		connections.push_back(event.Subscribe([](auto&&...) {}));
		// Holds a reference to the event, which must outlive the watcher; the bus's static events
		// do.
		checks.push_back([&event]() { return event.HasSubscribers(); });
	}

	std::vector<engine::Connection> connections;
	std::vector<std::function<bool()>> checks;
};

} // namespace



TEST(CombatEventManagerTest, RaiseMethodsHandTheirArgumentsToTheSubscribers)
{
	int storage[4] = {};
	UnitController* target = Fake<UnitController>(storage[0]);
	UnitController* triggering = Fake<UnitController>(storage[1]);
	CombatEffectTracker* record = Fake<CombatEffectTracker>(storage[2]);
	const StatusEffect* status = Fake<const StatusEffect>(storage[3]);

	// Declared before the connections, so it is destroyed after them and no subscribed handler can
	// outlive the log it writes to.
	std::vector<std::string> log;
	engine::ConnectionList connections;
	connections += Bus::OnVerticalMoveTriggered.Subscribe([&](Column column, PlayerSide side, bool forced) {
		log.push_back("vertical " + std::to_string(static_cast<int>(column)) + " " + std::to_string(static_cast<int>(side))
			+ (forced ? " forced" : ""));
	});
	connections += Bus::OnTriggeringUnitChecked.Subscribe(
		[&](TriggerType type, UnitController* gotTarget, UnitController* gotTriggering) {
			// Pointers are compared inside the handler since the log holds only text. If the
			// handler never ran, these checks would be skipped, but its missing log entry would
			// still fail the test.
			EXPECT_EQ(gotTarget, target);
			EXPECT_EQ(gotTriggering, triggering);
			log.push_back("trigger " + std::to_string(static_cast<int>(type)));
		});
	connections += Bus::OnTargetStatusEffectChecked.Subscribe(
		[&](const StatusEffect* gotStatus, PlayerSide side, CombatEffectTracker* gotRecord) {
			EXPECT_EQ(gotStatus, status);
			EXPECT_EQ(gotRecord, record);
			log.push_back("status side " + std::to_string(static_cast<int>(side)));
		});
	connections += Bus::OnUnitDamaged.Subscribe([&](UnitController* unit, float damage) {
		EXPECT_EQ(unit, target);
		log.push_back("damage " + std::to_string(damage));
	});
	connections += Bus::OnRoundEnded.Subscribe([&]() { log.push_back("round ended"); });

	// The enum values are cast from plain numbers, so the log can show the same numbers without
	// relying on what they are called.
	Bus::TriggerVerticalMove(static_cast<Column>(1), static_cast<PlayerSide>(0), true);
	Bus::CheckTriggeringUnit(static_cast<TriggerType>(12), target, triggering);
	Bus::CheckTargetStatusEffect(status, static_cast<PlayerSide>(2), record);
	Bus::DamageUnit(target, 12.5f);
	Bus::EndRound();
	// Raising an event nobody listens to does nothing.
	Bus::StartCombat();
	Bus::CheckTriggerTarget(static_cast<TriggerType>(12), target);

	// One comparison covers missing, extra and reordered calls. The damage reads 12.500000 because
	// std::to_string prints six decimals.
	EXPECT_EQ(log, (std::vector<std::string>{"vertical 1 0 forced", "trigger 12", "status side 2", "damage 12.500000", "round ended"}));
}



// Raising is synchronous and nests: KillUnit returns only after the killed handler, and the defeat
// it raises in turn, have run. If events were queued, both checks would be logged before the first
// kill.
TEST(CombatEventManagerTest, ADeathRunsItsWholeChainBeforeTheNextUnitChecks)
{
	int storage[2] = {};
	UnitController* first = Fake<UnitController>(storage[0]);
	UnitController* second = Fake<UnitController>(storage[1]);

	std::vector<std::string> log;
	engine::ConnectionList connections;
	// The loop variable is captured by value, since it is gone by the time the handler runs; the
	// log is captured by reference so that both handlers write to the same one.
	for(UnitController* unit : {first, second})
		connections += Bus::OnUnitDeathsChecked.Subscribe([&log, unit, first]() {
			log.push_back(unit == first ? "first checks" : "second checks");
			Bus::KillUnit(unit);
		});
	connections += Bus::OnUnitKilled.Subscribe([&](UnitController* unit) {
		log.push_back(unit == first ? "first killed" : "second killed");
		Bus::DefeatEnemy();
	});
	connections += Bus::OnEnemyDefeated.Subscribe([&]() { log.push_back("enemy defeated"); });

	Bus::CheckUnitDeaths();

	EXPECT_EQ(log, (std::vector<std::string>{"first checks", "first killed", "enemy defeated", "second checks", "second killed",
		"enemy defeated"}));
}



// The owner's static type picks the overload, and so the event. That is why the null owners below
// are cast: a plain nullptr would fit both overloads.
TEST(CombatEventManagerTest, IconRemovalGoesToTheEventOfTheOwnersKind)
{
	int storage[3] = {};
	PersistentEffectTracker* tracker = Fake<PersistentEffectTracker>(storage[0]);
	UnitController* unit = Fake<UnitController>(storage[1]);
	GridSpace* space = Fake<GridSpace>(storage[2]);

	std::vector<std::string> log;
	auto fromUnit = Bus::OnPersistentEffectIconRemovedFromUnit.Subscribe(
		[&](PersistentEffectTracker* got, UnitController* owner) {
			EXPECT_EQ(got, tracker);
			// A wrong owner logs a different text instead of stopping, so the final comparison
			// fails and says which event was mixed up.
			log.push_back(owner == unit ? "unit" : "unit event with another owner");
		});
	auto fromSpace = Bus::OnPersistentEffectIconRemovedFromGridSpace.Subscribe(
		[&](PersistentEffectTracker* got, GridSpace* owner) {
			EXPECT_EQ(got, tracker);
			log.push_back(owner == space ? "space" : "space event with another owner");
		});

	Bus::RemovePersistentEffectIcon(tracker, unit);
	Bus::RemovePersistentEffectIcon(tracker, space);
	// An owner that is no unit or space at all: nobody is told.
	Bus::RemovePersistentEffectIcon(tracker, static_cast<UnitController*>(nullptr));
	Bus::RemovePersistentEffectIcon(tracker, static_cast<GridSpace*>(nullptr));

	EXPECT_EQ(log, (std::vector<std::string>{"unit", "space"}));
}



// An event that ClearAll misses would keep handlers of a finished battle into the next one. The
// list is written by hand, so a new bus event has to be added both here and to the two counts.
TEST(CombatEventManagerTest, ClearAllDropsEverySubscriberOfEveryEvent)
{
	int calls = 0;
	{
		Watcher watcher;
		watcher.Watch(
		Bus::OnFirstTeamSelected, Bus::OnUnitStateUpdated, Bus::OnUIUpdate, Bus::OnActionsRolled,
		Bus::OnMoveTriggered, Bus::OnVerticalMoveTriggered, Bus::OnHorizontalMoveTriggered,
		Bus::OnVerticalMoveSimulated, Bus::OnHorizontalMoveSimulated, Bus::OnUnitsMoved,
		Bus::OnPhaseStarted, Bus::OnPhaseEnded, Bus::OnRoundEnded, Bus::OnTriggerTypeChecked,
		Bus::OnTriggerTargetChecked, Bus::OnTriggeringUnitChecked, Bus::OnTriggerEffectChecked,
		Bus::OnPersistentEffectActivated, Bus::OnPersistentEffectTriggered,
		Bus::OnTargetPersistentEffectTriggered, Bus::OnPersistentEffectTriggeredByUnit,
		Bus::OnTargetPersistentEffectChecked, Bus::OnTargetStatusEffectChecked,
		Bus::OnTargetEffectTypeChecked, Bus::OnCombatEffectQueued, Bus::OnCombatEffectTriggered,
		Bus::OnCombatEffectComplete, Bus::OnUnitDeathsChecked, Bus::OnUnitKilled, Bus::OnDieSelected,
		Bus::OnDieAssigned, Bus::OnDieUnassigned, Bus::OnDieRolled, Bus::OnAbilityUnreadied,
		Bus::OnAbilityReadied, Bus::OnAbilityUsed, Bus::OnMoveQueueUpdated,
		Bus::OnPersistentEffectQuantityUpdated, Bus::OnPersistentEffectValueUpdated,
		Bus::OnSpriteSkinsDisabled, Bus::OnPersistentEffectApplied, Bus::OnPersistentEffectRemoved,
		Bus::OnGlobalEffectApplied, Bus::OnUnitMoved, Bus::OnPersistentEffectIconRemovedFromUnit,
		Bus::OnPersistentEffectIconRemovedFromGridSpace, Bus::OnHeroDefeated, Bus::OnEnemyDefeated,
		Bus::OnEnemyKilled, Bus::OnMovesAvailable, Bus::OnMovesUnavailable, Bus::OnPlanningStarted,
		Bus::OnDiceHidden, Bus::OnCombatStarted, Bus::OnCombatQuit, Bus::OnCombatExit,
		Bus::OnReadiedAbilityCheck, Bus::OnUnitDamaged);
		ASSERT_EQ(watcher.Watched(), 58u);
		// Makes sure every subscription took hold, or the zero after the clear would prove
		// nothing.
		ASSERT_EQ(watcher.StillSubscribed(), 58u);

		Bus::ClearAll();
		EXPECT_EQ(watcher.StillSubscribed(), 0u);
		// Raising a cleared event must still work and simply reach nobody.
		Bus::UpdateUI();
		// The watcher's connections end here, after the clear: harmless.
	}

	// The next battle subscribes afresh.
	auto next = Bus::OnUIUpdate.Subscribe([&]() { ++calls; });
	Bus::UpdateUI();
	// Exactly one call shows that a cleared event can be used again and delivers once.
	EXPECT_EQ(calls, 1);
}



// The first handler clears the bus while its own event is still being raised, so the raise has to
// cope with its subscribers vanishing under it. The test relies on handlers running in the order
// they subscribed.
TEST(CombatEventManagerTest, ABattleEndingInsideARaiseCallsNoOneElse)
{
	std::vector<std::string> log;
	engine::ConnectionList connections;
	connections += Bus::OnCombatExit.Subscribe([&]() {
		log.push_back("battle ends");
		// This drops the very handler that is running, so the log entry is written first and
		// nothing follows the call.
		Bus::ClearAll();
	});
	connections += Bus::OnCombatExit.Subscribe([&]() { log.push_back("later subscriber"); });
	connections += Bus::OnRoundEnded.Subscribe([&]() { log.push_back("tracker of the old battle"); });

	Bus::ExitCombat();
	// Shows that the clear reached other events too, and the second exit below shows that the
	// clearing handler itself is gone. Three raises therefore leave a single entry.
	Bus::EndRound();
	Bus::ExitCombat();

	EXPECT_EQ(log, (std::vector<std::string>{"battle ends"}));
}
