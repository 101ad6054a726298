// The tooltip of a loot container: its picture, its name and what it may
// hold, both with the kind of item put in ("a pouch of <0>").
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Tooltip.h"

namespace engine {
class Image;
class Object;
}
class DropReward;
class LocaleObject;

class DropRewardTooltip : public Tooltip, public InitializedWith<const DropReward*> {
public:
	// Fill with a container; none leaves the texts as they were.
	void Initialize(const DropReward* newDropReward) override;

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> descText;
	engine::Handle<engine::Image> icon;
	const DropReward* dropReward = nullptr;
};
