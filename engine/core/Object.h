// An object of the scene tree: a name, an active flag, a parent, children and
// components. An object is active in the hierarchy when it and all of its
// parents are active; its behaviours get their hooks as that changes:
//
//   creation   the first time the object is active in the hierarchy
//   activation each time the behaviour becomes active and enabled
//   start      once, before the first frame in which it is active
//   update     every frame while it is active
//   deactivation, destruction
//
// Parents own their children; root objects are owned by the engine, and
// belong to the scene that was loading when they were made unless they are
// kept across scene loads. Destroy takes effect at once (hooks run, handles
// read empty, no further updates or sequences) but memory is freed only at
// the end of the frame, so an object may destroy itself from its own hook.
#pragma once

#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class Engine;


// The component classes that per-frame passes look for (a canvas, a graphic,
// a layout group...) each get one bit, which their objects remember, so
// finding one is a mask test and a static cast instead of a dynamic_cast on
// every component of every node. A class takes part by naming itself
//     using IndexedKind = ThisClass;
// and calling MarkKind<ThisClass>() in its constructor; its subclasses then
// carry its bit too. Other classes are found by dynamic_cast as before.
namespace detail {
	// The next free bit, or 0 once all 64 are taken (then lookups of that
	// class fall back to dynamic_cast).
	std::uint64_t NextKindBit();

	template <class T>
	constexpr bool indexedKind = requires { typename T::IndexedKind; }
		&& std::is_same_v<typename T::IndexedKind, T>;
}

template <class T>
std::uint64_t KindBit()
{
	static const std::uint64_t bit = detail::NextKindBit();
	return bit;
}


class Object : public Trackable {
public:
	// Make an object under a parent (or a root when parent is null), active.
	static Object* Create(std::string name, Object* parent = nullptr);
	// Destroy an object and its subtree (no effect on one already destroyed).
	static void Destroy(Object* object);

	~Object() override;

	// Identity and place in the tree.
	const std::string& Name() const;
	void SetName(std::string name);
	Object* Parent() const;
	// Move under another parent (null makes it a root), keeping its activity.
	void SetParent(Object* parent);
	const std::vector<std::unique_ptr<Object>>& Children() const;
	size_t ChildCount() const;
	Object* Child(size_t index) const;
	// The first descendant with this name, searched breadth-first; a path
	// "a/b/c" walks children by name.
	Object* Find(std::string_view nameOrPath) const;
	Object* Root();

	// Activity.
	bool ActiveSelf() const;
	bool ActiveInHierarchy() const;
	void SetActive(bool active);
	bool Destroyed() const;

	// Keep this root object alive across scene loads.
	void KeepAcrossScenes();
	bool KeptAcrossScenes() const;
	// The build index of the scene the object belongs to (-1 when kept).
	int SceneIndex() const;

	// Components.
	template <class T, class... Args>
	T* AddComponent(Args&&... args);
	template <class T>
	T* GetComponent() const;
	template <class T>
	T* GetComponentInChildren(bool includeInactive = false) const;
	template <class T>
	std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
	const std::vector<std::unique_ptr<Component>>& Components() const;
	// A component as a T, or null: a dynamic_cast that indexed kinds answer
	// with a bit test.
	template <class T>
	static T* As(Component* component);

	Engine& GetEngine() const;

private:
	friend class Engine;
	explicit Object(std::string name, Engine& engine);

	Component* Attach(std::unique_ptr<Component> component);
	void MarkDestroyed();
	void CollectBehaviours(std::vector<Handle<Behaviour>>& out, bool includeInactive) const;

	Engine& engine;
	std::string name;
	// The kind bits of every component attached (see KindBit).
	std::uint64_t kinds = 0;
	bool activeSelf = true;
	bool kept = false;
	bool destroyed = false;
	int sceneIndex = -1;
	Object* parent = nullptr;
	std::vector<std::unique_ptr<Object>> children;
	std::vector<std::unique_ptr<Component>> components;
};


// Anything attached to an object.
class Component : public Trackable {
public:
	~Component() override;

	Object* GetObject() const;
	// Shortcut to the object's engine.
	Engine& GetEngine() const;

	// Whether this component is of an indexed kind (see KindBit).
	template <class T>
	bool IsKind() const { return kinds & KindBit<T>(); }

protected:
	template <class T>
	void MarkKind() { kinds |= KindBit<T>(); }

private:
	friend class Object;
	Object* object = nullptr;
	std::uint64_t kinds = 0;
};



template <class T, class... Args>
T* Object::AddComponent(Args&&... args)
{
	static_assert(std::is_base_of_v<Component, T>);
	return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}



template <class T>
T* Object::GetComponent() const
{
	if constexpr(detail::indexedKind<T>) {
		if(const std::uint64_t bit = KindBit<T>()) {
			if(!(kinds & bit))
				return nullptr;
			for(const auto& component : components)
				if((component->kinds & bit) && component->Alive())
					return static_cast<T*>(component.get());
			return nullptr;
		}
	}
	for(const auto& component : components)
		if(auto* found = dynamic_cast<T*>(component.get()); found && component->Alive())
			return found;
	return nullptr;
}



template <class T>
T* Object::As(Component* component)
{
	if constexpr(detail::indexedKind<T>) {
		if(const std::uint64_t bit = KindBit<T>())
			return component && (component->kinds & bit) ? static_cast<T*>(component) : nullptr;
	}
	return dynamic_cast<T*>(component);
}



template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const
{
	if(!includeInactive && !ActiveInHierarchy())
		return nullptr;
	if(auto* found = GetComponent<T>())
		return found;
	for(const auto& child : children)
		if(!child->destroyed)
			if(auto* found = child->GetComponentInChildren<T>(includeInactive))
				return found;
	return nullptr;
}



template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const
{
	std::vector<T*> out;
	if(!includeInactive && !ActiveInHierarchy())
		return out;
	for(const auto& component : components)
		if(T* found = As<T>(component.get()); found && component->Alive())
			out.push_back(found);
	for(const auto& child : children)
		if(!child->destroyed) {
			auto more = child->GetComponentsInChildren<T>(includeInactive);
			out.insert(out.end(), more.begin(), more.end());
		}
	return out;
}

} // namespace engine
