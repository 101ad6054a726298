#include "engine/core/Event.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace detail {

void Hold(SlotBase* slot)
{
	++slot->holders;
}



void Drop(SlotBase* slot)
{
	if(--slot->holders == 0)
		delete slot;
}



SlotList::~SlotList()
{
	if(walks)
	{
		// Destroyed by one of its own handlers: the raises in progress keep
		// the slots they began with, and the outermost frees them.
		auto* orphan = new std::vector<SlotBase*>(std::move(slots));
		for(SlotBase* slot : *orphan)
			slot->list = nullptr;
		Walk* outermost = walks;
		for(Walk* walk = walks; walk; walk = walk->outer)
		{
			walk->orphan = orphan;
			outermost = walk;
		}
		outermost->ownsOrphan = true;
		return;
	}
	// Every slot is marked first: freeing one may end another subscription
	// (a handler that owned a connection), which must then find it gone.
	std::vector<SlotBase*> gone = std::move(slots);
	for(SlotBase* slot : gone)
	{
		slot->connected = false;
		slot->list = nullptr;
	}
	for(SlotBase* slot : gone)
		Drop(slot);
}



void SlotList::Add(SlotBase* slot)
{
	slot->list = this;
	Hold(slot);
	slots.push_back(slot);
	++live;
}



void SlotList::Remove(SlotBase* slot)
{
	if(!slot->connected)
		return;
	slot->connected = false;
	--live;
	if(walks)
	{
		dirty = true;
		return;
	}
	// Searched from the end: the subscriptions that end soonest are mostly
	// the latest (a lasting effect that came and went).
	auto it = std::find(slots.rbegin(), slots.rend(), slot);
	if(it != slots.rend())
	{
		slots.erase(std::next(it).base());
		slot->list = nullptr;
		Drop(slot);
	}
}



void SlotList::Clear()
{
	for(SlotBase* slot : slots)
		slot->connected = false;
	live = 0;
	if(walks)
	{
		dirty = true;
		return;
	}
	std::vector<SlotBase*> gone;
	gone.swap(slots);
	for(SlotBase* slot : gone)
		slot->list = nullptr;
	for(SlotBase* slot : gone)
		Drop(slot);
	// The list keeps its room for the next subscribers (a battle's events
	// fill up again in the next battle).
	if(slots.empty())
	{
		gone.clear();
		slots.swap(gone);
	}
}



void SlotList::Compact()
{
	dirty = false;
	// One at a time from the front: freeing a slot may end other
	// subscriptions of this list, which then leave it at once.
	size_t i = 0;
	while(i < slots.size())
	{
		SlotBase* slot = slots[i];
		if(slot->connected)
		{
			++i;
			continue;
		}
		slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
		slot->list = nullptr;
		const size_t left = slots.size();
		Drop(slot);
		if(slots.size() != left)
			i = 0;
	}
}



SlotList::Walk::Walk(SlotList& list)
	: list(&list), outer(list.walks), count(list.slots.size())
{
	list.walks = this;
}



SlotList::Walk::~Walk()
{
	if(orphan)
	{
		if(ownsOrphan)
		{
			for(SlotBase* slot : *orphan)
				slot->connected = false;
			for(SlotBase* slot : *orphan)
				Drop(slot);
			delete orphan;
		}
		return;
	}
	list->walks = outer;
	if(!outer && list->dirty)
		list->Compact();
}

} // namespace detail



Connection::Connection(detail::SlotBase* slot)
	: slot(slot)
{
	detail::Hold(slot);
}



Connection::Connection(Connection&& other) noexcept
	: slot(std::exchange(other.slot, nullptr))
{
}



Connection& Connection::operator=(Connection&& other) noexcept
{
	if(this != &other)
	{
		Disconnect();
		slot = std::exchange(other.slot, nullptr);
	}
	return *this;
}



Connection::~Connection()
{
	Disconnect();
}



void Connection::Disconnect()
{
	detail::SlotBase* ending = std::exchange(slot, nullptr);
	if(!ending)
		return;
	if(ending->list)
		ending->list->Remove(ending);
	else
		// The event is gone; a raise it left in progress must skip it.
		ending->connected = false;
	detail::Drop(ending);
}



void Connection::Release()
{
	if(slot)
		detail::Drop(std::exchange(slot, nullptr));
}



bool Connection::Connected() const
{
	return slot && slot->connected && slot->list;
}



void ConnectionList::Add(Connection connection)
{
	connections.push_back(std::move(connection));
}



ConnectionList& ConnectionList::operator+=(Connection connection)
{
	Add(std::move(connection));
	return *this;
}



void ConnectionList::DisconnectAll()
{
	// Disconnect in reverse order of subscription, like unwinding.
	while(!connections.empty())
	{
		connections.back().Disconnect();
		connections.pop_back();
	}
}



size_t ConnectionList::Size() const
{
	return connections.size();
}



void ConnectionList::Reserve(size_t count)
{
	connections.reserve(count);
}

} // namespace engine
