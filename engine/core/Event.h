// A typed multicast event. Subscribers are called in subscription order; a
// raise calls the subscribers as they were when it began, skipping any that
// were disconnected since, so a handler may subscribe or unsubscribe itself or
// others while the event is being raised. Subscribing returns a Connection that
// unsubscribes when it is destroyed: a subscriber that keeps its connections as
// members can never be called after it is gone.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Keeps one subscription alive; destroying or disconnecting it unsubscribes.
class Connection {
public:
	Connection() = default;
	explicit Connection(std::function<void()> disconnect, std::function<bool()> connected = nullptr);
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
	std::function<void()> disconnect;
	std::function<bool()> connected;
};


// A list of connections that disconnect together, e.g. everything a screen
// subscribed when it became active.
class ConnectionList {
public:
	void Add(Connection connection);
	ConnectionList& operator+=(Connection connection);
	void DisconnectAll();
	size_t Size() const;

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
	[[nodiscard]] Connection Subscribe(Handler handler);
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
	struct Slot {
		Handler handler;
		const void* object = nullptr;
		MethodKey method{};
		bool connected = true;
	};
	struct State {
		std::vector<std::shared_ptr<Slot>> slots;
	};

	Connection Add(std::shared_ptr<Slot> slot);
	static void Remove(State& state, const std::shared_ptr<Slot>& slot);
	template <class T>
	static MethodKey KeyOf(void (T::*method)(Args...));

	std::shared_ptr<State> state = std::make_shared<State>();
};



template <class... Args>
Connection Event<Args...>::Subscribe(Handler handler)
{
	auto slot = std::make_shared<Slot>();
	slot->handler = std::move(handler);
	return Add(std::move(slot));
}



template <class... Args>
template <class T>
Connection Event<Args...>::Subscribe(T* object, void (T::*method)(Args...))
{
	auto slot = std::make_shared<Slot>();
	slot->handler = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
	slot->object = object;
	slot->method = KeyOf(method);
	return Add(std::move(slot));
}



template <class... Args>
template <class T>
void Event<Args...>::Unsubscribe(T* object, void (T::*method)(Args...))
{
	auto key = KeyOf(method);
	auto& slots = state->slots;
	for(auto it = slots.rbegin(); it != slots.rend(); ++it)
		if((*it)->object == object && (*it)->method == key) {
			auto slot = *it;
			Remove(*state, slot);
			return;
		}
}



template <class... Args>
void Event<Args...>::Raise(Args... args) const
{
	if(state->slots.empty())
		return;
	// Copy the list: handlers may change it while we walk it.
	auto snapshot = state->slots;
	for(const auto& slot : snapshot)
		if(slot->connected)
			slot->handler(args...);
}



template <class... Args>
bool Event<Args...>::HasSubscribers() const
{
	return !state->slots.empty();
}



template <class... Args>
size_t Event<Args...>::SubscriberCount() const
{
	return state->slots.size();
}



template <class... Args>
void Event<Args...>::Clear()
{
	for(auto& slot : state->slots)
		slot->connected = false;
	state->slots.clear();
}



template <class... Args>
Connection Event<Args...>::Add(std::shared_ptr<Slot> slot)
{
	state->slots.push_back(slot);
	std::weak_ptr<State> weakState = state;
	std::weak_ptr<Slot> weakSlot = slot;
	return Connection([weakState, weakSlot]() {
		auto s = weakState.lock();
		auto sl = weakSlot.lock();
		if(s && sl)
			Remove(*s, sl);
	}, [weakState, weakSlot]() {
		auto sl = weakSlot.lock();
		return sl && sl->connected && !weakState.expired();
	});
}



template <class... Args>
void Event<Args...>::Remove(State& state, const std::shared_ptr<Slot>& slot)
{
	slot->connected = false;
	auto& slots = state.slots;
	for(auto it = slots.begin(); it != slots.end(); ++it)
		if(*it == slot) {
			slots.erase(it);
			return;
		}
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
