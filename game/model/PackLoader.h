// The loading of one content pack, which ContentLoader runs. It reads every
// file of the folder, creates each definition with its id in a first pass,
// reads the fields with their references in a second and then runs the checks
// that need the whole pack. Each family has its own source beside this one:
// PackLoaderTexts.cpp (texts, languages), PackLoaderItems.cpp (item types,
// rarities, items), PackLoaderUnits.cpp (heroes, enemies, abilities, effects,
// traits, dice), PackLoaderStages.cpp (maps, stages, enemy groups, battles),
// PackLoaderEconomy.cpp (levels, tables, chests, shops, cards, tasks,
// tutorials) and PackLoaderGlobals.cpp (globals.json); PackLoaderValues.cpp
// reads the value records they share and PackLoaderEnums.cpp names the members
// of the enumerations the files spell out.
#pragma once

#include "game/model/Content.h"
#include "game/model/JsonReader.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

class PackLoader {
public:
	PackLoader(const std::filesystem::path& folder, std::vector<std::string>& problems);
	~PackLoader();
	PackLoader(const PackLoader&) = delete;
	PackLoader& operator=(const PackLoader&) = delete;
	// The loaded pack, or nothing when any problem was found.
	std::unique_ptr<const Content> Run();

private:
	using json = nlohmann::json;

	// Where a definition was written, for the checks that run after loading.
	struct Source {
		const ProblemSink* sink = nullptr;
		const json* node = nullptr;
		std::string path;

		void Report(const std::string& message, std::string_view key = {}) const;
		std::string Where() const;
	};

	// A definition created in the first pass, whose fields the second pass
	// reads.
	template <class T>
	struct Pending {
		T* definition = nullptr;
		Source source;
	};

	// One content file read into memory.
	struct File {
		std::string name;
		json root;
		std::unique_ptr<ProblemSink> sink;
		bool present = false;
	};

	// The names the files give the members of an enumeration.
	template <class E>
	using EnumTable = std::vector<std::pair<const char*, E>>;

private:
	// Files.
	File& OpenFile(const std::string& relative, bool required);
	void ReadTextFiles();
	std::vector<std::string> TextFileNames() const;
	// Reads and parses these files on worker threads, in advance of the
	// passes that open them one by one in their fixed order: parsing is most
	// of a load, and the files do not depend on one another. What each file
	// gives, its problems included, is what reading it in place would give.
	void ReadAhead(const std::vector<std::string>& relatives);
	void FinishReadAhead();

	// First pass: create every definition with its id.
	template <class T, class Key, class Make>
	void Declare(File& file, JsonObject& root, std::string_view family, Registry<T, Key>& registry,
		std::vector<Pending<T>>& pending, Make make);
	template <class T>
	static std::unique_ptr<T> Make(const json&, const std::string&);
	std::unique_ptr<Item> MakeItem(const ProblemSink& sink, const json& node, const std::string& path);
	std::unique_ptr<CombatEffect> MakeEffect(const ProblemSink& sink, const json& node, const std::string& path);

	// Second pass: the fields of each kind.
	template <class T>
	void LoadAll(std::vector<Pending<T>>& pending, void (PackLoader::*load)(JsonObject&, T&));
	template <class T>
	void LoadIdentity(JsonObject& object, T& definition);
	void LoadText(JsonObject& object, LocaleText& text);
	void LoadLanguage(JsonObject& object, Language& language);
	void LoadItemType(JsonObject& object, ItemType& type);
	void LoadRarity(JsonObject& object, Rarity& rarity);
	void LoadItem(JsonObject& object, Item& item);
	void LoadBattleItem(JsonObject& object, BattleItem& item);
	void LoadCraftingRecipe(JsonObject& object, CraftingRecipe& recipe);
	void LoadItemContainer(JsonObject& object, ItemContainer& container);
	void LoadItemTypeCollections(JsonObject& root);
	void LoadStat(JsonObject& object, Stat& stat);
	void LoadEffect(JsonObject& object, CombatEffect& effect);
	void LoadStatusEffect(JsonObject& object, StatusEffect& status);
	void LoadAbility(JsonObject& object, Ability& ability);
	void LoadAbilityUpgrade(JsonObject& object, AbilityUpgrade& upgrade);
	void LoadCombatEffectUpgrade(JsonObject& object, CombatEffectUpgrade& upgrade);
	void LoadUnit(JsonObject& object, Adventurer& unit);
	void ReadUnitEffectIcon(JsonObject& object, UnitEffectIcon& indicator);
	void LoadTrait(JsonObject& object, Trait& trait);
	void LoadDieResult(JsonObject& object, DieResult& face);
	void LoadCombatDie(JsonObject& object, CombatDie& dice);
	void LoadEnemyAI(JsonObject& object, EnemyAI& profile);
	void ReadAiConditions(JsonObject& object, std::string_view key, std::vector<AiCondition>& out);
	void LoadPlayerLevel(JsonObject& object, PlayerLevel& level);
	void LoadVIPLevel(JsonObject& object, VIPLevel& level);
	void LoadProbabilityList(JsonObject& object, ProbabilityList& table);
	void LoadRewardList(JsonObject& object, RewardList& list);
	void LoadBackgroundArt(JsonObject& object, BackgroundArt& art);
	void LoadStageBackground(JsonObject& object, StageBackground& background);
	void LoadStage(JsonObject& object, Stage& stage);
	void LoadDefenseStage(JsonObject& object, DefenseStage& stage);
	void LoadEnemyGroup(const ProblemSink& sink, const json& node, const std::string& path,
		std::vector<const EnemyGroup*>& groups);
	void LoadBattle(JsonObject& object, Battle& battle);
	void LoadGachaItem(JsonObject& object, GachaItem& chest);
	void LoadShopItem(JsonObject& object, ShopItem& item);
	void LoadShop(JsonObject& object, Shop& shop);
	void LoadRewardCard(JsonObject& object, RewardCard& card);
	void LoadDailyRewards(JsonObject& object, DailyRewards& set);
	void LoadQuest(JsonObject& object, Quest& quest);
	void LoadAchievement(JsonObject& object, Achievement& achievement);
	void LoadQuestRarity(JsonObject& object, QuestRarity& rarity);
	void LoadLootLevel(JsonObject& object, LootLevel& level);
	void ReadQuestRarities(JsonObject& object, std::string_view key, std::vector<QuestRarityProbability>& out);
	void LoadIAPItem(JsonObject& object, IAPItem& product);
	void LoadStoreItem(JsonObject& object, StoreItem& row);
	void LoadTutorial(JsonObject& object, Tutorial& tutorial);
	void LoadTutorialStep(JsonObject& object, TutorialStep& step);
	void LoadGlobals();
	void ReadStatusEffectVFX(JsonObject& object);
	void FillGlobalLists();

	// Value records.
	void ReadIcon(const ProblemSink& sink, const json& node, const std::string& path, Icon& icon);
	void ReadColor(const ProblemSink& sink, const json& node, const std::string& path, Color& color);
	void ReadVector2(const ProblemSink& sink, const json& node, const std::string& path, Vector2& vector);
	void ReadVector3(const ProblemSink& sink, const json& node, const std::string& path, Vector3& vector);
	void ReadTime(const ProblemSink& sink, const json& node, const std::string& path, TimeQuantity& time);
	void ReadCost(const ProblemSink& sink, const json& node, const std::string& path, Cost& cost);
	void ReadReward(JsonObject& object, Reward& reward);
	void ReadReward(const ProblemSink& sink, const json& node, const std::string& path, Reward& reward);
	void ReadRewards(JsonObject& object, std::string_view key, std::vector<Reward>& rewards);
	void ReadTextReplacements(JsonObject& object, std::vector<TextReplacement>& replacements);
	void ReadDiceResults(JsonObject& object, std::string_view key, std::vector<DiceResults>& throws);
	void ReadStatsModifier(JsonObject& object, std::optional<EnemyStatsModifier>& modifier);
	void ReadWeight(JsonObject& object, float& weight);
	// Reads a member with one of the value readers above.
	template <class V>
	void Value(JsonObject& object, std::string_view key, V& out,
		void (PackLoader::*read)(const ProblemSink&, const json&, const std::string&, V&), bool required = false);
	template <class E>
	void Enum(JsonObject& object, std::string_view key, E& out);

	// References.
	template <class T, class Key>
	const T* Resolve(const ProblemSink& sink, const json& node, const std::string& path,
		const Registry<T, Key>& registry, const char* what);
	template <class K, class T>
	const K* ResolveKind(const ProblemSink& sink, const json& node, const std::string& path,
		const Registry<T>& registry, const char* what, const char* kind);
	template <class T, class Key>
	void Ref(JsonObject& object, std::string_view key, const T*& out, const Registry<T, Key>& registry,
		const char* what, bool required = false);
	template <class T, class Key>
	void RefList(JsonObject& object, std::string_view key, std::vector<const T*>& out,
		const Registry<T, Key>& registry, const char* what);
	template <class K, class T>
	void KindRef(JsonObject& object, std::string_view key, const K*& out, const Registry<T>& registry,
		const char* what, const char* kind, bool required = false);
	template <class K, class T>
	void KindRefList(JsonObject& object, std::string_view key, std::vector<const K*>& out,
		const Registry<T>& registry, const char* what, const char* kind);
	void Text(JsonObject& object, std::string_view key, const LocaleText*& out, bool required = false);
	void TextList(JsonObject& object, std::string_view key, std::vector<const LocaleText*>& out);
	void Hero(JsonObject& object, std::string_view key, std::vector<const Adventurer*>& out);
	void WalletCurrency(JsonObject& object, std::string_view key, const Currency*& out, bool required);

	// Checks that need the whole pack.
	void Check();
	void CheckGlobals();
	void CheckTexts();
	void CheckPlaceholders(const LocaleText& text);
	void CheckUnits();
	void CheckItems();
	void CheckCrafting();
	void CheckCollection();
	void CheckSuggestedItems();
	void CheckOverrides(BattleItem& item);
	void CheckLevelChains();
	void CheckTables();
	void CheckDice();
	void CheckStages();
	void CheckEconomy();
	void CheckChestTables(const GachaItem& chest);
	void CheckQuests();
	void CheckStore();
	void CheckDropTable(const Source& source, std::string_view key, const ProbabilityList* table);
	template <class T>
	void CheckChain(const std::vector<const T*>& levels, const char* what);
	const Source& SourceOf(const void* definition) const;
	void ReportGlobals(const std::string& message, std::string_view key = {});

	// Words of the messages: the id of a definition (texts have string ids),
	// "a BattleItem" or "an EnemyUnit", and the kind of a definition.
	static std::string IdText(int id);
	static std::string IdText(const std::string& id);
	static std::string WithArticle(const std::string& word);
	static std::string KindOf(const Item& item);
	static std::string KindOf(const Adventurer& unit);
	static std::string KindOf(const CombatEffect& effect);

	// The members' names, one table per enumeration.
	static const EnumTable<ManaType>& Names(ManaType);
	static const EnumTable<RangeType>& Names(RangeType);
	static const EnumTable<AbilityType>& Names(AbilityType);
	static const EnumTable<DamageType>& Names(DamageType);
	static const EnumTable<StatType>& Names(StatType);
	static const EnumTable<TileType>& Names(TileType);
	static const EnumTable<DieResultType>& Names(DieResultType);
	static const EnumTable<AiConditionType>& Names(AiConditionType);
	static const EnumTable<Row>& Names(Row);
	static const EnumTable<Column>& Names(Column);
	static const EnumTable<EffectType>& Names(EffectType);
	static const EnumTable<ReplacementType>& Names(ReplacementType);
	static const EnumTable<StatusEffectType>& Names(StatusEffectType);
	static const EnumTable<EffectText>& Names(EffectText);
	static const EnumTable<EffectCondition>& Names(EffectCondition);
	static const EnumTable<Quest::QuestType>& Names(Quest::QuestType);
	static const EnumTable<ProductType>& Names(ProductType);
	static const EnumTable<DialogFormat>& Names(DialogFormat);

private:
	std::filesystem::path folder;
	std::string folderName;
	std::vector<std::string>& problems;
	std::deque<File> files;
	// A file read ahead: read at all, and its document or the parser's complaint.
	struct ReadFile {
		bool read = false;
		json root;
		std::optional<std::string> malformed;
	};
	std::map<std::string, std::future<ReadFile>> readAhead;
	std::vector<std::thread> readers;
	std::unique_ptr<Content> content;
	std::map<const void*, Source> origins;
	File* globalsFile = nullptr;
	// The registries whose family file did not load, by the file's name, and
	// how often the rest of the pack refers to them: a missing file is named
	// once, not at every reference to what it would hold.
	std::map<const void*, std::string> absentFamilies;
	std::set<const void*> declaredFamilies;
	std::map<std::string, int> referencesToAbsent;

	std::vector<Pending<LocaleText>> texts;
	std::vector<Pending<Language>> languages;
	std::vector<Pending<ItemType>> itemTypes;
	std::vector<Pending<Rarity>> rarities;
	std::vector<Pending<CraftingRecipe>> craftingRecipes;
	std::vector<Pending<ItemContainer>> itemContainers;
	std::vector<Pending<Item>> items;
	std::vector<Pending<Stat>> stats;
	std::vector<Pending<CombatEffect>> effects;
	std::vector<Pending<StatusEffect>> statusEffects;
	std::vector<Pending<Ability>> abilities;
	std::vector<Pending<AbilityUpgrade>> abilityUpgrades;
	std::vector<Pending<CombatEffectUpgrade>> combatEffectUpgrades;
	std::vector<Pending<Adventurer>> units;
	std::vector<Pending<Trait>> traits;
	std::vector<Pending<DieResult>> dieResults;
	std::vector<Pending<CombatDie>> combatDice;
	std::vector<Pending<EnemyAI>> enemyAis;
	std::vector<Pending<PlayerLevel>> playerLevels;
	std::vector<Pending<VIPLevel>> vipLevels;
	std::vector<Pending<ProbabilityList>> probabilityLists;
	std::vector<Pending<RewardList>> rewardLists;
	std::vector<Pending<BackgroundArt>> backgroundArts;
	std::vector<Pending<StageBackground>> stageBackgrounds;
	std::vector<Pending<Stage>> stages;
	std::vector<Pending<DefenseStage>> defenseStages;
	std::vector<Pending<GachaItem>> gachaItems;
	std::vector<Pending<ShopItem>> shopItems;
	std::vector<Pending<Shop>> shops;
	std::vector<Pending<RewardCard>> rewardCards;
	std::vector<Pending<DailyRewards>> dailyRewards;
	std::vector<Pending<Quest>> dailyTasks;
	std::vector<Pending<Achievement>> achievements;
	std::vector<Pending<QuestRarity>> questRarities;
	std::vector<Pending<LootLevel>> lootLevels;
	std::vector<Pending<IAPItem>> iapItems;
	std::vector<Pending<StoreItem>> storeItems;
	std::vector<Pending<Tutorial>> tutorials;
	// Their overrides pair with the effects' modifiers once effects are loaded.
	std::vector<BattleItem*> battleItems;
};



// The readers every family uses.

template <class T>
void PackLoader::LoadIdentity(JsonObject& object, T& definition)
{
	object.String("name", definition.name, true);
}

template <class V>
void PackLoader::Value(JsonObject& object, std::string_view key, V& out,
	void (PackLoader::*read)(const ProblemSink&, const json&, const std::string&, V&), bool required)
{
	const json* node = required ? object.Require(key) : object.Find(key);
	if(node)
		(this->*read)(object.Sink(), *node, object.PathOf(key), out);
}

template <class E>
void PackLoader::Enum(JsonObject& object, std::string_view key, E& out)
{
	std::string name;
	if(!object.String(key, name))
		return;
	std::string known;
	for(const auto& [member, value] : Names(E{}))
	{
		if(name == member)
		{
			out = value;
			return;
		}
		known += (known.empty() ? "" : ", ") + std::string(member);
	}
	object.Report(key, "unknown value \"" + name + "\" (expected one of " + known + ")");
}

template <class T, class Key>
const T* PackLoader::Resolve(const ProblemSink& sink, const json& node, const std::string& path,
	const Registry<T, Key>& registry, const char* what)
{
	Key id{};
	if constexpr(std::is_same_v<Key, std::string>)
	{
		if(!ReadString(sink, node, path, id))
			return nullptr;
	}
	else if(!ReadInt(sink, node, path, id))
		return nullptr;
	const T* found = registry.Find(id);
	if(!found) {
		if(const auto absent = absentFamilies.find(&registry);
				absent != absentFamilies.end() && !declaredFamilies.count(&registry))
			++referencesToAbsent[absent->second];
		else
			sink.Report(path, "unknown " + std::string(what) + " id " + IdText(id));
	}
	return found;
}

template <class K, class T>
const K* PackLoader::ResolveKind(const ProblemSink& sink, const json& node, const std::string& path,
	const Registry<T>& registry, const char* what, const char* kind)
{
	const T* found = Resolve(sink, node, path, registry, what);
	if(!found)
		return nullptr;
	const K* cast = dynamic_cast<const K*>(found);
	if(!cast)
		sink.Report(path, std::string(what) + " id " + std::to_string(found->id) + " is "
			+ WithArticle(KindOf(*found)) + ", expected " + WithArticle(kind));
	return cast;
}

template <class T, class Key>
void PackLoader::Ref(JsonObject& object, std::string_view key, const T*& out, const Registry<T, Key>& registry,
	const char* what, bool required)
{
	const json* node = required ? object.Require(key) : object.Find(key);
	if(node)
		out = Resolve(object.Sink(), *node, object.PathOf(key), registry, what);
}

template <class T, class Key>
void PackLoader::RefList(JsonObject& object, std::string_view key, std::vector<const T*>& out,
	const Registry<T, Key>& registry, const char* what)
{
	object.Array(key, [&](const json& node, const std::string& path) {
		if(const T* found = Resolve(object.Sink(), node, path, registry, what))
			out.push_back(found);
	});
}

template <class K, class T>
void PackLoader::KindRef(JsonObject& object, std::string_view key, const K*& out, const Registry<T>& registry,
	const char* what, const char* kind, bool required)
{
	const json* node = required ? object.Require(key) : object.Find(key);
	if(node)
		out = ResolveKind<K>(object.Sink(), *node, object.PathOf(key), registry, what, kind);
}

template <class K, class T>
void PackLoader::KindRefList(JsonObject& object, std::string_view key, std::vector<const K*>& out,
	const Registry<T>& registry, const char* what, const char* kind)
{
	object.Array(key, [&](const json& node, const std::string& path) {
		if(const K* found = ResolveKind<K>(object.Sink(), node, path, registry, what, kind))
			out.push_back(found);
	});
}
