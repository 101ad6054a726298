// One stat line of the item tooltip and the item popups ("+12% attack").
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Object;
}
class LocaleObject;

class ItemStatEntry : public engine::Behaviour {
public:
	// Show a finished stat line.
	void Initialize(const std::string& localeText);

	// Build a line of the given width under a parent, hidden.
	static engine::Object* Build(engine::Object* parent, float width);

public:
	engine::Handle<LocaleObject> text;
};
