// Weak references to engine objects. Everything that lives in the object tree
// (objects and their components) carries a life token; a Handle reads empty
// from the moment its target is destroyed, even though the memory itself is
// only freed at the end of the frame. Single instances, popups held by
// screens and anything kept outside the tree hold Handles, never raw pointers.
#pragma once

#include <memory>

namespace engine {

class Engine;

struct LifeToken {
	bool alive = true;
};


// Base of anything a Handle can point at.
class Trackable {
public:
	Trackable() = default;
	Trackable(const Trackable&) = delete;
	Trackable& operator=(const Trackable&) = delete;
	virtual ~Trackable();

	// False from the moment the object is destroyed.
	bool Alive() const;
	std::weak_ptr<LifeToken> Life() const;

protected:
	friend class Engine;
	// Marks the object dead: every Handle to it reads empty from now on.
	void Kill();

private:
	std::shared_ptr<LifeToken> life = std::make_shared<LifeToken>();
};


template <class T>
class Handle {
public:
	Handle() = default;
	Handle(T* target);
	template <class U>
	Handle(const Handle<U>& other);

	// The target, or nullptr once it has been destroyed.
	T* Get() const;
	T* operator->() const;
	explicit operator bool() const;
	void Reset();

	template <class U>
	bool operator==(const Handle<U>& other) const;
	bool operator==(const T* other) const;

private:
	template <class U>
	friend class Handle;

	T* target = nullptr;
	std::weak_ptr<LifeToken> life;
};



template <class T>
Handle<T>::Handle(T* target)
	: target(target)
{
	if(target)
		life = target->Life();
}



template <class T>
template <class U>
Handle<T>::Handle(const Handle<U>& other)
	: target(other.Get()), life(other.life)
{
}



template <class T>
T* Handle<T>::Get() const
{
	auto token = life.lock();
	return token && token->alive ? target : nullptr;
}



template <class T>
T* Handle<T>::operator->() const
{
	return Get();
}



template <class T>
Handle<T>::operator bool() const
{
	return Get() != nullptr;
}



template <class T>
void Handle<T>::Reset()
{
	target = nullptr;
	life.reset();
}



template <class T>
template <class U>
bool Handle<T>::operator==(const Handle<U>& other) const
{
	return Get() == other.Get();
}



template <class T>
bool Handle<T>::operator==(const T* other) const
{
	return Get() == other;
}

} // namespace engine
