// A fixed set of reusable interface objects (list rows, icons, effects). An
// object is free while it is not active in the hierarchy; the pool never
// grows by itself.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <vector>

class ObjectPooler {
public:
	// Deactivate an object and keep it in the pool.
	void Add(engine::Object* newObject);
	// The first free object, or none when every one is in use; the caller activates it.
	engine::Object* GetObject() const;
	// Deactivate every object, freeing them all.
	void ResetObjects();
	size_t Size() const;

public:
	std::vector<engine::Handle<engine::Object>> objects;
};
