/*
 * Reads sounds.json into a bank that owns its sounds and songs, then turns the ids in the music
 * and effects sections into pointers to them. Problems are collected as the reading goes on, so
 * one run can report several, and a bank is returned only if none was added.
 */
#include "game/services/SoundBank.h"

#include "engine/platform/ContentPath.h"
#include "engine/platform/Files.h"
#include "game/model/JsonReader.h"

#include <nlohmann/json.hpp>

#include <map>

namespace {
	using json = nlohmann::json;

	void ReadSound(JsonObject& object, Sound& sound, const std::filesystem::path& folder)
	{
		object.Int("id", sound.id, true);
		object.String("name", sound.name, true);
		std::string file;
		if(object.String("file", file, true)) {
			sound.where = object.Sink().File() + ": " + object.PathOf("file");
			// With an error code, is_regular_file returns false on a file system error instead of
			// throwing, and the file is reported as missing.
			std::error_code ec;
			// The path is checked before it is joined to the folder, so a rejected one leaves
			// sound.file empty.
			if(!engine::StaysInContentFolder(file))
				object.Report("file", "\"" + file + "\" is not a path inside the content folder");
			else if(sound.file = folder / file; !std::filesystem::is_regular_file(sound.file, ec))
				object.Report("file", "no such sound file " + file);
		}
		object.Float("volume", sound.volume);
		object.Float("pitch", sound.pitch);
		object.Bool("loop", sound.loop);
		if(sound.volume < 0.f || sound.volume > 1.f)
			object.Report("volume", "must be between 0 and 1");
		if(sound.pitch <= 0.f)
			object.Report("pitch", "must be above 0");
	}

	// Serves sounds and songs alike. An id that is not in the map is reported under its key and
	// gives null, so the caller can go on to the next key.
	template <class T>
	const T* Find(const std::map<int, const T*>& byId, JsonObject& object, std::string_view key)
	{
		int id = 0;
		if(!object.Int(key, id, true))
			return nullptr;
		auto it = byId.find(id);
		if(it == byId.end()) {
			object.Report(key, "unknown id " + std::to_string(id));
			return nullptr;
		}
		return it->second;
	}
}



std::unique_ptr<SoundBank> SoundBank::Load(const std::filesystem::path& contentFolder,
	std::vector<std::string>& problems)
{
	const std::filesystem::path path = contentFolder / "sounds.json";
	ProblemSink sink(problems, "content/sounds.json");
	// The list may already hold problems of the content load, so only its growth counts: 3 before
	// and 3 after gives a bank, 3 before and 4 after gives null.
	const size_t before = problems.size();
	auto bytes = engine::files::ReadAll(path);
	if(!bytes) {
		sink.Report("", "the file is missing");
		return nullptr;
	}
	// The last argument turns exceptions off, so bad JSON comes back as a discarded value.
	json document = json::parse(bytes->begin(), bytes->end(), nullptr, false);
	if(document.is_discarded()) {
		sink.Report("", "not valid JSON");
		return nullptr;
	}

	auto bank = std::make_unique<SoundBank>();
	std::map<int, const Sound*> soundsById;
	// Songs have their own ids: sound 1 and song 1 can both exist.
	std::map<int, const Song*> songsById;
	{
		JsonObject root(sink, document, "");
		root.Array("sounds", [&](const json& node, const std::string& at) {
			JsonObject object(sink, node, at);
			auto sound = std::make_unique<Sound>();
			ReadSound(object, *sound, contentFolder);
			// emplace keeps the first sound of an id. The stored pointer stays good when the
			// unique_ptr moves into the bank, as the object itself does not move.
			if(!soundsById.emplace(sound->id, sound.get()).second)
				object.Report("id", "duplicate sound id " + std::to_string(sound->id));
			bank->sounds.push_back(std::move(sound));
		}, true);
		root.Array("songs", [&](const json& node, const std::string& at) {
			JsonObject object(sink, node, at);
			auto song = std::make_unique<Song>();
			ReadSound(object, *song, contentFolder);
			object.Float("fadeOutTime", song->fadeOutTime);
			object.Float("fadeInTime", song->fadeInTime);
			if(!songsById.emplace(song->id, song.get()).second)
				object.Report("id", "duplicate song id " + std::to_string(song->id));
			bank->songs.push_back(std::move(song));
		}, true);

		// Both arrays must be read by now, since Find looks only in the maps they fill.
		if(const json* music = root.Require("music")) {
			JsonObject object(sink, *music, root.PathOf("music"));
			bank->homeMusic = Find(songsById, object, "homeMusic");
			bank->battleMusic = Find(songsById, object, "battleMusic");
			bank->bossMusic = Find(songsById, object, "bossMusic");
			bank->victoryJingle = Find(songsById, object, "victoryJingle");
			bank->defeatJingle = Find(songsById, object, "defeatJingle");
			bank->forgeJingle = Find(songsById, object, "forgeJingle");
			bank->chestJingle = Find(songsById, object, "chestJingle");
		}
		if(const json* effects = root.Require("effects")) {
			JsonObject object(sink, *effects, root.PathOf("effects"));
			std::vector<int> clicks;
			object.IntList("buttonClicks", clicks);
			// An unknown id is reported and skipped, and the rest of the list is still checked.
			for(int id : clicks) {
				auto it = soundsById.find(id);
				if(it == soundsById.end())
					object.Report("buttonClicks", "unknown id " + std::to_string(id));
				else
					bank->effects.buttonClicks.push_back(it->second);
			}
			AudioControllerSounds& e = bank->effects;
			e.selectSfx = Find(soundsById, object, "selectSfx");
			e.deselectSfx = Find(soundsById, object, "deselectSfx");
			e.critSfx = Find(soundsById, object, "critSfx");
			e.rewardSfx = Find(soundsById, object, "rewardSfx");
			e.heroLevelUpSfx = Find(soundsById, object, "heroLevelUpSfx");
			e.rollSfx = Find(soundsById, object, "rollSfx");
			e.equipSfx = Find(soundsById, object, "equipSfx");
			e.missSfx = Find(soundsById, object, "missSfx");
			e.coinSfx = Find(soundsById, object, "coinSfx");
			bank->itemContainerSfx = Find(soundsById, object, "itemContainerSfx");
			bank->legendarySfx = Find(soundsById, object, "legendarySfx");
		}
	}
	if(problems.size() != before)
		return nullptr;
	return bank;
}
