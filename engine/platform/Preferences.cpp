#include "engine/platform/Preferences.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace engine {

Preferences::Preferences(std::filesystem::path file)
	: file(std::move(file))
{
	Load();
}



bool Preferences::HasKey(std::string_view key) const
{
	return values.find(key) != values.end();
}



int Preferences::GetInt(std::string_view key, int defaultValue) const
{
	auto it = values.find(key);
	return it == values.end() ? defaultValue : it->second;
}



void Preferences::SetInt(std::string_view key, int value)
{
	auto it = values.find(key);
	if(it != values.end()) {
		if(it->second == value)
			return;
		it->second = value;
	}
	else
		values.emplace(std::string(key), value);
	Save();
}



void Preferences::DeleteKey(std::string_view key)
{
	auto it = values.find(key);
	if(it == values.end())
		return;
	values.erase(it);
	Save();
}



void Preferences::DeleteAll()
{
	values.clear();
	Save();
}



void Preferences::Load()
{
	std::optional<std::vector<std::uint8_t>> bytes = files::ReadAll(file);
	if(!bytes)
		return;

	// Every value must be a whole number in int's range; one that is not means
	// the file was damaged or written by something else, so none of it is
	// trusted rather than keeping a guessed subset.
	nlohmann::json document = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
	bool wellFormed = document.is_object();
	std::map<std::string, int, std::less<>> loaded;
	if(wellFormed) {
		for(const auto& [key, value] : document.items()) {
			if(value.is_number_integer() && !value.is_number_unsigned()) {
				std::int64_t number = value.get<std::int64_t>();
				if(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
					loaded.emplace(key, static_cast<int>(number));
					continue;
				}
			}
			else if(value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<int>::max()) {
				loaded.emplace(key, static_cast<int>(value.get<std::uint64_t>()));
				continue;
			}
			wellFormed = false;
			break;
		}
	}
	if(!wellFormed) {
		Log::Warning("Preferences file {} is damaged; using default settings", file.string());
		return;
	}
	values = std::move(loaded);
}



void Preferences::Save() const
{
	nlohmann::json document = nlohmann::json::object();
	for(const auto& [key, value] : values)
		document[key] = value;
	std::string text = document.dump(1, '\t') + "\n";
	std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
	// On failure the setting still holds for this run; WriteAtomic has logged why.
	files::WriteAtomic(file, bytes);
}

} // namespace engine
