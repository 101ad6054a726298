// The inventory (scene 7): three tabs over the player's items. Collection
// lists every equipment item with its collection level, locked ones last;
// a tap opens the upgrade tooltip, where a level is bought with copies and
// gold, and reaching level 5 grants the item's reward once. Items lists the
// equipment the player owns with its counts. Shards lists the shard items
// whose shards the player holds; a full set opens into a random reward.
// Type tabs filter the first two lists and toggle off when tapped again.
//
// Nothing of the screen itself is saved; every grant, payment and level
// goes through GameController and the collection records, which save.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/model/ValueRecords.h"
#include "game/ui/BaseState.h"

#include <array>
#include <vector>

namespace engine {
class Image;
class Object;
class ScrollRect;
}
class CollectionItem;
class ItemShardTooltip;
class ItemType;
class InventoryTutorial;
class ItemUpgradeTooltip;
class PopupShardItemOpened;
class ShardItem;
class TabEntry;

class Inventory : public BaseState {
public:
	Inventory();

	// Engine hooks: activation listens to the list's taps; start opens the
	// Collection tab.
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;

	// Tabs and filters.
	void SelectCollection();
	void SelectItems();
	void SelectShards();
	void SelectItemType(const ItemType* itemType);
	void SelectTab(TabEntry* tabEntry);
	// The two tab badges.
	void UpdateUI();

	// Lists.
	void LoadCollection();
	void LoadBattleItems();
	void LoadShardItems();

	// Tooltips, the shard opening and the reward of the top level.
	void ShowItemUpgradeTooltip(CollectionItem* collectionItem);
	void SelectShardItem(const ShardItem* shardItem);
	void OpenShardItem(const ShardItem* shardItem);
	void OnCollectionItemUpgraded(CollectionItem* collectionItem);
	void Back() override;

	bool CollectionTabSelected() const;
	bool InventoryTabSelected() const;
	bool ShardsTabSelected() const;
	const ItemType* SelectedItemType() const;

	// The level past which nothing is bought.
	static constexpr int maxLevel = 5;

public:
	engine::Handle<engine::Object> itemsView;
	engine::Handle<engine::Object> shardsView;
	engine::Handle<engine::ScrollRect> itemsScroll;
	// The Collection, Items and Shards tabs' backgrounds: the shown one highlighted.
	std::array<engine::Handle<engine::Image>, 3> tabImages;
	engine::Handle<engine::Object> collectionBadge;
	engine::Handle<engine::Object> shardsBadge;
	engine::Handle<engine::Object> itemShardTooltipInstance;
	engine::Handle<engine::Object> itemUpgradeTooltipInstance;
	engine::Handle<engine::Object> popupShardItemOpenedInstance;
	std::vector<std::pair<engine::Handle<TabEntry>, const ItemType*>> typeTabs;
	ObjectPooler itemEntries;
	ObjectPooler shardEntries;
	engine::Handle<InventoryTutorial> inventoryTutorial;

protected:
	void Build() override;
	void InstantiateTemplates() override;

private:
	void ShowReward(const Reward& reward);
	// The three tabs, in the order of their tab images.
	enum class Tab { Collection, Items, Shards };
	void PlayTabs(std::initializer_list<const char*> restart, std::initializer_list<const char*> backwards);
	// Make a tab the shown one: its tweens when it was not, its highlight.
	void ShowTab(Tab tab, std::initializer_list<const char*> restart, std::initializer_list<const char*> backwards);

	const ItemType* selectedItemType = nullptr;
	bool collectionTabSelected = false;
	bool inventoryTabSelected = false;
	bool shardsTabSelected = false;
	TabEntry* selectedTab = nullptr;
	engine::ConnectionList inventorySubscriptions;
};
