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

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class Engine;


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

	Engine& GetEngine() const;

private:
	friend class Engine;
	explicit Object(std::string name, Engine& engine);

	Component* Attach(std::unique_ptr<Component> component);
	void MarkDestroyed();
	void CollectBehaviours(std::vector<Handle<Behaviour>>& out, bool includeInactive) const;

	Engine& engine;
	std::string name;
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

private:
	friend class Object;
	Object* object = nullptr;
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
	for(const auto& component : components)
		if(auto* found = dynamic_cast<T*>(component.get()); found && component->Alive())
			return found;
	return nullptr;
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
		if(auto* found = dynamic_cast<T*>(component.get()); found && component->Alive())
			out.push_back(found);
	for(const auto& child : children)
		if(!child->destroyed) {
			auto more = child->GetComponentsInChildren<T>(includeInactive);
			out.insert(out.end(), more.begin(), more.end());
		}
	return out;
}

} // namespace engine
