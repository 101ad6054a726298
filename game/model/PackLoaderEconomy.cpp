// Progression and the economy: player and VIP levels, draw tables and
// reward lists, chests, shops, reward cards, daily rewards, tasks,
// achievements and tutorials.
#include "game/model/PackLoader.h"

#include "game/model/RewardController.h"

#include <algorithm>
#include <functional>
#include <map>


// Fills the progression and economy records of a content pack from JSON, then checks them as a
// whole. The Load methods take one object and one record, use Ref, KindRef and RefList to tie it
// to other records in content, and leave nested costs, times, rewards and weights to the Read
// helpers. The Check methods walk the collections for faults that one object cannot show, such as
// loops or lists without a positive weight. They follow the pointers between records, so loading
// must be complete before they run. They report a fault to the Source of its record and carry on.
void PackLoader::LoadPlayerLevel(JsonObject& object, PlayerLevel& level)
{
	LoadIdentity(object, level);
	object.Int("level", level.level, true);
	object.Int("maxHeroLevel", level.maxHeroLevel);
	object.Int("maxEnergy", level.maxEnergy);
	object.Int("xpRequirement", level.xpRequirement);
	Value(object, "unlockRequirement", level.unlockRequirement, &PackLoader::ReadCost);
	Ref(object, "nextLevel", level.nextLevel, content->playerLevels, "player level");
	ReadRewards(object, "unlockRewards", level.unlockRewards);
	TextList(object, "unlockLocales", level.unlockLocales);
}

void PackLoader::LoadVIPLevel(JsonObject& object, VIPLevel& level)
{
	LoadIdentity(object, level);
	Text(object, "vipName", level.vipName, true);
	Value(object, "unlockRequirements", level.unlockRequirements, &PackLoader::ReadCost);
	object.Float("goldBonus", level.goldBonus);
	object.Int("maxRevives", level.maxRevives);
	object.Int("maxEnergyRefreshes", level.maxEnergyRefreshes);
	object.Int("maxDefenseRefreshes", level.maxDefenseRefreshes);
	ReadRewards(object, "unlockRewards", level.unlockRewards);
	// The entry shares the parent's sink but carries its own path, so a problem is reported at
	// that bonus and not at the whole VIP level. The reference stays valid while it is filled
	// because the callback appends to this vector just once.
	object.Array("rewardCardBonuses", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		RewardCardBonus& bonus = level.rewardCardBonuses.emplace_back();
		Ref(entry, "rewardCard", bonus.rewardCard, content->rewardCards, "reward card", true);
		ReadRewards(entry, "rewards", bonus.rewards);
	});
	object.Int("armoryRefreshes", level.armoryRefreshes);
	object.Int("reviveTokens", level.reviveTokens);
	// A null link ends the chain. A link that leads back to an earlier level is accepted here and
	// reported later by CheckLevelChains, which needs the whole collection.
	Ref(object, "nextLevel", level.nextLevel, content->vipLevels, "VIP level");
}

// Reads nested tables and direct rewards into two separate lists, each entry with its own weight.
// A table may hold both, but once it has sub-tables CheckTables judges it by their weights and
// ignores those of the rewards.
void PackLoader::LoadProbabilityList(JsonObject& object, ProbabilityList& table)
{
	LoadIdentity(object, table);
	object.Array("probabilityLists", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		// The slot is appended before its reference is read, so an entry that names no usable
		// table still takes a place. CheckTables skips such a null but uses the slot's index in
		// its report, as in "probabilityLists/2" for the third entry.
		ProbabilityListProbability& sub = table.probabilityLists.emplace_back();
		Ref(entry, "probabilityList", sub.probabilityList, content->probabilityLists, "probability list", true);
		ReadWeight(entry, sub.probability);
	});
	object.Array("probabilityRewards", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		ProbabilityReward& reward = table.probabilityRewards.emplace_back();
		// The reward's keys and its weight lie side by side in one JSON object, so both helpers
		// read from the same entry. A shop item differs: its reward is an object of its own under
		// "reward".
		ReadReward(entry, reward);
		ReadWeight(entry, reward.probability);
	});
	object.Bool("inclusive", table.inclusive);
}

void PackLoader::LoadRewardList(JsonObject& object, RewardList& list)
{
	LoadIdentity(object, list);
	ReadRewards(object, "rewards", list.rewards);
}

void PackLoader::LoadGachaItem(JsonObject& object, GachaItem& chest)
{
	LoadIdentity(object, chest);
	Text(object, "gachaName", chest.gachaName, true);
	Text(object, "gachaDesc", chest.gachaDesc);
	object.ContentFile("chestTop", chest.chestTop);
	object.ContentFile("chestTopGlow", chest.chestTopGlow);
	object.ContentFile("chestBottom", chest.chestBottom);
	object.ContentFile("chestBottomGlow", chest.chestBottomGlow);
	object.ContentFile("openGlow", chest.openGlow);
	Value(object, "cost", chest.cost, &PackLoader::ReadCost);
	Value(object, "keyCost", chest.keyCost, &PackLoader::ReadCost, true);
	Value(object, "freePullFrequency", chest.freePullFrequency, &PackLoader::ReadTime);
	// A slot may be left without a table: CheckChestTables treats a null pointer as a table that
	// gives nothing and goes on to the next slot.
	Ref(object, "leftReward", chest.leftReward, content->probabilityLists, "probability list");
	Ref(object, "centerReward", chest.centerReward, content->probabilityLists, "probability list");
	Ref(object, "rightReward", chest.rightReward, content->probabilityLists, "probability list");
	Ref(object, "baseGacha", chest.baseGacha, content->gachaItems, "chest");
}

void PackLoader::LoadShopItem(JsonObject& object, ShopItem& item)
{
	LoadIdentity(object, item);
	Value(object, "cost", item.cost, &PackLoader::ReadCost, true);
	// Without a usable node the reward keeps its initial state. The node is passed on with its
	// full path, so problems inside the reward are reported below "reward" and not at the shop
	// item itself.
	if(const json* node = object.Require("reward"))
		ReadReward(object.Sink(), *node, object.PathOf("reward"), item.reward);
}

void PackLoader::LoadShop(JsonObject& object, Shop& shop)
{
	LoadIdentity(object, shop);
	Value(object, "icon", shop.icon, &PackLoader::ReadIcon);
	Value(object, "refreshTime", shop.refreshTime, &PackLoader::ReadTime);
	// The JSON has two levels: a list of offer slots, and in each slot the weighted candidates for
	// it. CheckEconomy later reports a slot that has no candidates, or none with a positive
	// weight.
	object.Array("shopItemLists", [&](const json& node, const std::string& path) {
		JsonObject list(object.Sink(), node, path);
		// The inner callback fills this slot through the reference. That holds because it appends
		// to the slot's own shopItems and never to shopItemLists, whose growth could move the
		// slot.
		ShopItemList& slot = shop.shopItemLists.emplace_back();
		list.Array("shopItems", [&](const json& entryNode, const std::string& entryPath) {
			JsonObject entry(object.Sink(), entryNode, entryPath);
			ShopItemProbability& candidate = slot.shopItems.emplace_back();
			Ref(entry, "shopItem", candidate.shopItem, content->shopItems, "shop item", true);
			ReadWeight(entry, candidate.probability);
		});
	});
}

void PackLoader::LoadRewardCard(JsonObject& object, RewardCard& card)
{
	LoadIdentity(object, card);
	Text(object, "cardName", card.cardName, true);
	Text(object, "cardDesc", card.cardDesc);
	Value(object, "icon", card.icon, &PackLoader::ReadIcon);
	object.Int("rewardQuantity", card.rewardQuantity);
	// CheckEconomy adds a range rule once loading is done: a total of 0 seconds or less is
	// reported, while 1 second passes.
	Value(object, "rewardFrequency", card.rewardFrequency, &PackLoader::ReadTime, true);
	ReadRewards(object, "rewards", card.rewards);
}

void PackLoader::LoadDailyRewards(JsonObject& object, DailyRewards& set)
{
	LoadIdentity(object, set);
	ReadRewards(object, "rewards", set.rewards);
}

// Reads the filters for all quest types whatever questType says, so a filter that the type does
// not use is still resolved. Which one a type needs is decided later in CheckQuests. The "quests"
// list points at daily tasks, also when the record being read is an achievement.
void PackLoader::LoadQuest(JsonObject& object, Quest& quest)
{
	LoadIdentity(object, quest);
	Enum(object, "questType", quest.questType);
	Text(object, "questDesc", quest.questDesc, true);
	object.Int("quantity", quest.quantity);
	Ref(object, "item", quest.item, content->items, "item");
	Ref(object, "itemType", quest.itemType, content->itemTypes, "item type");
	Ref(object, "rarity", quest.rarity, content->rarities, "rarity");
	Ref(object, "gachaItem", quest.gachaItem, content->gachaItems, "chest");
	KindRef(object, "currency", quest.currency, content->items, "item", "Currency");
	Ref(object, "lootLevel", quest.lootLevel, content->lootLevels, "loot level");
	Ref(object, "vipLevel", quest.vipLevel, content->vipLevels, "VIP level");
	ReadRewards(object, "rewards", quest.rewards);
	RefList(object, "quests", quest.quests, content->dailyTasks, "daily task");
	KindRef(object, "enemyUnit", quest.enemyUnit, content->units, "unit", "EnemyUnit");
}

void PackLoader::LoadAchievement(JsonObject& object, Achievement& achievement)
{
	// An achievement is a Quest with one more field, so the shared keys go through LoadQuest, and
	// a key added there is read for achievements too.
	LoadQuest(object, achievement);
	object.String("achievementId", achievement.achievementId);
}

// Holds two independent weighted lists. The weights of lootQuests are checked in CheckQuests and
// those of rewards in CheckTables, so a change to one list's rules does not carry over to the
// other.
void PackLoader::LoadQuestRarity(JsonObject& object, QuestRarity& rarity)
{
	LoadIdentity(object, rarity);
	object.Array("lootQuests", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		QuestProbability& quest = rarity.lootQuests.emplace_back();
		Ref(entry, "quest", quest.quest, content->dailyTasks, "daily task", true);
		ReadWeight(entry, quest.probability);
	});
	Value(object, "duration", rarity.duration, &PackLoader::ReadTime);
	object.Array("rewards", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		RewardListProbability& reward = rarity.rewards.emplace_back();
		Ref(entry, "rewardList", reward.rewardList, content->rewardLists, "reward list", true);
		ReadWeight(entry, reward.probability);
	});
}

// Shared by the two places in a loot level that hold weighted rarities: its own list and the one
// inside its pool. Entries are appended to out, which is not cleared first.
void PackLoader::ReadQuestRarities(JsonObject& object, std::string_view key,
	std::vector<QuestRarityProbability>& out)
{
	object.Array(key, [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		QuestRarityProbability& rarity = out.emplace_back();
		Ref(entry, "questRarity", rarity.questRarity, content->questRarities, "quest rarity", true);
		ReadWeight(entry, rarity.probability);
	});
}

void PackLoader::LoadLootLevel(JsonObject& object, LootLevel& level)
{
	LoadIdentity(object, level);
	Text(object, "levelName", level.levelName, true);
	object.Int("level", level.level, true);
	Value(object, "goldPerHour", level.goldPerHour, &PackLoader::ReadCost);
	Value(object, "unitXpPerHour", level.unitXpPerHour, &PackLoader::ReadCost);
	ReadQuestRarities(object, "questRarities", level.questRarities);
	// The pool is optional: with no node its list is left untouched. It is opened as a separate
	// object with its own path because its key, "questRarityProbabilities", lies one level deeper
	// than the level's other keys.
	if(const json* node = object.Find("questRarityPool"))
	{
		JsonObject pool(object.Sink(), *node, object.PathOf("questRarityPool"));
		ReadQuestRarities(pool, "questRarityProbabilities", level.questRarityPool.questRarityProbabilities);
	}
	ReadRewards(object, "unlockRewards", level.unlockRewards);
	Value(object, "unlockRequirements", level.unlockRequirements, &PackLoader::ReadCost);
	Ref(object, "nextLevel", level.nextLevel, content->lootLevels, "loot level");
}

void PackLoader::LoadIAPItem(JsonObject& object, IAPItem& product)
{
	LoadIdentity(object, product);
	Text(object, "iapName", product.iapName, true);
	Text(object, "iapDesc", product.iapDesc);
	object.String("purchaseID", product.purchaseID);
	object.String("androidPurchaseId", product.androidPurchaseId, true);
	object.String("iosPurchaseId", product.iosPurchaseId);
	Enum(object, "productType", product.productType);
	// The sign is tested only when Float returns true, so a failed read does not add a second
	// message about the range. A price of 0 passes.
	if(object.Float("price", product.price) && product.price < 0.f)
		object.Report("price", "must not be negative");
	Value(object, "icon", product.icon, &PackLoader::ReadIcon);
	ReadRewards(object, "rewards", product.rewards);
	Ref(object, "rewardCard", product.rewardCard, content->rewardCards, "reward card");
}

// A row can name an in-app product, a price in a currency, or both. Neither is insisted on here,
// because the rule spans two fields; CheckStore applies it afterwards.
void PackLoader::LoadStoreItem(JsonObject& object, StoreItem& row)
{
	LoadIdentity(object, row);
	Text(object, "shopItemName", row.shopItemName, true);
	Text(object, "shopItemDesc", row.shopItemDesc);
	Value(object, "icon", row.icon, &PackLoader::ReadIcon);
	KindRef(object, "currencyIcon", row.currencyIcon, content->items, "item", "Currency");
	object.Int("currencyAmount", row.currencyAmount);
	object.Int("vipAmount", row.vipAmount);
	Ref(object, "iapItem", row.iapItem, content->iapItems, "in-app product");
	Value(object, "cost", row.cost, &PackLoader::ReadCost);
	ReadRewards(object, "rewards", row.rewards);
	Ref(object, "rewardCard", row.rewardCard, content->rewardCards, "reward card");
}

void PackLoader::CheckQuests()
{
	// Each type's rule matches against one filter; a quest without it could
	// never advance. The threshold types complete only achievements.
	using Q = Quest::QuestType;
	// One routine serves daily tasks and achievements, with the flag telling them apart. A daily
	// task can collect two reports: a DefeatEnemy task without an enemy is told of the missing
	// filter and also that its type never advances.
	auto check = [&](const Quest& quest, bool achievement) {
		const Source& source = SourceOf(&quest);
		// Takes the filter as a bool, so a pointer counts as present when it is not null. For a
		// CollectRarity quest without a rarity the message reads "a quest of this type needs a
		// rarity to count", filed under the key "rarity".
		auto need = [&](bool present, const char* key, const char* what) {
			if(!present)
				source.Report("a quest of this type needs " + std::string(what) + " to count", key);
		};
		switch(quest.questType)
		{
			case Q::CollectItemType:
			case Q::CraftItemType:
				need(quest.itemType, "itemType", "an item type");
				break;
			case Q::CollectRarity:
			case Q::CraftItemRarity:
			case Q::ForgeRarity:
				need(quest.rarity, "rarity", "a rarity");
				break;
			case Q::DoGacha:
				need(quest.gachaItem, "gachaItem", "a chest");
				break;
			case Q::SpendCurrency:
				need(quest.currency, "currency", "a currency");
				break;
			case Q::LootLevel:
				need(quest.lootLevel, "lootLevel", "a loot level");
				break;
			case Q::VIPLevel:
				need(quest.vipLevel, "vipLevel", "a VIP level");
				break;
			case Q::CompleteQuests:
				need(!quest.quests.empty(), "quests", "the daily tasks it counts");
				break;
			case Q::DefeatEnemy:
				need(quest.enemyUnit, "enemyUnit", "an enemy");
				break;
			default:
				break;
		}
		// This list is kept by hand apart from the switch above. A new type that completes only
		// achievements must be added here as well, or a daily task of that type would pass
		// unreported.
		const bool threshold = quest.questType == Q::PlayerLevel || quest.questType == Q::CompleteStage
			|| quest.questType == Q::DefeatEnemy || quest.questType == Q::UnlockHeroes
			|| quest.questType == Q::ForgeRarity;
		if(threshold && !achievement)
			source.Report("a daily task of this type never advances: only achievements reach such a threshold",
				"questType");
	};
	for(const Quest* quest : content->dailyTasks.All())
		check(*quest, false);
	for(const Achievement* achievement : content->achievements.All())
		check(*achievement, true);

	for(const QuestRarity* rarity : content->questRarities.All())
	{
		float weight = 0.f;
		for(const QuestProbability& entry : rarity->lootQuests)
			weight += entry.probability;
		// Weights need not add up to 1 or 100; the sum just has to be positive. Weights of 0 and 0
		// are reported, 0 and 2.5 pass. An empty list is accepted, unlike an empty shop slot in
		// CheckEconomy.
		if(!rarity->lootQuests.empty() && weight <= 0.f)
			SourceOf(rarity).Report("no quest has a positive weight", "lootQuests");
	}
	for(const LootLevel* level : content->lootLevels.All())
	{
		float weight = 0.f;
		for(const QuestRarityProbability& entry : level->questRarities)
			weight += entry.probability;
		if(!level->questRarities.empty() && weight <= 0.f)
			SourceOf(level).Report("no quest rarity has a positive weight", "questRarities");
	}
}

void PackLoader::CheckStore()
{
	// The purchase service reports a product by its identifier, so two
	// products must never share one.
	std::map<std::string, const IAPItem*> byId;
	for(const IAPItem* product : content->iapItems.All())
	{
		// Empty identifiers are caught before the map is touched, so two products without one are
		// each told that it is missing and not that they clash. A failed emplace leaves the first
		// owner in place: if ids 5, 9 and 12 share an identifier, 9 and 12 are both reported
		// against 5.
		if(product->androidPurchaseId.empty())
			SourceOf(product).Report("the product needs an identifier for the purchase service", "androidPurchaseId");
		else if(auto [it, added] = byId.emplace(product->androidPurchaseId, product); !added)
			SourceOf(product).Report("the identifier \"" + product->androidPurchaseId + "\" is also that of product id "
				+ std::to_string(it->second->id) + ": a purchase could not tell them apart", "androidPurchaseId");
	}
	// A row is bought with money or with a currency, never with neither.
	for(const StoreItem* row : content->storeItems.All())
		if(!row->iapItem && (!row->cost.currency || row->cost.quantity <= 0))
			SourceOf(row).Report("a store row needs an in-app product or a price in a currency", "cost");
}

void PackLoader::LoadTutorial(JsonObject& object, Tutorial& tutorial)
{
	LoadIdentity(object, tutorial);
	object.Array("tutorialSteps", [&](const json& node, const std::string& path) {
		JsonObject stepObject(object.Sink(), node, path);
		LoadTutorialStep(stepObject, tutorial.tutorialSteps.emplace_back());
	});
}

// The dialog format and text are plain keys of the step in the JSON but are stored together in its
// tutorialText member, so the record is one level deeper than the file.
void PackLoader::LoadTutorialStep(JsonObject& object, TutorialStep& step)
{
	object.Float("delay", step.delay);
	object.Bool("pointer", step.pointer);
	object.Bool("animateEntrance", step.animateEntrance);
	Enum(object, "dialogFormat", step.tutorialText.dialogFormat);
	Text(object, "text", step.tutorialText.text);
}

// Works for any T with an id, a nextLevel pointer to the same type and a Source. The body is
// visible only in this source file, so a call from elsewhere would need an explicit instantiation.
template <class T>
void PackLoader::CheckChain(const std::vector<const T*>& levels, const char* what)
{
	// Each chain is walked once; a walk that meets a level of its own path
	// has found a loop, which a level-up would follow for ever.
	std::map<const T*, int> state;
	for(const T* start : levels)
	{
		std::vector<const T*> path;
		const T* level = start;
		// State 0, which the map gives an unknown level, means not seen; 1 means on the current
		// path; 2 means finished. The walk stops at the end of the chain or at the first level
		// already marked, so shared tails are not walked again.
		while(level && !state[level])
		{
			state[level] = 1;
			path.push_back(level);
			level = level->nextLevel;
		}
		// State 1 can only come from this walk, so the path is not empty here. With links 1 -> 2
		// -> 3 -> 2 the path is 1, 2, 3 and the walk stops at 2. The text starts there, giving "2
		// -> 3 -> 2", and the report goes to 3, whose link closes the loop.
		if(level && state[level] == 1)
		{
			std::string loop;
			auto first = std::find(path.begin(), path.end(), level);
			for(auto it = first; it != path.end(); ++it)
				loop += std::to_string((*it)->id) + " -> ";
			loop += std::to_string(level->id);
			SourceOf(path.back()).Report("the chain of " + std::string(what) + "s loops (ids " + loop + ")",
				"nextLevel");
		}
		// Marking the path as finished keeps later walks from taking its levels for their own. A
		// loop is therefore reported once, however many levels lead into it.
		for(const T* done : path)
			state[done] = 2;
	}
}

void PackLoader::CheckLevelChains()
{
	CheckChain(content->playerLevels.All(), "player level");
	CheckChain(content->vipLevels.All(), "VIP level");
	CheckChain(content->lootLevels.All(), "loot level");
}

void PackLoader::CheckTables()
{
	for(const ProbabilityList* table : content->probabilityLists.All())
	{
		const Source& source = SourceOf(table);
		float subWeight = 0.f;
		for(const ProbabilityListProbability& sub : table->probabilityLists)
			subWeight += sub.probability;
		float rewardWeight = 0.f;
		for(const ProbabilityReward& reward : table->probabilityRewards)
			rewardWeight += reward.probability;
		// Sub-tables take precedence: if there are any, only their weights matter here, even when
		// the table also has rewards. The rewards are examined only for a table without
		// sub-tables.
		if(!table->probabilityLists.empty())
		{
			if(subWeight <= 0.f)
				source.Report("no sub-table has a positive weight, so no draw can pick one", "probabilityLists");
		}
		else if(table->probabilityRewards.empty())
			source.Report("the table has neither sub-tables nor rewards: a draw from it gives nothing");
		else if(rewardWeight <= 0.f)
			source.Report("no reward has a positive weight, so no draw can pick one", "probabilityRewards");
	}

	// A loop of sub-tables would make the nested draw descend for ever.
	std::map<const ProbabilityList*, int> state;
	// A depth-first search with the same three marks as CheckChain, but a table can have many
	// successors, so it recurses. It is held in a std::function because a lambda cannot call
	// itself by name.
	std::function<void(const ProbabilityList*)> visit = [&](const ProbabilityList* table)
	{
		state[table] = 1;
		for(size_t i = 0; i < table->probabilityLists.size(); ++i)
		{
			const ProbabilityList* sub = table->probabilityLists[i].probabilityList;
			if(!sub)
				continue;
			// Mark 1 means the sub-table is still being visited further up, so this entry closes a
			// loop; a table that lists itself is caught the same way. A table shared by two
			// parents has mark 2 by the second meeting and is not reported.
			if(state[sub] == 1)
				SourceOf(table).Report("sub-table id " + std::to_string(sub->id)
					+ " leads back to this table: the nested draw would never end",
					"probabilityLists/" + std::to_string(i));
			else if(!state[sub])
				visit(sub);
		}
		state[table] = 2;
	};
	// Starting from each unvisited table also reaches loops that no other table leads into.
	for(const ProbabilityList* table : content->probabilityLists.All())
		if(!state[table])
			visit(table);

	for(const QuestRarity* rarity : content->questRarities.All())
	{
		float weight = 0.f;
		for(const RewardListProbability& entry : rarity->rewards)
			weight += entry.probability;
		if(!rarity->rewards.empty() && weight <= 0.f)
			SourceOf(rarity).Report("no reward list has a positive weight", "rewards");
	}
	for(const BackgroundArt* art : content->backgroundArts.All())
	{
		float weight = 0.f;
		for(const TraitProbability& entry : art->backgroundTraits)
			weight += entry.probability;
		if(!art->backgroundTraits.empty() && weight <= 0.f)
			SourceOf(art).Report("no condition has a positive weight", "backgroundTraits");
	}
}

void PackLoader::CheckEconomy()
{
	for(const Shop* shop : content->shops.All())
		for(size_t i = 0; i < shop->shopItemLists.size(); ++i)
		{
			const ShopItemList& slot = shop->shopItemLists[i];
			float weight = 0.f;
			for(const ShopItemProbability& candidate : slot.shopItems)
				weight += candidate.probability;
			// Names the slot by its position, so the first one is reported at
			// "shopItemLists/0/shopItems". An empty slot gets its own message, since its weight
			// sum of 0 would otherwise be blamed on the candidates.
			std::string key = "shopItemLists/" + std::to_string(i) + "/shopItems";
			if(slot.shopItems.empty())
				SourceOf(shop).Report("an offer slot needs at least one candidate", key);
			else if(weight <= 0.f)
				SourceOf(shop).Report("no candidate has a positive weight", key);
		}
	for(const RewardCard* card : content->rewardCards.All())
		if(card->rewardFrequency.TotalSeconds() <= 0)
			SourceOf(card).Report("the time between payouts must be positive", "rewardFrequency");
	for(const GachaItem* chest : content->gachaItems.All())
		CheckChestTables(*chest);
}

void PackLoader::CheckChestTables(const GachaItem& chest)
{
	// The chest screen grants what a table gives at once and shows it in the
	// container of its rarity and item type: a loot container would be
	// granted outside a stage run, where it is lost, and a reward with no
	// container could not be revealed. One line per table.
	const std::pair<const char*, const ProbabilityList*> tables[] = {
		{"leftReward", chest.leftReward}, {"centerReward", chest.centerReward}, {"rightReward", chest.rightReward}};
	const std::vector<const ItemContainer*>& containers = content->itemContainers.All();
	for(const auto& [key, table] : tables)
		for(const Reward* reward : table ? RewardController::GetPossibleRewards(table) : std::vector<const Reward*>())
		{
			// A reward without an item has no rarity or item type to match against a container, so
			// it is passed over.
			const Item* item = reward->item;
			if(!item)
				continue;
			const std::string gives = "table id " + std::to_string(table->id) + " can give item id "
				+ std::to_string(item->id);
			// This test comes before the container search, so a DropReward is reported as such
			// even if a container would match it. The break leaves the reward loop only; the
			// chest's other tables are still checked.
			if(dynamic_cast<const DropReward*>(item))
			{
				SourceOf(&chest).Report(gives + ", a DropReward, which only a stage run opens: the chest would grant "
					"nothing", key);
				break;
			}
			// Rarity and item type must match in the same container. One container with the right
			// rarity and another with the right type do not add up to a match.
			const bool shown = std::any_of(containers.begin(), containers.end(), [item](const ItemContainer* container) {
				return container->rarity == item->rarity && container->itemType == item->itemType;
			});
			if(!shown)
			{
				SourceOf(&chest).Report(gives + ", and no item container has its rarity and item type: the reward "
					"could not be revealed", key);
				break;
			}
		}
}
