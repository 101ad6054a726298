// savetool: looks into a player's save file without the game.
//
//   savetool dump FILE                  the records as the file holds them, as JSON
//   savetool check FILE [--content DIR] what the game would do with the file
//   savetool level-to-stage --stage N --seed S --data-dir DIR [--content DIR] [--overwrite]
//                                       a QA account at stage N's expected progress
//
// dump shows the stream itself: every record keyed by its member names in the
// file's order, lists as arrays of their entries in use, ids as stored (no
// lookups), members the game does not know included. check loads the records
// against a content pack the way the game does and says what the game would
// do: load it (with ids dropped, with values brought back into range), load it
// and never save over it (a newer build's file), leave it where it is (a file
// that may not be read), or keep it aside as damaged. Neither ever writes.
//
// level-to-stage writes a save for testers: the game's start-up in the data
// folder (a new player), the current stage set to N, and the developers' jump
// to a stage (ProgressionSimulator) drawing from seed S, so that one seed
// gives one account. A folder that already holds a save (or its backup) is
// refused unless --overwrite is given; that account is then the one levelled,
// as the developer popup levels the account in play.
//
// Exit status: 0 when the file loads (check), was dumped or was written, 1
// when it is damaged or was not written, 2 when the content pack does not
// load.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Log.h"
#include "engine/serial/Reader.h"
#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/model/Levels.h"
#include "game/model/PlayerData.h"
#include "game/model/ProgressionSimulator.h"
#include "game/model/SaveFile.h"
#include "game/model/SaveGame.h"
#include "game/model/Stage.h"
#include "game/model/Version.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {
	using Json = nlohmann::ordered_json;
	using namespace engine::nrbf;

	constexpr std::string_view listPrefix = "System.Collections.Generic.List`1[[";

	Json ToJson(const Value& value);

	Json ToJson(const ClassObject& object)
	{
		if(object.className.starts_with(listPrefix)) {
			// A list: its entries in use, not its capacity or version.
			Json entries = Json::array();
			const Member* size = object.Find("_size");
			const Member* items = object.Find("_items");
			const auto* count = size ? std::get_if<std::int32_t>(&size->value) : nullptr;
			if(!count || !items)
				return entries;
			const std::vector<Value>* values = nullptr;
			if(const auto* ints = std::get_if<std::shared_ptr<PrimitiveArray>>(&items->value); ints && *ints)
				values = &(*ints)->values;
			else if(const auto* records = std::get_if<std::shared_ptr<ObjectArray>>(&items->value); records && *records)
				values = &(*records)->values;
			if(!values)
				return entries;
			for(std::int32_t i = 0; i < *count && static_cast<size_t>(i) < values->size(); ++i)
				entries.push_back(ToJson((*values)[static_cast<size_t>(i)]));
			return entries;
		}
		Json record = Json::object();
		for(const Member& member : object.members)
			record[member.name] = ToJson(member.value);
		return record;
	}

	Json ToJson(const Value& value)
	{
		return std::visit([](const auto& held) -> Json {
			using T = std::decay_t<decltype(held)>;
			if constexpr(std::is_same_v<T, std::monostate>)
				return nullptr;
			else if constexpr(std::is_same_v<T, float>)
				// The shortest text that reads back as this float, not the
				// double it widens to; JSON has no infinities or NaN.
				return std::isfinite(held) ? Json::parse(fmt::format("{}", held)) : Json(fmt::format("{}", held));
			else if constexpr(std::is_same_v<T, std::shared_ptr<ClassObject>>)
				return held ? ToJson(*held) : Json(nullptr);
			else if constexpr(std::is_same_v<T, std::shared_ptr<PrimitiveArray>>
					|| std::is_same_v<T, std::shared_ptr<ObjectArray>>) {
				Json entries = Json::array();
				if(held)
					for(const Value& entry : held->values)
						entries.push_back(ToJson(entry));
				return held ? entries : Json(nullptr);
			}
			else
				return held;
		}, value);
	}

	int Dump(const std::string& file)
	{
		const engine::files::ReadOutcome bytes = engine::files::Read(file, SaveFile::maxFileBytes);
		if(!bytes) {
			std::cerr << file << ": cannot be read: " << bytes.error << '\n';
			return 1;
		}
		const ReadResult root = Read(bytes.bytes);
		if(!root) {
			std::cerr << file << ": damaged: " << root.Error() << '\n';
			return 1;
		}
		Json dump = Json::object();
		dump[(*root)->className] = ToJson(**root);
		std::cout << dump.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
		return 0;
	}

	// Whether the content pack loaded; if not, its problems are told on the
	// error stream.
	bool TellProblems(const LoadResult& pack, const std::string& contentFolder)
	{
		if(pack.Ok())
			return true;
		for(const std::string& problem : pack.problems)
			std::cerr << problem << '\n';
		std::cerr << contentFolder << ": the content pack does not load\n";
		return false;
	}

	int Check(const std::string& file, const std::string& contentFolder)
	{
		LoadResult pack = ContentLoader::Load(contentFolder);
		if(!TellProblems(pack, contentFolder))
			return 2;
		const engine::files::ReadOutcome bytes = engine::files::Read(file, SaveFile::maxFileBytes);
		if(bytes.status == engine::files::ReadStatus::Unreadable) {
			std::cout << file << ": cannot be read: " << bytes.error << '\n'
				<< file << ": the game leaves it where it is, plays the backup if there is one, and saves nothing "
				"while it runs\n";
			return 1;
		}
		const std::string keptAside = ": the game keeps it aside as " + std::filesystem::path(file).filename().string()
			+ ".damaged-<date> and loads the backup, or starts anew\n";
		if(!bytes) {
			std::cout << file << ": cannot be read: " << bytes.error << '\n' << file << keptAside;
			return 1;
		}
		std::vector<std::string> unknown;
		const auto records = SaveFile::Decode(bytes.bytes, &unknown);
		if(!records) {
			std::cout << file << ": damaged: " << records.Error() << '\n' << file << keptAside;
			return 1;
		}
		if(!Version::Parse(records->buildNumber)) {
			std::cout << file << ": damaged: the build number \"" << records->buildNumber << "\" is not a version\n"
				<< file << keptAside;
			return 1;
		}

		// The game's own loading, on a controller that never enters a scene:
		// it only looks ids up and fills its lists.
		GameEnvironment environment;
		environment.content = pack.content.get();
		GameController controller(environment);
		const int dropped = controller.ApplyPlayerData(*records);

		std::cout << file << ": written by build " << records->buildNumber;
		if(*Version::Parse(records->buildNumber) < *Version::Parse(GAME_VERSION))
			std::cout << " (older than " << GAME_VERSION << ": fields added since then start at their defaults)";
		std::cout << '\n';
		for(const std::string& line : controller.loadClamped)
			std::cout << file << ": out of range: " << line << '\n';
		if(dropped == 0)
			std::cout << file << ": loads\n";
		else
			std::cout << file << ": loads with " << dropped << (dropped == 1 ? " dropped id" : " dropped ids")
				<< " (no longer in the content pack)\n";
		if(const std::string newer = SaveGame::NewerBuild(*records, unknown); !newer.empty())
			std::cout << file << ": from a newer build (" << newer << "): the game plays what this build knows of it "
				"and never saves over it\n";
		return 0;
	}

	int LevelToStage(int stageId, std::uint64_t seed, const std::string& folder, const std::string& contentFolder,
		bool overwrite)
	{
		LoadResult pack = ContentLoader::Load(contentFolder);
		if(!TellProblems(pack, contentFolder))
			return 2;
		const Stage* stage = nullptr;
		for(const Stage* each : pack.content->globals.stages)
			if(each && each->id == stageId)
				stage = each;
		if(!stage) {
			std::cerr << "The campaign has no stage with id " << stageId << '\n';
			return 1;
		}
		std::error_code error;
		std::filesystem::create_directories(folder, error);
		if(!std::filesystem::is_directory(folder)) {
			std::cerr << folder << ": not a folder" << (error ? ": " + error.message() : std::string()) << '\n';
			return 1;
		}

		engine::SystemClock clock;
		engine::SeededRandom random(seed);
		engine::Preferences preferences(std::filesystem::path(folder) / "preferences.json");
		GameEnvironment environment;
		environment.content = pack.content.get();
		environment.clock = &clock;
		environment.random = &random;
		environment.preferences = &preferences;
		environment.dataFolder = folder;
		environment.device = engine::DetectDeviceFacts(GAME_VERSION, "com.dicegame.heroes");
		if(!overwrite) {
			const GameController names(environment);
			for(const std::filesystem::path& save : {names.SaveGameName(), names.BackupSaveName()})
				if(std::filesystem::exists(std::filesystem::symlink_status(save))) {
					std::cerr << save.string() << ": a save is already there; give --overwrite to level that account "
						"instead\n";
					return 1;
				}
		}

		// The game's own start-up on an object, as a scene makes it.
		engine::Engine engine;
		GameController* game = engine::Object::Create("GameController")->AddComponent<GameController>(environment);
		game->currentStage = stage;
		const ProgressionSimulator::Result result = ProgressionSimulator::LevelToStage(*game, random);
		if(!game->Save()) {
			std::cerr << game->SaveGameName().string() << ": not written"
				<< (game->SavesHeldBecause().empty() ? std::string() : ": " + game->SavesHeldBecause()) << '\n';
			return 1;
		}
		std::cout << game->SaveGameName().string() << ": stage " << stage->id << " (" << stage->name << "), seed "
			<< seed << ": player level " << (game->playerLevel ? game->playerLevel->level : 0) << ", "
			<< result.basicChests << " basic and " << result.premiumChests << " premium chests opened, "
			<< result.basicKeyChests + result.premiumKeyChests << " more with the keys won, " << result.stagesGranted
			<< (result.stagesGranted == 1 ? " stage's" : " stages'") << " rewards and drops granted"
			<< (result.keyChestsCapped ? fmt::format(" (key openings stopped at {} a kind, the keys left discarded)",
				ProgressionSimulator::maxKeyChests) : std::string()) << '\n';
		return 0;
	}
}



int main(int argc, char** argv)
{
	CLI::App app{"Looks into a save file (playerInfo.dat) without the game."};
	app.require_subcommand(1);
	std::string file;
	std::string contentFolder = ContentLoader::DefaultFolder().string();
	CLI::App* dump = app.add_subcommand("dump", "print the records as the file holds them, as JSON");
	dump->add_option("FILE", file, "the save file")->required();
	CLI::App* check = app.add_subcommand("check", "say what the game would do with the file");
	check->add_option("FILE", file, "the save file")->required();
	check->add_option("--content", contentFolder, "the content folder to load it against");
	CLI::App* level = app.add_subcommand("level-to-stage", "write a tester's account at a stage's expected progress");
	int stageId = 0;
	std::uint64_t seed = 0;
	std::string folder;
	bool overwrite = false;
	level->add_option("--stage", stageId, "the id of the campaign stage")->required();
	level->add_option("--seed", seed, "the seed every draw comes from")->required();
	level->add_option("--data-dir", folder, "the folder to write playerInfo.dat into")->required();
	level->add_option("--content", contentFolder, "the content folder");
	level->add_flag("--overwrite", overwrite, "level the account already saved in the folder");
	CLI11_PARSE(app, argc, argv);

	// Lookups log every id they miss; the summary counts them instead.
	engine::Log::SetLevel(engine::LogLevel::Error);
	if(dump->parsed())
		return Dump(file);
	if(level->parsed())
		return LevelToStage(stageId, seed, folder, contentFolder, overwrite);
	return Check(file, contentFolder);
}
