// An entry of the inventory's Shards tab: the shard item with its shards held
// against the set and a badge once the set is complete; a tap opens its
// tooltip.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Object;
class Slider;
}
class LocaleObject;
class ShardItem;

class ShardItemEntry : public engine::Behaviour {
public:
	// Engine hooks: while shown the entry follows the shards held.
	void OnEnable() override;
	void OnDisable() override;

	void Initialize(const ShardItem* newShardItem);
	void UpdateUI();
	void SelectShardItem();
	const ShardItem* CurrentShardItem() const;

	static ShardItemEntry* Build(engine::Object* parent, float side);

public:
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<engine::Object> itemTypeIcon;
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<engine::Slider> progressBar;
	engine::Handle<engine::Object> badgeIcon;

private:
	const ShardItem* shardItem = nullptr;
	engine::ConnectionList subscriptions;
};
