#include "game/model/SaveFile.h"

#include "engine/serial/Lists.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"

#include <map>
#include <string>
#include <utility>

using namespace engine::nrbf;

namespace {
	using ObjectPtr = std::shared_ptr<ClassObject>;

	// Writing.

	ObjectPtr Record(const char* className)
	{
		return std::make_shared<ClassObject>(className);
	}

	// A member holding a record, or null declared as that class.
	void AddRecord(ClassObject& object, const char* name, const char* className, ObjectPtr record)
	{
		if(record)
			object.Add(name, Value(std::move(record)));
		else
			object.Add(name, MemberType::Class(className), Value{});
	}

	template <class T, class Make>
	ObjectPtr List(const char* className, const std::vector<std::shared_ptr<T>>& records, Make make)
	{
		std::vector<ObjectPtr> objects;
		objects.reserve(records.size());
		for(const auto& record : records)
			objects.push_back(record ? make(*record) : nullptr);
		return ListOfRecords(className, std::move(objects));
	}

	ObjectPtr ToValue(const ItemData& data)
	{
		auto object = Record("ItemData");
		object->Add("id", data.id).Add("quantity", data.quantity);
		return object;
	}

	ObjectPtr ToValue(const UnitData& data)
	{
		auto object = Record("UnitData");
		object->Add("id", data.id).Add("level", data.level).Add("evoLevel", data.evoLevel).Add("unlocked", data.unlocked);
		return object;
	}

	ObjectPtr ToValue(const CollectionItemData& data)
	{
		auto object = Record("CollectionItemData");
		object->Add("itemId", data.itemId).Add("itemLevel", data.itemLevel).Add("itemsCollected", data.itemsCollected);
		return object;
	}

	ObjectPtr ToValue(const QuestData& data)
	{
		auto object = Record("QuestData");
		object->Add("questId", data.questId)
			.Add("rarityId", data.rarityId)
			.Add("quantity", data.quantity)
			.Add("rewardClaimed", data.rewardClaimed)
			.Add("startTime", data.startTime);
		return object;
	}

	ObjectPtr ToValue(const GachaItemData& data)
	{
		auto object = Record("GachaItemData");
		object->Add("gachaItemId", data.gachaItemId).Add("lastFreePull", data.lastFreePull);
		return object;
	}

	ObjectPtr ToValue(const ShopItemData& data)
	{
		auto object = Record("ShopItemData");
		object->Add("shopItemId", data.shopItemId).Add("purchased", data.purchased).Add("currentPurchases", data.currentPurchases);
		return object;
	}

	ObjectPtr ToValue(const ShopData& data)
	{
		auto object = Record("ShopData");
		object->Add("shopId", data.shopId)
			.Add("lastRefresh", data.lastRefresh)
			.Add("shopItems", List("ShopItemData", data.shopItems, [](const auto& d) { return ToValue(d); }));
		return object;
	}

	ObjectPtr ToValue(const RewardCardTrackerData& data)
	{
		auto object = Record("RewardCardTrackerData");
		object->Add("rewardsLeft", data.rewardsLeft)
			.Add("rewardCardId", data.rewardCardId)
			.Add("lastRewardTime", data.lastRewardTime);
		return object;
	}

	ObjectPtr ToValue(const DailyRewardsTrackerData& data)
	{
		auto object = Record("DailyRewardsTrackerData");
		object->Add("dailyRewardsID", data.dailyRewardsID).Add("currentDay", data.currentDay);
		return object;
	}

	ObjectPtr ToValue(const DefenseStageInstanceData& data)
	{
		auto object = Record("DefenseStageInstanceData");
		object->Add("defenseStageId", data.defenseStageId).Add("stageId", data.stageId).Add("conditionId", data.conditionId);
		return object;
	}

	ObjectPtr ToValue(const EnemyGroupTrackerData& data)
	{
		auto object = Record("EnemyGroupTrackerData");
		object->Add("enemyGroupID", data.enemyGroupID)
			.Add("enemyBossName", data.enemyBossName)
			.Add("battlesCompleted", data.battlesCompleted)
			.Add("enemyLevel", data.enemyLevel)
			.Add("enemyEvoLevel", data.enemyEvoLevel)
			.Add("statModifier", data.statModifier)
			.Add("statModifierInt", data.statModifierInt);
		return object;
	}

	ObjectPtr ToValue(const DropRewardData& data)
	{
		auto object = Record("DropRewardData");
		object->Add("dropRewardID", data.dropRewardID);
		return object;
	}

	ObjectPtr ToValue(const StageUnitData& data)
	{
		auto object = Record("StageUnitData");
		object->Add("unitID", data.unitID).Add("battleItemIds", IntArray(data.battleItemIds));
		return object;
	}

	ObjectPtr ToValue(const EnemyTraitData& data)
	{
		auto object = Record("EnemyTraitData");
		object->Add("traitID", data.traitID);
		return object;
	}

	ObjectPtr ToValue(const StageAttemptData& data)
	{
		// The current group is written as the very record of its list entry,
		// so the stream holds it once and refers to it twice.
		std::map<const EnemyGroupTrackerData*, ObjectPtr> written;
		auto group = [&written](const EnemyGroupTrackerData& tracker) {
			auto& object = written[&tracker];
			if(!object)
				object = ToValue(tracker);
			return object;
		};
		auto object = Record("StageAttemptData");
		object->Add("stageID", data.stageID)
			.Add("defenseStage", data.defenseStage)
			.Add("revivesUsed", data.revivesUsed)
			.Add("combatTokens", data.combatTokens)
			.Add("maxHeroDeaths", data.maxHeroDeaths)
			.Add("showArmory", data.showArmory)
			.Add("enemyGroupTrackers", List("EnemyGroupTrackerData", data.enemyGroupTrackers, group));
		AddRecord(*object, "currentEnemyGroup", "EnemyGroupTrackerData",
			data.currentEnemyGroup ? group(*data.currentEnemyGroup) : nullptr);
		AddRecord(*object, "defenseStageInstance", "DefenseStageInstanceData",
			data.defenseStageInstance ? ToValue(*data.defenseStageInstance) : nullptr);
		object->Add("valid", data.valid)
			.Add("teamDefeated", data.teamDefeated)
			.Add("stageUnitTrackers", List("StageUnitData", data.stageUnitTrackers, [](const auto& d) { return ToValue(d); }))
			.Add("dropRewards", List("DropRewardData", data.dropRewards, [](const auto& d) { return ToValue(d); }))
			.Add("enemyTraits", List("EnemyTraitData", data.enemyTraits, [](const auto& d) { return ToValue(d); }))
			.Add("currentArmoryUnit", data.currentArmoryUnit)
			.Add("armoryItems", ListOfInt(data.armoryItems))
			.Add("discardedItems", ListOfInt(data.discardedItems));
		return object;
	}


	// Reading. A fault anywhere ends the decoding with a message naming the
	// member's path; Decode turns it into a failed result.

	struct DecodeError {
		std::string message;
	};

	[[noreturn]] void Fail(const std::string& where, const std::string& what)
	{
		throw DecodeError{where + ": " + what};
	}

	template <class T>
	T Must(const Result<T>& result, const std::string& where)
	{
		if(!result)
			Fail(where, result.Error());
		return *result;
	}

	std::string Path(const std::string& where, const char* name)
	{
		return where + "." + name;
	}

	// Members the file lacks keep the default given.
	std::int32_t Int(const ClassObject& object, const char* name, const std::string& where, std::int32_t value = 0)
	{
		return object.Find(name) ? Must(object.GetInt32(name), Path(where, name)) : value;
	}

	std::uint64_t Ticks(const ClassObject& object, const char* name, const std::string& where)
	{
		return object.Find(name) ? Must(object.GetUInt64(name), Path(where, name)) : 0;
	}

	bool Bool(const ClassObject& object, const char* name, const std::string& where)
	{
		return object.Find(name) ? Must(object.GetBool(name), Path(where, name)) : false;
	}

	float Float(const ClassObject& object, const char* name, const std::string& where, float value)
	{
		return object.Find(name) ? Must(object.GetFloat(name), Path(where, name)) : value;
	}

	std::string String(const ClassObject& object, const char* name, const std::string& where)
	{
		const Member* member = object.Find(name);
		if(!member || IsNull(member->value))
			return {};
		return Must(object.GetString(name), Path(where, name));
	}

	void CheckClass(const ObjectPtr& record, const char* className, const std::string& where)
	{
		if(record && record->className != className)
			Fail(where, "holds a " + record->className + ", not a " + className);
	}

	ObjectPtr Child(const ClassObject& object, const char* name, const char* className, const std::string& where)
	{
		if(!object.Find(name))
			return nullptr;
		ObjectPtr record = Must(object.GetRecord(name), Path(where, name));
		CheckClass(record, className, Path(where, name));
		return record;
	}

	// A list the file lacks, or holds as null, is an empty list.
	bool HasList(const ClassObject& object, const char* name)
	{
		const Member* member = object.Find(name);
		return member && !IsNull(member->value);
	}

	std::vector<int> Ints(const ClassObject& object, const char* name, const std::string& where)
	{
		if(!HasList(object, name))
			return {};
		return Must(ReadIntList(object, name), Path(where, name));
	}

	template <class T, class Read>
	std::vector<std::shared_ptr<T>> Records(const ClassObject& object, const char* name, const char* className,
		const std::string& where, Read read)
	{
		std::vector<std::shared_ptr<T>> result;
		if(!HasList(object, name))
			return result;
		const std::string path = Path(where, name);
		const auto records = Must(ReadRecordList(object, name), path);
		result.reserve(records.size());
		for(size_t i = 0; i < records.size(); ++i) {
			const std::string entry = path + "[" + std::to_string(i) + "]";
			CheckClass(records[i], className, entry);
			result.push_back(records[i] ? read(*records[i], entry) : nullptr);
		}
		return result;
	}

	std::shared_ptr<ItemData> ReadItem(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<ItemData>();
		data->id = Int(object, "id", where);
		data->quantity = Int(object, "quantity", where);
		return data;
	}

	std::shared_ptr<UnitData> ReadUnit(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<UnitData>();
		data->id = Int(object, "id", where);
		data->level = Int(object, "level", where, 1);
		data->evoLevel = Int(object, "evoLevel", where, 1);
		data->unlocked = Bool(object, "unlocked", where);
		return data;
	}

	std::shared_ptr<CollectionItemData> ReadCollectionItem(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<CollectionItemData>();
		data->itemId = Int(object, "itemId", where);
		data->itemLevel = Int(object, "itemLevel", where);
		data->itemsCollected = Int(object, "itemsCollected", where);
		return data;
	}

	std::shared_ptr<QuestData> ReadQuest(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<QuestData>();
		data->questId = Int(object, "questId", where);
		data->rarityId = Int(object, "rarityId", where);
		data->quantity = Int(object, "quantity", where);
		data->rewardClaimed = Bool(object, "rewardClaimed", where);
		data->startTime = Ticks(object, "startTime", where);
		return data;
	}

	std::shared_ptr<GachaItemData> ReadGachaItem(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<GachaItemData>();
		data->gachaItemId = Int(object, "gachaItemId", where);
		data->lastFreePull = Ticks(object, "lastFreePull", where);
		return data;
	}

	std::shared_ptr<ShopItemData> ReadShopItem(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<ShopItemData>();
		data->shopItemId = Int(object, "shopItemId", where);
		data->purchased = Bool(object, "purchased", where);
		data->currentPurchases = Int(object, "currentPurchases", where);
		return data;
	}

	std::shared_ptr<ShopData> ReadShop(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<ShopData>();
		data->shopId = Int(object, "shopId", where);
		data->lastRefresh = Ticks(object, "lastRefresh", where);
		data->shopItems = Records<ShopItemData>(object, "shopItems", "ShopItemData", where, ReadShopItem);
		return data;
	}

	std::shared_ptr<RewardCardTrackerData> ReadRewardCard(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<RewardCardTrackerData>();
		data->rewardsLeft = Int(object, "rewardsLeft", where);
		data->rewardCardId = Int(object, "rewardCardId", where);
		data->lastRewardTime = Ticks(object, "lastRewardTime", where);
		return data;
	}

	std::shared_ptr<DailyRewardsTrackerData> ReadDailyRewards(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<DailyRewardsTrackerData>();
		data->dailyRewardsID = Int(object, "dailyRewardsID", where);
		data->currentDay = Int(object, "currentDay", where);
		return data;
	}

	std::shared_ptr<DefenseStageInstanceData> ReadDefenseStage(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<DefenseStageInstanceData>();
		data->defenseStageId = Int(object, "defenseStageId", where);
		data->stageId = Int(object, "stageId", where);
		data->conditionId = Int(object, "conditionId", where);
		return data;
	}

	std::shared_ptr<EnemyGroupTrackerData> ReadEnemyGroup(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<EnemyGroupTrackerData>();
		data->enemyGroupID = Int(object, "enemyGroupID", where);
		data->enemyBossName = Int(object, "enemyBossName", where);
		data->battlesCompleted = Int(object, "battlesCompleted", where);
		data->enemyLevel = Int(object, "enemyLevel", where);
		data->enemyEvoLevel = Int(object, "enemyEvoLevel", where);
		data->statModifier = Float(object, "statModifier", where, 0.f);
		data->statModifierInt = Int(object, "statModifierInt", where);
		return data;
	}

	std::shared_ptr<DropRewardData> ReadDropReward(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<DropRewardData>();
		data->dropRewardID = Int(object, "dropRewardID", where);
		return data;
	}

	std::shared_ptr<StageUnitData> ReadStageUnit(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<StageUnitData>();
		data->unitID = Int(object, "unitID", where);
		if(HasList(object, "battleItemIds"))
			data->battleItemIds = Must(ReadIntArray(object, "battleItemIds"), Path(where, "battleItemIds"));
		return data;
	}

	std::shared_ptr<EnemyTraitData> ReadEnemyTrait(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<EnemyTraitData>();
		data->traitID = Int(object, "traitID", where);
		return data;
	}

	std::shared_ptr<StageAttemptData> ReadStageAttempt(const ClassObject& object, const std::string& where)
	{
		auto data = std::make_shared<StageAttemptData>();
		data->stageID = Int(object, "stageID", where);
		data->defenseStage = Bool(object, "defenseStage", where);
		data->revivesUsed = Int(object, "revivesUsed", where);
		data->combatTokens = Int(object, "combatTokens", where);
		data->maxHeroDeaths = Int(object, "maxHeroDeaths", where);
		data->showArmory = Bool(object, "showArmory", where);

		// Records read once per stream object, so that the current group comes
		// back as the list's own entry.
		std::map<const ClassObject*, std::shared_ptr<EnemyGroupTrackerData>> read;
		auto group = [&read](const ClassObject& tracker, const std::string& path) {
			auto& result = read[&tracker];
			if(!result)
				result = ReadEnemyGroup(tracker, path);
			return result;
		};
		data->enemyGroupTrackers =
			Records<EnemyGroupTrackerData>(object, "enemyGroupTrackers", "EnemyGroupTrackerData", where, group);
		if(auto current = Child(object, "currentEnemyGroup", "EnemyGroupTrackerData", where))
			data->currentEnemyGroup = group(*current, Path(where, "currentEnemyGroup"));
		if(auto defense = Child(object, "defenseStageInstance", "DefenseStageInstanceData", where))
			data->defenseStageInstance = ReadDefenseStage(*defense, Path(where, "defenseStageInstance"));
		data->valid = Bool(object, "valid", where);
		data->teamDefeated = Bool(object, "teamDefeated", where);
		data->stageUnitTrackers = Records<StageUnitData>(object, "stageUnitTrackers", "StageUnitData", where, ReadStageUnit);
		data->dropRewards = Records<DropRewardData>(object, "dropRewards", "DropRewardData", where, ReadDropReward);
		data->enemyTraits = Records<EnemyTraitData>(object, "enemyTraits", "EnemyTraitData", where, ReadEnemyTrait);
		data->currentArmoryUnit = Int(object, "currentArmoryUnit", where);
		data->armoryItems = Ints(object, "armoryItems", where);
		data->discardedItems = Ints(object, "discardedItems", where);
		return data;
	}

	PlayerData ReadPlayer(const ClassObject& object)
	{
		const std::string where = "PlayerData";
		if(object.className != "PlayerData")
			Fail("the root", "is a " + object.className + ", not a PlayerData");
		PlayerData data;
		data.buildNumber = String(object, "buildNumber", where);
		data.playerLevel = Int(object, "playerLevel", where);
		data.vipLevel = Int(object, "vipLevel", where);
		data.currentStageID = Int(object, "currentStageID", where);
		data.currentDefenseStageID = Int(object, "currentDefenseStageID", where);
		data.currentCombatDie = Int(object, "currentCombatDie", where);
		data.adsWatched = Int(object, "adsWatched", where);
		data.defenseStagesCompleted = Int(object, "defenseStagesCompleted", where);
		data.defenseRefreshesUsed = Int(object, "defenseRefreshesUsed", where);
		data.challengeModifier = Float(object, "challengeModifier", where, 1.f);
		data.combatDice = Ints(object, "combatDice", where);
		data.collection = Ints(object, "collection", where);
		data.collectionItems =
			Records<CollectionItemData>(object, "collectionItems", "CollectionItemData", where, ReadCollectionItem);
		data.items = Records<ItemData>(object, "items", "ItemData", where, ReadItem);
		data.battleItems = Records<ItemData>(object, "battleItems", "ItemData", where, ReadItem);
		data.currencies = Records<ItemData>(object, "currencies", "ItemData", where, ReadItem);
		data.itemShards = Records<ItemData>(object, "itemShards", "ItemData", where, ReadItem);
		data.unitShards = Records<ItemData>(object, "unitShards", "ItemData", where, ReadItem);
		data.units = Records<UnitData>(object, "units", "UnitData", where, ReadUnit);
		data.dailyTasks = Records<QuestData>(object, "dailyTasks", "QuestData", where, ReadQuest);
		data.achievements = Records<QuestData>(object, "achievements", "QuestData", where, ReadQuest);
		data.gachaItems = Records<GachaItemData>(object, "gachaItems", "GachaItemData", where, ReadGachaItem);
		data.shops = Records<ShopData>(object, "shops", "ShopData", where, ReadShop);
		data.rewardCardTrackers =
			Records<RewardCardTrackerData>(object, "rewardCardTrackers", "RewardCardTrackerData", where, ReadRewardCard);
		data.completedTutorials = Ints(object, "completedTutorials", where);
		if(auto daily = Child(object, "dailyRewardTracker", "DailyRewardsTrackerData", where))
			data.dailyRewardTracker = ReadDailyRewards(*daily, Path(where, "dailyRewardTracker"));
		data.dailyRewardCollected = Bool(object, "dailyRewardCollected", where);
		if(auto defense = Child(object, "defenseStageInstance", "DefenseStageInstanceData", where))
			data.defenseStageInstance = ReadDefenseStage(*defense, Path(where, "defenseStageInstance"));
		if(auto attempt = Child(object, "stageAttempt", "StageAttemptData", where))
			data.stageAttempt = ReadStageAttempt(*attempt, Path(where, "stageAttempt"));
		data.lootLastCollected = Ticks(object, "lootLastCollected", where);
		data.pveEnergyLastGenerated = Ticks(object, "pveEnergyLastGenerated", where);
		data.dailyTasksGenerated = Ticks(object, "dailyTasksGenerated", where);
		data.starterPackTimer = Ticks(object, "starterPackTimer", where);
		data.defensesRefreshedTimer = Ticks(object, "defensesRefreshedTimer", where);
		data.ratingRequestTimer = Ticks(object, "ratingRequestTimer", where);
		data.lastRefreshTime = Ticks(object, "lastRefreshTime", where);
		data.starterPackShowed = Bool(object, "starterPackShowed", where);
		data.starterPackPurchased = Bool(object, "starterPackPurchased", where);
		data.ratedApp = Bool(object, "ratedApp", where);
		return data;
	}
}



std::vector<std::uint8_t> SaveFile::Encode(const PlayerData& playerData)
{
	return Write(*ToValue(playerData), libraryName);
}



Result<PlayerData> SaveFile::Decode(std::span<const std::uint8_t> bytes)
{
	const ReadResult root = Read(bytes);
	if(!root)
		return Result<PlayerData>::Failure(root.Error());
	return FromValue(**root);
}



std::shared_ptr<ClassObject> SaveFile::ToValue(const PlayerData& data)
{
	auto items = [](const auto& d) { return ::ToValue(d); };
	auto object = Record("PlayerData");
	object->Add("buildNumber", data.buildNumber)
		.Add("playerLevel", data.playerLevel)
		.Add("vipLevel", data.vipLevel)
		.Add("currentStageID", data.currentStageID)
		.Add("currentDefenseStageID", data.currentDefenseStageID)
		.Add("currentCombatDie", data.currentCombatDie)
		.Add("adsWatched", data.adsWatched)
		.Add("defenseStagesCompleted", data.defenseStagesCompleted)
		.Add("defenseRefreshesUsed", data.defenseRefreshesUsed)
		.Add("challengeModifier", data.challengeModifier)
		.Add("combatDice", ListOfInt(data.combatDice))
		.Add("collection", ListOfInt(data.collection))
		.Add("collectionItems", List("CollectionItemData", data.collectionItems, items))
		.Add("items", List("ItemData", data.items, items))
		.Add("battleItems", List("ItemData", data.battleItems, items))
		.Add("currencies", List("ItemData", data.currencies, items))
		.Add("itemShards", List("ItemData", data.itemShards, items))
		.Add("unitShards", List("ItemData", data.unitShards, items))
		.Add("units", List("UnitData", data.units, items))
		.Add("dailyTasks", List("QuestData", data.dailyTasks, items))
		.Add("achievements", List("QuestData", data.achievements, items))
		.Add("gachaItems", List("GachaItemData", data.gachaItems, items))
		.Add("shops", List("ShopData", data.shops, items))
		.Add("rewardCardTrackers", List("RewardCardTrackerData", data.rewardCardTrackers, items))
		.Add("completedTutorials", ListOfInt(data.completedTutorials));
	AddRecord(*object, "dailyRewardTracker", "DailyRewardsTrackerData",
		data.dailyRewardTracker ? ::ToValue(*data.dailyRewardTracker) : nullptr);
	object->Add("dailyRewardCollected", data.dailyRewardCollected);
	AddRecord(*object, "defenseStageInstance", "DefenseStageInstanceData",
		data.defenseStageInstance ? ::ToValue(*data.defenseStageInstance) : nullptr);
	AddRecord(*object, "stageAttempt", "StageAttemptData", data.stageAttempt ? ::ToValue(*data.stageAttempt) : nullptr);
	object->Add("lootLastCollected", data.lootLastCollected)
		.Add("pveEnergyLastGenerated", data.pveEnergyLastGenerated)
		.Add("dailyTasksGenerated", data.dailyTasksGenerated)
		.Add("starterPackTimer", data.starterPackTimer)
		.Add("defensesRefreshedTimer", data.defensesRefreshedTimer)
		.Add("ratingRequestTimer", data.ratingRequestTimer)
		.Add("lastRefreshTime", data.lastRefreshTime)
		.Add("starterPackShowed", data.starterPackShowed)
		.Add("starterPackPurchased", data.starterPackPurchased)
		.Add("ratedApp", data.ratedApp);
	return object;
}



Result<PlayerData> SaveFile::FromValue(const ClassObject& root)
{
	try {
		return Result<PlayerData>::Success(ReadPlayer(root));
	}
	catch(const DecodeError& error) {
		return Result<PlayerData>::Failure(error.message);
	}
}
