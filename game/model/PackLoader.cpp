/*
 * Loads a folder of JSON files into one Content, or returns none and leaves the reasons in the
 * problem list. Run drives it: a few threads read and parse ahead, OpenFile collects the results
 * in a fixed order, Declare registers the definitions of a family and queues them as pending, and
 * LoadAll walks that queue later to fill the fields. The whole-pack checks come last and find a
 * definition's place in the JSON through origins. The reader threads touch only their own work
 * list, so problems, registries and content need no lock.
 */
#include "game/model/PackLoader.h"

#include "game/model/EffectLoader.h"
#include "game/model/ReachCheck.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>

namespace {
	// The library's message carries the line and column; its own exception
	// tag means nothing to a designer.
	std::string ParseMessage(const nlohmann::json::parse_error& error)
	{
		std::string message = error.what();
		auto tag = message.find("] ");
		if(message.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
			message.erase(0, tag + 2);
		return message;
	}
}


void PackLoader::Source::Report(const std::string& message, std::string_view key) const
{
	// The key is joined without escaping, so a caller can pass a deeper path with slashes in it. A
	// source without a sink drops the message.
	if(sink)
		sink->Report(key.empty() ? path : path + "/" + std::string(key), message);
}

std::string PackLoader::Source::Where() const
{
	return (sink ? sink->File() : std::string("?")) + ": " + path;
}

// The id of a definition in messages: texts have string ids.
std::string PackLoader::IdText(int id)
{
	return std::to_string(id);
}

std::string PackLoader::IdText(const std::string& id)
{
	// The quotes set text ids apart from numeric ones in a message.
	return "\"" + id + "\"";
}

// "a BattleItem", "an EnemyUnit".
std::string PackLoader::WithArticle(const std::string& word)
{
	// Only the first letter counts, and u is not in the list, so a word such as "Unit" gets "a".
	bool vowel = !word.empty() && std::string("AEIOaeio").find(word[0]) != std::string::npos;
	return (vowel ? "an " : "a ") + word;
}

std::string PackLoader::KindOf(const Item& item) { return item.KindName(); }
std::string PackLoader::KindOf(const Adventurer& unit) { return unit.KindName(); }
std::string PackLoader::KindOf(const CombatEffect& effect) { return effect.KindName(); }

PackLoader::PackLoader(const std::filesystem::path& folder, std::vector<std::string>& problems)
	: folder(folder), problems(problems), content(std::make_unique<Content>())
{
	// Messages name files as "content/items.json": short, and still clear
	// about which pack they belong to.
	std::filesystem::path normal = folder.lexically_normal();
	// A path with a trailing slash has an empty last part: "data/content/" first steps up to
	// "data/content", which then gives "content".
	if(normal.filename().empty())
		normal = normal.parent_path();
	folderName = normal.filename().string();
	// A root folder has no last part even after that step, so its whole path serves as the name.
	if(folderName.empty())
		folderName = normal.string();
}

PackLoader::~PackLoader()
{
	// Run can be left by an exception while readers are still at work, and destroying a
	// std::thread that was not joined ends the program.
	FinishReadAhead();
}

std::unique_ptr<const Content> PackLoader::Run()
{
	if(!std::filesystem::is_directory(folder))
	{
		problems.push_back(folder.string() + ": content folder not found");
		return nullptr;
	}

	// Pass 1: read every file and create every definition with its id, so
	// that references can be resolved in any order.
	struct Family {
		const char* file;
		bool required;
		std::function<void(File&, JsonObject&)> declare;
	};
	// Families are declared in this order, which decides where a duplicate is reported: the first
	// use of an id is kept and the later one gets the message.
	const std::vector<Family> families = {
		{"languages.json", false, [&](File& f, JsonObject& r) {
			Declare(f, r, "languages", content->languages, languages, Make<Language>);
		}},
		{"items.json", false, [&](File& f, JsonObject& r) {
			Declare(f, r, "itemTypes", content->itemTypes, itemTypes, Make<ItemType>);
			Declare(f, r, "rarities", content->rarities, rarities, Make<Rarity>);
			Declare(f, r, "craftingRecipes", content->craftingRecipes, craftingRecipes, Make<CraftingRecipe>);
			Declare(f, r, "itemContainers", content->itemContainers, itemContainers, Make<ItemContainer>);
			// The item's class depends on its JSON, so the node is passed on here, while Make
			// ignores it.
			Declare(f, r, "items", content->items, items, [&](const json& node, const std::string& path) {
				return MakeItem(*f.sink, node, path);
			});
			// Plain records naming only types and items, all declared above.
			LoadItemTypeCollections(r);
		}},
		{"heroes.json", false, [&](File& f, JsonObject& r) {
			Declare(f, r, "heroes", content->units, units, Make<Adventurer>);
			Declare(f, r, "stats", content->stats, stats, Make<Stat>);
		}},
		{"enemies.json", false, [&](File& f, JsonObject& r) {
			// Enemies go into the same registry and pending list as the heroes. The two files
			// share one range of ids, and an enemy with a hero's id is reported as a duplicate.
			Declare(f, r, "enemies", content->units, units, [](const json&, const std::string&) {
				return std::unique_ptr<Adventurer>(new EnemyUnit);
			});
			Declare(f, r, "enemyAis", content->enemyAis, enemyAis, Make<EnemyAI>);
		}},
		{"abilities.json", false, [&](File& f, JsonObject& r) {
			Declare(f, r, "abilities", content->abilities, abilities, Make<Ability>);
			Declare(f, r, "abilityUpgrades", content->abilityUpgrades, abilityUpgrades, Make<AbilityUpgrade>);
		}},
		{"effects.json", false, [&](File& f, JsonObject& r) {
			Declare(f, r, "effects", content->effects, effects, [&](const json& node, const std::string& path) {
				return MakeEffect(*f.sink, node, path);
			});
			Declare(f, r, "statusEffects", content->statusEffects, statusEffects, Make<StatusEffect>);
			Declare(f, r, "combatEffectUpgrades", content->combatEffectUpgrades, combatEffectUpgrades,
				Make<CombatEffectUpgrade>);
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
			Declare(f, r, "lootLevels", content->lootLevels, lootLevels, Make<LootLevel>);
			Declare(f, r, "iapItems", content->iapItems, iapItems, Make<IAPItem>);
			Declare(f, r, "storeItems", content->storeItems, storeItems, Make<StoreItem>);
		}},
		{"tutorials.json", false, [&](File& f, JsonObject& r) {
			Declare(f, r, "tutorials", content->tutorials, tutorials, Make<Tutorial>);
		}},
	};
	// These names must be spelled exactly as OpenFile gets them later, since it looks the results
	// up by name; a name that differs is simply read again, directly.
	std::vector<std::string> ahead;
	for(const std::string& name : TextFileNames())
		ahead.push_back("texts/" + name);
	for(const Family& family : families)
		ahead.push_back(family.file);
	ahead.push_back("globals.json");
	ReadAhead(ahead);
	// Texts are declared and filled completely before any other family is opened.
	ReadTextFiles();
	for(const Family& family : families)
	{
		File& file = OpenFile(family.file, family.required);
		// A file that did not load still says which registries it fills.
		static const json nothing = json::object();
		// The reader ends with each turn of the loop and then reports the top-level keys that no
		// Declare call asked for. An absent file reads as an empty object, so it adds no such
		// messages.
		JsonObject root(*file.sink, file.present ? file.root : nothing, "");
		if(root.IsObject())
			family.declare(file, root);
	}
	globalsFile = &OpenFile("globals.json", true);
	// All results have been collected by now, so this only joins threads that are done or about to
	// end.
	FinishReadAhead();

	// Pass 2: every field, with references resolved.
	LoadAll(languages, &PackLoader::LoadLanguage);
	LoadAll(itemTypes, &PackLoader::LoadItemType);
	LoadAll(rarities, &PackLoader::LoadRarity);
	// The objects a recipe refers to exist already, but those of families further down this list
	// still have default fields, so a loader can keep a pointer to them but can't rely on their
	// contents.
	LoadAll(craftingRecipes, &PackLoader::LoadCraftingRecipe);
	LoadAll(itemContainers, &PackLoader::LoadItemContainer);
	LoadAll(items, &PackLoader::LoadItem);
	LoadAll(units, &PackLoader::LoadUnit);
	LoadAll(stats, &PackLoader::LoadStat);
	LoadAll(abilities, &PackLoader::LoadAbility);
	LoadAll(abilityUpgrades, &PackLoader::LoadAbilityUpgrade);
	LoadAll(effects, &PackLoader::LoadEffect);
	LoadAll(combatEffectUpgrades, &PackLoader::LoadCombatEffectUpgrade);
	LoadAll(statusEffects, &PackLoader::LoadStatusEffect);
	LoadAll(traits, &PackLoader::LoadTrait);
	LoadAll(dieResults, &PackLoader::LoadDieResult);
	LoadAll(combatDice, &PackLoader::LoadCombatDie);
	LoadAll(enemyAis, &PackLoader::LoadEnemyAI);
	LoadAll(playerLevels, &PackLoader::LoadPlayerLevel);
	LoadAll(vipLevels, &PackLoader::LoadVIPLevel);
	LoadAll(probabilityLists, &PackLoader::LoadProbabilityList);
	LoadAll(rewardLists, &PackLoader::LoadRewardList);
	LoadAll(backgroundArts, &PackLoader::LoadBackgroundArt);
	LoadAll(stageBackgrounds, &PackLoader::LoadStageBackground);
	LoadAll(stages, &PackLoader::LoadStage);
	LoadAll(defenseStages, &PackLoader::LoadDefenseStage);
	LoadAll(gachaItems, &PackLoader::LoadGachaItem);
	LoadAll(shopItems, &PackLoader::LoadShopItem);
	LoadAll(shops, &PackLoader::LoadShop);
	LoadAll(rewardCards, &PackLoader::LoadRewardCard);
	LoadAll(dailyRewards, &PackLoader::LoadDailyRewards);
	LoadAll(dailyTasks, &PackLoader::LoadQuest);
	LoadAll(achievements, &PackLoader::LoadAchievement);
	LoadAll(questRarities, &PackLoader::LoadQuestRarity);
	LoadAll(lootLevels, &PackLoader::LoadLootLevel);
	LoadAll(iapItems, &PackLoader::LoadIAPItem);
	LoadAll(storeItems, &PackLoader::LoadStoreItem);
	LoadAll(tutorials, &PackLoader::LoadTutorial);
	FillGlobalLists();
	// OpenFile has reported a missing or malformed globals file already; loading it anyway would
	// only add messages that follow from that.
	if(globalsFile->present)
		LoadGlobals();
	bool complete = true;
	// Names start with the folder's name, which is cut off to get the path on disk: with
	// "content", 7 letters and the slash are skipped and "content/items.json" leaves "items.json".
	// The min keeps substr from throwing on a shorter name. A file that exists but did not parse
	// was reported before and is passed over.
	for(const auto& [name, references] : referencesToAbsent)
		if(!std::filesystem::exists(folder / name.substr(std::min(name.size(), folderName.size() + 1)))) {
			problems.push_back(name + ": file is missing, and the pack refers to what it holds " + std::to_string(references)
				+ (references == 1 ? " time" : " times"));
			complete = false;
		}

	// Checks that need the whole pack are only meaningful once it parsed;
	// without a file it needs, they would only repeat that it is missing.
	if(complete)
		Check();
	// One problem rejects the whole pack; a partly loaded one is never returned.
	if(!problems.empty())
		return nullptr;
	// The content leaves the loader here, so a PackLoader can load only once.
	return std::move(content);
}

PackLoader::File& PackLoader::OpenFile(const std::string& relative, bool required)
{
	File& file = files.emplace_back();
	file.name = folderName + "/" + relative;
	file.sink = std::make_unique<ProblemSink>(problems, file.name);
	std::filesystem::path path = folder / relative;
	// A file read ahead is taken from its future; any other is read directly further down, with
	// the same messages.
	if(auto ahead = readAhead.find(relative); ahead != readAhead.end())
	{
		// Waits until a reader has finished this file and rethrows what it failed with. A future
		// gives its value once, so the entry is erased right after.
		ReadFile read = ahead->second.get();
		readAhead.erase(ahead);
		if(!read.read)
		{
			// An optional file that does not exist is no problem and just stays not present. One
			// that exists but can't be opened is reported even when optional.
			if(required || std::filesystem::exists(path))
				problems.push_back(file.name + ": " + (std::filesystem::exists(path)
					? "cannot read the file" : "file is missing"));
		}
		else if(read.malformed)
			problems.push_back(file.name + ": malformed JSON: " + *read.malformed);
		else
		{
			file.root = std::move(read.root);
			file.present = true;
		}
		return file;
	}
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
		// The file stays not present, so Declare treats it like a missing one.
		problems.push_back(file.name + ": malformed JSON: " + ParseMessage(error));
	}
	return file;
}

std::vector<std::string> PackLoader::TextFileNames() const
{
	std::filesystem::path textFolder = folder / "texts";
	std::vector<std::string> names;
	std::error_code error;
	// With the error code, a missing texts folder gives an empty list instead of an exception.
	if(std::filesystem::is_directory(textFolder, error))
		for(const auto& entry : std::filesystem::directory_iterator(textFolder, error))
			if(entry.is_regular_file() && entry.path().extension() == ".json")
				names.push_back(entry.path().filename().string());
	// Directory order is the file system's; sort it so that messages and
	// duplicate reports come out the same everywhere.
	std::sort(names.begin(), names.end());
	return names;
}



void PackLoader::ReadAhead(const std::vector<std::string>& relatives)
{
	// Shared with the threads, which keep the list alive for as long as they run. It is filled
	// completely before the first thread starts, because growing it would move entries that a
	// thread is using.
	auto work = std::make_shared<std::vector<std::pair<std::filesystem::path, std::promise<ReadFile>>>>();
	for(const std::string& relative : relatives)
	{
		// A name listed twice is read once, since there is only one result to collect for it.
		if(readAhead.count(relative))
			continue;
		work->emplace_back(folder / relative, std::promise<ReadFile>());
		readAhead.emplace(relative, work->back().second.get_future());
	}
	// Each index is handed out once by the atomic increment, so no two threads take the same file
	// and a quick thread simply takes more of them.
	auto next = std::make_shared<std::atomic<size_t>>(0);
	// hardware_concurrency may return 0, which the clamp raises to 1. With 8 cores and 14 files
	// this gives 4 threads, with 8 cores and 2 files it gives 2.
	const size_t threads = std::min<size_t>(work->size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4));
	for(size_t i = 0; i < threads; ++i)
		readers.emplace_back([work, next]() {
			for(size_t at = (*next)++; at < work->size(); at = (*next)++)
			{
				auto& [path, promise] = (*work)[at];
				ReadFile read;
				try {
					std::ifstream in(path, std::ios::binary);
					// A file that can't be opened is only marked as not read. OpenFile decides on
					// the calling thread whether that is a problem, which keeps the messages in a
					// fixed order.
					if(in)
					{
						read.read = true;
						std::stringstream text;
						text << in.rdbuf();
						try {
							read.root = json::parse(text.str());
						}
						catch(const json::parse_error& error) {
							read.malformed = ParseMessage(error);
						}
					}
					promise.set_value(std::move(read));
				}
				catch(...) {
					// An exception that left the thread would end the program, so it travels
					// through the future to OpenFile instead.
					promise.set_exception(std::current_exception());
				}
			}
		});
}



void PackLoader::FinishReadAhead()
{
	// Also waits for files nobody will collect. The lists are emptied afterwards, so a second
	// call, as from the destructor, does nothing.
	for(std::thread& reader : readers)
		reader.join();
	readers.clear();
	readAhead.clear();
}



void PackLoader::ReadTextFiles()
{
	// The folder is listed a second time here. A file that appeared since the first listing has no
	// future and is read directly.
	for(const std::string& name : TextFileNames())
	{
		File& file = OpenFile("texts/" + name, true);
		if(!file.present)
			continue;
		JsonObject root(*file.sink, file.root, "");
		if(!root.IsObject())
			continue;
		// All text files fill one registry, so an id used in two of them is reported as a
		// duplicate.
		Declare(file, root, "texts", content->texts, texts, Make<LocaleText>);
	}
	LoadAll(texts, &PackLoader::LoadText);
}

template <class T, class Key, class MakeDefinition>
void PackLoader::Declare(File& file, JsonObject& root, std::string_view family, Registry<T, Key>& registry,
	std::vector<Pending<T>>& pending, MakeDefinition make)
{
	// Covers missing and malformed files. The registry's address stands for the family, as
	// registries of different types share these collections. The units come from two files, so
	// their registry can be noted both as absent and as declared.
	if(!file.present) {
		absentFamilies[&registry] = file.name;
		return;
	}
	declaredFamilies.insert(&registry);
	const ProblemSink& sink = *file.sink;
	root.Array(family, [&](const json& node, const std::string& path)
	{
		// A return inside this callback drops one entry only; the rest of the array is still read,
		// so one run reports as many problems as it can.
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
		// Texts are keyed by strings, the other families by integers; a wrong type is reported by
		// the Read function itself.
		if constexpr(std::is_same_v<Key, std::string>)
		{
			if(!ReadString(sink, *idNode, JsonPath(path, "id"), id))
				return;
		}
		else if(!ReadInt(sink, *idNode, JsonPath(path, "id"), id))
			return;

		std::unique_ptr<T> definition = make(node, path);
		// A make function may give none, as for an entry it can't build, and the entry is then
		// left out.
		if(!definition)
			return;
		definition->id = id;
		// The first definition of an id stays registered. The later one is destroyed on return and
		// never becomes pending, so its fields are not read.
		if(const T* existing = registry.Find(id))
		{
			sink.Report(JsonPath(path, "id"), "duplicate id " + IdText(id) + " (already used at "
				+ SourceOf(existing).Where() + ")");
			return;
		}
		T* stored = registry.Add(std::move(definition), id);
		// Points into the file's sink and parsed JSON, so both must stay in place until the fields
		// are loaded and the checks are done.
		Source source{&sink, &node, path};
		origins[stored] = source;
		pending.push_back({stored, source});
	});
}

template <class T>
std::unique_ptr<T> PackLoader::Make(const json&, const std::string&)
{
	// For families with a single kind: the class is known from the template argument, so the JSON
	// is not looked at.
	return std::make_unique<T>();
}

template <class T>
void PackLoader::LoadAll(std::vector<Pending<T>>& pending, void (PackLoader::*load)(JsonObject&, T&))
{
	for(Pending<T>& entry : pending)
	{
		// One reader per definition: when it ends with the loop turn, keys that the load function
		// never asked for are reported at this entry's path.
		JsonObject object(*entry.source.sink, *entry.source.node, entry.source.path);
		// The id was read in the first pass by a plain lookup, which this reader knows nothing of;
		// without this line it would be reported as unknown.
		object.Find("id");
		// Only the families with several kinds name one; the first pass
		// read it.
		if constexpr(std::is_same_v<T, Item> || std::is_same_v<T, CombatEffect>)
			object.Find("kind");
		(this->*load)(object, *entry.definition);
	}
}

const PackLoader::Source& PackLoader::SourceOf(const void* definition) const
{
	// A definition that was not declared from a file gets this empty source, whose Report does
	// nothing and whose Where shows "?" as the file.
	static const Source none;
	auto it = origins.find(definition);
	return it == origins.end() ? none : it->second;
}

void PackLoader::Check()
{
	// Run calls this only when no file that the pack refers to is missing, though problems from
	// loading may already be listed; the checks add to them.
	CheckTexts();
	CheckUnits();
	CheckItems();
	CheckCrafting();
	CheckCollection();
	CheckSuggestedItems();
	CheckLevelChains();
	CheckTables();
	CheckDice();
	CheckStages();
	CheckEconomy();
	CheckQuests();
	CheckStore();
	CheckGlobals();
	// The checkers know only the content, so the callback turns a definition into its file and
	// path. They pass the key before the message, while Report takes the message first.
	EffectLoader::CheckCombatEffects(*content, [&](const CombatEffect& effect, const std::string& key,
		const std::string& message) { SourceOf(&effect).Report(message, key); });
	// Takes a plain pointer because the definitions it reports on may belong to different
	// families; origins is keyed by address for the same reason.
	ReachCheck::Check(*content, [&](const void* definition, const std::string& key, const std::string& message) {
		SourceOf(definition).Report(message, key);
	});
}
