// Progression and the economy: player and VIP levels, draw tables and
// reward lists, chests, shops, reward cards, daily rewards, tasks,
// achievements and tutorials.
#include "game/model/PackLoader.h"

#include <algorithm>
#include <functional>
#include <map>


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
	object.Array("rewardCardBonuses", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		RewardCardBonus& bonus = level.rewardCardBonuses.emplace_back();
		Ref(entry, "rewardCard", bonus.rewardCard, content->rewardCards, "reward card", true);
		ReadRewards(entry, "rewards", bonus.rewards);
	});
	object.Int("armoryRefreshes", level.armoryRefreshes);
	object.Int("reviveTokens", level.reviveTokens);
	Ref(object, "nextLevel", level.nextLevel, content->vipLevels, "VIP level");
}

void PackLoader::LoadProbabilityList(JsonObject& object, ProbabilityList& table)
{
	LoadIdentity(object, table);
	object.Array("probabilityLists", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		ProbabilityListProbability& sub = table.probabilityLists.emplace_back();
		Ref(entry, "probabilityList", sub.probabilityList, content->probabilityLists, "probability list", true);
		ReadWeight(entry, sub.probability);
	});
	object.Array("probabilityRewards", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		ProbabilityReward& reward = table.probabilityRewards.emplace_back();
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
	Value(object, "cost", chest.cost, &PackLoader::ReadCost);
	Value(object, "keyCost", chest.keyCost, &PackLoader::ReadCost, true);
	Value(object, "freePullFrequency", chest.freePullFrequency, &PackLoader::ReadTime);
	Ref(object, "leftReward", chest.leftReward, content->probabilityLists, "probability list");
	Ref(object, "centerReward", chest.centerReward, content->probabilityLists, "probability list");
	Ref(object, "rightReward", chest.rightReward, content->probabilityLists, "probability list");
	Ref(object, "baseGacha", chest.baseGacha, content->gachaItems, "chest");
}

void PackLoader::LoadShopItem(JsonObject& object, ShopItem& item)
{
	LoadIdentity(object, item);
	Value(object, "cost", item.cost, &PackLoader::ReadCost, true);
	if(const json* node = object.Require("reward"))
		ReadReward(object.Sink(), *node, object.PathOf("reward"), item.reward);
}

void PackLoader::LoadShop(JsonObject& object, Shop& shop)
{
	LoadIdentity(object, shop);
	Value(object, "icon", shop.icon, &PackLoader::ReadIcon);
	Value(object, "refreshTime", shop.refreshTime, &PackLoader::ReadTime);
	object.Array("shopItemLists", [&](const json& node, const std::string& path) {
		JsonObject list(object.Sink(), node, path);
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
	Value(object, "rewardFrequency", card.rewardFrequency, &PackLoader::ReadTime, true);
	ReadRewards(object, "rewards", card.rewards);
}

void PackLoader::LoadDailyRewards(JsonObject& object, DailyRewards& set)
{
	LoadIdentity(object, set);
	ReadRewards(object, "rewards", set.rewards);
}

void PackLoader::LoadQuest(JsonObject& object, Quest& quest)
{
	LoadIdentity(object, quest);
	Text(object, "questDesc", quest.questDesc, true);
	object.Int("quantity", quest.quantity);
	ReadRewards(object, "rewards", quest.rewards);
}

void PackLoader::LoadAchievement(JsonObject& object, Achievement& achievement)
{
	LoadQuest(object, achievement);
	object.String("achievementId", achievement.achievementId);
}

void PackLoader::LoadQuestRarity(JsonObject& object, QuestRarity& rarity)
{
	LoadIdentity(object, rarity);
	object.Array("rewards", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		RewardListProbability& reward = rarity.rewards.emplace_back();
		Ref(entry, "rewardList", reward.rewardList, content->rewardLists, "reward list", true);
		ReadWeight(entry, reward.probability);
	});
}

void PackLoader::LoadTutorial(JsonObject& object, Tutorial& tutorial)
{
	LoadIdentity(object, tutorial);
}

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
		while(level && !state[level])
		{
			state[level] = 1;
			path.push_back(level);
			level = level->nextLevel;
		}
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
		for(const T* done : path)
			state[done] = 2;
	}
}

void PackLoader::CheckLevelChains()
{
	CheckChain(content->playerLevels.All(), "player level");
	CheckChain(content->vipLevels.All(), "VIP level");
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
	std::function<void(const ProbabilityList*)> visit = [&](const ProbabilityList* table)
	{
		state[table] = 1;
		for(size_t i = 0; i < table->probabilityLists.size(); ++i)
		{
			const ProbabilityList* sub = table->probabilityLists[i].probabilityList;
			if(!sub)
				continue;
			if(state[sub] == 1)
				SourceOf(table).Report("sub-table id " + std::to_string(sub->id)
					+ " leads back to this table: the nested draw would never end",
					"probabilityLists/" + std::to_string(i));
			else if(!state[sub])
				visit(sub);
		}
		state[table] = 2;
	};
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
			std::string key = "shopItemLists/" + std::to_string(i) + "/shopItems";
			if(slot.shopItems.empty())
				SourceOf(shop).Report("an offer slot needs at least one candidate", key);
			else if(weight <= 0.f)
				SourceOf(shop).Report("no candidate has a positive weight", key);
		}
	for(const RewardCard* card : content->rewardCards.All())
		if(card->rewardFrequency.TotalSeconds() <= 0)
			SourceOf(card).Report("the time between payouts must be positive", "rewardFrequency");
}
