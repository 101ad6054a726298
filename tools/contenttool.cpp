// contenttool: designers' figures and chores over a content folder, each
// through the game's own code.
//
//   contenttool record-ids DIR
//       adds the ids of the pack that DIR/released-ids.json does not hold yet
//       (run when a build ships); refuses while the pack breaks the ledger,
//       and never changes an id already recorded
//   contenttool drop-stats --stage ID [--draws N] [--seed S] [--content DIR]
//       N enemy drops of a stage drawn as a run draws them, counted by loot
//       container and by rarity level, beside the counts the odds expect
//   contenttool table-odds ID [--draws N] [--seed S] [--content DIR]
//       every reward a weighted table can give with the chance of one draw,
//       as the chest odds popup shows it; with --draws, how often N draws
//       gave each
//
// Exit status: 0 when done, 1 when refused (a problem, an unknown id), 2 when
// the content pack does not load.
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "game/model/ProbabilityController.h"
#include "game/model/ReleasedIds.h"
#include "game/model/RewardController.h"
#include "game/model/StageAttempt.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {
	LoadResult LoadPack(const std::string& folder)
	{
		LoadResult pack = ContentLoader::Load(folder);
		if(!pack.Ok()) {
			for(const std::string& problem : pack.problems)
				std::cerr << problem << '\n';
			std::cerr << folder << ": the content pack does not load\n";
		}
		return pack;
	}

	std::string RewardName(const Reward& reward)
	{
		return reward.item ? fmt::format("{} x {} (item {})", reward.quantity, reward.item->name, reward.item->id)
			: fmt::format("{} x nothing", reward.quantity);
	}

	int RecordIds(const std::string& folder)
	{
		const LoadResult pack = LoadPack(folder);
		if(!pack.Ok())
			return 2;
		const std::filesystem::path path = std::filesystem::path(folder) / ReleasedIds::fileName;
		nlohmann::ordered_json ledger = nlohmann::ordered_json::object();
		if(std::filesystem::exists(path)) {
			const auto bytes = engine::files::ReadAll(path);
			ledger = bytes ? nlohmann::ordered_json::parse(bytes->begin(), bytes->end(), nullptr, false)
				: nlohmann::ordered_json();
			if(!bytes || ledger.is_discarded()) {
				std::cerr << path.string() << ": " << (bytes ? "malformed JSON" : "cannot be read") << '\n';
				return 1;
			}
		}
		const std::vector<std::string> problems = ReleasedIds::Check(*pack.content, ledger, path.string());
		if(!problems.empty()) {
			for(const std::string& problem : problems)
				std::cerr << problem << '\n';
			std::cerr << path.string() << ": left as it is: the pack must keep every released id first\n";
			return 1;
		}
		const nlohmann::ordered_json recorded = ReleasedIds::Record(*pack.content, ledger);
		size_t before = 0;
		size_t after = 0;
		for(const auto& [name, ids] : ledger.items())
			before += ids.size();
		for(const auto& [name, ids] : recorded.items())
			after += ids.size();
		if(recorded == ledger && std::filesystem::exists(path)) {
			std::cout << path.string() << ": every id already recorded\n";
			return 0;
		}
		const std::string text = recorded.dump(1, '\t') + '\n';
		if(!engine::files::WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
			std::cerr << path.string() << ": not written\n";
			return 1;
		}
		std::cout << path.string() << ": " << after - before << (after - before == 1 ? " id" : " ids") << " recorded\n";
		return 0;
	}

	int DropStats(const std::string& folder, int stageId, int draws, std::uint64_t seed)
	{
		const LoadResult pack = LoadPack(folder);
		if(!pack.Ok())
			return 2;
		const Content& content = *pack.content;
		const Stage* stage = content.stages.Find(stageId);
		if(!stage)
			stage = content.defenseStages.Find(stageId);
		if(!stage) {
			std::cerr << "No stage or defense stage with id " << stageId << '\n';
			return 1;
		}

		// The draw of a run of the stage, once per enemy beaten.
		StageAttempt run;
		run.stage = stage;
		engine::SeededRandom random(seed);
		std::map<const DropReward*, int> counts;
		int none = 0;
		for(int i = 0; i < draws; ++i)
			if(const DropReward* container = run.GetDropReward(random))
				++counts[container];
			else
				++none;

		std::cout << fmt::format("stage {} ({}): {} draws, seed {}, drop chance {}\n", stage->id, stage->name, draws,
			seed, stage->dropFrequency);
		// What the odds expect: the drop chance times each container's chance
		// in the table, as the draw reaches it.
		std::map<const Item*, float> expected;
		if(stage->dropRewards)
			for(const ProbabilityReward& reward : RewardController::GetProbabilityRewards(stage->dropRewards))
				expected[reward.item] += reward.probability * std::clamp(stage->dropFrequency, 0.f, 1.f);
		std::map<int, int> byLevel;
		std::vector<const Item*> shown;
		for(const auto& [item, chance] : expected)
			shown.push_back(item);
		for(const auto& [container, count] : counts)
			if(!expected.count(container))
				shown.push_back(container);
		std::sort(shown.begin(), shown.end(), [](const Item* a, const Item* b) { return a->id < b->id; });
		for(const Item* item : shown) {
			const auto* container = dynamic_cast<const DropReward*>(item);
			const int count = container && counts.count(container) ? counts.at(container) : 0;
			const int level = item->rarity ? item->rarity->rarityLevel : 0;
			byLevel[level] += count;
			std::cout << fmt::format("{:8} {} (item {}, rarity level {}), expected {:.1f}\n", count, item->name, item->id,
				level, expected.count(item) ? expected.at(item) * static_cast<float>(draws) : 0.f);
		}
		std::cout << fmt::format("{:8} no drop\n", none);
		std::cout << "by rarity level:";
		for(const auto& [level, count] : byLevel)
			std::cout << fmt::format(" {} = {}", level, count);
		std::cout << '\n';
		return 0;
	}

	int TableOdds(const std::string& folder, int tableId, int draws, std::uint64_t seed)
	{
		const LoadResult pack = LoadPack(folder);
		if(!pack.Ok())
			return 2;
		const ProbabilityList* table = pack.content->probabilityLists.Find(tableId);
		if(!table) {
			std::cerr << "No table with id " << tableId << '\n';
			return 1;
		}
		// The flattened odds and the records the draw returns, walked in the
		// same order.
		const std::vector<ProbabilityReward> odds = RewardController::GetProbabilityRewards(table);
		const std::vector<const Reward*> records = RewardController::GetPossibleRewards(table);
		std::vector<int> counts(odds.size(), 0);
		int none = 0;
		engine::SeededRandom random(seed);
		for(int i = 0; i < draws; ++i) {
			const ProbabilityReward* drawn = ProbabilityController::GetGachaReward(table, random);
			const auto at = std::find(records.begin(), records.end(), static_cast<const Reward*>(drawn));
			if(drawn && at != records.end())
				++counts[static_cast<size_t>(at - records.begin())];
			else
				++none;
		}

		std::cout << fmt::format("table {} ({}): {} rewards", table->id, table->name, odds.size());
		if(draws > 0)
			std::cout << fmt::format(", {} draws, seed {}", draws, seed);
		std::cout << '\n';
		for(size_t i = 0; i < odds.size(); ++i) {
			std::cout << fmt::format("{:9.4f}%  {}", 100.f * odds[i].probability, RewardName(odds[i]));
			if(draws > 0)
				std::cout << fmt::format(", drawn {}", counts[i]);
			std::cout << '\n';
		}
		if(draws > 0 && none > 0)
			std::cout << fmt::format("nothing drawn {} times\n", none);
		return 0;
	}
}



int main(int argc, char** argv)
{
	CLI::App app{"Designers' figures and chores over a content folder, through the game's own code."};
	app.require_subcommand(1);
	std::string folder = ContentLoader::DefaultFolder().string();
	int id = 0;
	int dropDraws = 1000;
	int tableDraws = 0;
	std::uint64_t seed = 1;

	CLI::App* record = app.add_subcommand("record-ids", "add the pack's new ids to its ledger of released ids");
	record->add_option("DIR", folder, "the content folder")->required();
	CLI::App* drops = app.add_subcommand("drop-stats", "count a stage's enemy drops over many draws");
	drops->add_option("--stage", id, "the id of the stage or defense stage")->required();
	drops->add_option("--draws", dropDraws, "how many enemies' drops to draw")->check(CLI::NonNegativeNumber);
	drops->add_option("--seed", seed, "the seed the draws come from");
	drops->add_option("--content", folder, "the content folder");
	CLI::App* odds = app.add_subcommand("table-odds", "the chance of every reward of a weighted table");
	odds->add_option("ID", id, "the id of the table")->required();
	odds->add_option("--draws", tableDraws, "also draw the table this many times")->check(CLI::NonNegativeNumber);
	odds->add_option("--seed", seed, "the seed the draws come from");
	odds->add_option("--content", folder, "the content folder");
	CLI11_PARSE(app, argc, argv);

	// The draws log every step at debug level; the figures are the output.
	engine::Log::SetLevel(engine::LogLevel::Error);
	if(record->parsed())
		return RecordIds(folder);
	if(drops->parsed())
		return DropStats(folder, id, dropDraws, seed);
	return TableOdds(folder, id, tableDraws, seed);
}
