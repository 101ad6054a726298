// contentcheck DIR: loads a content folder with every check the game runs at
// start, then decodes every picture under art/ and every sound, checks every
// translation and, when the folder has a ledger of released ids
// (released-ids.json), that no released id was removed or changed; prints each
// problem on its own line and exits 1 when there is any; otherwise prints one
// line with the counts of what it loaded. CI runs it on content/.
#include "engine/platform/ContentPath.h"
#include "engine/platform/Files.h"
#include "game/model/ContentLoader.h"
#include "game/model/ReleasedIds.h"
#include "game/services/ContentFiles.h"
#include "game/services/SoundBank.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
	CLI::App app{"Checks a content folder the way the game loads it."};
	std::string folder;
	app.add_option("DIR", folder, "the content folder")->required();
	CLI11_PARSE(app, argc, argv);

	LoadResult result = ContentLoader::Load(folder);
	std::unique_ptr<SoundBank> sounds = SoundBank::Load(folder, result.problems);
	const std::string folderName = engine::ContentFolderPath(folder).filename().string();
	CheckPictures(folder, folderName, {}, result.problems);
	CheckTranslations(folder, folderName, result.problems);
	if(sounds)
		CheckSounds(*sounds, result.problems);
	const std::filesystem::path ledgerPath = std::filesystem::path(folder) / ReleasedIds::fileName;
	const std::string ledgerName = folderName + "/" + ReleasedIds::fileName;
	if(result.content && std::filesystem::exists(ledgerPath)) {
		const auto bytes = engine::files::ReadAll(ledgerPath);
		const nlohmann::ordered_json ledger = bytes
			? nlohmann::ordered_json::parse(bytes->begin(), bytes->end(), nullptr, false) : nlohmann::ordered_json();
		if(ledger.is_discarded() || !bytes)
			result.problems.push_back(ledgerName + ": " + (bytes ? "malformed JSON" : "cannot be read"));
		else
			for(std::string& problem : ReleasedIds::Check(*result.content, ledger, ledgerName))
				result.problems.push_back(std::move(problem));
	}
	for(const std::string& problem : result.problems)
		std::cout << problem << '\n';
	if(!result.problems.empty() || !sounds)
	{
		std::cout << result.problems.size() << (result.problems.size() == 1 ? " problem" : " problems") << '\n';
		return 1;
	}

	const Content& content = *result.content;
	const Globals& globals = content.globals;
	std::cout << folder << ": OK: " << content.texts.Size() << " texts, " << content.items.Size() << " items, "
		<< globals.adventurers.size() << " heroes, " << content.units.Size() - globals.adventurers.size()
		<< " enemies, " << content.abilities.Size() << " abilities, " << globals.stages.size() << " stages, "
		<< globals.defenseStages.size() << " defense stages, " << globals.enemyGroups.size() << " enemy groups, "
		<< content.effects.Size() << " effects, " << globals.playerLevels.size() << " player levels, "
		<< globals.vipLevels.size() << " VIP levels, " << globals.combatDice.size() << " dice sets, " << sounds->sounds.size() << " sounds, "
		<< sounds->songs.size() << " songs\n";
	return 0;
}
