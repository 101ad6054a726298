// globals.json: the named definitions and numbers the rules use, and the
// lists of every definition of a kind.
#include "game/model/PackLoader.h"

#include <algorithm>
#include <iterator>
#include <tuple>


// Gathers the loaded definitions and the root object of the globals file into the one Globals
// object held by content, then checks the result. FillGlobalLists copies the lists from the
// definition tables, LoadGlobals reads the named references and numbers, and CheckGlobals tests
// the rules that span several fields or entries. The order matters: LoadGlobals removes the
// tutorial chests from a list that FillGlobalLists assigns, and CheckGlobals reads what both of
// them left. Problems are reported with their place in the file and loading goes on, so one run
// can show several.
void PackLoader::FillGlobalLists()
{
	// The lists that hold every definition of a kind come from the files,
	// in file order, so that nobody has to keep a second list in step.
	Globals& globals = content->globals;
	// Sorts each item into exactly one list by its class. The first matching cast wins, and what
	// matches none, such as a plain Item, ends up in inventory.
	for(const Item* item : content->items.All())
	{
		// The order of the casts matters. A Currency can also be an ItemShard or a UnitShard, as
		// WalletCurrency tests for, so both shard classes are tried before Currency; the other way
		// round those shards would be listed among the currencies.
		if(auto* battleItem = dynamic_cast<const BattleItem*>(item))
			globals.battleItems.push_back(battleItem);
		else if(auto* itemShard = dynamic_cast<const ItemShard*>(item))
			globals.itemShards.push_back(itemShard);
		else if(auto* unitShard = dynamic_cast<const UnitShard*>(item))
			globals.unitShards.push_back(unitShard);
		else if(auto* currency = dynamic_cast<const Currency*>(item))
			globals.currencies.push_back(currency);
		else if(auto* dropReward = dynamic_cast<const DropReward*>(item))
			globals.dropRewards.push_back(dropReward);
		else if(auto* shardItem = dynamic_cast<const ShardItem*>(item))
			globals.shardItems.push_back(shardItem);
		else if(auto* shardReward = dynamic_cast<const ItemShardReward*>(item))
			globals.itemShardRewards.push_back(shardReward);
		else
			globals.inventory.push_back(item);
	}
	// The unit table also holds enemies, so they are filtered out here by class. They stay
	// reachable through content->units.
	for(const Adventurer* unit : content->units.All())
		if(!dynamic_cast<const EnemyUnit*>(unit))
			globals.adventurers.push_back(unit);
	// From here on a list is mostly replaced by assignment, while the item and adventurer lists
	// above are appended to. Running this method twice on the same Globals would therefore double
	// the entries of those lists.
	globals.languages = content->languages.All();
	globals.playerLevels = content->playerLevels.All();
	globals.vipLevels = content->vipLevels.All();
	globals.stages = content->stages.All();
	globals.defenseStages = content->defenseStages.All();
	globals.enemyGroups = content->enemyGroups.All();
	globals.enemyTraits = content->traits.All();
	globals.combatDice = content->combatDice.All();
	globals.statusEffects = content->statusEffects.All();
	// Takes every chest for now. LoadGlobals drops the tutorial's chests from this list once it
	// has read which ones they are.
	globals.gachaItems = content->gachaItems.All();
	globals.itemContainers = content->itemContainers.All();
	// content owns the collections through unique pointers and Globals only borrows them, so these
	// raw pointers are good for as long as content keeps the collections.
	for(const auto& collection : content->itemTypeCollections)
		globals.itemTypeCollections.push_back(collection.get());
	globals.iapItems = content->iapItems.All();
	globals.shops = content->shops.All();
	globals.shopItems = content->shopItems.All();
	globals.rewardCards = content->rewardCards.All();
	globals.dailyRewards = content->dailyRewards.All();
	globals.dailyTasks = content->dailyTasks.All();
	globals.achievements = content->achievements.All();
	globals.questRarities = content->questRarities.All();
	globals.tutorials = content->tutorials.All();
}

// Reads the file key by key straight into Globals. The definition tables have to be filled by
// then, because ids are looked up in them. A root that is not an object ends the method at once
// and leaves the fields as they were, which is why CheckGlobals repeats that test before it judges
// them.
void PackLoader::LoadGlobals()
{
	Globals& globals = content->globals;
	JsonObject object(*globalsFile->sink, globalsFile->root, "");
	if(!object.IsObject())
		return;

	// Items.
	RefList(object, "itemTypes", globals.itemTypes, content->itemTypes, "item type");
	Ref(object, "consumableItemType", globals.consumableItemType, content->itemTypes, "item type");
	KindRefList(object, "startingItems", globals.startingItems, content->items, "item", "BattleItem");
	object.Float("itemLevelStatBonus", globals.itemLevelStatBonus);

	// Named currencies: the ones the rules use without asking are required.
	WalletCurrency(object, "playerXP", globals.playerXP, true);
	// The last argument says whether the key is required. A currency passed with false may stay
	// null, so code that uses it has to test the pointer first.
	WalletCurrency(object, "pveEnergy", globals.pveEnergy, true);
	WalletCurrency(object, "hardCurrency", globals.hardCurrency, false);
	WalletCurrency(object, "softCurrency", globals.softCurrency, true);
	WalletCurrency(object, "unitXP", globals.unitXP, true);
	WalletCurrency(object, "vipPoints", globals.vipPoints, true);
	WalletCurrency(object, "lootXP", globals.lootXP, false);
	WalletCurrency(object, "itemTokens", globals.itemTokens, false);
	WalletCurrency(object, "combatTokens", globals.combatTokens, true);
	WalletCurrency(object, "basicChestKey", globals.basicChestKey, false);
	WalletCurrency(object, "premiumChestKey", globals.premiumChestKey, false);
	WalletCurrency(object, "heroicChestKey", globals.heroicChestKey, false);

	Value(object, "defaultTextColor", globals.defaultTextColor, &PackLoader::ReadColor);
	Value(object, "greenTextColor", globals.greenTextColor, &PackLoader::ReadColor);
	Value(object, "redTextColor", globals.redTextColor, &PackLoader::ReadColor);
	Value(object, "whiteTextColor", globals.whiteTextColor, &PackLoader::ReadColor);
	Value(object, "damageTextColor", globals.damageTextColor, &PackLoader::ReadColor);
	Value(object, "blueTextColor", globals.blueTextColor, &PackLoader::ReadColor);
	Value(object, "gemTextColor", globals.gemTextColor, &PackLoader::ReadColor);
	Value(object, "goldTextColor", globals.goldTextColor, &PackLoader::ReadColor);
	Value(object, "orangeTextColor", globals.orangeTextColor, &PackLoader::ReadColor);
	Value(object, "testColor", globals.testColor, &PackLoader::ReadColor);

	Ref(object, "defaultLanguage", globals.defaultLanguage, content->languages, "language", true);

	// Player progression and timers.
	Value(object, "pveEnergyRechargeRate", globals.pveEnergyRechargeRate, &PackLoader::ReadTime, true);
	Ref(object, "defaultPlayerLevel", globals.defaultPlayerLevel, content->playerLevels, "player level", true);
	Value(object, "dailyTasksRefreshTime", globals.dailyTasksRefreshTime, &PackLoader::ReadTime);
	object.IntList("playerLevelUpCosts", globals.playerLevelUpCosts);

	// Heroes.
	if(object.Int("maxHeroLevel", globals.maxHeroLevel, true) && globals.maxHeroLevel < 1)
		object.Report("maxHeroLevel", "must be at least 1");
	Hero(object, "startingHeroes", globals.startingHeroes);
	object.Int("criticalAbilityUnlockLevel", globals.criticalAbilityUnlockLevel);
	// evoLevels has a fixed size, one factor per evolution level, so it is filled all at once or
	// not at all.
	if(const json* node = object.Require("evoLevels"))
	{
		// The numbers go into a temporary vector first, so that a list of the wrong length never
		// overwrites part of the factors already in Globals.
		std::vector<float> factors;
		object.FloatList("evoLevels", factors);
		// The count comes from the JSON array itself, so the message states what the file holds.
		// The copy below has its own size test on the numbers actually read, which keeps it from
		// running past the end of the fixed array.
		if(node->is_array() && node->size() != static_cast<size_t>(Globals::EvolutionLevels))
			object.Report("evoLevels", "needs exactly " + std::to_string(Globals::EvolutionLevels)
				+ " entries, one per evolution level, found " + std::to_string(node->size()));
		else if(factors.size() == globals.evoLevels.size())
			std::copy(factors.begin(), factors.end(), globals.evoLevels.begin());
	}
	// Entries are added before their fields are read, so an entry with a bad field still keeps its
	// place and the later ones do not shift. CheckGlobals compares the number of entries with
	// maxHeroLevel.
	object.Array("levelUpCosts", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		// This reference is good only until the next entry is appended, since growing the vector
		// can move its elements. Each call uses just its own entry.
		LevelUpCost& cost = globals.levelUpCosts.emplace_back();
		Value(entry, "goldCost", cost.goldCost, &PackLoader::ReadCost, true);
		Value(entry, "xpCost", cost.xpCost, &PackLoader::ReadCost, true);
	});
	object.Array("evoCosts", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		EvoCost& cost = globals.evoCosts.emplace_back();
		// The range is tested only when Int returns true, so a value that could not be read is not
		// also judged by its range. Zero is accepted for both amounts.
		if(entry.Int("shardQuantity", cost.shardQuantity, true) && cost.shardQuantity < 0)
			entry.Report("shardQuantity", "must not be negative");
		if(entry.Int("goldCost", cost.goldCost) && cost.goldCost < 0)
			entry.Report("goldCost", "must not be negative");
	}, true);

	// Stages and enemies.
	Ref(object, "defenseStageUnlock", globals.defenseStageUnlock, content->stages, "stage");
	Ref(object, "challengeModifierUnlock", globals.challengeModifierUnlock, content->stages, "stage");
	object.Int("dailyDefenseStageCompletions", globals.dailyDefenseStageCompletions);
	Value(object, "defenseStageTimer", globals.defenseStageTimer, &PackLoader::ReadTime);
	// An empty list passes here and is reported by CheckGlobals, since a revive takes its price
	// from this list.
	object.Array("reviveCosts", [&](const json& node, const std::string& path) {
		ReadCost(object.Sink(), node, path, globals.reviveCosts.emplace_back());
	});
	object.FloatList("battleScaling", globals.battleScaling);
	Ref(object, "startingDice", globals.startingDice, content->combatDice, "dice set");
	Value(object, "defenseRefreshCost", globals.defenseRefreshCost, &PackLoader::ReadCost);
	// The thresholds belong by index to the rewards in battleTokenRewards, read on the next line.
	// CheckGlobals compares their lengths and the order of the thresholds.
	object.IntList("battleMaxRounds", globals.battleMaxRounds);
	ReadRewards(object, "battleTokenRewards", globals.battleTokenRewards);

	// Combat presentation and rules.
	object.Float("minFontSize", globals.minFontSize);
	object.Float("maxFontSize", globals.maxFontSize);
	object.Float("baseMinDamage", globals.baseMinDamage);
	object.Float("baseMaxDamage", globals.baseMaxDamage);
	ReadStatusEffectVFX(object);
	object.Float("baseCritBonus", globals.baseCritBonus);
	// The effect table holds several classes, so KindRef is told which one the id must lead to.
	// The same holds for the item references that name BattleItem.
	KindRef(object, "critEffect", globals.critEffect, content->effects, "effect", "PersistentEffect");
	KindRef(object, "stunEffect", globals.stunEffect, content->effects, "effect", "PersistentEffect");
	Text(object, "missText", globals.missText);
	Text(object, "stunnedText", globals.stunnedText);
	Text(object, "rootedText", globals.rootedText);
	Text(object, "blindedText", globals.blindedText);
	Text(object, "unkillableText", globals.unkillableText);
	Text(object, "blockedText", globals.blockedText);
	object.IntList("equipCosts", globals.equipCosts);
	object.Float("turnPause", globals.turnPause);
	object.Float("moveTime", globals.moveTime);
	object.Float("movePause", globals.movePause);
	object.Float("movePhasePause", globals.movePhasePause);
	TextList(object, "combatTips", globals.combatTips);
	Ref(object, "fastForwardStageUnlock", globals.fastForwardStageUnlock, content->stages, "stage");

	// Store, market, forge, chests, ads.
	Value(object, "starterPackDuration", globals.starterPackDuration, &PackLoader::ReadTime);
	Value(object, "requestReviewDuration", globals.requestReviewDuration, &PackLoader::ReadTime);
	Ref(object, "defaultShop", globals.defaultShop, content->shops, "shop");
	object.Int("forgeUnlockLevel", globals.forgeUnlockLevel);
	Ref(object, "startingItemType", globals.startingItemType, content->itemTypes, "item type");
	object.Int("armoryRefreshCost", globals.armoryRefreshCost);
	object.Int("armoryRefreshCostIncrease", globals.armoryRefreshCostIncrease);
	Ref(object, "marketTutorialShopItem", globals.marketTutorialShopItem, content->shopItems, "shop item");
	// Find makes the key optional: without it the reward keeps its initial value. The path is
	// passed along so that a problem inside the reward is reported under this key.
	if(const json* node = object.Find("marketTutorialGold"))
		ReadReward(object.Sink(), *node, object.PathOf("marketTutorialGold"), globals.marketTutorialGold);
	RefList(object, "tutorialGachaItems", globals.tutorialGachaItems, content->gachaItems, "chest");
	Ref(object, "tutorialBasicGacha", globals.tutorialBasicGacha, content->gachaItems, "chest");
	Ref(object, "tutorialPremiumGacha", globals.tutorialPremiumGacha, content->gachaItems, "chest");
	// A chest of the tutorial's list is not one of the chests offered the rest of the time.
	std::erase_if(globals.gachaItems, [&globals](const GachaItem* chest) {
		// Chests are compared by address, as both lists point at the definitions in
		// content->gachaItems. With chests 1, 2 and 3 and a tutorial list of 2, the list keeps 1
		// and 3. The table itself still holds chest 2, so references to it by id still resolve.
		// The tutorial list must be read before this step, or nothing would be removed.
		return std::find(globals.tutorialGachaItems.begin(), globals.tutorialGachaItems.end(), chest)
			!= globals.tutorialGachaItems.end();
	});
	Ref(object, "defaultVIPLevel", globals.defaultVIPLevel, content->vipLevels, "VIP level", true);
	object.Int("dailyMaxAds", globals.dailyMaxAds);
	if(const json* node = object.Find("watchAdReward"))
		ReadReward(object.Sink(), *node, object.PathOf("watchAdReward"), globals.watchAdReward);
	Value(object, "purchaseEnergyCost", globals.purchaseEnergyCost, &PackLoader::ReadCost);
	RefList(object, "gemStoreItems", globals.gemStoreItems, content->storeItems, "store item");
	RefList(object, "goldStoreItems", globals.goldStoreItems, content->storeItems, "store item");
	Ref(object, "starterPackIap", globals.starterPackIap, content->iapItems, "in-app product");
	if(const json* node = object.Find("purchaseEnergyReward"))
		ReadReward(object.Sink(), *node, object.PathOf("purchaseEnergyReward"), globals.purchaseEnergyReward);

	// Tutorials.
	const std::vector<std::pair<const char*, const Tutorial**>> namedTutorials = {
		{"stageTutorial", &globals.stageTutorial}, {"stageInfoTutorial", &globals.stageInfoTutorial},
		{"firstCombatTutorial", &globals.firstCombatTutorial},
		{"secondCombatTutorial", &globals.secondCombatTutorial}, {"armoryTutorial", &globals.armoryTutorial},
		{"bossTutorial", &globals.bossTutorial}, {"bossBattleTutorial", &globals.bossBattleTutorial},
		{"basicChestTutorial", &globals.basicChestTutorial},
		{"premiumChestTutorial", &globals.premiumChestTutorial},
		{"unlockHeroTutorial", &globals.unlockHeroTutorial},
		{"levelUpHeroTutorial", &globals.levelUpHeroTutorial}, {"marketTutorial", &globals.marketTutorial},
		{"dailyTasksTutorial", &globals.dailyTasksTutorial}, {"inventoryTutorial", &globals.inventoryTutorial},
		{"heroicChestTutorial", &globals.heroicChestTutorial},
		{"conditionsTutorial", &globals.conditionsTutorial},
		{"secondStageTutorial", &globals.secondStageTutorial}};
	// Each row pairs a JSON key with the address of the Globals pointer it fills, so Ref writes
	// through the pointer into Globals. A new named tutorial needs only its field and a row in the
	// table.
	for(const auto& [key, field] : namedTutorials)
		Ref(object, key, *field, content->tutorials, "tutorial");

	// Monthly rewards.
	static const char* const months[] = {"januaryRewards", "februaryRewards", "marchRewards", "aprilRewards",
		"mayRewards", "juneRewards", "julyRewards", "augustRewards", "septemberRewards", "octoberRewards",
		"novemberRewards", "decemberRewards"};
	// Stops the build if the names and the array differ in length, so the loop below can use one
	// index for both without leaving either.
	static_assert(std::size(months) == std::tuple_size_v<decltype(globals.monthlyRewards)>);
	// The position in the table is the index in monthlyRewards: januaryRewards fills index 0 and
	// decemberRewards index 11. Reordering the names would move rewards to other months.
	for(size_t month = 0; month < std::size(months); ++month)
		Ref(object, months[month], globals.monthlyRewards[month], content->rewardLists, "reward list");

	// Debug content.
	KindRef(object, "debugWeapon", globals.debugWeapon, content->items, "item", "BattleItem");
	KindRef(object, "debugArmor", globals.debugArmor, content->items, "item", "BattleItem");
	KindRef(object, "debugArtifact", globals.debugArtifact, content->items, "item", "BattleItem");
	KindRef(object, "debugGear", globals.debugGear, content->items, "item", "BattleItem");
	KindRef(object, "debugTrinket", globals.debugTrinket, content->items, "item", "BattleItem");
	Ref(object, "debugMage", globals.debugMage, content->units, "unit");
	if(const json* node = object.Find("debugGoldReward"))
		ReadReward(object.Sink(), *node, object.PathOf("debugGoldReward"), globals.debugGoldReward);
}

// Reads the visuals shown for status effects and checks each entry against the ones before it, so
// that a type given twice is reported at the later entry.
void PackLoader::ReadStatusEffectVFX(JsonObject& object)
{
	std::vector<StatusEffectVFX>& visuals = content->globals.statusEffectVFX;
	object.Array("statusEffectVFX", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		// A node that is not an object is left out altogether, while an object with wrong values
		// is still added below.
		if(!entry.IsObject())
			return;
		StatusEffectVFX visual;
		entry.String("vfx", visual.vfx, true);
		Enum(entry, "statusEffectType", visual.statusEffectType);
		// Only a key that is present but gives an empty name is reported here; an absent one is
		// left to the required read above.
		if(entry.Find("vfx") && visual.vfx.empty())
			entry.Report("vfx", "names no visual");
		if(visual.statusEffectType == StatusEffectType::None)
			entry.Report("statusEffectType", "needs a status type: a lasting effect of no type shows no visual");
		else
			for(const StatusEffectVFX& earlier : visuals)
				if(earlier.statusEffectType == visual.statusEffectType)
				{
					// Units show the first visual of a type, so this one would never show.
					entry.Report("statusEffectType", "an earlier entry already gives this type its visual");
					// One report per entry is enough, even when several earlier entries share its
					// type.
					break;
				}
		// Added only after the comparison, or the entry would find itself as its own duplicate. A
		// reported entry is added too: for the types A, B, A the third is reported and the list
		// still holds three.
		visuals.push_back(visual);
	});
}

// Resolves a currency that the wallet must be able to hold. KindRef accepts whatever is a
// Currency, and that includes item and unit shards, so those are turned away afterwards.
void PackLoader::WalletCurrency(JsonObject& object, std::string_view key, const Currency*& out, bool required)
{
	KindRef(object, key, out, content->items, "item", "Currency", required);
	if(out && (dynamic_cast<const ItemShard*>(out) || dynamic_cast<const UnitShard*>(out)))
	{
		object.Report(key, "item id " + std::to_string(out->id) + " is " + WithArticle(out->KindName())
			+ ", which the wallet does not hold");
		// Cleared after the report, so that later code sees no currency instead of one the wallet
		// has no place for.
		out = nullptr;
	}
}

// Reports a problem found after loading, when the JsonObject used by LoadGlobals is gone. An empty
// key points at the file as a whole, and another key at that entry of the root object.
void PackLoader::ReportGlobals(const std::string& message, std::string_view key)
{
	globalsFile->sink->Report(key.empty() ? "" : JsonPath("", key), message);
}

// The stage checks come first because stages are read from their own file and can be judged even
// when globals.json is absent.
void PackLoader::CheckGlobals()
{
	const Globals& globals = content->globals;
	// There is no stage definition whose source could carry this report, so the message is put
	// together by hand and goes straight to the problem list.
	if(globals.stages.empty())
		problems.push_back(folderName + "/stages.json: /stages: the campaign needs at least one stage");
	// Compares each stage with the one before it and rejects equal ids too: with 10, 20, 20 the
	// third stage is reported. Starting at 1 skips lists with no stage or just one.
	for(size_t i = 1; i < globals.stages.size(); ++i)
		if(globals.stages[i]->id <= globals.stages[i - 1]->id)
			SourceOf(globals.stages[i]).Report("stage ids must rise in play order, since unlocks compare them"
				" (the stage before has id " + std::to_string(globals.stages[i - 1]->id) + ")", "id");
	// Without a readable globals object the fields below hold no values from the file, and judging
	// them would only add follow-on reports to the real problem.
	if(!globalsFile->present || !globalsFile->root.is_object())
		return;

	// Fewer types than slots is accepted; only a type beyond the last slot is a problem.
	if(globals.itemTypes.size() > static_cast<size_t>(Globals::ItemSlots))
		ReportGlobals("lists " + std::to_string(globals.itemTypes.size()) + " equipment types, but there are only "
			+ std::to_string(Globals::ItemSlots) + " equipment slots", "itemTypes");
	if(globals.evoCosts.size() < static_cast<size_t>(Globals::EvolutionLevels))
		ReportGlobals("needs an entry for each evolution step from 0 to 6 (7 entries), found "
			+ std::to_string(globals.evoCosts.size()), "evoCosts");
	// A hero starts at level 1, so the number of steps is one less than the top level:
	// maxHeroLevel 10 needs 9 entries. The test for more than 1 also keeps zero or a negative
	// level from turning into a huge unsigned count.
	size_t levelSteps = globals.maxHeroLevel > 1 ? static_cast<size_t>(globals.maxHeroLevel - 1) : 0;
	if(globals.levelUpCosts.size() < levelSteps)
		ReportGlobals("needs an entry for each hero level-up up to maxHeroLevel " + std::to_string(globals.maxHeroLevel)
			+ " (" + std::to_string(levelSteps) + " entries), found " + std::to_string(globals.levelUpCosts.size()),
			"levelUpCosts");
	// Zero is refused as well as a negative time.
	if(globals.pveEnergyRechargeRate.TotalSeconds() <= 0)
		ReportGlobals("the time to regenerate one energy point must be positive", "pveEnergyRechargeRate");
	if(globals.reviveCosts.empty())
		ReportGlobals("needs at least one entry: a revive's price is read from it", "reviveCosts");
	if(globals.dailyDefenseStageCompletions < 0)
		ReportGlobals("must not be negative", "dailyDefenseStageCompletions");

	// Stars: the first threshold the rounds fit under gives 3, 2 or 1 stars
	// and the token reward at the same index.
	const std::vector<int>& rounds = globals.battleMaxRounds;
	if(rounds.size() > 3)
		ReportGlobals("holds " + std::to_string(rounds.size()) + " thresholds; stars go from 3 down to 1, so at most 3",
			"battleMaxRounds");
	// The reward is taken at the index of the threshold that was met, so a shorter reward list
	// would leave a threshold without one.
	if(rounds.size() != globals.battleTokenRewards.size())
		ReportGlobals("needs one token reward per entry of battleMaxRounds (" + std::to_string(rounds.size())
			+ "), found " + std::to_string(globals.battleTokenRewards.size()), "battleTokenRewards");
	// The first threshold that fits wins, so one that is not above its predecessor could never be
	// chosen: with 8, 5 every battle that fits 5 has already fitted 8. One report covers the whole
	// list.
	for(size_t i = 1; i < rounds.size(); ++i)
		if(rounds[i] <= rounds[i - 1])
		{
			ReportGlobals("thresholds must rise: fewer rounds give more stars", "battleMaxRounds");
			break;
		}
}
