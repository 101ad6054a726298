// The definitions of one kind, in file order, with their lookup by id. The
// registry owns them; everyone else holds const pointers, since design data
// never changes while the game runs.
#pragma once

#include <map>
#include <memory>
#include <vector>

template <class T, class Key = int>
class Registry {
public:
	// The definition with that id, or none.
	const T* Find(const Key& id) const;
	// The definition with that id when it is of kind K, or none.
	template <class K>
	const K* FindAs(const Key& id) const;
	// Every definition, in the order the content files list them.
	const std::vector<const T*>& All() const;
	size_t Size() const;

	// For the loader: takes the definition unless its id is taken, and hands
	// back the stored one (none when refused) to be filled in.
	T* Add(std::unique_ptr<T> definition, const Key& id);

private:
	std::vector<std::unique_ptr<T>> owned;
	std::vector<const T*> list;
	std::map<Key, T*> byId;
};



template <class T, class Key>
const T* Registry<T, Key>::Find(const Key& id) const
{
	auto it = byId.find(id);
	return it == byId.end() ? nullptr : it->second;
}

template <class T, class Key>
template <class K>
const K* Registry<T, Key>::FindAs(const Key& id) const
{
	return dynamic_cast<const K*>(Find(id));
}

template <class T, class Key>
const std::vector<const T*>& Registry<T, Key>::All() const
{
	return list;
}

template <class T, class Key>
size_t Registry<T, Key>::Size() const
{
	return list.size();
}

template <class T, class Key>
T* Registry<T, Key>::Add(std::unique_ptr<T> definition, const Key& id)
{
	if(!definition || byId.count(id))
		return nullptr;
	T* stored = definition.get();
	owned.push_back(std::move(definition));
	list.push_back(stored);
	byId.emplace(id, stored);
	return stored;
}
