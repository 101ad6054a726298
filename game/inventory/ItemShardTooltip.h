// The inventory's tooltip of a shard item: the shards held against the set,
// and the Unlock button that opens a complete set.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/Tooltip.h"

namespace engine {
class Button;
class Image;
class Object;
class Slider;
}
class LocaleObject;
class ShardItem;

class ItemShardTooltip : public Tooltip {
public:
	void Initialize(const ShardItem* newShardItem);
	// The Unlock button.
	void OpenShardItem();

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> descText;
	engine::Handle<LocaleObject> shardsText;
	engine::Handle<engine::Slider> progressBar;
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<engine::Object> itemTypeIcon;
	engine::Handle<engine::Button> unlockButton;

private:
	const ShardItem* shardItem = nullptr;
};
