/*
 * Builds, rearranges and searches the object tree, and hands the effects on behaviours to the
 * engine. Ownership runs downwards through unique_ptr, with raw parent pointers leading back up;
 * the engine holds the roots. Changes to parent, activity or behaviours first update the tree and
 * then ask the engine to refresh, so the engine sees the new state. An object marked destroyed
 * stays linked for a while, which is why searches and activity checks test that flag.
 */
#include "engine/core/Object.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <atomic>
#include <deque>

namespace engine {

std::uint64_t detail::NextKindBit()
{
	// Call 0 gets bit 0 and call 63 the top bit; shifting a 64-bit value by 64 would be undefined,
	// hence the range test.
	static std::atomic<int> taken = 0;
	const int bit = taken.fetch_add(1);
	return bit < 64 ? std::uint64_t{1} << bit : 0;
}



Object* Object::Create(std::string name, Object* parent)
{
	Engine& engine = parent ? parent->engine : Engine::Current();
	std::unique_ptr<Object> object(new Object(std::move(name), engine));
	// Taken before the move, since the unique_ptr is empty once the new owner has it.
	Object* raw = object.get();
	if(parent) {
		raw->parent = parent;
		parent->children.push_back(std::move(object));
	}
	else
		engine.AddRoot(std::move(object));
	return raw;
}



void Object::Destroy(Object* object)
{
	if(object && !object->destroyed)
		object->engine.DestroyTree(object);
}



Object::Object(std::string name, Engine& engine)
	: engine(engine), name(std::move(name))
{
}



Object::~Object()
{
	// Children first, then components, so nothing outlives what it hangs on.
	children.clear();
	components.clear();
}



const std::string& Object::Name() const
{
	return name;
}



void Object::SetName(std::string name)
{
	this->name = std::move(name);
}



Object* Object::Parent() const
{
	return parent;
}



void Object::SetParent(Object* newParent)
{
	if(destroyed || newParent == parent || newParent == this)
		return;
	// Refuses a new parent from this object's own subtree: the two would own each other and drop
	// out of the tree.
	for(Object* up = newParent; up; up = up->parent)
		if(up == this)
			return;
	// Holds ownership between the two owners, so the object survives leaving its old parent's
	// list.
	auto self = engine.Detach(this);
	parent = newParent;
	if(newParent)
		newParent->children.push_back(std::move(self));
	else
		engine.AddRoot(std::move(self));
	engine.Refresh(this);
}



const std::vector<std::unique_ptr<Object>>& Object::Children() const
{
	return children;
}



size_t Object::ChildCount() const
{
	return children.size();
}



Object* Object::Child(size_t index) const
{
	return index < children.size() ? children[index].get() : nullptr;
}



// With a slash, each segment commits to the first live child of that name and never backtracks: if
// two children are called "a" and only the second has "b", "a/b" gives null. Without one, the
// subtree is searched level by level.
Object* Object::Find(std::string_view nameOrPath) const
{
	auto slash = nameOrPath.find('/');
	if(slash != std::string_view::npos) {
		const Object* at = this;
		while(at && !nameOrPath.empty()) {
			slash = nameOrPath.find('/');
			auto segment = nameOrPath.substr(0, slash);
			nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
			const Object* next = nullptr;
			for(const auto& child : at->children)
				if(!child->destroyed && child->name == segment) {
					next = child.get();
					break;
				}
			at = next;
		}
		return const_cast<Object*>(at);
	}
	// Only children are compared, so the starting object is never its own result.
	std::deque<const Object*> open{this};
	while(!open.empty()) {
		const Object* at = open.front();
		open.pop_front();
		for(const auto& child : at->children) {
			if(child->destroyed)
				continue;
			if(child->name == nameOrPath)
				return child.get();
			open.push_back(child.get());
		}
	}
	return nullptr;
}



Object* Object::Root()
{
	Object* at = this;
	while(at->parent)
		at = at->parent;
	return at;
}



bool Object::ActiveSelf() const
{
	return activeSelf;
}



bool Object::ActiveInHierarchy() const
{
	for(const Object* at = this; at; at = at->parent)
		if(!at->activeSelf || at->destroyed)
			return false;
	return true;
}



void Object::SetActive(bool active)
{
	if(activeSelf == active || destroyed)
		return;
	activeSelf = active;
	engine.Refresh(this);
}



bool Object::Destroyed() const
{
	return destroyed;
}



void Object::KeepAcrossScenes()
{
	// Only a root can be kept by itself, so a child first leaves its parent.
	if(parent)
		SetParent(nullptr);
	kept = true;
	sceneIndex = -1;
}



bool Object::KeptAcrossScenes() const
{
	return kept;
}



int Object::SceneIndex() const
{
	return sceneIndex;
}



const std::vector<std::unique_ptr<Component>>& Object::Components() const
{
	return components;
}



Engine& Object::GetEngine() const
{
	return engine;
}



Component* Object::Attach(std::unique_ptr<Component> component)
{
	Component* raw = component.get();
	// Set before the refresh below, because GetEngine on a component goes through this pointer.
	raw->object = this;
	kinds |= raw->kinds;
	components.push_back(std::move(component));
	if(auto* behaviour = As<Behaviour>(raw))
		engine.RefreshBehaviour(behaviour);
	return raw;
}



void Object::MarkDestroyed()
{
	destroyed = true;
	for(auto& child : children)
		child->MarkDestroyed();
}



void Object::CollectBehaviours(std::vector<Handle<Behaviour>>& out, bool includeInactive) const
{
	// This object's own active flag is not tested, only those of its descendants; the caller
	// decides about the top.
	for(const auto& component : components)
		if(auto* behaviour = As<Behaviour>(component.get()))
			out.emplace_back(behaviour);
	for(const auto& child : children)
		if(includeInactive || child->activeSelf)
			child->CollectBehaviours(out, includeInactive);
}



Component::~Component() = default;



Object* Component::GetObject() const
{
	return object;
}



// Valid only after Attach: in the component's constructor the object pointer is still null.
Engine& Component::GetEngine() const
{
	return object->GetEngine();
}

} // namespace engine
