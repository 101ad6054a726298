// The inventory's reward popup: what a set of shards or a level 5 gave; a tap
// on the reward opens its tooltip.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ValueRecords.h"
#include "game/ui/Popup.h"

#include <optional>

namespace engine {
class Image;
class Object;
}
class LocaleObject;

class PopupShardItemOpened : public Popup {
public:
	void Initialize(const Reward& reward);
	// A tap on the reward: its tooltip.
	void SelectItem();
	const std::optional<Reward>& ShownReward() const;

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> shardsNameText;
	engine::Handle<LocaleObject> rarityText;
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<engine::Object> itemTypeIcon;

private:
	std::optional<Reward> reward;
};
