/*
 * Checks the content folder's pictures, sounds and translations, and adds a readable line to the
 * caller's problem list for each fault found. The three checks are independent, change no content
 * and carry on after a problem, so one run reports as many as it can. Pictures and texts are found
 * by walking the folder, sounds by going through a bank already built.
 */
#include "game/services/ContentFiles.h"

#include "engine/platform/Files.h"
#include "engine/render/PictureCheck.h"
#include "game/model/TextLanguage.h"
#include "game/services/SoundBank.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

namespace {
	// The files of a folder with one extension, in name order.
	std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder, const std::string& under,
		std::initializer_list<const char*> extensions)
	{
		std::vector<std::filesystem::path> found;
		// With an error code the walk does not throw on a file system error: a missing folder
		// gives an empty list, and an error on the way ends the walk with what was found so far.
		std::error_code error;
		for(auto it = std::filesystem::recursive_directory_iterator(folder / under, error);
				!error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
			// The comparison is case-sensitive, so "a.PNG" does not match ".png".
			const std::string extension = it->path().extension().string();
			if(std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
				found.push_back(it->path().lexically_relative(folder));
		}
		// The same lines in the same order on every machine.
		std::sort(found.begin(), found.end());
		return found;
	}

	size_t LineBreaks(const std::string& text)
	{
		// Counts the two characters slash and n, not real newlines: "a/nb/n/nc" gives 3.
		size_t count = 0;
		for(size_t at = text.find("/n"); at != std::string::npos; at = text.find("/n", at + 2))
			++count;
		return count;
	}
}

void CheckPictures(const std::filesystem::path& folder, const std::string& folderName,
	const std::map<std::filesystem::path, std::string>& whereNamed, std::vector<std::string>& problems)
{
	for(const std::filesystem::path& picture : FilesUnder(folder, "art", {".svg", ".png"})) {
		const std::string problem = engine::PictureProblem(folder / picture);
		if(problem.empty())
			continue;
		// The keys must be relative to the content folder, as the found paths are. A picture that
		// is named somewhere is reported at that place, any other under its own path.
		const auto named = whereNamed.find(picture);
		if(named != whereNamed.end())
			problems.push_back(named->second + ": " + picture.generic_string() + " " + problem);
		else
			problems.push_back(folderName + "/" + picture.generic_string() + ": " + problem);
	}
}



void CheckSounds(const SoundBank& sounds, std::vector<std::string>& problems)
{
	auto check = [&problems](const Sound& sound) {
		// A sound without a file is silent by design data and passes; only a named file that
		// yields no clip is a problem.
		if(!sound.file.empty() && !sound.Clip())
			problems.push_back(sound.where + ": " + sound.file.filename().string() + " does not decode as a sound");
	};
	for(const auto& sound : sounds.sounds)
		check(*sound);
	for(const auto& song : sounds.songs)
		check(*song);
}



void CheckTranslations(const std::filesystem::path& folder, const std::string& folderName,
	std::vector<std::string>& problems)
{
	for(const std::filesystem::path& file : FilesUnder(folder, "texts", {".json"})) {
		// A file that does not read or parse is the loader's to report.
		const auto bytes = engine::files::ReadAll(folder / file);
		if(!bytes)
			continue;
		// Parsing without exceptions gives a discarded value for bad JSON, which is not an object
		// and so is skipped below.
		const nlohmann::json root = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
		const auto texts = root.is_object() ? root.find("texts") : root.end();
		if(texts == root.end() || !texts->is_array())
			continue;
		for(std::size_t i = 0; i < texts->size(); ++i) {
			const nlohmann::json& text = (*texts)[i];
			if(!text.is_object())
				continue;
			const std::string where = folderName + "/" + file.generic_string() + ": /texts/" + std::to_string(i)
				+ ": text \"" + text.value("id", std::string("?")) + "\"";
			const auto english = text.find("english");
			// Without an English string the expected count is 0, so a translation with any break
			// is reported.
			const size_t breaks = english != text.end() && english->is_string()
				? LineBreaks(english->get_ref<const std::string&>()) : 0;
			for(const TextLanguage& language : textLanguages) {
				const char* key = language.key;
				const auto value = text.find(key);
				// An empty translation counts as missing, and its breaks are then not compared.
				if(value == text.end() || !value->is_string() || value->get_ref<const std::string&>().empty()) {
					problems.push_back(where + " has no \"" + key + "\" translation");
					continue;
				}
				// A box laid out for the English lines gets as many in every language.
				if(const size_t translated = LineBreaks(value->get_ref<const std::string&>()); translated != breaks)
					problems.push_back(where + " in \"" + key + "\" has " + std::to_string(translated)
						+ " line breaks (\"/n\") where the English has " + std::to_string(breaks));
			}
		}
	}
}
