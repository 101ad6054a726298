// Item types, rarities and items of every kind.
#include "game/model/PackLoader.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {
	// The forge's picker shows this many picks; the inventory's ladder ends at level 5.
	constexpr int maxPicks = 4;
	// One rung leads from a level to the next, so levels 1 to 5 have four rungs. CheckCollection
	// holds rarities to this limit, and CheckCrafting holds recipes to maxPicks.
	constexpr size_t maxUpgradeRungs = 4;
}


// Creates an empty item of the class that "kind" names and hands it to the caller. The fields are
// read later by LoadItem, which finds the class again by casting. A missing, unreadable or unknown
// kind gives null after a report, so the caller has to test the result.
std::unique_ptr<Item> PackLoader::MakeItem(const ProblemSink& sink, const json& node, const std::string& path)
{
	// The table is built once, on the first call, and its functions create a new item each time. A
	// new item class needs a row here, and a branch in LoadItem if it has fields of its own.
	static const std::vector<std::pair<const char*, std::function<std::unique_ptr<Item>()>>> kinds = {
		{"Item", [] { return std::make_unique<Item>(); }},
		{"BattleItem", [] { return std::make_unique<BattleItem>(); }},
		{"Currency", [] { return std::make_unique<Currency>(); }},
		{"Shard", [] { return std::make_unique<Shard>(); }},
		{"ItemShard", [] { return std::make_unique<ItemShard>(); }},
		{"UnitShard", [] { return std::make_unique<UnitShard>(); }},
		{"DiceItem", [] { return std::make_unique<DiceItem>(); }},
		{"DropReward", [] { return std::make_unique<DropReward>(); }},
		{"ShardItem", [] { return std::make_unique<ShardItem>(); }},
		{"ItemShardReward", [] { return std::make_unique<ItemShardReward>(); }},
	};
	auto kindNode = node.find("kind");
	if(kindNode == node.end())
	{
		sink.Report(path, "missing required key \"kind\"");
		return nullptr;
	}
	std::string kind;
	if(!ReadString(sink, *kindNode, JsonPath(path, "kind"), kind))
		return nullptr;
	// The names are collected during the search. The list is complete only when no row matched,
	// which is the only case in which the message uses it.
	std::string known;
	for(const auto& [name, make] : kinds)
	{
		// The comparison is exact, including case: "battleItem" does not match "BattleItem".
		if(kind == name)
			return make();
		known += (known.empty() ? "" : ", ") + std::string(name);
	}
	sink.Report(JsonPath(path, "kind"), "unknown item kind \"" + kind + "\" (expected one of " + known + ")");
	return nullptr;
}

void PackLoader::LoadItemType(JsonObject& object, ItemType& type)
{
	LoadIdentity(object, type);
	Text(object, "singularName", type.singularName, true);
	Text(object, "pluralName", type.pluralName);
	Value(object, "icon", type.icon, &PackLoader::ReadIcon);
	Value(object, "rewardIcon", type.rewardIcon, &PackLoader::ReadIcon);
}

// Reads what items of one rarity share. Two parts are checked once everything is loaded:
// craftRequirements against the recipes in CheckCrafting, and the number of itemUpgrades in
// CheckCollection.
void PackLoader::LoadRarity(JsonObject& object, Rarity& rarity)
{
	LoadIdentity(object, rarity);
	Text(object, "rarityName", rarity.rarityName, true);
	object.Int("rarityLevel", rarity.rarityLevel);
	Value(object, "frame", rarity.frame, &PackLoader::ReadIcon);
	Value(object, "color", rarity.color, &PackLoader::ReadColor);
	object.Int("equipCost", rarity.equipCost);
	object.Int("tokenValue", rarity.tokenValue);
	if(const json* node = object.Find("craftRequirements")) {
		// The nested object gets its own path, so a problem with a count is reported under
		// craftRequirements and not at the top of the rarity.
		JsonObject requirements(object.Sink(), *node, object.PathOf("craftRequirements"));
		requirements.Int("baseItems", rarity.craftRequirements.baseItems);
		requirements.Int("secondaryItems", rarity.craftRequirements.secondaryItems);
		requirements.Int("tertiaryItems", rarity.craftRequirements.tertiaryItems);
	}
	// The reference runs both ways, since LoadItemContainer reads the container's rarity. Neither
	// kind can be loaded completely before the other.
	Ref(object, "itemContainer", rarity.itemContainer, content->itemContainers, "item container");
	object.Float("armoryWeight", rarity.armoryWeight);
	object.Array("upgradeCosts", [&](const json& node, const std::string& path) {
		ReadCost(object.Sink(), node, path, rarity.upgradeCosts.emplace_back());
	});
	// Each entry is one rung of the ladder, and its position says which step it is for. The entry
	// is added before its fields are read, so a bad field does not shift the rungs after it.
	object.Array("itemUpgrades", [&](const json& node, const std::string& path) {
		JsonObject rung(object.Sink(), node, path);
		ItemUpgrade& upgrade = rarity.itemUpgrades.emplace_back();
		rung.Int("requiredItems", upgrade.requiredItems);
		Value(rung, "upgradeCost", upgrade.upgradeCost, &PackLoader::ReadCost);
	});
}

// Reads two fixed ingredients and a number of picks from one item type and rarity. Whether these
// counts agree with the crafted item can only be told once the items are known, so CheckCrafting
// does that.
void PackLoader::LoadCraftingRecipe(JsonObject& object, CraftingRecipe& recipe)
{
	LoadIdentity(object, recipe);
	Value(object, "cost", recipe.cost, &PackLoader::ReadCost, true);
	// The base and the secondary ingredient have the same layout. The pairs hold pointers to the
	// recipe's members, so the loop body fills the recipe itself and not copies.
	for(const auto& [key, ingredient] : {std::pair{"baseItem", &recipe.baseItem},
			std::pair{"secondaryItem", &recipe.secondaryItem}})
		if(const json* node = object.Require(key))
		{
			JsonObject entry(object.Sink(), *node, object.PathOf(key));
			// Starts as null, so a reference that does not resolve leaves the ingredient without
			// an item. CheckCrafting tests for that before it compares the two ingredients.
			const BattleItem* item = nullptr;
			KindRef(entry, "item", item, content->items, "item", "BattleItem", true);
			ingredient->item = item;
			if(entry.Int("quantity", ingredient->quantity, true) && ingredient->quantity < 1)
				entry.Report("quantity", "must be at least 1");
		}
	if(const json* node = object.Require("itemTypeRarity"))
	{
		JsonObject entry(object.Sink(), *node, object.PathOf("itemTypeRarity"));
		// Unlike the two ingredients, the picks may number zero. The upper limit is tested in
		// CheckCrafting.
		ItemTypeRarity& picks = recipe.itemTypeRarity;
		Ref(entry, "itemType", picks.itemType, content->itemTypes, "item type", true);
		Ref(entry, "rarity", picks.rarity, content->rarities, "rarity", true);
		if(entry.Int("quantity", picks.quantity) && picks.quantity < 0)
			entry.Report("quantity", "must not be negative");
	}
}

void PackLoader::LoadItemContainer(JsonObject& object, ItemContainer& container)
{
	LoadIdentity(object, container);
	Value(object, "icon", container.icon, &PackLoader::ReadIcon, true);
	Ref(object, "rarity", container.rarity, content->rarities, "rarity", true);
	Ref(object, "itemType", container.itemType, content->itemTypes, "item type", true);
	object.ContentFile("glow", container.glow);
	object.ContentFile("topLeftFragment", container.topLeftFragment);
	object.ContentFile("topRightFragment", container.topRightFragment);
	object.ContentFile("bottomFragment", container.bottomFragment);
}

// Reads the lists of items shown on the forge's tabs. Collections are not given an identity like
// other definitions, so their place in the file is recorded here by hand.
void PackLoader::LoadItemTypeCollections(JsonObject& root)
{
	root.Array("itemTypeCollections", [&](const json& node, const std::string& path) {
		JsonObject object(root.Sink(), node, path);
		auto collection = std::make_unique<ItemTypeCollection>();
		Ref(object, "itemType", collection->itemType, content->itemTypes, "item type", true);
		object.Array("items", [&](const json& itemNode, const std::string& itemPath) {
			auto* item = ResolveKind<BattleItem>(object.Sink(), itemNode, itemPath, content->items, "item", "BattleItem");
			// An item that does not resolve is left out, because CheckCrafting uses the entries
			// without testing for null.
			if(item)
				collection->items.push_back(item);
		});
		// This has to come before the move below, after which the local pointer is null. The
		// object keeps its address when ownership moves, so the key stays right. The entry points
		// at the sink and the JSON node, so both must live as long as SourceOf may be asked about
		// the collection.
		origins[collection.get()] = Source{&root.Sink(), &node, path};
		content->itemTypeCollections.push_back(std::move(collection));
	});
}

// Needs the collections, items, recipes and rarities loaded, since it compares them with one
// another.
void PackLoader::CheckCrafting()
{
	// An item a forge tab lists must be craftable, and a recipe must not ask
	// for the item it makes.
	for(const auto& collection : content->itemTypeCollections)
		for(size_t i = 0; i < collection->items.size(); ++i)
		{
			const BattleItem* item = collection->items[i];
			const std::string key = "items/" + std::to_string(i);
			// At most one problem is reported per item. If the collection's own type did not
			// resolve, the type test is skipped and the recipe is still checked.
			if(collection->itemType && item->itemType != collection->itemType)
				SourceOf(collection.get()).Report("item id " + std::to_string(item->id)
					+ " is not of the collection's item type, so its tab would list a stranger", key);
			else if(!item->craftingRecipe)
				SourceOf(collection.get()).Report("item id " + std::to_string(item->id)
					+ " has no crafting recipe, so the forge could not make it", key);
		}
	// Goes through every battle item that LoadItem recorded, not only those on a tab, so a recipe
	// is checked even if no collection lists its item.
	for(const BattleItem* item : battleItems)
	{
		const CraftingRecipe* recipe = item->craftingRecipe;
		if(!recipe)
			continue;
		const std::string named = "its crafting recipe id " + std::to_string(recipe->id);
		if(recipe->baseItem.item == item || recipe->secondaryItem.item == item)
			SourceOf(item).Report(named + " takes the item itself as an ingredient", "craftingRecipe");
		// The forge sets aside the recipe's counts and consumes the counts of
		// the item's rarity: they must be the same, or a craft could take
		// copies the player does not have.
		if(recipe->baseItem.item && recipe->baseItem.item == recipe->secondaryItem.item)
			SourceOf(recipe).Report("the base and the secondary ingredient are the same item id "
				+ std::to_string(recipe->baseItem.item->id) + "; the forge counts each on its own", "secondaryItem");
		// Without a rarity there are no requirements to compare the recipe with.
		if(!item->rarity)
			continue;
		const CraftRequirements& needs = item->rarity->craftRequirements;
		// Each row holds the key to report, the recipe's count and the rarity's count. A baseItem
		// quantity of 2 against baseItems 3 is reported at baseItem/quantity of the recipe. As the
		// loop goes by item, a recipe shared by items of different rarities is compared with each
		// of them.
		const std::pair<const char*, std::pair<int, int>> counts[] = {
			{"baseItem/quantity", {recipe->baseItem.quantity, needs.baseItems}},
			{"secondaryItem/quantity", {recipe->secondaryItem.quantity, needs.secondaryItems}},
			{"itemTypeRarity/quantity", {recipe->itemTypeRarity.quantity, needs.tertiaryItems}}};
		for(const auto& [key, pair] : counts)
			if(pair.first != pair.second)
				SourceOf(recipe).Report("is " + std::to_string(pair.first) + " but the crafted item id "
					+ std::to_string(item->id) + "'s rarity id " + std::to_string(item->rarity->id)
					+ " asks for " + std::to_string(pair.second) + " in craftRequirements", key);
		if(recipe->itemTypeRarity.quantity > maxPicks)
			SourceOf(recipe).Report("asks for " + std::to_string(recipe->itemTypeRarity.quantity)
				+ " picks; the forge's picker holds at most " + std::to_string(maxPicks), "itemTypeRarity/quantity");
	}
}

// Checks the upgrade ladders of the rarities and what shard items can give. It reads the
// shardItems list of Globals, so FillGlobalLists must have run before.
void PackLoader::CheckCollection()
{
	// Level 5 is the top everywhere: a fifth rung would lead past it.
	for(const Rarity* rarity : content->rarities.All())
		if(rarity->itemUpgrades.size() > maxUpgradeRungs)
			SourceOf(rarity).Report("has " + std::to_string(rarity->itemUpgrades.size())
				+ " upgrade rungs; collection levels stop at 5, so at most " + std::to_string(maxUpgradeRungs),
				"itemUpgrades");
	// Opening a shard item outside a stage run cannot hold a loot container:
	// the shards would be spent for nothing.
	for(const ShardItem* shardItem : content->globals.shardItems)
	{
		// Remembers the tables already visited for this shard item. It starts empty for each one,
		// so every shard item gets its own report even when they share a table.
		std::set<const ProbabilityList*> seen;
		// Tables still to be searched. A table can contain further tables, so the search works
		// through this stack until it is empty.
		std::vector<const ProbabilityList*> open = {shardItem->probabilityList};
		while(!open.empty())
		{
			const ProbabilityList* next = open.back();
			open.pop_back();
			// Skips a reference that did not resolve and a table already searched. Without the
			// second test, tables that contain each other would keep the search going forever: 1
			// adds 2, 2 adds 1 again, and here the second 1 is dropped.
			if(!next || !seen.insert(next).second)
				continue;
			for(const ProbabilityListProbability& sub : next->probabilityLists)
				open.push_back(sub.probabilityList);
			for(const ProbabilityReward& reward : next->probabilityRewards)
				if(dynamic_cast<const DropReward*>(reward.item))
				{
					SourceOf(shardItem).Report("table id " + std::to_string(next->id) + " can give the loot container "
						"item id " + std::to_string(reward.item->id) + ", which is lost outside a stage run",
						"probabilityList");
					// One report per shard item is enough. The break leaves only the loop over
					// rewards; emptying the stack is what ends the search.
					open.clear();
					break;
				}
		}
	}
}

// Fills an item made by MakeItem: first the fields all items share, then those of its class, found
// by casting. A plain Item matches no branch and has only the shared fields.
void PackLoader::LoadItem(JsonObject& object, Item& item)
{
	LoadIdentity(object, item);
	Ref(object, "itemType", item.itemType, content->itemTypes, "item type", true);
	Text(object, "itemName", item.itemName, true);
	Text(object, "itemDescription", item.itemDescription);
	ReadTextReplacements(object, item.textReplacements);
	Value(object, "icon", item.icon, &PackLoader::ReadIcon);
	Ref(object, "rarity", item.rarity, content->rarities, "rarity", true);
	// Zero is accepted, and the range is judged only if Int returns true.
	if(object.Int("maxQuantity", item.maxQuantity) && item.maxQuantity < 0)
		object.Report("maxQuantity", "must not be negative");

	if(auto* battleItem = dynamic_cast<BattleItem*>(&item))
	{
		// Recorded for CheckItems and CheckCrafting, which run over all battle items later. The
		// pointers are not const because CheckOverrides still writes into the items.
		battleItems.push_back(battleItem);
		KindRef(object, "clonedItem", battleItem->clonedItem, content->items, "item", "BattleItem");
		// Both override lists have the same layout, so one body reads them, with the key choosing
		// the list.
		for(const char* key : {"effectOverrides", "applyEffectOverrides"})
		{
			// The string_view makes this compare the characters; comparing the plain pointers
			// would compare addresses.
			std::vector<EffectOverride>& list = std::string_view(key) == "effectOverrides"
				? battleItem->effectOverrides : battleItem->applyEffectOverrides;
			object.Array(key, [&](const json& node, const std::string& path) {
				JsonObject entry(object.Sink(), node, path);
				EffectOverride& effectOverride = list.emplace_back();
				KindRef(entry, "basePersistentEffect", effectOverride.basePersistentEffect, content->effects,
					"effect", "PersistentEffect", true);
				entry.Float("overrideEffectValue", effectOverride.overrideEffectValue);
				// Only the amounts are read here. Which modifier each belongs to follows from its
				// position, and CheckOverrides sets that link once the effects are known.
				entry.Array("modifierOverrides", [&](const json& modifierNode, const std::string& modifierPath) {
					JsonObject modifier(entry.Sink(), modifierNode, modifierPath);
					ModifierOverride& amounts = effectOverride.modifierOverrides.emplace_back();
					modifier.Float("overrideModifierAmount", amounts.overrideModifierAmount);
					modifier.Float("overrideModifierMultiplier", amounts.overrideModifierMultiplier);
				});
			});
		}
		object.Int("cost", battleItem->cost);
		object.Float("PowerModifier", battleItem->PowerModifier);
		Enum(object, "rangeRestriction", battleItem->rangeRestriction);
		Enum(object, "damageTypeRestriction", battleItem->damageTypeRestriction);
		object.Array("itemStats", [&](const json& node, const std::string& path) {
			JsonObject line(object.Sink(), node, path);
			ItemStat& stat = battleItem->itemStats.emplace_back();
			Text(line, "text", stat.text, true);
			ReadTextReplacements(line, stat.textReplacements);
		});
		RefList(object, "requiredUnits", battleItem->requiredUnits, content->units, "unit");
		KindRefList(object, "persistentEffects", battleItem->persistentEffects, content->effects,
			"effect", "PersistentEffect");
		if(const json* node = object.Find("maxLevelReward"))
			ReadReward(object.Sink(), *node, object.PathOf("maxLevelReward"), battleItem->maxLevelReward);
		Ref(object, "craftingRecipe", battleItem->craftingRecipe, content->craftingRecipes, "crafting recipe");
		Ref(object, "abilityUpgrade", battleItem->abilityUpgrade, content->abilityUpgrades, "ability upgrade");
		Ref(object, "combatEffectUpgrade", battleItem->combatEffectUpgrade, content->combatEffectUpgrades,
			"combat effect upgrade");
	}
	else if(auto* itemShard = dynamic_cast<ItemShard*>(&item))
		KindRef(object, "shardItem", itemShard->shardItem, content->items, "item", "ShardItem");
	else if(auto* diceItem = dynamic_cast<DiceItem*>(&item))
		Ref(object, "combatDie", diceItem->combatDie, content->combatDice, "dice set", true);
	else if(auto* dropReward = dynamic_cast<DropReward*>(&item))
	{
		object.ContentFile("highlightedSprite", dropReward->highlightedSprite);
		Ref(object, "probabilityList", dropReward->probabilityList, content->probabilityLists,
			"probability list", true);
	}
	else if(auto* shardReward = dynamic_cast<ItemShardReward*>(&item))
	{
		Ref(object, "probabilityRewardList", shardReward->probabilityRewardList, content->probabilityLists,
			"probability list", true);
		if(const json* node = object.Require("itemShards"))
		{
			// The shard and its quantity sit in an object of their own, so their problems are
			// reported under itemShards. The quantity has to be at least 1.
			JsonObject shards(object.Sink(), *node, object.PathOf("itemShards"));
			KindRef(shards, "itemShard", shardReward->itemShards.itemShard, content->items, "item", "ItemShard", true);
			if(shards.Int("quantity", shardReward->itemShards.quantity, true) && shardReward->itemShards.quantity < 1)
				shards.Report("quantity", "must be at least 1");
		}
	}
	else if(auto* shardItem = dynamic_cast<ShardItem*>(&item))
	{
		KindRef(object, "battleItem", shardItem->battleItem, content->items, "item", "BattleItem");
		Value(object, "cost", shardItem->cost, &PackLoader::ReadCost, true);
		// This is the table where CheckCollection starts its search for loot containers.
		Ref(object, "probabilityList", shardItem->probabilityList, content->probabilityLists,
			"probability list", true);
	}
}

// Finishes the battle items after loading: it links and checks their overrides, then makes sure
// that each item type has an equipment slot.
void PackLoader::CheckItems()
{
	for(BattleItem* item : battleItems)
		CheckOverrides(*item);
	// Without globals.json the list of equipment types is empty, and every battle item with a type
	// would be reported as having no slot. The overrides above do not depend on that file.
	if(!globalsFile->present)
		return;
	const std::vector<const ItemType*>& slots = content->globals.itemTypes;
	for(const BattleItem* item : content->globals.battleItems)
		if(item->itemType && std::find(slots.begin(), slots.end(), item->itemType) == slots.end())
			SourceOf(item).Report("item type id " + std::to_string(item->itemType->id)
				+ " is not one of the equipment types of globals.json itemTypes, so the item has no slot", "itemType");
}

// Does two jobs for each override: it links the modifier amounts to the modifiers they replace,
// and it reports an applied effect that the item can never put on a unit.
void PackLoader::CheckOverrides(BattleItem& item)
{
	const Source& source = SourceOf(&item);
	// The lasting effects the item puts on its wearer.
	std::vector<const PersistentEffect*> worn;
	// A clone's worn effects are the base effects named in its effectOverrides; another item wears
	// its own persistentEffects. The list can contain null where a reference did not resolve.
	if(item.clonedItem)
		for(const EffectOverride& entry : item.effectOverrides)
			worn.push_back(entry.basePersistentEffect);
	else
		worn = item.persistentEffects;
	// The first pass handles effectOverrides and the second applyEffectOverrides. Only the second
	// needs the test at the end of the loop.
	for(const bool applied : {false, true})
	{
		std::vector<EffectOverride>& list = applied ? item.applyEffectOverrides : item.effectOverrides;
		const std::string key = applied ? "applyEffectOverrides" : "effectOverrides";
		for(size_t i = 0; i < list.size(); ++i)
		{
			EffectOverride& entry = list[i];
			const PersistentEffect* base = entry.basePersistentEffect;
			// Both tests below read the base effect, so an override whose reference did not
			// resolve is skipped.
			if(!base)
				continue;
			const std::string at = key + "/" + std::to_string(i);
			const std::string name = "effect " + std::to_string(base->id) + " " + base->name;
			// An override without modifier entries is allowed. Otherwise there must be one per
			// modifier, because they are matched by position: the entry at index 1 gets the
			// effect's modifier at index 1. The links point into the effect's own list, so that
			// list must not grow or move afterwards. On a wrong count no link is set.
			if(!entry.modifierOverrides.empty())
			{
				if(entry.modifierOverrides.size() != base->modifiers.size())
					source.Report("gives " + std::to_string(entry.modifierOverrides.size())
						+ " modifier overrides for the " + std::to_string(base->modifiers.size()) + " modifiers of "
						+ name + ": one per modifier, in its order", at + "/modifierOverrides");
				else
					for(size_t k = 0; k < base->modifiers.size(); ++k)
						entry.modifierOverrides[k].baseModifier = &base->modifiers[k];
			}
			// Looks one level deep into the worn effects. If the item wears effect 10 and that
			// lists effect 11, an override for 11 passes and one for 12 is reported. The null test
			// covers worn effects that did not resolve.
			if(applied && std::none_of(worn.begin(), worn.end(), [base](const PersistentEffect* effect) {
					return effect && std::find(effect->persistentEffects.begin(), effect->persistentEffects.end(),
						base) != effect->persistentEffects.end();
				}))
				source.Report(name + " is put on a unit by none of the item's lasting effects, so the override "
					"never acts", at + "/basePersistentEffect");
		}
	}
}
