#include "engine/core/Event.h"

namespace engine {

Connection::Connection(std::function<void()> disconnect, std::function<bool()> connected)
	: disconnect(std::move(disconnect)), connected(std::move(connected))
{
}



Connection::Connection(Connection&& other) noexcept
	: disconnect(std::move(other.disconnect)), connected(std::move(other.connected))
{
	other.disconnect = nullptr;
	other.connected = nullptr;
}



Connection& Connection::operator=(Connection&& other) noexcept
{
	if(this != &other) {
		Disconnect();
		disconnect = std::move(other.disconnect);
		connected = std::move(other.connected);
		other.disconnect = nullptr;
		other.connected = nullptr;
	}
	return *this;
}



Connection::~Connection()
{
	Disconnect();
}



void Connection::Disconnect()
{
	connected = nullptr;
	if(disconnect) {
		auto fn = std::move(disconnect);
		disconnect = nullptr;
		fn();
	}
}



void Connection::Release()
{
	disconnect = nullptr;
	connected = nullptr;
}



bool Connection::Connected() const
{
	if(!disconnect)
		return false;
	return !connected || connected();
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
	while(!connections.empty()) {
		connections.back().Disconnect();
		connections.pop_back();
	}
}



size_t ConnectionList::Size() const
{
	return connections.size();
}

} // namespace engine
