#include "game/model/ContentLoader.h"
#include "game/model/ReachCheck.h"

#include "game/combat/EffectLoader.h"
#include "game/model/JsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <utility>

using nlohmann::json;

namespace {
	// Where a definition was written, for the checks that run after loading.
	struct Source {
		const ProblemSink* sink = nullptr;
		const json* node = nullptr;
		std::string path;

		void Report(const std::string& message, std::string_view key = {}) const;
		std::string Where() const;
	};

	void Source::Report(const std::string& message, std::string_view key) const
	{
		if(sink)
			sink->Report(key.empty() ? path : path + "/" + std::string(key), message);
	}

	std::string Source::Where() const
	{
		return (sink ? sink->File() : std::string("?")) + ": " + path;
	}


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


	template <class E>
	using EnumTable = std::vector<std::pair<const char*, E>>;

	const EnumTable<ManaType>& Names(ManaType)
	{
		static const EnumTable<ManaType> table = {{"Blue", ManaType::Blue}, {"Red", ManaType::Red},
			{"Purple", ManaType::Purple}, {"All", ManaType::All}, {"None", ManaType::None}};
		return table;
	}

	const EnumTable<RangeType>& Names(RangeType)
	{
		static const EnumTable<RangeType> table = {{"None", RangeType::None}, {"Melee", RangeType::Melee},
			{"Ranged", RangeType::Ranged}};
		return table;
	}

	const EnumTable<AbilityType>& Names(AbilityType)
	{
		static const EnumTable<AbilityType> table = {{"None", AbilityType::None},
			{"PassiveAbility", AbilityType::PassiveAbility}, {"SpecialAbility", AbilityType::SpecialAbility},
			{"CriticalAbility", AbilityType::CriticalAbility}};
		return table;
	}

	const EnumTable<DamageType>& Names(DamageType)
	{
		static const EnumTable<DamageType> table = {{"None", DamageType::None},
			{"Physical", DamageType::Physical}, {"Magical", DamageType::Magical},
			{"Healing", DamageType::Healing}, {"Shields", DamageType::Shields}};
		return table;
	}

	const EnumTable<StatType>& Names(StatType)
	{
		static const EnumTable<StatType> table = {{"None", StatType::None}, {"Health", StatType::Health},
			{"Attack", StatType::Attack}, {"Speed", StatType::Speed}, {"Armor", StatType::Armor},
			{"AbilityPower", StatType::AbilityPower}, {"CriticalChance", StatType::CriticalChance}};
		return table;
	}

	const EnumTable<TileType>& Names(TileType)
	{
		static const EnumTable<TileType> table = {{"None", TileType::None}, {"Castle", TileType::Castle},
			{"Desert", TileType::Desert}, {"Forest", TileType::Forest}, {"Hills", TileType::Hills},
			{"Ice", TileType::Ice}, {"Mountain", TileType::Mountain}, {"Pond", TileType::Pond},
			{"River", TileType::River}, {"RiverBed", TileType::RiverBed}, {"Road", TileType::Road},
			{"Ruins", TileType::Ruins}, {"Village", TileType::Village}, {"Cave", TileType::Cave},
			{"Field", TileType::Field}, {"Town", TileType::Town}, {"Volcano", TileType::Volcano}};
		return table;
	}

	const EnumTable<DieResultType>& Names(DieResultType)
	{
		static const EnumTable<DieResultType> table = {{"BlueMana", DieResultType::BlueMana},
			{"RedMana", DieResultType::RedMana}, {"GoldMana", DieResultType::GoldMana},
			{"Move", DieResultType::Move}, {"Tokens", DieResultType::Tokens},
			{"DoubleTokens", DieResultType::DoubleTokens}, {"Skull", DieResultType::Skull}};
		return table;
	}

	const EnumTable<AiConditionType>& Names(AiConditionType)
	{
		using A = AiConditionType;
		static const EnumTable<AiConditionType> table = {{"RoundsSinceStart", A::RoundsSinceStart},
			{"RoundsSinceLastCast", A::RoundsSinceLastCast}, {"PersistentEffectOnCaster", A::PersistentEffectOnCaster},
			{"PersistentEffectOnTarget", A::PersistentEffectOnTarget}, {"PlayerHasInitiative", A::PlayerHasInitiative},
			{"EnemyHasInitiative", A::EnemyHasInitiative}, {"HealthAbove", A::HealthAbove},
			{"HealthBelow", A::HealthBelow}, {"TokenValueAbove", A::TokenValueAbove},
			{"TokenValueBelow", A::TokenValueBelow}, {"HasValidTargets", A::HasValidTargets}, {"InRow", A::InRow},
			{"InColumn", A::InColumn}, {"HasStatusEffect", A::HasStatusEffect}, {"ShieldAbove", A::ShieldAbove},
			{"ShieldBelow", A::ShieldBelow}, {"LowestAllyHealthBelow", A::LowestAllyHealthBelow},
			{"LowestAllyHealthAbove", A::LowestAllyHealthAbove}, {"RoundsSinceAbility", A::RoundsSinceAbility},
			{"TargetMeleePriority", A::TargetMeleePriority}, {"StatusEffectOnTarget", A::StatusEffectOnTarget}};
		return table;
	}

	const EnumTable<Row>& Names(Row)
	{
		static const EnumTable<Row> table = {{"Top", Row::Top}, {"Bottom", Row::Bottom}, {"Center", Row::Center},
			{"None", Row::None}};
		return table;
	}

	const EnumTable<Column>& Names(Column)
	{
		static const EnumTable<Column> table = {{"Front", Column::Front}, {"Back", Column::Back},
			{"Center", Column::Center}, {"None", Column::None}};
		return table;
	}

	const EnumTable<EffectType>& Names(EffectType)
	{
		static const EnumTable<EffectType> table = {
			{"None", EffectType::None}, {"AbilityArmor", EffectType::AbilityArmor},
			{"AbilityDamage", EffectType::AbilityDamage}, {"AddDie", EffectType::AddDie},
			{"AddDieRolls", EffectType::AddDieRolls}, {"AddTokens", EffectType::AddTokens},
			{"ApplyPersistentEffect", EffectType::ApplyPersistentEffect}, {"AttackArmor", EffectType::AttackArmor},
			{"AttackDamage", EffectType::AttackDamage}, {"Blind", EffectType::Blind},
			{"BuffAbilityPower", EffectType::BuffAbilityPower}, {"BuffArmor", EffectType::BuffArmor},
			{"BuffAttack", EffectType::BuffAttack}, {"BuffCriticalChance", EffectType::BuffCriticalChance},
			{"BuffCriticalPotency", EffectType::BuffCriticalPotency}, {"BuffHealGiven", EffectType::BuffHealGiven},
			{"BuffHealingReceived", EffectType::BuffHealingReceived}, {"BuffMaxHealth", EffectType::BuffMaxHealth},
			{"BuffShield", EffectType::BuffShield}, {"BuffSpeed", EffectType::BuffSpeed},
			{"CameraShake", EffectType::CameraShake}, {"Cleanse", EffectType::Cleanse}, {"Crit", EffectType::Crit},
			{"CritArmor", EffectType::CritArmor}, {"CritImmune", EffectType::CritImmune},
			{"Damage", EffectType::Damage}, {"DamageBonus", EffectType::DamageBonus},
			{"DamageImmune", EffectType::DamageImmune}, {"DamageShield", EffectType::DamageShield},
			{"DestroyPersistentEffect", EffectType::DestroyPersistentEffect}, {"Dodge", EffectType::Dodge},
			{"EffectBoost", EffectType::EffectBoost}, {"EffectMitigation", EffectType::EffectMitigation},
			{"EffectTypeImmune", EffectType::EffectTypeImmune}, {"Escape", EffectType::Escape},
			{"Heal", EffectType::Heal}, {"IgnoreAbilityArmor", EffectType::IgnoreAbilityArmor},
			{"IgnoreArmor", EffectType::IgnoreArmor}, {"IgnoreAttackArmor", EffectType::IgnoreAttackArmor},
			{"IncreaseValue", EffectType::IncreaseValue}, {"Kill", EffectType::Kill},
			{"LifeSteal", EffectType::LifeSteal}, {"Miss", EffectType::Miss},
			{"MoveHorizontal", EffectType::MoveHorizontal}, {"MoveVertical", EffectType::MoveVertical},
			{"Pull", EffectType::Pull}, {"Push", EffectType::Push}, {"QueueAbility", EffectType::QueueAbility},
			{"ReduceManaCost", EffectType::ReduceManaCost}, {"RemoveTokens", EffectType::RemoveTokens},
			{"Root", EffectType::Root}, {"SendTarget", EffectType::SendTarget},
			{"SendTargetGridSpace", EffectType::SendTargetGridSpace}, {"Shield", EffectType::Shield},
			{"Silence", EffectType::Silence}, {"Slow", EffectType::Slow}, {"SpellVamp", EffectType::SpellVamp},
			{"Stun", EffectType::Stun}, {"TriggerPersistentEffect", EffectType::TriggerPersistentEffect},
			{"TriggerPersistentEffectOn", EffectType::TriggerPersistentEffectOn},
			{"Unkillable", EffectType::Unkillable}, {"Unstoppable", EffectType::Unstoppable},
			{"UpgradeAbility", EffectType::UpgradeAbility}, {"UpgradeCombatEffect", EffectType::UpgradeCombatEffect},
			{"Steal", EffectType::Steal}, {"NextAbility", EffectType::NextAbility},
			{"BonusDiceTokens", EffectType::BonusDiceTokens}, {"BuffEffectDuration", EffectType::BuffEffectDuration},
			{"Slide", EffectType::Slide}, {"ReduceBlueManaCost", EffectType::ReduceBlueManaCost},
			{"ReduceRedManaCost", EffectType::ReduceRedManaCost}, {"Move", EffectType::Move},
			{"QueueBasicAttack", EffectType::QueueBasicAttack}, {"Controlled", EffectType::Controlled},
			{"NonCritArmor", EffectType::NonCritArmor}, {"SameManaImmune", EffectType::SameManaImmune},
			{"OppositeManaImmune", EffectType::OppositeManaImmune}};
		return table;
	}

	const EnumTable<ReplacementType>& Names(ReplacementType)
	{
		static const EnumTable<ReplacementType> table = {{"Value", ReplacementType::Value},
			{"Duration", ReplacementType::Duration}, {"TotalValue", ReplacementType::TotalValue},
			{"Percentage", ReplacementType::Percentage}, {"Armor", ReplacementType::Armor},
			{"ModifierValue", ReplacementType::ModifierValue},
			{"ModifierValuePercent", ReplacementType::ModifierValuePercent},
			{"AbsoluteValue", ReplacementType::AbsoluteValue},
			{"AbsolutePercentage", ReplacementType::AbsolutePercentage},
			{"MaxInstances", ReplacementType::MaxInstances},
			{"ModifierMultiplier", ReplacementType::ModifierMultiplier},
			{"RequiredAmount", ReplacementType::RequiredAmount},
			{"RequiredAmountPercent", ReplacementType::RequiredAmountPercent},
			{"MaxValue", ReplacementType::MaxValue}};
		return table;
	}


	// The id of a definition in messages: texts have string ids.
	std::string IdText(int id)
	{
		return std::to_string(id);
	}

	std::string IdText(const std::string& id)
	{
		return "\"" + id + "\"";
	}

	// "a BattleItem", "an EnemyUnit".
	std::string WithArticle(const std::string& word)
	{
		bool vowel = !word.empty() && std::string("AEIOaeio").find(word[0]) != std::string::npos;
		return (vowel ? "an " : "a ") + word;
	}

	std::string KindOf(const Item& item) { return item.KindName(); }
	std::string KindOf(const Adventurer& unit) { return unit.KindName(); }
	std::string KindOf(const CombatEffect& effect) { return effect.KindName(); }



	class Loader {
	public:
		Loader(const std::filesystem::path& folder, std::vector<std::string>& problems);
		std::unique_ptr<const Content> Run();

	private:
		// Files.
		File& OpenFile(const std::string& relative, bool required);
		void ReadTextFiles();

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
		void LoadAll(std::vector<Pending<T>>& pending, void (Loader::*load)(JsonObject&, T&));
		template <class T>
		void LoadIdentity(JsonObject& object, T& definition);
		void LoadText(JsonObject& object, LocaleText& text);
		void LoadLanguage(JsonObject& object, Language& language);
		void LoadItemType(JsonObject& object, ItemType& type);
		void LoadRarity(JsonObject& object, Rarity& rarity);
		void LoadItem(JsonObject& object, Item& item);
		void LoadStat(JsonObject& object, Stat& stat);
		void LoadEffect(JsonObject& object, CombatEffect& effect);
		void LoadStatusEffect(JsonObject& object, StatusEffect& status);
		void LoadAbility(JsonObject& object, Ability& ability);
		void LoadUnit(JsonObject& object, Adventurer& unit);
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
		void LoadTutorial(JsonObject& object, Tutorial& tutorial);
		void LoadGlobals();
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
			void (Loader::*read)(const ProblemSink&, const json&, const std::string&, V&), bool required = false);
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
		void CheckOverrides(BattleItem& item);
		void CheckLevelChains();
		void CheckTables();
		void CheckDice();
		void CheckStages();
		void CheckEconomy();
		void CheckDropTable(const Source& source, std::string_view key, const ProbabilityList* table);
		template <class T>
		void CheckChain(const std::vector<const T*>& levels, const char* what);
		const Source& SourceOf(const void* definition) const;
		void ReportGlobals(const std::string& message, std::string_view key = {});

	private:
		std::filesystem::path folder;
		std::string folderName;
		std::vector<std::string>& problems;
		std::deque<File> files;
		std::unique_ptr<Content> content;
		std::map<const void*, Source> origins;
		File* globalsFile = nullptr;

		std::vector<Pending<LocaleText>> texts;
		std::vector<Pending<Language>> languages;
		std::vector<Pending<ItemType>> itemTypes;
		std::vector<Pending<Rarity>> rarities;
		std::vector<Pending<Item>> items;
		std::vector<Pending<Stat>> stats;
		std::vector<Pending<CombatEffect>> effects;
		std::vector<Pending<StatusEffect>> statusEffects;
		std::vector<Pending<Ability>> abilities;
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
		std::vector<Pending<Tutorial>> tutorials;
		// Their overrides pair with the effects' modifiers once effects are loaded.
		std::vector<BattleItem*> battleItems;
	};



	Loader::Loader(const std::filesystem::path& folder, std::vector<std::string>& problems)
		: folder(folder), problems(problems), content(std::make_unique<Content>())
	{
		// Messages name files as "content/items.json": short, and still clear
		// about which pack they belong to.
		std::filesystem::path normal = folder.lexically_normal();
		if(normal.filename().empty())
			normal = normal.parent_path();
		folderName = normal.filename().string();
		if(folderName.empty())
			folderName = normal.string();
	}

	std::unique_ptr<const Content> Loader::Run()
	{
		if(!std::filesystem::is_directory(folder))
		{
			problems.push_back(folder.string() + ": content folder not found");
			return nullptr;
		}

		// Pass 1: read every file and create every definition with its id, so
		// that references can be resolved in any order.
		ReadTextFiles();
		struct Family {
			const char* file;
			bool required;
			std::function<void(File&, JsonObject&)> declare;
		};
		const std::vector<Family> families = {
			{"languages.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "languages", content->languages, languages, Make<Language>);
			}},
			{"items.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "itemTypes", content->itemTypes, itemTypes, Make<ItemType>);
				Declare(f, r, "rarities", content->rarities, rarities, Make<Rarity>);
				Declare(f, r, "items", content->items, items, [&](const json& node, const std::string& path) {
					return MakeItem(*f.sink, node, path);
				});
			}},
			{"heroes.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "heroes", content->units, units, Make<Adventurer>);
				Declare(f, r, "stats", content->stats, stats, Make<Stat>);
			}},
			{"enemies.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "enemies", content->units, units, [](const json&, const std::string&) {
					return std::unique_ptr<Adventurer>(new EnemyUnit);
				});
				Declare(f, r, "enemyAis", content->enemyAis, enemyAis, Make<EnemyAI>);
			}},
			{"abilities.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "abilities", content->abilities, abilities, Make<Ability>);
			}},
			{"effects.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "effects", content->effects, effects, [&](const json& node, const std::string& path) {
					return MakeEffect(*f.sink, node, path);
				});
				Declare(f, r, "statusEffects", content->statusEffects, statusEffects, Make<StatusEffect>);
			}},
			{"traits.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "traits", content->traits, traits, Make<Trait>);
			}},
			{"dice.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "dieResults", content->dieResults, dieResults, Make<DieResult>);
				Declare(f, r, "combatDice", content->combatDice, combatDice, Make<CombatDie>);
			}},
			{"levels.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "playerLevels", content->playerLevels, playerLevels, Make<PlayerLevel>);
				Declare(f, r, "vipLevels", content->vipLevels, vipLevels, Make<VIPLevel>);
			}},
			{"tables.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "probabilityLists", content->probabilityLists, probabilityLists, Make<ProbabilityList>);
				Declare(f, r, "rewardLists", content->rewardLists, rewardLists, Make<RewardList>);
			}},
			{"stages.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "backgroundArts", content->backgroundArts, backgroundArts, Make<BackgroundArt>);
				Declare(f, r, "stageBackgrounds", content->stageBackgrounds, stageBackgrounds, Make<StageBackground>);
				Declare(f, r, "stages", content->stages, stages, Make<Stage>);
				Declare(f, r, "defenseStages", content->defenseStages, defenseStages, Make<DefenseStage>);
			}},
			{"economy.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "gachaItems", content->gachaItems, gachaItems, Make<GachaItem>);
				Declare(f, r, "shopItems", content->shopItems, shopItems, Make<ShopItem>);
				Declare(f, r, "shops", content->shops, shops, Make<Shop>);
				Declare(f, r, "rewardCards", content->rewardCards, rewardCards, Make<RewardCard>);
				Declare(f, r, "dailyRewards", content->dailyRewards, dailyRewards, Make<DailyRewards>);
				Declare(f, r, "dailyTasks", content->dailyTasks, dailyTasks, Make<Quest>);
				Declare(f, r, "achievements", content->achievements, achievements, Make<Achievement>);
				Declare(f, r, "questRarities", content->questRarities, questRarities, Make<QuestRarity>);
			}},
			{"tutorials.json", false, [&](File& f, JsonObject& r) {
				Declare(f, r, "tutorials", content->tutorials, tutorials, Make<Tutorial>);
			}},
		};
		for(const Family& family : families)
		{
			File& file = OpenFile(family.file, family.required);
			if(!file.present)
				continue;
			JsonObject root(*file.sink, file.root, "");
			if(root.IsObject())
				family.declare(file, root);
		}
		globalsFile = &OpenFile("globals.json", true);

		// Pass 2: every field, with references resolved.
		LoadAll(languages, &Loader::LoadLanguage);
		LoadAll(itemTypes, &Loader::LoadItemType);
		LoadAll(rarities, &Loader::LoadRarity);
		LoadAll(items, &Loader::LoadItem);
		LoadAll(units, &Loader::LoadUnit);
		LoadAll(stats, &Loader::LoadStat);
		LoadAll(abilities, &Loader::LoadAbility);
		LoadAll(effects, &Loader::LoadEffect);
		LoadAll(statusEffects, &Loader::LoadStatusEffect);
		LoadAll(traits, &Loader::LoadTrait);
		LoadAll(dieResults, &Loader::LoadDieResult);
		LoadAll(combatDice, &Loader::LoadCombatDie);
		LoadAll(enemyAis, &Loader::LoadEnemyAI);
		LoadAll(playerLevels, &Loader::LoadPlayerLevel);
		LoadAll(vipLevels, &Loader::LoadVIPLevel);
		LoadAll(probabilityLists, &Loader::LoadProbabilityList);
		LoadAll(rewardLists, &Loader::LoadRewardList);
		LoadAll(backgroundArts, &Loader::LoadBackgroundArt);
		LoadAll(stageBackgrounds, &Loader::LoadStageBackground);
		LoadAll(stages, &Loader::LoadStage);
		LoadAll(defenseStages, &Loader::LoadDefenseStage);
		LoadAll(gachaItems, &Loader::LoadGachaItem);
		LoadAll(shopItems, &Loader::LoadShopItem);
		LoadAll(shops, &Loader::LoadShop);
		LoadAll(rewardCards, &Loader::LoadRewardCard);
		LoadAll(dailyRewards, &Loader::LoadDailyRewards);
		LoadAll(dailyTasks, &Loader::LoadQuest);
		LoadAll(achievements, &Loader::LoadAchievement);
		LoadAll(questRarities, &Loader::LoadQuestRarity);
		LoadAll(tutorials, &Loader::LoadTutorial);
		FillGlobalLists();
		if(globalsFile->present)
			LoadGlobals();

		// Checks that need the whole pack are only meaningful once it parsed.
		Check();
		if(!problems.empty())
			return nullptr;
		return std::move(content);
	}



	File& Loader::OpenFile(const std::string& relative, bool required)
	{
		File& file = files.emplace_back();
		file.name = folderName + "/" + relative;
		file.sink = std::make_unique<ProblemSink>(problems, file.name);
		std::filesystem::path path = folder / relative;
		std::ifstream in(path, std::ios::binary);
		if(!in)
		{
			if(required || std::filesystem::exists(path))
				problems.push_back(file.name + ": " + (std::filesystem::exists(path)
					? "cannot read the file" : "file is missing"));
			return file;
		}
		std::stringstream text;
		text << in.rdbuf();
		try {
			file.root = json::parse(text.str());
			file.present = true;
		}
		catch(const json::parse_error& error)
		{
			// The library's message carries the line and column; its own
			// exception tag means nothing to a designer.
			std::string message = error.what();
			auto tag = message.find("] ");
			if(message.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
				message.erase(0, tag + 2);
			problems.push_back(file.name + ": malformed JSON: " + message);
		}
		return file;
	}

	void Loader::ReadTextFiles()
	{
		std::filesystem::path textFolder = folder / "texts";
		std::vector<std::string> names;
		std::error_code error;
		if(std::filesystem::is_directory(textFolder, error))
			for(const auto& entry : std::filesystem::directory_iterator(textFolder, error))
				if(entry.is_regular_file() && entry.path().extension() == ".json")
					names.push_back(entry.path().filename().string());
		// Directory order is the file system's; sort it so that messages and
		// duplicate reports come out the same everywhere.
		std::sort(names.begin(), names.end());
		for(const std::string& name : names)
		{
			File& file = OpenFile("texts/" + name, true);
			if(!file.present)
				continue;
			JsonObject root(*file.sink, file.root, "");
			if(!root.IsObject())
				continue;
			Declare(file, root, "texts", content->texts, texts, Make<LocaleText>);
		}
		LoadAll(texts, &Loader::LoadText);
	}



	template <class T, class Key, class MakeDefinition>
	void Loader::Declare(File& file, JsonObject& root, std::string_view family, Registry<T, Key>& registry,
		std::vector<Pending<T>>& pending, MakeDefinition make)
	{
		const ProblemSink& sink = *file.sink;
		root.Array(family, [&](const json& node, const std::string& path)
		{
			if(!node.is_object())
			{
				sink.Report(path, "expected an object, found " + JsonTypeName(node));
				return;
			}
			auto idNode = node.find("id");
			if(idNode == node.end())
			{
				sink.Report(path, "missing required key \"id\"");
				return;
			}
			Key id{};
			if constexpr(std::is_same_v<Key, std::string>)
			{
				if(!ReadString(sink, *idNode, JsonPath(path, "id"), id))
					return;
			}
			else if(!ReadInt(sink, *idNode, JsonPath(path, "id"), id))
				return;

			std::unique_ptr<T> definition = make(node, path);
			if(!definition)
				return;
			definition->id = id;
			if(const T* existing = registry.Find(id))
			{
				sink.Report(JsonPath(path, "id"), "duplicate id " + IdText(id) + " (already used at "
					+ SourceOf(existing).Where() + ")");
				return;
			}
			T* stored = registry.Add(std::move(definition), id);
			Source source{&sink, &node, path};
			origins[stored] = source;
			pending.push_back({stored, source});
		});
	}

	template <class T>
	std::unique_ptr<T> Loader::Make(const json&, const std::string&)
	{
		return std::make_unique<T>();
	}

	std::unique_ptr<Item> Loader::MakeItem(const ProblemSink& sink, const json& node, const std::string& path)
	{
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
		std::string known;
		for(const auto& [name, make] : kinds)
		{
			if(kind == name)
				return make();
			known += (known.empty() ? "" : ", ") + std::string(name);
		}
		sink.Report(JsonPath(path, "kind"), "unknown item kind \"" + kind + "\" (expected one of " + known + ")");
		return nullptr;
	}

	std::unique_ptr<CombatEffect> Loader::MakeEffect(const ProblemSink& sink, const json& node, const std::string& path)
	{
		auto kindNode = node.find("kind");
		std::string kind = "CombatEffect";
		if(kindNode != node.end() && !ReadString(sink, *kindNode, JsonPath(path, "kind"), kind))
			return nullptr;
		if(kind == "CombatEffect")
			return std::make_unique<CombatEffect>();
		if(kind == "PersistentEffect")
			return std::make_unique<PersistentEffect>();
		sink.Report(JsonPath(path, "kind"), "unknown effect kind \"" + kind
			+ "\" (expected CombatEffect or PersistentEffect)");
		return nullptr;
	}



	template <class T>
	void Loader::LoadAll(std::vector<Pending<T>>& pending, void (Loader::*load)(JsonObject&, T&))
	{
		for(Pending<T>& entry : pending)
		{
			JsonObject object(*entry.source.sink, *entry.source.node, entry.source.path);
			object.Find("id");
			// Only the families with several kinds name one; the first pass
			// read it.
			if constexpr(std::is_same_v<T, Item> || std::is_same_v<T, CombatEffect>)
				object.Find("kind");
			(this->*load)(object, *entry.definition);
		}
	}

	template <class T>
	void Loader::LoadIdentity(JsonObject& object, T& definition)
	{
		object.String("name", definition.name, true);
	}

	void Loader::LoadText(JsonObject& object, LocaleText& text)
	{
		object.String("infoAndContext", text.infoAndContext);
		object.String("english", text.english, true);
		object.String("spanish", text.spanish);
		object.String("french", text.french);
		object.String("german", text.german);
		object.String("chineseSimplified", text.chineseSimplified);
		object.String("chineseTraditional", text.chineseTraditional);
		object.String("japanese", text.japanese);
		object.String("korean", text.korean);
		object.String("russian", text.russian);
	}

	void Loader::LoadLanguage(JsonObject& object, Language& language)
	{
		LoadIdentity(object, language);
		Text(object, "languageName", language.languageName, true);
		object.Int("systemLanguage", language.systemLanguage, true);
		Value(object, "languageIcon", language.languageIcon, &Loader::ReadIcon);
		object.String("font", language.font, true);
		object.String("altFont", language.altFont);
		object.String("days", language.days);
		object.String("hours", language.hours);
		object.String("minutes", language.minutes);
		object.String("seconds", language.seconds);
	}

	void Loader::LoadItemType(JsonObject& object, ItemType& type)
	{
		LoadIdentity(object, type);
		Text(object, "singularName", type.singularName, true);
		Text(object, "pluralName", type.pluralName);
		Value(object, "icon", type.icon, &Loader::ReadIcon);
		Value(object, "rewardIcon", type.rewardIcon, &Loader::ReadIcon);
	}

	void Loader::LoadRarity(JsonObject& object, Rarity& rarity)
	{
		LoadIdentity(object, rarity);
		Text(object, "rarityName", rarity.rarityName, true);
		object.Int("rarityLevel", rarity.rarityLevel);
		Value(object, "frame", rarity.frame, &Loader::ReadIcon);
		Value(object, "color", rarity.color, &Loader::ReadColor);
		object.Int("equipCost", rarity.equipCost);
		object.Int("tokenValue", rarity.tokenValue);
		if(const json* node = object.Find("craftRequirements")) {
			JsonObject requirements(object.Sink(), *node, object.PathOf("craftRequirements"));
			requirements.Int("baseItems", rarity.craftRequirements.baseItems);
			requirements.Int("secondaryItems", rarity.craftRequirements.secondaryItems);
			requirements.Int("tertiaryItems", rarity.craftRequirements.tertiaryItems);
		}
		object.Float("armoryWeight", rarity.armoryWeight);
		object.Array("upgradeCosts", [&](const json& node, const std::string& path) {
			ReadCost(object.Sink(), node, path, rarity.upgradeCosts.emplace_back());
		});
		object.Array("itemUpgrades", [&](const json& node, const std::string& path) {
			JsonObject rung(object.Sink(), node, path);
			ItemUpgrade& upgrade = rarity.itemUpgrades.emplace_back();
			rung.Int("requiredItems", upgrade.requiredItems);
			Value(rung, "upgradeCost", upgrade.upgradeCost, &Loader::ReadCost);
		});
	}

	void Loader::LoadItem(JsonObject& object, Item& item)
	{
		LoadIdentity(object, item);
		Ref(object, "itemType", item.itemType, content->itemTypes, "item type", true);
		Text(object, "itemName", item.itemName, true);
		Text(object, "itemDescription", item.itemDescription);
		ReadTextReplacements(object, item.textReplacements);
		Value(object, "icon", item.icon, &Loader::ReadIcon);
		Ref(object, "rarity", item.rarity, content->rarities, "rarity", true);
		if(object.Int("maxQuantity", item.maxQuantity) && item.maxQuantity < 0)
			object.Report("maxQuantity", "must not be negative");

		if(auto* battleItem = dynamic_cast<BattleItem*>(&item))
		{
			battleItems.push_back(battleItem);
			KindRef(object, "clonedItem", battleItem->clonedItem, content->items, "item", "BattleItem");
			for(const char* key : {"effectOverrides", "applyEffectOverrides"})
			{
				std::vector<EffectOverride>& list = std::string_view(key) == "effectOverrides"
					? battleItem->effectOverrides : battleItem->applyEffectOverrides;
				object.Array(key, [&](const json& node, const std::string& path) {
					JsonObject entry(object.Sink(), node, path);
					EffectOverride& effectOverride = list.emplace_back();
					KindRef(entry, "basePersistentEffect", effectOverride.basePersistentEffect, content->effects,
						"effect", "PersistentEffect", true);
					entry.Float("overrideEffectValue", effectOverride.overrideEffectValue);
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
		}
		else if(auto* itemShard = dynamic_cast<ItemShard*>(&item))
			KindRef(object, "shardItem", itemShard->shardItem, content->items, "item", "ShardItem");
		else if(auto* diceItem = dynamic_cast<DiceItem*>(&item))
			Ref(object, "combatDie", diceItem->combatDie, content->combatDice, "dice set", true);
		else if(auto* dropReward = dynamic_cast<DropReward*>(&item))
		{
			object.String("highlightedSprite", dropReward->highlightedSprite);
			Ref(object, "probabilityList", dropReward->probabilityList, content->probabilityLists,
				"probability list", true);
		}
		else if(auto* shardItem = dynamic_cast<ShardItem*>(&item))
		{
			KindRef(object, "battleItem", shardItem->battleItem, content->items, "item", "BattleItem");
			Value(object, "cost", shardItem->cost, &Loader::ReadCost, true);
			Ref(object, "probabilityList", shardItem->probabilityList, content->probabilityLists,
				"probability list", true);
		}
	}

	void Loader::LoadStat(JsonObject& object, Stat& stat)
	{
		LoadIdentity(object, stat);
		Text(object, "statName", stat.statName, true);
		Text(object, "statDesc", stat.statDesc);
		Value(object, "icon", stat.icon, &Loader::ReadIcon);
		Enum(object, "statType", stat.statType);
	}

	void Loader::LoadEffect(JsonObject& object, CombatEffect& effect)
	{
		LoadIdentity(object, effect);
		Enum(object, "effectType", effect.effectType);
		object.Float("value", effect.value);
		EffectLoader::LoadFields(object, effect, *content);
	}

	void Loader::LoadStatusEffect(JsonObject& object, StatusEffect& status)
	{
		LoadIdentity(object, status);
		Text(object, "statusName", status.statusName);
		Value(object, "icon", status.icon, &Loader::ReadIcon);
	}

	void Loader::LoadAbility(JsonObject& object, Ability& ability)
	{
		LoadIdentity(object, ability);
		Text(object, "abilityName", ability.abilityName, true);
		Text(object, "abilityDescription", ability.abilityDescription);
		Value(object, "abilityIcon", ability.abilityIcon, &Loader::ReadIcon);
		ReadTextReplacements(object, ability.textReplacements);
		Ref(object, "statusEffect", ability.statusEffect, content->statusEffects, "status effect");
		Enum(object, "abilityType", ability.abilityType);
		Enum(object, "manaType", ability.manaType);
		if(object.Int("cost", ability.cost) && ability.cost < 0)
			object.Report("cost", "must not be negative");
		RefList(object, "combatEffects", ability.combatEffects, content->effects, "effect");
	}

	void Loader::LoadUnit(JsonObject& object, Adventurer& unit)
	{
		LoadIdentity(object, unit);
		Text(object, "characterName", unit.characterName, true);
		Text(object, "characterDescription", unit.characterDescription);
		Text(object, "title", unit.title);
		Value(object, "icon", unit.icon, &Loader::ReadIcon);
		object.Float("basePower", unit.basePower);
		object.Float("Health", unit.Health);
		object.Float("Attack", unit.Attack);
		object.Float("abilityPower", unit.abilityPower);
		object.Float("Speed", unit.Speed);
		object.Float("critChance", unit.critChance);
		object.Float("critBonus", unit.critBonus);
		Enum(object, "manaType", unit.manaType);
		Enum(object, "rangeType", unit.rangeType);
		object.Int("meleePriority", unit.meleePriority);
		Ref(object, "basicAttack", unit.basicAttack, content->abilities, "ability", true);
		Ref(object, "controlledAttack", unit.controlledAttack, content->abilities, "ability");
		Ref(object, "passiveAbility", unit.passiveAbility, content->abilities, "ability");
		Ref(object, "ability", unit.ability, content->abilities, "ability");
		Ref(object, "criticalAbility", unit.criticalAbility, content->abilities, "ability");
		RefList(object, "secondaryAbilities", unit.secondaryAbilities, content->abilities, "ability");
		object.Int("startingEvoLevel", unit.startingEvoLevel);
		KindRef(object, "shardType", unit.shardType, content->items, "item", "UnitShard");
		object.Float("meleeAttackOffset", unit.meleeAttackOffset);
		object.Float("healthBarVerticalOffset", unit.healthBarVerticalOffset);
		Value(object, "combatOffset", unit.combatOffset, &Loader::ReadVector3);
		Value(object, "unitOffset", unit.unitOffset, &Loader::ReadVector3);
		object.Float("deathTime", unit.deathTime);

		if(auto* enemy = dynamic_cast<EnemyUnit*>(&unit))
		{
			TextList(object, "enemyNames", enemy->enemyNames);
			object.Bool("largeEnemy", enemy->largeEnemy);
			object.Bool("boss", enemy->boss);
			TextList(object, "enemyTips", enemy->enemyTips);
			Ref(object, "enemyAi", enemy->enemyAi, content->enemyAis, "enemy AI");
		}
	}

	void Loader::LoadTrait(JsonObject& object, Trait& trait)
	{
		LoadIdentity(object, trait);
		Text(object, "traitName", trait.traitName, true);
		Text(object, "traitDescription", trait.traitDescription);
		Value(object, "icon", trait.icon, &Loader::ReadIcon);
		object.Bool("heroes", trait.heroes);
		object.Bool("enemies", trait.enemies);
		object.Bool("combatCaster", trait.combatCaster);
		KindRefList(object, "persistentEffects", trait.persistentEffects, content->effects, "effect",
			"PersistentEffect");
		RefList(object, "targetUnits", trait.targetUnits, content->units, "unit");
	}

	void Loader::LoadDieResult(JsonObject& object, DieResult& face)
	{
		LoadIdentity(object, face);
		Text(object, "resultName", face.resultName, true);
		Text(object, "resultDesc", face.resultDesc);
		Value(object, "icon", face.icon, &Loader::ReadIcon);
		Enum(object, "type", face.type);
		object.Float("weight", face.weight);
		if(object.Int("tokens", face.tokens) && face.tokens < 0)
			object.Report("tokens", "must not be negative");
	}

	void Loader::LoadCombatDie(JsonObject& object, CombatDie& dice)
	{
		LoadIdentity(object, dice);
		Text(object, "diceName", dice.diceName, true);
		Text(object, "diceDesc", dice.diceDesc);
		Value(object, "textColor", dice.textColor, &Loader::ReadColor);
		Value(object, "icon", dice.icon, &Loader::ReadIcon);
		Value(object, "diceFace", dice.diceFace, &Loader::ReadIcon);
		object.Array("dieResults", [&](const json& node, const std::string& path) {
			JsonObject entry(object.Sink(), node, path);
			DieResultWeight& face = dice.dieResults.emplace_back();
			Ref(entry, "dieResult", face.dieResult, content->dieResults, "die result", true);
			if(entry.Float("weight", face.weight) && face.weight < 0.f)
				entry.Report("weight", "weight must not be negative");
		});
		if(object.Int("baseRerolls", dice.baseRerolls) && dice.baseRerolls < 0)
			object.Report("baseRerolls", "must not be negative");
		Ref(object, "vipLevel", dice.vipLevel, content->vipLevels, "VIP level");
	}

	void Loader::LoadEnemyAI(JsonObject& object, EnemyAI& profile)
	{
		LoadIdentity(object, profile);
		object.Float("basePriority", profile.basePriority);
		object.Float("baseVMovePriority", profile.baseVMovePriority);
		object.Float("baseHMovePriority", profile.baseHMovePriority);
		ReadAiConditions(object, "conditions", profile.conditions);
		ReadAiConditions(object, "verticalMoveConditions", profile.verticalMoveConditions);
		ReadAiConditions(object, "horizontalMoveConditions", profile.horizontalMoveConditions);
	}

	void Loader::ReadAiConditions(JsonObject& object, std::string_view key, std::vector<AiCondition>& out)
	{
		object.Array(key, [&](const json& node, const std::string& path) {
			JsonObject entry(object.Sink(), node, path);
			AiCondition& condition = out.emplace_back();
			Enum(entry, "conditionType", condition.conditionType);
			entry.Float("trueModifier", condition.trueModifier);
			entry.Float("falseModifier", condition.falseModifier);
			entry.Float("value", condition.value);
			Enum(entry, "row", condition.row);
			Enum(entry, "column", condition.column);
			Ref(entry, "statusEffect", condition.statusEffect, content->statusEffects, "status effect");
			Ref(entry, "ability", condition.ability, content->abilities, "ability");
		});
	}

	void Loader::LoadPlayerLevel(JsonObject& object, PlayerLevel& level)
	{
		LoadIdentity(object, level);
		object.Int("level", level.level, true);
		object.Int("maxHeroLevel", level.maxHeroLevel);
		object.Int("maxEnergy", level.maxEnergy);
		object.Int("xpRequirement", level.xpRequirement);
		Value(object, "unlockRequirement", level.unlockRequirement, &Loader::ReadCost);
		Ref(object, "nextLevel", level.nextLevel, content->playerLevels, "player level");
		ReadRewards(object, "unlockRewards", level.unlockRewards);
		TextList(object, "unlockLocales", level.unlockLocales);
	}

	void Loader::LoadVIPLevel(JsonObject& object, VIPLevel& level)
	{
		LoadIdentity(object, level);
		Text(object, "vipName", level.vipName, true);
		Value(object, "unlockRequirements", level.unlockRequirements, &Loader::ReadCost);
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

	void Loader::LoadProbabilityList(JsonObject& object, ProbabilityList& table)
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

	void Loader::LoadRewardList(JsonObject& object, RewardList& list)
	{
		LoadIdentity(object, list);
		ReadRewards(object, "rewards", list.rewards);
	}

	void Loader::LoadBackgroundArt(JsonObject& object, BackgroundArt& art)
	{
		LoadIdentity(object, art);
		object.String("mapArt", art.mapArt);
		object.Array("backgroundTraits", [&](const json& node, const std::string& path) {
			JsonObject entry(object.Sink(), node, path);
			TraitProbability& trait = art.backgroundTraits.emplace_back();
			Ref(entry, "trait", trait.trait, content->traits, "trait", true);
			ReadWeight(entry, trait.probability);
		});
		Value(object, "conditionIcon", art.conditionIcon, &Loader::ReadIcon);
	}

	void Loader::LoadStageBackground(JsonObject& object, StageBackground& background)
	{
		LoadIdentity(object, background);
		Value(object, "armoryPosition", background.armoryPosition, &Loader::ReadVector2);
		object.Array("enemyGroupPositions", [&](const json& node, const std::string& path) {
			ReadVector2(object.Sink(), node, path, background.enemyGroupPositions.emplace_back());
		});
		Ref(object, "backgroundArt", background.backgroundArt, content->backgroundArts, "background art");
		Enum(object, "topTile", background.topTile);
		Enum(object, "centerTopTile", background.centerTopTile);
		Enum(object, "rightTile", background.rightTile);
		Enum(object, "leftTile", background.leftTile);
		Enum(object, "centerBottomTile", background.centerBottomTile);
		Enum(object, "bottomTile", background.bottomTile);
	}

	void Loader::LoadStage(JsonObject& object, Stage& stage)
	{
		LoadIdentity(object, stage);
		object.Int("areaNumber", stage.areaNumber);
		object.Int("stageNumber", stage.stageNumber);
		Ref(object, "stageBackground", stage.stageBackground, content->stageBackgrounds, "stage background");
		object.Float("stageCompleteDelay", stage.stageCompleteDelay);
		if(object.Int("enemyLevel", stage.enemyLevel) && stage.enemyLevel < 1)
			object.Report("enemyLevel", "must be at least 1");
		if(object.Int("enemyEvoLevel", stage.enemyEvoLevel)
				&& (stage.enemyEvoLevel < 1 || stage.enemyEvoLevel > Globals::EvolutionLevels))
			object.Report("enemyEvoLevel", "must be from 1 to " + std::to_string(Globals::EvolutionLevels));
		ReadStatsModifier(object, stage.enemyStatsModifier);
		object.Array("enemyGroups", [&](const json& node, const std::string& path) {
			LoadEnemyGroup(object.Sink(), node, path, stage.enemyGroups);
		});
		Ref(object, "condition", stage.condition, content->traits, "trait");
		Ref(object, "combatDice", stage.combatDice, content->combatDice, "dice set");
		Ref(object, "defenseStage", stage.defenseStage, content->defenseStages, "defense stage");
		Ref(object, "battleRewards", stage.battleRewards, content->rewardLists, "reward list");
		RefList(object, "enemyGroupRewards", stage.enemyGroupRewards, content->probabilityLists, "probability list");
		Ref(object, "stageRewards", stage.stageRewards, content->rewardLists, "reward list");
		Ref(object, "dropRewards", stage.dropRewards, content->probabilityLists, "probability list");
		if(object.Float("dropFrequency", stage.dropFrequency)
				&& (stage.dropFrequency < 0.f || stage.dropFrequency > 1.f))
			object.Report("dropFrequency", "must be from 0 to 1");
	}

	void Loader::LoadDefenseStage(JsonObject& object, DefenseStage& stage)
	{
		LoadStage(object, stage);
		RefList(object, "possibleStages", stage.possibleStages, content->stages, "stage");
	}

	void Loader::LoadEnemyGroup(const ProblemSink& sink, const json& node, const std::string& path,
		std::vector<const EnemyGroup*>& groups)
	{
		JsonObject object(sink, node, path);
		if(!object.IsObject())
			return;
		int id = 0;
		if(!object.Int("id", id, true))
			return;
		if(const EnemyGroup* existing = content->enemyGroups.Find(id))
		{
			object.Report("id", "duplicate id " + IdText(id) + " (already used at " + SourceOf(existing).Where() + ")");
			return;
		}
		auto created = std::make_unique<EnemyGroup>();
		created->id = id;
		EnemyGroup& group = *content->enemyGroups.Add(std::move(created), id);
		origins[&group] = Source{&sink, &node, path};
		groups.push_back(&group);

		LoadIdentity(object, group);
		Value(object, "battleEnergyCost", group.battleEnergyCost, &Loader::ReadCost);
		object.Array("battles", [&](const json& battleNode, const std::string& battlePath) {
			JsonObject battleObject(sink, battleNode, battlePath);
			LoadBattle(battleObject, group.battles.emplace_back());
		});
		ReadStatsModifier(object, group.enemyStatsModifier);
		Ref(object, "dropReward", group.dropReward, content->probabilityLists, "probability list");
		KindRef(object, "boss", group.boss, content->units, "enemy", "EnemyUnit");
	}

	void Loader::LoadBattle(JsonObject& object, Battle& battle)
	{
		KindRefList(object, "enemies", battle.enemies, content->units, "enemy", "EnemyUnit");
		Ref(object, "enemyCombatDice", battle.enemyCombatDice, content->combatDice, "dice set");
		ReadDiceResults(object, "heroDiceResults", battle.heroDiceResults);
		ReadDiceResults(object, "rerollDiceResults", battle.rerollDiceResults);
		ReadDiceResults(object, "enemyDiceResults", battle.enemyDiceResults);
		object.Array("critUnits", [&](const json& node, const std::string& path) {
			JsonObject entry(object.Sink(), node, path);
			RefList(entry, "adventurers", battle.critUnits.emplace_back().adventurers, content->units, "unit");
		});
	}

	void Loader::LoadGachaItem(JsonObject& object, GachaItem& chest)
	{
		LoadIdentity(object, chest);
		Text(object, "gachaName", chest.gachaName, true);
		Text(object, "gachaDesc", chest.gachaDesc);
		Value(object, "cost", chest.cost, &Loader::ReadCost);
		Value(object, "keyCost", chest.keyCost, &Loader::ReadCost, true);
		Value(object, "freePullFrequency", chest.freePullFrequency, &Loader::ReadTime);
		Ref(object, "leftReward", chest.leftReward, content->probabilityLists, "probability list");
		Ref(object, "centerReward", chest.centerReward, content->probabilityLists, "probability list");
		Ref(object, "rightReward", chest.rightReward, content->probabilityLists, "probability list");
		Ref(object, "baseGacha", chest.baseGacha, content->gachaItems, "chest");
	}

	void Loader::LoadShopItem(JsonObject& object, ShopItem& item)
	{
		LoadIdentity(object, item);
		Value(object, "cost", item.cost, &Loader::ReadCost, true);
		if(const json* node = object.Require("reward"))
			ReadReward(object.Sink(), *node, object.PathOf("reward"), item.reward);
	}

	void Loader::LoadShop(JsonObject& object, Shop& shop)
	{
		LoadIdentity(object, shop);
		Value(object, "icon", shop.icon, &Loader::ReadIcon);
		Value(object, "refreshTime", shop.refreshTime, &Loader::ReadTime);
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

	void Loader::LoadRewardCard(JsonObject& object, RewardCard& card)
	{
		LoadIdentity(object, card);
		Text(object, "cardName", card.cardName, true);
		Text(object, "cardDesc", card.cardDesc);
		Value(object, "icon", card.icon, &Loader::ReadIcon);
		object.Int("rewardQuantity", card.rewardQuantity);
		Value(object, "rewardFrequency", card.rewardFrequency, &Loader::ReadTime, true);
		ReadRewards(object, "rewards", card.rewards);
	}

	void Loader::LoadDailyRewards(JsonObject& object, DailyRewards& set)
	{
		LoadIdentity(object, set);
		ReadRewards(object, "rewards", set.rewards);
	}

	void Loader::LoadQuest(JsonObject& object, Quest& quest)
	{
		LoadIdentity(object, quest);
		Text(object, "questDesc", quest.questDesc, true);
		object.Int("quantity", quest.quantity);
		ReadRewards(object, "rewards", quest.rewards);
	}

	void Loader::LoadAchievement(JsonObject& object, Achievement& achievement)
	{
		LoadQuest(object, achievement);
		object.String("achievementId", achievement.achievementId);
	}

	void Loader::LoadQuestRarity(JsonObject& object, QuestRarity& rarity)
	{
		LoadIdentity(object, rarity);
		object.Array("rewards", [&](const json& node, const std::string& path) {
			JsonObject entry(object.Sink(), node, path);
			RewardListProbability& reward = rarity.rewards.emplace_back();
			Ref(entry, "rewardList", reward.rewardList, content->rewardLists, "reward list", true);
			ReadWeight(entry, reward.probability);
		});
	}

	void Loader::LoadTutorial(JsonObject& object, Tutorial& tutorial)
	{
		LoadIdentity(object, tutorial);
	}

	void Loader::FillGlobalLists()
	{
		// The lists that hold every definition of a kind come from the files,
		// in file order, so that nobody has to keep a second list in step.
		Globals& globals = content->globals;
		for(const Item* item : content->items.All())
		{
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
			else
				globals.inventory.push_back(item);
		}
		for(const Adventurer* unit : content->units.All())
			if(!dynamic_cast<const EnemyUnit*>(unit))
				globals.adventurers.push_back(unit);
		globals.languages = content->languages.All();
		globals.playerLevels = content->playerLevels.All();
		globals.vipLevels = content->vipLevels.All();
		globals.stages = content->stages.All();
		globals.defenseStages = content->defenseStages.All();
		globals.enemyGroups = content->enemyGroups.All();
		globals.enemyTraits = content->traits.All();
		globals.combatDice = content->combatDice.All();
		globals.statusEffects = content->statusEffects.All();
		globals.gachaItems = content->gachaItems.All();
		globals.shops = content->shops.All();
		globals.shopItems = content->shopItems.All();
		globals.rewardCards = content->rewardCards.All();
		globals.dailyRewards = content->dailyRewards.All();
		globals.dailyTasks = content->dailyTasks.All();
		globals.achievements = content->achievements.All();
		globals.questRarities = content->questRarities.All();
		globals.tutorials = content->tutorials.All();
	}

	void Loader::LoadGlobals()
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

		Value(object, "defaultTextColor", globals.defaultTextColor, &Loader::ReadColor);
		Value(object, "greenTextColor", globals.greenTextColor, &Loader::ReadColor);
		Value(object, "redTextColor", globals.redTextColor, &Loader::ReadColor);
		Value(object, "whiteTextColor", globals.whiteTextColor, &Loader::ReadColor);

		Ref(object, "defaultLanguage", globals.defaultLanguage, content->languages, "language", true);

		// Player progression and timers.
		Value(object, "pveEnergyRechargeRate", globals.pveEnergyRechargeRate, &Loader::ReadTime, true);
		Ref(object, "defaultPlayerLevel", globals.defaultPlayerLevel, content->playerLevels, "player level", true);
		Value(object, "dailyTasksRefreshTime", globals.dailyTasksRefreshTime, &Loader::ReadTime);
		object.IntList("playerLevelUpCosts", globals.playerLevelUpCosts);

		// Heroes.
		if(object.Int("maxHeroLevel", globals.maxHeroLevel, true) && globals.maxHeroLevel < 1)
			object.Report("maxHeroLevel", "must be at least 1");
		Hero(object, "startingHeroes", globals.startingHeroes);
		object.Int("criticalAbilityUnlockLevel", globals.criticalAbilityUnlockLevel);
		if(const json* node = object.Require("evoLevels"))
		{
			std::vector<float> factors;
			object.FloatList("evoLevels", factors);
			if(node->is_array() && node->size() != static_cast<size_t>(Globals::EvolutionLevels))
				object.Report("evoLevels", "needs exactly " + std::to_string(Globals::EvolutionLevels)
					+ " entries, one per evolution level, found " + std::to_string(node->size()));
			else if(factors.size() == globals.evoLevels.size())
				std::copy(factors.begin(), factors.end(), globals.evoLevels.begin());
		}
		object.Array("levelUpCosts", [&](const json& node, const std::string& path) {
			JsonObject entry(object.Sink(), node, path);
			LevelUpCost& cost = globals.levelUpCosts.emplace_back();
			Value(entry, "goldCost", cost.goldCost, &Loader::ReadCost, true);
			Value(entry, "xpCost", cost.xpCost, &Loader::ReadCost, true);
		});
		object.Array("evoCosts", [&](const json& node, const std::string& path) {
			JsonObject entry(object.Sink(), node, path);
			EvoCost& cost = globals.evoCosts.emplace_back();
			if(entry.Int("shardQuantity", cost.shardQuantity, true) && cost.shardQuantity < 0)
				entry.Report("shardQuantity", "must not be negative");
			if(entry.Int("goldCost", cost.goldCost) && cost.goldCost < 0)
				entry.Report("goldCost", "must not be negative");
		}, true);

		// Stages and enemies.
		Ref(object, "defenseStageUnlock", globals.defenseStageUnlock, content->stages, "stage");
		Ref(object, "challengeModifierUnlock", globals.challengeModifierUnlock, content->stages, "stage");
		object.Int("dailyDefenseStageCompletions", globals.dailyDefenseStageCompletions);
		Value(object, "defenseStageTimer", globals.defenseStageTimer, &Loader::ReadTime);
		object.Array("reviveCosts", [&](const json& node, const std::string& path) {
			ReadCost(object.Sink(), node, path, globals.reviveCosts.emplace_back());
		});
		object.FloatList("battleScaling", globals.battleScaling);
		Ref(object, "startingDice", globals.startingDice, content->combatDice, "dice set");
		Value(object, "defenseRefreshCost", globals.defenseRefreshCost, &Loader::ReadCost);
		object.IntList("battleMaxRounds", globals.battleMaxRounds);
		ReadRewards(object, "battleTokenRewards", globals.battleTokenRewards);

		// Combat presentation and rules.
		object.Float("minFontSize", globals.minFontSize);
		object.Float("maxFontSize", globals.maxFontSize);
		object.Float("baseMinDamage", globals.baseMinDamage);
		object.Float("baseMaxDamage", globals.baseMaxDamage);
		object.Float("baseCritBonus", globals.baseCritBonus);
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
		Value(object, "starterPackDuration", globals.starterPackDuration, &Loader::ReadTime);
		Value(object, "requestReviewDuration", globals.requestReviewDuration, &Loader::ReadTime);
		Ref(object, "defaultShop", globals.defaultShop, content->shops, "shop");
		object.Int("forgeUnlockLevel", globals.forgeUnlockLevel);
		Ref(object, "startingItemType", globals.startingItemType, content->itemTypes, "item type");
		object.Int("armoryRefreshCost", globals.armoryRefreshCost);
		object.Int("armoryRefreshCostIncrease", globals.armoryRefreshCostIncrease);
		RefList(object, "tutorialGachaItems", globals.tutorialGachaItems, content->gachaItems, "chest");
		Ref(object, "defaultVIPLevel", globals.defaultVIPLevel, content->vipLevels, "VIP level", true);
		object.Int("dailyMaxAds", globals.dailyMaxAds);
		if(const json* node = object.Find("watchAdReward"))
			ReadReward(object.Sink(), *node, object.PathOf("watchAdReward"), globals.watchAdReward);
		Value(object, "purchaseEnergyCost", globals.purchaseEnergyCost, &Loader::ReadCost);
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
		for(const auto& [key, field] : namedTutorials)
			Ref(object, key, *field, content->tutorials, "tutorial");

		// Debug content.
		KindRef(object, "debugWeapon", globals.debugWeapon, content->items, "item", "BattleItem");
		KindRef(object, "debugArmor", globals.debugArmor, content->items, "item", "BattleItem");
		KindRef(object, "debugArtifact", globals.debugArtifact, content->items, "item", "BattleItem");
		KindRef(object, "debugGear", globals.debugGear, content->items, "item", "BattleItem");
		KindRef(object, "debugTrinket", globals.debugTrinket, content->items, "item", "BattleItem");
	}



	void Loader::ReadIcon(const ProblemSink& sink, const json& node, const std::string& path, Icon& icon)
	{
		JsonObject object(sink, node, path);
		Text(object, "iconName", icon.iconName);
		object.String("sprite", icon.sprite);
		object.String("disabledSprite", icon.disabledSprite);
		object.String("highlightedSprite", icon.highlightedSprite);
	}

	void Loader::ReadColor(const ProblemSink& sink, const json& node, const std::string& path, Color& color)
	{
		JsonObject object(sink, node, path);
		for(auto [key, channel] : {std::pair{"r", &color.r}, {"g", &color.g}, {"b", &color.b}, {"a", &color.a}})
			if(object.Float(key, *channel) && (*channel < 0.f || *channel > 1.f))
				object.Report(key, "colour channels run from 0 to 1");
	}

	void Loader::ReadVector2(const ProblemSink& sink, const json& node, const std::string& path, Vector2& vector)
	{
		JsonObject object(sink, node, path);
		object.Float("x", vector.x);
		object.Float("y", vector.y);
	}

	void Loader::ReadVector3(const ProblemSink& sink, const json& node, const std::string& path, Vector3& vector)
	{
		JsonObject object(sink, node, path);
		object.Float("x", vector.x);
		object.Float("y", vector.y);
		object.Float("z", vector.z);
	}

	void Loader::ReadTime(const ProblemSink& sink, const json& node, const std::string& path, TimeQuantity& time)
	{
		JsonObject object(sink, node, path);
		for(auto [key, part] : {std::pair{"days", &time.days}, {"hours", &time.hours},
				{"minutes", &time.minutes}, {"seconds", &time.seconds}})
			if(object.Int(key, *part) && *part < 0)
				object.Report(key, "must not be negative");
	}

	void Loader::ReadCost(const ProblemSink& sink, const json& node, const std::string& path, Cost& cost)
	{
		JsonObject object(sink, node, path);
		KindRef(object, "currency", cost.currency, content->items, "item", "Currency", true);
		if(object.Int("quantity", cost.quantity) && cost.quantity < 0)
			object.Report("quantity", "must not be negative");
	}

	void Loader::ReadReward(JsonObject& object, Reward& reward)
	{
		Ref(object, "item", reward.item, content->items, "item", true);
		if(object.Int("quantity", reward.quantity) && reward.quantity < 0)
			object.Report("quantity", "must not be negative");
	}

	void Loader::ReadReward(const ProblemSink& sink, const json& node, const std::string& path, Reward& reward)
	{
		JsonObject object(sink, node, path);
		ReadReward(object, reward);
	}

	void Loader::ReadRewards(JsonObject& object, std::string_view key, std::vector<Reward>& rewards)
	{
		object.Array(key, [&](const json& node, const std::string& path) {
			ReadReward(object.Sink(), node, path, rewards.emplace_back());
		});
	}

	void Loader::ReadTextReplacements(JsonObject& object, std::vector<TextReplacement>& replacements)
	{
		object.Array("textReplacements", [&](const json& node, const std::string& path) {
			JsonObject entry(object.Sink(), node, path);
			TextReplacement& replacement = replacements.emplace_back();
			Value(entry, "textColor", replacement.textColor, &Loader::ReadColor);
			Ref(entry, "combatEffect", replacement.combatEffect, content->effects, "effect");
			Enum(entry, "replacementType", replacement.replacementType);
			entry.Int("modifierNum", replacement.modifierNum);
			entry.Bool("ignoreLevelBonus", replacement.ignoreLevelBonus);
		});
	}

	void Loader::ReadDiceResults(JsonObject& object, std::string_view key, std::vector<DiceResults>& throws)
	{
		object.Array(key, [&](const json& node, const std::string& path) {
			JsonObject entry(object.Sink(), node, path);
			std::vector<const DieResult*> faces;
			RefList(entry, "diceResults", faces, content->dieResults, "die result");
			if(const json* list = entry.Require("diceResults"); list && list->is_array()
					&& list->size() != std::tuple_size_v<decltype(DiceResults::diceResults)>)
				entry.Report("diceResults", "a throw names exactly 4 faces, one per die, found "
					+ std::to_string(list->size()));
			DiceResults& result = throws.emplace_back();
			for(size_t i = 0; i < faces.size() && i < result.diceResults.size(); ++i)
				result.diceResults[i] = faces[i];
		});
	}

	void Loader::ReadStatsModifier(JsonObject& object, std::optional<EnemyStatsModifier>& modifier)
	{
		const json* node = object.Find("enemyStatsModifier");
		if(!node)
			return;
		JsonObject entry(object.Sink(), *node, object.PathOf("enemyStatsModifier"));
		modifier.emplace();
		entry.FloatList("modifiers", modifier->modifiers);
	}

	void Loader::ReadWeight(JsonObject& object, float& weight)
	{
		if(object.Float("probability", weight, true) && weight < 0.f)
			object.Report("probability", "weight must not be negative");
	}

	template <class V>
	void Loader::Value(JsonObject& object, std::string_view key, V& out,
		void (Loader::*read)(const ProblemSink&, const json&, const std::string&, V&), bool required)
	{
		const json* node = required ? object.Require(key) : object.Find(key);
		if(node)
			(this->*read)(object.Sink(), *node, object.PathOf(key), out);
	}

	template <class E>
	void Loader::Enum(JsonObject& object, std::string_view key, E& out)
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
	const T* Loader::Resolve(const ProblemSink& sink, const json& node, const std::string& path,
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
		if(!found)
			sink.Report(path, "unknown " + std::string(what) + " id " + IdText(id));
		return found;
	}

	template <class K, class T>
	const K* Loader::ResolveKind(const ProblemSink& sink, const json& node, const std::string& path,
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
	void Loader::Ref(JsonObject& object, std::string_view key, const T*& out, const Registry<T, Key>& registry,
		const char* what, bool required)
	{
		const json* node = required ? object.Require(key) : object.Find(key);
		if(node)
			out = Resolve(object.Sink(), *node, object.PathOf(key), registry, what);
	}

	template <class T, class Key>
	void Loader::RefList(JsonObject& object, std::string_view key, std::vector<const T*>& out,
		const Registry<T, Key>& registry, const char* what)
	{
		object.Array(key, [&](const json& node, const std::string& path) {
			if(const T* found = Resolve(object.Sink(), node, path, registry, what))
				out.push_back(found);
		});
	}

	template <class K, class T>
	void Loader::KindRef(JsonObject& object, std::string_view key, const K*& out, const Registry<T>& registry,
		const char* what, const char* kind, bool required)
	{
		const json* node = required ? object.Require(key) : object.Find(key);
		if(node)
			out = ResolveKind<K>(object.Sink(), *node, object.PathOf(key), registry, what, kind);
	}

	template <class K, class T>
	void Loader::KindRefList(JsonObject& object, std::string_view key, std::vector<const K*>& out,
		const Registry<T>& registry, const char* what, const char* kind)
	{
		object.Array(key, [&](const json& node, const std::string& path) {
			if(const K* found = ResolveKind<K>(object.Sink(), node, path, registry, what, kind))
				out.push_back(found);
		});
	}

	void Loader::Text(JsonObject& object, std::string_view key, const LocaleText*& out, bool required)
	{
		Ref(object, key, out, content->texts, "text", required);
	}

	void Loader::TextList(JsonObject& object, std::string_view key, std::vector<const LocaleText*>& out)
	{
		RefList(object, key, out, content->texts, "text");
	}

	void Loader::Hero(JsonObject& object, std::string_view key, std::vector<const Adventurer*>& out)
	{
		object.Array(key, [&](const json& node, const std::string& path) {
			const Adventurer* unit = Resolve(object.Sink(), node, path, content->units, "unit");
			if(unit && dynamic_cast<const EnemyUnit*>(unit))
				object.Sink().Report(path, "unit id " + std::to_string(unit->id) + " is an enemy, expected a hero");
			else if(unit)
				out.push_back(unit);
		});
	}

	void Loader::WalletCurrency(JsonObject& object, std::string_view key, const Currency*& out, bool required)
	{
		KindRef(object, key, out, content->items, "item", "Currency", required);
		if(out && (dynamic_cast<const ItemShard*>(out) || dynamic_cast<const UnitShard*>(out)))
		{
			object.Report(key, "item id " + std::to_string(out->id) + " is " + WithArticle(out->KindName())
				+ ", which the wallet does not hold");
			out = nullptr;
		}
	}


	const Source& Loader::SourceOf(const void* definition) const
	{
		static const Source none;
		auto it = origins.find(definition);
		return it == origins.end() ? none : it->second;
	}

	void Loader::ReportGlobals(const std::string& message, std::string_view key)
	{
		globalsFile->sink->Report(key.empty() ? "" : JsonPath("", key), message);
	}

	void Loader::Check()
	{
		CheckTexts();
		CheckUnits();
		CheckItems();
		CheckLevelChains();
		CheckTables();
		CheckDice();
		CheckStages();
		CheckEconomy();
		CheckGlobals();
		EffectLoader::CheckCombatEffects(*content, [&](const CombatEffect& effect, const std::string& key,
			const std::string& message) { SourceOf(&effect).Report(message, key); });
		ReachCheck::Check(*content, [&](const void* definition, const std::string& key, const std::string& message) {
			SourceOf(definition).Report(message, key);
		});
	}

	void Loader::CheckGlobals()
	{
		const Globals& globals = content->globals;
		if(globals.stages.empty())
			problems.push_back(folderName + "/stages.json: /stages: the campaign needs at least one stage");
		for(size_t i = 1; i < globals.stages.size(); ++i)
			if(globals.stages[i]->id <= globals.stages[i - 1]->id)
				SourceOf(globals.stages[i]).Report("stage ids must rise in play order, since unlocks compare them"
					" (the stage before has id " + std::to_string(globals.stages[i - 1]->id) + ")", "id");
		if(!globalsFile->present || !globalsFile->root.is_object())
			return;

		if(globals.itemTypes.size() > static_cast<size_t>(Globals::ItemSlots))
			ReportGlobals("lists " + std::to_string(globals.itemTypes.size()) + " equipment types, but there are only "
				+ std::to_string(Globals::ItemSlots) + " equipment slots", "itemTypes");
		if(globals.evoCosts.size() < static_cast<size_t>(Globals::EvolutionLevels))
			ReportGlobals("needs an entry for each evolution step from 0 to 6 (7 entries), found "
				+ std::to_string(globals.evoCosts.size()), "evoCosts");
		size_t levelSteps = globals.maxHeroLevel > 1 ? static_cast<size_t>(globals.maxHeroLevel - 1) : 0;
		if(globals.levelUpCosts.size() < levelSteps)
			ReportGlobals("needs an entry for each hero level-up up to maxHeroLevel " + std::to_string(globals.maxHeroLevel)
				+ " (" + std::to_string(levelSteps) + " entries), found " + std::to_string(globals.levelUpCosts.size()),
				"levelUpCosts");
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
		if(rounds.size() != globals.battleTokenRewards.size())
			ReportGlobals("needs one token reward per entry of battleMaxRounds (" + std::to_string(rounds.size())
				+ "), found " + std::to_string(globals.battleTokenRewards.size()), "battleTokenRewards");
		for(size_t i = 1; i < rounds.size(); ++i)
			if(rounds[i] <= rounds[i - 1])
			{
				ReportGlobals("thresholds must rise: fewer rounds give more stars", "battleMaxRounds");
				break;
			}
	}

	void Loader::CheckTexts()
	{
		for(const LocaleText* text : content->texts.All())
		{
			if(text->english.empty() && SourceOf(text).node && SourceOf(text).node->contains("english"))
				SourceOf(text).Report("the English text is empty; every other language falls back on it", "english");
			CheckPlaceholders(*text);
		}
	}

	// The game fills the numbered placeholders "<0>", "<1>", ... of a text
	// whatever the language, so a translation that drops one loses a number
	// and one that adds one shows it raw. An empty translation shows the
	// English text and is left alone.
	void Loader::CheckPlaceholders(const LocaleText& text)
	{
		const auto placeholders = [](const std::string& value) {
			std::set<std::string> found;
			for(size_t open = value.find('<'); open != std::string::npos; open = value.find('<', open + 1))
			{
				size_t close = open + 1;
				while(close < value.size() && value[close] >= '0' && value[close] <= '9')
					++close;
				if(close > open + 1 && close < value.size() && value[close] == '>')
					found.insert(value.substr(open, close - open + 1));
			}
			return found;
		};
		const auto list = [](const std::set<std::string>& set) {
			std::string all;
			for(const std::string& placeholder : set)
				all += (all.empty() ? "" : ", ") + placeholder;
			return all.empty() ? std::string("none") : all;
		};
		struct Translation {
			const char* key;
			const char* language;
			const std::string LocaleText::* field;
		};
		static const Translation translations[] = {
			{"spanish", "Spanish", &LocaleText::spanish},
			{"french", "French", &LocaleText::french},
			{"german", "German", &LocaleText::german},
			{"chineseSimplified", "Chinese (simplified)", &LocaleText::chineseSimplified},
			{"chineseTraditional", "Chinese (traditional)", &LocaleText::chineseTraditional},
			{"japanese", "Japanese", &LocaleText::japanese},
			{"korean", "Korean", &LocaleText::korean},
			{"russian", "Russian", &LocaleText::russian},
		};

		const std::set<std::string> english = placeholders(text.english);
		for(const Translation& translation : translations)
		{
			const std::string& value = text.*translation.field;
			if(value.empty())
				continue;
			const std::set<std::string> translated = placeholders(value);
			if(translated != english)
				SourceOf(&text).Report("text \"" + text.id + "\" in " + translation.language + " has the placeholders "
					+ list(translated) + " where the English has " + list(english), translation.key);
		}
	}

	void Loader::CheckUnits()
	{
		for(const Adventurer* unit : content->units.All())
		{
			const Source& source = SourceOf(unit);
			if(!dynamic_cast<const EnemyUnit*>(unit)
					&& (unit->startingEvoLevel < 1 || unit->startingEvoLevel > Globals::EvolutionLevels))
				source.Report("must be from 1 to " + std::to_string(Globals::EvolutionLevels)
					+ ": a newly unlocked hero starts at this evolution level", "startingEvoLevel");
			if(unit->critChance < 0.f || unit->critChance > 1.f)
				source.Report("a chance runs from 0 to 1", "critChance");
		}
	}

	void Loader::CheckItems()
	{
		for(BattleItem* item : battleItems)
			CheckOverrides(*item);
		if(!globalsFile->present)
			return;
		const std::vector<const ItemType*>& slots = content->globals.itemTypes;
		for(const BattleItem* item : content->globals.battleItems)
			if(item->itemType && std::find(slots.begin(), slots.end(), item->itemType) == slots.end())
				SourceOf(item).Report("item type id " + std::to_string(item->itemType->id)
					+ " is not one of the equipment types of globals.json itemTypes, so the item has no slot", "itemType");
	}

	void Loader::CheckOverrides(BattleItem& item)
	{
		const Source& source = SourceOf(&item);
		// The lasting effects the item puts on its wearer.
		std::vector<const PersistentEffect*> worn;
		if(item.clonedItem)
			for(const EffectOverride& entry : item.effectOverrides)
				worn.push_back(entry.basePersistentEffect);
		else
			worn = item.persistentEffects;
		for(const bool applied : {false, true})
		{
			std::vector<EffectOverride>& list = applied ? item.applyEffectOverrides : item.effectOverrides;
			const std::string key = applied ? "applyEffectOverrides" : "effectOverrides";
			for(size_t i = 0; i < list.size(); ++i)
			{
				EffectOverride& entry = list[i];
				const PersistentEffect* base = entry.basePersistentEffect;
				if(!base)
					continue;
				const std::string at = key + "/" + std::to_string(i);
				const std::string name = "effect " + std::to_string(base->id) + " " + base->name;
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
				if(applied && std::none_of(worn.begin(), worn.end(), [base](const PersistentEffect* effect) {
						return effect && std::find(effect->persistentEffects.begin(), effect->persistentEffects.end(),
							base) != effect->persistentEffects.end();
					}))
					source.Report(name + " is put on a unit by none of the item's lasting effects, so the override "
						"never acts", at + "/basePersistentEffect");
			}
		}
	}

	template <class T>
	void Loader::CheckChain(const std::vector<const T*>& levels, const char* what)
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

	void Loader::CheckLevelChains()
	{
		CheckChain(content->playerLevels.All(), "player level");
		CheckChain(content->vipLevels.All(), "VIP level");
	}

	void Loader::CheckTables()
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

	void Loader::CheckDice()
	{
		for(const CombatDie* dice : content->combatDice.All())
		{
			float weight = 0.f;
			for(const DieResultWeight& face : dice->dieResults)
				weight += face.weight;
			if(weight <= 0.f)
				SourceOf(dice).Report("a dice set needs faces with a positive weight to roll", "dieResults");
		}
	}

	void Loader::CheckStages()
	{
		for(const Stage* stage : content->globals.stages)
		{
			const Source& source = SourceOf(stage);
			size_t groups = stage->enemyGroups.size();
			if(!groups)
				source.Report("a stage needs at least one enemy group; the last one is the boss group", "enemyGroups");
			if(!stage->stageBackground)
				source.Report("a stage needs a stageBackground for its map");
			else
			{
				const StageBackground& background = *stage->stageBackground;
				if(!background.backgroundArt)
					source.Report("stage background id " + std::to_string(background.id) + " has no backgroundArt",
						"stageBackground");
				if(background.enemyGroupPositions.size() < groups)
					source.Report("stage background id " + std::to_string(background.id) + " places "
						+ std::to_string(background.enemyGroupPositions.size()) + " enemy groups, the stage has "
						+ std::to_string(groups), "stageBackground");
			}
			size_t modifiers = stage->enemyStatsModifier ? stage->enemyStatsModifier->modifiers.size() : 0;
			if(modifiers < groups)
				source.Report("needs a multiplier for each of the stage's " + std::to_string(groups)
					+ " enemy groups, found " + std::to_string(modifiers), "enemyStatsModifier");
		}

		for(const EnemyGroup* group : content->enemyGroups.All())
		{
			const Source& source = SourceOf(group);
			size_t battles = group->battles.size();
			if(!battles)
				source.Report("an enemy group needs at least one battle; the last one is its boss battle", "battles");
			size_t modifiers = group->enemyStatsModifier ? group->enemyStatsModifier->modifiers.size() : 0;
			if(modifiers < battles)
				source.Report("needs a multiplier for each of the group's " + std::to_string(battles)
					+ " battles, found " + std::to_string(modifiers), "enemyStatsModifier");
			if(!group->boss)
				source.Report("an enemy group needs a boss, shown on its map marker");
			for(size_t i = 0; i < battles; ++i)
				if(group->battles[i].enemies.empty())
					source.Report("a battle needs at least one enemy", "battles/" + std::to_string(i) + "/enemies");
		}

		for(const DefenseStage* stage : content->defenseStages.All())
			if(stage->possibleStages.empty())
				SourceOf(stage).Report("a defense stage needs at least one possible stage to borrow", "possibleStages");

		for(const Stage* stage : content->stages.All())
			CheckDropTable(SourceOf(stage), "dropRewards", stage->dropRewards);
		for(const DefenseStage* stage : content->defenseStages.All())
			CheckDropTable(SourceOf(stage), "dropRewards", stage->dropRewards);
		for(const EnemyGroup* group : content->enemyGroups.All())
			CheckDropTable(SourceOf(group), "dropReward", group->dropReward);
	}

	void Loader::CheckDropTable(const Source& source, std::string_view key, const ProbabilityList* table)
	{
		// What enemies drop must be loot containers: any other item drawn from
		// the table silently drops nothing.
		std::set<const ProbabilityList*> seen;
		std::vector<const ProbabilityList*> open = {table};
		while(!open.empty())
		{
			const ProbabilityList* next = open.back();
			open.pop_back();
			if(!next || !seen.insert(next).second)
				continue;
			// A draw uses the sub-tables when there are any.
			if(!next->probabilityLists.empty())
			{
				for(const ProbabilityListProbability& sub : next->probabilityLists)
					open.push_back(sub.probabilityList);
				continue;
			}
			for(const ProbabilityReward& reward : next->probabilityRewards)
				if(reward.item && !dynamic_cast<const DropReward*>(reward.item))
				{
					source.Report("table id " + std::to_string(next->id) + " can give item id "
						+ std::to_string(reward.item->id) + ", which is " + WithArticle(reward.item->KindName())
						+ ", not a DropReward: nothing would drop", key);
					return;
				}
		}
	}

	void Loader::CheckEconomy()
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
}



bool LoadResult::Ok() const
{
	return content && problems.empty();
}

std::filesystem::path ContentLoader::DefaultFolder()
{
	return GAME_CONTENT_DIR;
}

LoadResult ContentLoader::Load(const std::filesystem::path& folder)
{
	LoadResult result;
	try {
		Loader loader(folder, result.problems);
		result.content = loader.Run();
	}
	catch(const std::exception& error)
	{
		// Nothing above should throw; if something does, the pack is still
		// refused with a line instead of taking the program down.
		result.problems.push_back(folder.string() + ": internal error while loading: " + error.what());
		result.content.reset();
	}
	if(!result.problems.empty())
		result.content.reset();
	return result;
}
