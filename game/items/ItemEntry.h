// The icon every screen draws an item with: the item's picture in its rarity
// frame, the type icon, the puzzle mark of shard kinds, and as the screen
// needs them the quantity, a drop chance, a collection level, the upgrade
// badge and the lock and check marks. One Initialize per source (an item, a
// reward, an owned quantity, a collection record...) fills it; while active
// it keeps its quantity current through the quantity events, and a tap turns
// into the selection event its item calls for (a drop reward, a currency, a
// collection record, a plain item, or a deselection), which the screen that
// listens answers.
//
// An entry is reused by its screen: what a variant does not set stays from
// the last use (the collection record until deactivation, the item-shard
// reward always, the select switches until changed), so a screen picks the
// variants that reset what it needs.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ValueRecords.h"

#include <memory>
#include <optional>

namespace engine {
class Image;
class Object;
}
class CollectionItem;
class Item;
class ItemQuantity;
class ItemShardReward;
class ItemTypeIcon;
class LocaleObject;

class ItemEntry : public engine::Behaviour {
public:
	// The optional parts a screen's entry has.
	struct Parts {
		bool quantity = true;
		bool probability = false;
		bool minMax = false;
		bool badge = false;
		bool lock = false;
		bool check = false;
		bool level = false;
	};

	// Engine hooks: activation listens to the quantity events; deactivation
	// stops, forgets the collection record and hides the badge.
	void OnEnable() override;
	void OnDisable() override;

	// The drawing every variant ends with: icon, frame, type icon, puzzle mark.
	void Initialize();
	// An item alone, no quantity; forgets reward, owned quantity and modifier.
	void Initialize(const Item* newItem);
	// A reward with its quantity; forgets the owned quantity and modifier.
	void Initialize(const Reward& reward);
	// An item with its quantity text shown (the text shows the kept reward or
	// owned quantity, not the number).
	void Initialize(const Item* newItem, int newQuantity);
	// A reward with its drop chance (0 to 1).
	void Initialize(const Reward& reward, float newProbability);
	// An owned quantity; none leaves the entry as it was.
	void Initialize(std::shared_ptr<ItemQuantity> itemQuantity);
	// An owned quantity shown with a number added, refreshed only by the next
	// quantity event.
	void Initialize(std::shared_ptr<ItemQuantity> itemQuantity, int newQuantityModifier);
	// An item with a range, stored only.
	void Initialize(const Item* newItem, int newMin, int newMax);
	// An item with a number and a chance.
	void Initialize(const Item* newItem, int newQuantity, float newProbability);
	// An item-shard reward to select; nothing is drawn.
	void Initialize(const ItemShardReward* newItemShardReward);
	// A collection record: locked or levelled, with the upgrade badge.
	void Initialize(std::shared_ptr<CollectionItem> newCollectionItem);

	// Quantity and collection refreshers, each on the entry's own data.
	void UpdateQuantity();
	void UpdateAvailableQuantity();
	void UpdateCraftingQuantity();
	void UpdateDisassembledQuantity();
	void InactiveIfNoQuantity();
	void DisableIfNoQuantity();
	void InactiveIfNoAvailableQuantity();
	void DisableIfNoAvailableQuantity();
	void UpdateUI();
	void UpdateQuantityAmount();
	void UpdateQuantityAmount(int newQuantity);
	void UpdateMinMax(int newMin, int newMax);

	// Marks and looks.
	void ShowBadge(bool showValue);
	void ShowCheck(bool showValue);
	void DisabledSprite();
	void DefaultSprite();
	void EnableSelect(bool selectedBool, bool deselectedBool);
	void ClearCollectionItem();

	// The tap: the selection event the item calls for.
	virtual void SelectItem();

	// What the entry holds.
	int QuantityAmount() const;
	void SetQuantityAmount(int value);
	const Item* CurrentItem() const;
	void SetCurrentItem(const Item* value);
	CollectionItem* CurrentCollectionItem() const;
	const std::optional<Reward>& CurrentReward() const;
	void SetCurrentReward(const std::optional<Reward>& value);
	const std::shared_ptr<ItemQuantity>& CurrentItemQuantity() const;
	void SetCurrentItemQuantity(std::shared_ptr<ItemQuantity> value);
	const ItemShardReward* CurrentItemShardReward() const;
	void SetCurrentItemShardReward(const ItemShardReward* value);

	// Build an entry of the given side under a parent, with the parts asked
	// for; its tap selects.
	static ItemEntry* Build(engine::Object* parent, float side, const Parts& parts);

public:
	engine::Handle<engine::Image> iconImage;
	engine::Handle<engine::Image> iconFrame;
	engine::Handle<engine::Object> itemTypeIcon;
	engine::Handle<engine::Object> puzzleIcon;
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<engine::Object> probabilityView;
	engine::Handle<LocaleObject> probabilityText;
	engine::Handle<LocaleObject> minMaxText;
	engine::Handle<engine::Object> badgeIcon;
	engine::Handle<engine::Object> lockIcon;
	engine::Handle<engine::Object> checkIcon;
	engine::Handle<LocaleObject> levelText;
	engine::Handle<engine::Object> maxLevelText;
	engine::Handle<engine::Object> levelBg;

	bool selectEnabled = true;
	bool deselectEnabled = false;
	float probability = 0.f;
	int quantityAmount = 0;
	int min = 0;
	int max = 0;
	int quantityModifier = 0;
	const Item* item = nullptr;
	std::shared_ptr<CollectionItem> collectionItem;
	std::optional<Reward> currentReward;
	std::shared_ptr<ItemQuantity> currentItemQuantity;
	const ItemShardReward* itemShardReward = nullptr;

private:
	// The type icon for equipment and item shards, hidden for other kinds.
	void TypeIconByKind();
	ItemTypeIcon* TypeIcon() const;
	// Show a number in the quantity text, shortened with K, M or B.
	void ShowQuantity(int shown);
	bool QuantityShown() const;
	static void SetShown(const engine::Handle<engine::Object>& part, bool shown);

	engine::ConnectionList subscriptions;
};
