// The mana badge of abilities, heroes and enemies: an icon on a background,
// blue, red or both; purple changes only the icon.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/DefinitionEnums.h"

#include "engine/render/Types.h"

#include <string>

namespace engine {
class Image;
class Object;
}

class ManaIcon : public engine::Behaviour {
public:
	// Show the badge of a mana type; None hides it.
	void Initialize(ManaType manaType);

	// Build a badge of the game's mana art under a parent: a square of the
	// given side at an anchor of it, hidden until a type is shown.
	static ManaIcon* Build(engine::Object* parent, float side, engine::Vec2 anchor, engine::Vec2 offset = {});

public:
	engine::Handle<engine::Image> manaIcon;
	engine::Handle<engine::Image> manaBg;
	std::string blueMana;
	std::string redMana;
	std::string redBlueMana;
	std::string blueBg;
	std::string redBg;
	std::string redBlueBg;
	std::string purpleMana;
};
