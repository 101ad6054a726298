// A loaded content pack: every definition, kind by kind, and the Globals root
// that points into them. ContentLoader builds it; the game then holds it as a
// const reference for its whole run. Definitions of different kinds may share
// an id; within a kind (one registry) ids are unique.
#pragma once

#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatDie.h"
#include "game/model/CombatEffect.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EnemyAI.h"
#include "game/model/EnemyGroup.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemRecords.h"
#include "game/model/ItemType.h"
#include "game/model/Language.h"
#include "game/model/Levels.h"
#include "game/model/LocaleText.h"
#include "game/model/ProbabilityList.h"
#include "game/model/Rarity.h"
#include "game/model/Registry.h"
#include "game/model/Stage.h"
#include "game/model/Stat.h"
#include "game/model/Trait.h"
#include "game/model/Tutorial.h"
#include "game/model/UpgradeRecords.h"

#include <memory>
#include <string>
#include <vector>

class Content {
public:
	Content() = default;
	Content(const Content&) = delete;
	Content& operator=(const Content&) = delete;

public:
	// The root record.
	Globals globals;

	// Texts by their string ids, and languages.
	Registry<LocaleText, std::string> texts;
	Registry<Language> languages;

	// Items of every kind (one id space), their types and rarities.
	Registry<Item> items;
	Registry<ItemType> itemTypes;
	Registry<Rarity> rarities;
	// The forge's recipes and the chests' containers.
	Registry<CraftingRecipe> craftingRecipes;
	Registry<ItemContainer> itemContainers;
	// The craftable items of each type, in items.json order.
	std::vector<std::unique_ptr<ItemTypeCollection>> itemTypeCollections;

	// Units (heroes and enemies, one id space), what they use and the stat
	// descriptions.
	Registry<Adventurer> units;
	Registry<Ability> abilities;
	Registry<AbilityUpgrade> abilityUpgrades;
	Registry<CombatEffect> effects;
	Registry<CombatEffectUpgrade> combatEffectUpgrades;
	Registry<StatusEffect> statusEffects;
	Registry<Trait> traits;
	Registry<Stat> stats;
	Registry<DieResult> dieResults;
	Registry<CombatDie> combatDice;
	// The enemy planner's scoring profiles.
	Registry<EnemyAI> enemyAis;

	// Progression and tables.
	Registry<PlayerLevel> playerLevels;
	Registry<VIPLevel> vipLevels;
	Registry<ProbabilityList> probabilityLists;
	Registry<RewardList> rewardLists;

	// The campaign.
	Registry<BackgroundArt> backgroundArts;
	Registry<StageBackground> stageBackgrounds;
	Registry<Stage> stages;
	Registry<DefenseStage> defenseStages;
	Registry<EnemyGroup> enemyGroups;

	// Economy and tutorials.
	Registry<GachaItem> gachaItems;
	Registry<ShopItem> shopItems;
	Registry<Shop> shops;
	Registry<RewardCard> rewardCards;
	Registry<DailyRewards> dailyRewards;
	Registry<Quest> dailyTasks;
	Registry<Achievement> achievements;
	Registry<QuestRarity> questRarities;
	Registry<LootLevel> lootLevels;
	Registry<IAPItem> iapItems;
	Registry<StoreItem> storeItems;
	Registry<Tutorial> tutorials;
};
