// A hero's card on the roster: portrait, name and title, mana colour, level
// and power, evolution stars and shard progress, and a badge when the hero
// can be levelled up, evolved or unlocked. A locked hero shows its base
// power, greyed portrait and starting stars, and says whether its shards
// already unlock it. A tap selects the hero; the roster opens it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <array>

namespace engine {
class Image;
class Object;
class Slider;
}
class LocaleObject;
class ManaIcon;
class UnitInstance;

class RosterUnitEntry : public engine::Behaviour {
public:
	static constexpr int stars = 7;

	void Initialize(UnitInstance* newUnitInstance);
	// The card's appearance.
	void FadeIn();
	// The tap.
	void SelectUnit();

	// A card of the given size under a parent.
	static RosterUnitEntry* Build(engine::Object* parent, float width, float height);

public:
	UnitInstance* unitInstance = nullptr;
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> titleText;
	engine::Handle<LocaleObject> levelText;
	engine::Handle<LocaleObject> powerText;
	engine::Handle<engine::Image> icon;
	engine::Handle<ManaIcon> manaIcon;
	std::array<engine::Handle<engine::Image>, stars> starIcons;
	const char* starSprite = "art/ui/star_filled.svg";
	const char* starDisabledSprite = "art/ui/star_empty.svg";
	engine::Handle<engine::Image> shardIcon;
	engine::Handle<LocaleObject> shardsText;
	engine::Handle<engine::Slider> progressBar;
	engine::Handle<engine::Object> maxText;
	engine::Handle<engine::Object> lockedText;
	engine::Handle<engine::Object> unlockText;
	engine::Handle<engine::Object> badgeImage;
};
