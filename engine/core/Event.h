// A typed multicast event. Subscribers are called in subscription order; a
// raise calls the subscribers as they were when it began, skipping any that
// were disconnected since, so a handler may subscribe or unsubscribe itself or
// others while the event is being raised. Subscribing returns a Connection that
// unsubscribes when it is destroyed: a subscriber that keeps its connections as
// members can never be called after it is gone. A handler may even destroy the
// event it was raised by (a button's press closing its own popup): the raise
// then goes on with the subscribers it began with.
//
// The battle raises events many thousands of times a second, so a raise
// neither copies the list nor touches a shared count: a subscription is one
// allocation holding its handler, shared by the list and its connection, and
// subscriptions ended during a raise leave the list when the outermost raise
// is over; the subscriptions' memory comes from the pool. Meant for one
// thread, as the game is.
#pragma once

#include "engine/core/Pool.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

class SlotList;

// One subscription, held by its event's list and by its connection; freed
// when both have let go.
struct SlotBase {
	virtual ~SlotBase() = default;
	static void* operator new(std::size_t size);
	static void operator delete(void* block, std::size_t size) noexcept;

	// The list it is in; null once it has left it or the event is gone.
	SlotList* list = nullptr;
	int holders = 0;
	bool connected = true;
};
void Hold(SlotBase* slot);
void Drop(SlotBase* slot);


// The subscriptions of one event in subscription order, and the raises of
// it in progress.
class SlotList {
public:
	SlotList() = default;
	SlotList(const SlotList&) = delete;
	SlotList& operator=(const SlotList&) = delete;
	~SlotList();

	// Adding, ending one subscription, ending them all.
	void Add(SlotBase* slot);
	void Remove(SlotBase* slot);
	void Clear();
	// The subscriptions that have not ended.
	size_t Live() const;
	// Every subscription still in the list, ended ones included while a raise
	// is in progress.
	const std::vector<SlotBase*>& Slots() const;

	// One raise in progress: the subscriptions it began with stay where they
	// are until it ends, even if the list itself is destroyed meanwhile.
	class Walk {
	public:
		explicit Walk(SlotList& list);
		Walk(const Walk&) = delete;
		Walk& operator=(const Walk&) = delete;
		~Walk();

		size_t Count() const;
		SlotBase* At(size_t index) const;

	private:
		friend class SlotList;
		SlotList* list;
		Walk* outer;
		size_t count;
		// Set when the list was destroyed during the raise: the slots it had.
		std::vector<SlotBase*>* orphan = nullptr;
		bool ownsOrphan = false;
	};

private:
	// Frees the slots of ended subscriptions, once no raise is in progress.
	void Compact();

private:
	std::vector<SlotBase*> slots;
	// The innermost raise in progress.
	Walk* walks = nullptr;
	size_t live = 0;
	bool dirty = false;
};

} // namespace detail


// Keeps one subscription alive; destroying or disconnecting it unsubscribes.
class Connection {
public:
	Connection() = default;
	Connection(Connection&& other) noexcept;
	Connection& operator=(Connection&& other) noexcept;
	Connection(const Connection&) = delete;
	Connection& operator=(const Connection&) = delete;
	~Connection();

	// Unsubscribe now; later calls do nothing.
	void Disconnect();
	// Forget the subscription without unsubscribing: it then lasts as long as the event.
	void Release();
	// False once the subscription is gone, however it went (disconnected,
	// removed by name, cleared with the event, or the event destroyed).
	bool Connected() const;

private:
	template <class... Args>
	friend class Event;
	explicit Connection(detail::SlotBase* slot);

	detail::SlotBase* slot = nullptr;
};


// A list of connections that disconnect together, e.g. everything a screen
// subscribed when it became active.
class ConnectionList {
public:
	void Add(Connection connection);
	ConnectionList& operator+=(Connection connection);
	void DisconnectAll();
	size_t Size() const;
	// Room for this many connections in all, so that adding them allocates
	// nothing more.
	void Reserve(size_t count);

private:
	std::vector<Connection> connections;
};


template <class... Args>
class Event {
public:
	using Handler = std::function<void(Args...)>;

	Event() = default;
	Event(const Event&) = delete;
	Event& operator=(const Event&) = delete;

	// Subscribe a callable. The same handler subscribed twice is called twice.
	template <class F>
		requires std::invocable<std::decay_t<F>&, Args...>
	[[nodiscard]] Connection Subscribe(F&& handler);
	// Subscribe a member function; such a subscription can also be removed by
	// naming the same object and member again (the last equal one goes).
	template <class T>
	[[nodiscard]] Connection Subscribe(T* object, void (T::*method)(Args...));
	template <class T>
	void Unsubscribe(T* object, void (T::*method)(Args...));

	// Call every current subscriber; does nothing when there are none.
	void Raise(Args... args) const;

	bool HasSubscribers() const;
	size_t SubscriberCount() const;
	// Drop every subscriber (their connections then do nothing).
	void Clear();

private:
	using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
	struct Slot : detail::SlotBase {
		virtual void Call(Args... args) = 0;
		const void* object = nullptr;
		MethodKey method{};
	};
	template <class F>
	struct SlotOf final : Slot {
		explicit SlotOf(F&& handler);
		void Call(Args... args) override;
		F handler;
	};

	Connection Add(Slot* slot);
	template <class T>
	static MethodKey KeyOf(void (T::*method)(Args...));

	mutable detail::SlotList list;
};



inline void* detail::SlotBase::operator new(std::size_t size)
{
	return PoolAllocate(size);
}



inline void detail::SlotBase::operator delete(void* block, std::size_t size) noexcept
{
	PoolFree(block, size);
}



inline size_t detail::SlotList::Live() const
{
	return live;
}



inline const std::vector<detail::SlotBase*>& detail::SlotList::Slots() const
{
	return slots;
}



inline size_t detail::SlotList::Walk::Count() const
{
	return count;
}



inline detail::SlotBase* detail::SlotList::Walk::At(size_t index) const
{
	return orphan ? (*orphan)[index] : list->slots[index];
}



template <class... Args>
template <class F>
Event<Args...>::SlotOf<F>::SlotOf(F&& handler)
	: handler(std::move(handler))
{
}



template <class... Args>
template <class F>
void Event<Args...>::SlotOf<F>::Call(Args... args)
{
	handler(args...);
}



template <class... Args>
template <class F>
	requires std::invocable<std::decay_t<F>&, Args...>
Connection Event<Args...>::Subscribe(F&& handler)
{
	using Stored = std::decay_t<F>;
	return Add(new SlotOf<Stored>(Stored(std::forward<F>(handler))));
}



template <class... Args>
template <class T>
Connection Event<Args...>::Subscribe(T* object, void (T::*method)(Args...))
{
	auto call = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
	auto* slot = new SlotOf<decltype(call)>(std::move(call));
	slot->object = object;
	slot->method = KeyOf(method);
	return Add(slot);
}



template <class... Args>
template <class T>
void Event<Args...>::Unsubscribe(T* object, void (T::*method)(Args...))
{
	const MethodKey key = KeyOf(method);
	const std::vector<detail::SlotBase*>& slots = list.Slots();
	for(auto it = slots.rbegin(); it != slots.rend(); ++it)
	{
		auto* slot = static_cast<Slot*>(*it);
		if(slot->connected && slot->object == object && slot->method == key)
		{
			list.Remove(slot);
			return;
		}
	}
}



template <class... Args>
void Event<Args...>::Raise(Args... args) const
{
	if(!list.Live())
		return;
	detail::SlotList::Walk walk(list);
	for(size_t i = 0; i < walk.Count(); ++i)
	{
		detail::SlotBase* slot = walk.At(i);
		if(slot->connected)
			static_cast<Slot*>(slot)->Call(args...);
	}
}



template <class... Args>
bool Event<Args...>::HasSubscribers() const
{
	return list.Live() != 0;
}



template <class... Args>
size_t Event<Args...>::SubscriberCount() const
{
	return list.Live();
}



template <class... Args>
void Event<Args...>::Clear()
{
	list.Clear();
}



template <class... Args>
Connection Event<Args...>::Add(Slot* slot)
{
	list.Add(slot);
	return Connection(slot);
}



template <class... Args>
template <class T>
typename Event<Args...>::MethodKey Event<Args...>::KeyOf(void (T::*method)(Args...))
{
	MethodKey key{};
	static_assert(sizeof(method) <= sizeof(key));
	std::memcpy(key.data(), &method, sizeof(method));
	return key;
}

} // namespace engine
