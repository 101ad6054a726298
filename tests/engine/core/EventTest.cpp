/*
 * Pins down how subscriptions begin, run and end, above all when that happens while a raise is
 * under way. Handlers append to a shared string log or count their calls, and the whole result is
 * compared, so a missing call, an extra one and a wrong order all fail. A subscription is made
 * from a lambda or from an object with a member function; the second form can also be ended by
 * naming that pair again. Whatever Subscribe returns has to be kept in a connection or a list,
 * because destroying it ends the subscription unless it was released first.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Connection;
using engine::ConnectionList;
using engine::Event;

namespace {

// A subscriber that writes its name into a shared log each time it is called.
class Listener {
public:
	// The log is held by reference, so the vector must outlive the listener; the tests declare it
	// first for that reason.
	Listener(std::vector<std::string>& log, std::string name)
		: log(log), name(std::move(name))
	{
	}

	void Heard(int value)
	{
		log.push_back(name + ":" + std::to_string(value));
	}

	// Takes the same argument as Heard but logs a different text, so a test can tell which of two
	// members of one object was unsubscribed.
	void Other(int value)
	{
		log.push_back(name + " other:" + std::to_string(value));
	}

	std::vector<std::string>& log;
	std::string name;
	// Kept as a member, so the subscription ends with the object.
	Connection connection;
};

} // namespace



TEST(EventTest, CallsSubscribersInSubscriptionOrderWithTheArguments)
{
	Event<int, const std::string&> event;
	std::vector<std::string> log;
	// The returned connections stay in locals to the end of the test. Dropping one here would end
	// its subscription before the first raise.
	auto first = event.Subscribe([&](int n, const std::string& s) { log.push_back("first " + s + std::to_string(n)); });
	auto second = event.Subscribe([&](int n, const std::string& s) { log.push_back("second " + s + std::to_string(n)); });
	auto third = event.Subscribe([&](int n, const std::string& s) { log.push_back("third " + s + std::to_string(n)); });

	event.Raise(7, "x");
	event.Raise(8, "y");

	EXPECT_EQ(log, (std::vector<std::string>{"first x7", "second x7", "third x7", "first y8", "second y8", "third y8"}));
	EXPECT_EQ(event.SubscriberCount(), 3u);
}



TEST(EventTest, RaiseWithoutSubscribersDoesNothing)
{
	Event<int> event;
	EXPECT_FALSE(event.HasSubscribers());
	event.Raise(1);

	// Once the last subscriber has gone the event is empty again.
	{
		// Nothing disconnects by hand: the connection's destructor does it at the closing brace.
		auto connection = event.Subscribe([](int) {});
		EXPECT_TRUE(event.HasSubscribers());
	}
	EXPECT_FALSE(event.HasSubscribers());
	EXPECT_EQ(event.SubscriberCount(), 0u);
	event.Raise(2);
}



TEST(EventTest, HandlerUnsubscribingItselfRunsToItsEndAndNotAgain)
{
	Event<int> event;
	std::vector<std::string> log;
	// Declared ahead of the subscription because the lambda captures it by reference. It gets its
	// value when Subscribe returns, which is before any raise can run the handler.
	Connection self;
	self = event.Subscribe([&](int n) {
		self.Disconnect();
		// The handler is still whole after it removed itself.
		log.push_back("self:" + std::to_string(n));
	});
	// Stands right behind the handler that removes itself, so after:1 shows that the removal does
	// not make the running raise skip its neighbour.
	Listener after(log, "after");
	after.connection = event.Subscribe(&after, &Listener::Heard);

	event.Raise(1);
	event.Raise(2);

	EXPECT_EQ(log, (std::vector<std::string>{"self:1", "after:1", "after:2"}));
	EXPECT_FALSE(self.Connected());
}



TEST(EventTest, HandlerUnsubscribingALaterOneDuringARaiseSkipsIt)
{
	Event<int> event;
	std::vector<std::string> log;
	Listener byConnection(log, "byConnection");
	Listener byName(log, "byName");
	Listener last(log, "last");
	// Must be subscribed first, since handlers run in subscription order and both victims have to
	// be still waiting when it runs. One is ended through its connection, the other by object and
	// member.
	auto remover = event.Subscribe([&](int) {
		byConnection.connection.Disconnect();
		event.Unsubscribe(&byName, &Listener::Heard);
	});
	byConnection.connection = event.Subscribe(&byConnection, &Listener::Heard);
	byName.connection = event.Subscribe(&byName, &Listener::Heard);
	last.connection = event.Subscribe(&last, &Listener::Heard);

	event.Raise(1);

	EXPECT_EQ(log, (std::vector<std::string>{"last:1"}));
	// Of four subscriptions the remover itself and last are left.
	EXPECT_EQ(event.SubscriberCount(), 2u);
}



TEST(EventTest, HandlerSubscribedDuringARaiseRunsFromTheNextRaise)
{
	Event<int> event;
	std::vector<std::string> log;
	Listener late(log, "late");
	auto adder = event.Subscribe([&](int) {
		// Keeps raise 2 from subscribing again. Assigning over the live connection would end the
		// subscription that is due in that raise, and its replacement would wait for the next one,
		// so late:2 would be missing.
		if(!late.connection.Connected())
			late.connection = event.Subscribe(&late, &Listener::Heard);
	});

	event.Raise(1);
	EXPECT_TRUE(log.empty());
	event.Raise(2);
	EXPECT_EQ(log, (std::vector<std::string>{"late:2"}));
}



TEST(EventTest, DestroyedSubscriberIsNeverCalled)
{
	Event<int> event;
	std::vector<std::string> log;
	auto gone = std::make_unique<Listener>(log, "gone");
	gone->connection = event.Subscribe(gone.get(), &Listener::Heard);
	// There is no explicit unsubscribe: the connection is a member of the listener and goes with
	// it.
	gone.reset();
	event.Raise(1);
	EXPECT_TRUE(log.empty());

	// Destroyed by an earlier handler of the same raise: the raise had
	// already taken its list, but the freed object must not be reached.
	auto victim = std::make_unique<Listener>(log, "victim");
	// Subscribed before victim, so the reset happens while victim's turn in the same raise is
	// still to come.
	auto destroyer = event.Subscribe([&](int) { victim.reset(); });
	victim->connection = event.Subscribe(victim.get(), &Listener::Heard);
	Listener survivor(log, "survivor");
	survivor.connection = event.Subscribe(&survivor, &Listener::Heard);

	event.Raise(2);

	EXPECT_EQ(log, (std::vector<std::string>{"survivor:2"}));
}



TEST(EventTest, DuplicateSubscriptionRunsOncePerOccurrence)
{
	Event<int> event;
	std::vector<std::string> log;
	Listener a(log, "a");
	// Equal object and member do not merge: each call makes a subscription of its own with its own
	// connection.
	auto once = event.Subscribe(&a, &Listener::Heard);
	auto twice = event.Subscribe(&a, &Listener::Heard);

	event.Raise(1);
	EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1"}));

	log.clear();
	// Takes off one of the two, not both, so raise 2 logs a:2 once.
	event.Unsubscribe(&a, &Listener::Heard);
	event.Raise(2);
	EXPECT_EQ(log, (std::vector<std::string>{"a:2"}));
}



TEST(EventTest, UnsubscribeRemovesTheLastEqualOccurrenceOnly)
{
	Event<int> event;
	std::vector<std::string> log;
	Listener a(log, "a");
	Listener b(log, "b");
	ConnectionList connections;
	connections += event.Subscribe(&a, &Listener::Heard);
	connections += event.Subscribe(&b, &Listener::Heard);
	connections += event.Subscribe(&a, &Listener::Other);
	connections += event.Subscribe(&a, &Listener::Heard);
	connections += event.Subscribe(&b, &Listener::Heard);

	// Another object's member, another member of the object, or nothing
	// that matches: none of these may take a's Heard.
	Listener stranger(log, "stranger");
	// Same class and same member as subscribed entries, but another object, so the count stays at
	// five.
	event.Unsubscribe(&stranger, &Listener::Heard);
	EXPECT_EQ(event.SubscriberCount(), 5u);

	// The order is a, b, a other, a, b, and the fourth entry goes. Had the first gone instead, the
	// log would read b:1, a other:1, a:1, b:1, so the expected list tells the two apart.
	event.Unsubscribe(&a, &Listener::Heard);
	event.Raise(1);
	EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a other:1", "b:1"}));

	log.clear();
	event.Unsubscribe(&a, &Listener::Other);
	// The first call already took the only match; this one finds none and must leave a's remaining
	// Heard alone.
	event.Unsubscribe(&a, &Listener::Other);
	event.Raise(2);
	EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "b:2"}));

	// The connections of subscriptions removed by name are now harmless.
	connections.DisconnectAll();
	// Three subscriptions, one of a and two of b, were still live and are ended by the list. Its
	// other two connections had lost theirs to Unsubscribe before.
	EXPECT_FALSE(event.HasSubscribers());
}



TEST(EventTest, ConnectionMoveDisconnectAndRelease)
{
	Event<int> event;
	int calls = 0;
	auto handler = [&](int) { ++calls; };

	// Moving hands the subscription over; the moved-from connection is empty.
	Connection moved = event.Subscribe(handler);
	Connection target(std::move(moved));
	EXPECT_FALSE(moved.Connected());
	EXPECT_TRUE(target.Connected());
	event.Raise(0);
	EXPECT_EQ(calls, 1);

	// Assigning over a live connection ends its old subscription.
	target = event.Subscribe(handler);
	// One and not two: the new subscription is in, and the one that target held before is out.
	EXPECT_EQ(event.SubscriberCount(), 1u);

	target.Disconnect();
	// A repeated disconnect must do nothing.
	target.Disconnect();
	EXPECT_FALSE(event.HasSubscribers());

	// A released subscription lasts as long as the event.
	{
		Connection released = event.Subscribe(handler);
		// After this the destructor at the closing brace leaves the subscription in place, so the
		// raise below takes calls from 1 to 2.
		released.Release();
	}
	event.Raise(0);
	EXPECT_EQ(calls, 2);
}



TEST(EventTest, ConnectionsOutlivingTheirEventOrAClearAreHarmless)
{
	// Both are declared outside the block so that they are destroyed after the event.
	Connection outlives;
	Connection cleared;
	int calls = 0;
	{
		Event<> event;
		cleared = event.Subscribe([&]() { ++calls; });
		event.Clear();
		event.Raise();
		EXPECT_FALSE(event.HasSubscribers());
		outlives = event.Subscribe([&]() { ++calls; });
	}
	// The event is gone by now, so a disconnect must cope without reaching into it.
	outlives.Disconnect();
	cleared.Disconnect();
	EXPECT_EQ(calls, 0);
}



TEST(EventTest, NestedRaiseOfTheSameEventRunsInsideTheHandler)
{
	Event<int> event;
	std::vector<std::string> log;
	auto outer = event.Subscribe([&](int n) {
		log.push_back("outer:" + std::to_string(n));
		// Without this condition the handler would raise again without end.
		if(n == 1)
			event.Raise(2);
	});
	Listener inner(log, "inner");
	inner.connection = event.Subscribe(&inner, &Listener::Heard);

	event.Raise(1);

	// Raise 1 logs outer:1 and is then held up by raise 2, which runs both handlers to the end.
	// Only afterwards does raise 1 go on to inner:1.
	EXPECT_EQ(log, (std::vector<std::string>{"outer:1", "outer:2", "inner:2", "inner:1"}));
}



TEST(EventTest, ConnectionListDisconnectsEverythingTogether)
{
	Event<int> numbers;
	Event<> ticks;
	int calls = 0;
	{
		// Connection carries no argument types, so one list can hold subscriptions to events with
		// different signatures.
		ConnectionList list;
		list.Add(numbers.Subscribe([&](int) { ++calls; }));
		list += numbers.Subscribe([&](int) { ++calls; });
		list += ticks.Subscribe([&]() { ++calls; });
		EXPECT_EQ(list.Size(), 3u);

		numbers.Raise(0);
		ticks.Raise();
		EXPECT_EQ(calls, 3);

		list.DisconnectAll();
		EXPECT_EQ(list.Size(), 0u);
		EXPECT_FALSE(numbers.HasSubscribers());
		EXPECT_FALSE(ticks.HasSubscribers());

		// The list is usable again, and destroying it disconnects too.
		list += ticks.Subscribe([&]() { ++calls; });
	}
	// The list went at the closing brace with its new subscription, so nobody hears this and calls
	// stays at 3.
	ticks.Raise();
	EXPECT_EQ(calls, 3);
	EXPECT_FALSE(ticks.HasSubscribers());
}



TEST(EventConnectionTest, KnowsWhenItsSubscriptionIsGoneHoweverItWent)
{
	// Hides the logging Listener above within this test. Heard takes nothing, to match Event<>.
	struct Listener {
		void Heard() {}
	};
	Listener listener;
	// One connection for each way a subscription ends without its own Disconnect: by name, by
	// Clear, and with the event.
	Connection byName;
	Connection cleared;
	Connection outlived;
	{
		Event<> event;
		byName = event.Subscribe(&listener, &Listener::Heard);
		cleared = event.Subscribe([]() {});
		EXPECT_TRUE(byName.Connected());
		event.Unsubscribe(&listener, &Listener::Heard);
		EXPECT_FALSE(byName.Connected());
		EXPECT_TRUE(cleared.Connected());
		event.Clear();
		EXPECT_FALSE(cleared.Connected());
		outlived = event.Subscribe([]() {});
		EXPECT_TRUE(outlived.Connected());
	}
	EXPECT_FALSE(outlived.Connected());
}



TEST(EventTest, HandlerDestroyingItsOwnEventFinishesTheRaiseItBegan)
{
	// A button whose press closes the popup that holds the button.
	auto event = std::make_unique<Event<int>>();
	std::vector<std::string> log;
	// Runs first, so the event is destroyed while four handlers are still waiting. Whatever Raise
	// uses after this handler returns must therefore outlive the Event object.
	Connection closer = event->Subscribe([&](int n) {
		log.push_back("closer:" + std::to_string(n));
		event.reset();
	});
	Listener after(log, "after");
	after.connection = event->Subscribe(&after, &Listener::Heard);
	Listener dropped(log, "dropped");
	dropped.connection = event->Subscribe(&dropped, &Listener::Heard);
	// Disconnects through a connection whose event is already destroyed, in the middle of the
	// raise.
	Connection dropper = event->Subscribe([&](int) { dropped.connection.Disconnect(); });
	Listener last(log, "last");
	last.connection = event->Subscribe(&last, &Listener::Heard);
	// dropped runs before dropper, so it is still heard this once.
	event->Raise(3);

	EXPECT_EQ(event, nullptr);
	EXPECT_EQ(log, (std::vector<std::string>{"closer:3", "after:3", "dropped:3", "last:3"}));
	EXPECT_FALSE(closer.Connected());
	// Its handler still ran after the event was destroyed, yet once the raise is over the
	// connection reports the subscription as gone.
	EXPECT_FALSE(after.connection.Connected());
	closer.Disconnect();
	after.connection.Disconnect();
}



TEST(EventTest, SubscriptionsEndedDuringARaiseLeaveTheListAfterIt)
{
	Event<int> event;
	std::vector<std::string> log;
	Listener a(log, "a");
	Listener b(log, "b");
	a.connection = event.Subscribe(&a, &Listener::Heard);
	b.connection = event.Subscribe(&b, &Listener::Heard);
	Connection ender = event.Subscribe([&](int n) {
		if(n == 1)
		{
			a.connection.Disconnect();
			// Inside the raise the ended one no longer counts.
			log.push_back("count:" + std::to_string(event.SubscriberCount()));
			// Must pass over a and reach b, hence b:2 without an a:2. With n at 2 the handler does
			// not raise a third time.
			event.Raise(2);
		}
	});

	event.Raise(1);
	EXPECT_EQ(event.SubscriberCount(), 2u);
	// After the nested raises the list must still be open to change: b leaves by name and a joins
	// again, so raise 3 logs a:3 alone.
	event.Unsubscribe(&b, &Listener::Heard);
	a.connection = event.Subscribe(&a, &Listener::Heard);
	event.Raise(3);

	EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "count:2", "b:2", "a:3"}));
}
