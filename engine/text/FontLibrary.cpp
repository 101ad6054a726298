#include "engine/text/FontLibrary.h"

#include "engine/platform/Log.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
	std::string Lower(std::string text)
	{
		std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
		return text;
	}

	// Fontconfig always answers with some font; take it only when its family
	// is the one asked for, so a missing family falls through to the fallback.
	std::optional<FontFile> FindWithFontconfig(const std::string& family, bool bold, std::vector<FcCharSet*>& sets)
	{
		FcPattern* pattern = FcPatternCreate();
		FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
		FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
		FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
		FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
		FcDefaultSubstitute(pattern);
		FcResult result = FcResultNoMatch;
		FcPattern* match = FcFontMatch(nullptr, pattern, &result);
		FcPatternDestroy(pattern);
		if(!match)
			return std::nullopt;

		std::optional<FontFile> found;
		bool sameFamily = false;
		FcChar8* matchedFamily = nullptr;
		for(int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
			if(Lower(reinterpret_cast<const char*>(matchedFamily)) == Lower(family))
				sameFamily = true;
		FcChar8* file = nullptr;
		int index = 0;
		if(sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
			FcPatternGetInteger(match, FC_INDEX, 0, &index);
			found = FontFile{reinterpret_cast<const char*>(file), index};
			FcCharSet* characters = nullptr;
			if(FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch && characters) {
				sets.push_back(FcCharSetCopy(characters));
				found->characters = sets.back();
			}
		}
		FcPatternDestroy(match);
		return found;
	}
}



FontLibrary::FontLibrary()
{
	if(!TTF_WasInit() && TTF_Init() != 0) {
		Log::Error("The text library could not start: {}", TTF_GetError());
		return;
	}
	ready = true;
}



FontLibrary::~FontLibrary()
{
	for(auto& [key, face] : faces)
		if(face.font)
			TTF_CloseFont(face.font);
	faces.clear();
	for(FcCharSet* characters : characterSets)
		FcCharSetDestroy(characters);
	if(ready)
		TTF_Quit();
}



bool FontLibrary::Ready() const
{
	return ready;
}



void FontLibrary::AddFontFolder(std::filesystem::path folder)
{
	folders.push_back(std::move(folder));
	// A family may now name another file.
	files.clear();
	metrics.clear();
	widths.clear();
}



std::optional<FontFile> FontLibrary::Find(const std::string& family, bool bold)
{
	auto key = std::make_pair(family, bold);
	if(auto it = files.find(key); it != files.end())
		return it->second;

	std::optional<FontFile> found;
	std::string stem = family;
	stem.erase(std::remove(stem.begin(), stem.end(), ' '), stem.end());
	for(const auto& folder : folders)
		for(const char* suffix : {bold ? "-Bold" : "-Regular", ""})
			for(const char* extension : {".ttf", ".otf", ".ttc"}) {
				auto candidate = folder / (stem + suffix + extension);
				std::error_code ec;
				if(!found && std::filesystem::exists(candidate, ec))
					found = FontFile{candidate, 0};
			}
	if(!found)
		found = FindWithFontconfig(family, bold, characterSets);
	if(!found)
		Log::Warning("No font of the family \"{}\" was found.", family);
	files[key] = found;
	return found;
}



TTF_Font* FontLibrary::Open(const std::string& family, bool bold, int size)
{
	if(!ready || size <= 0)
		return nullptr;
	auto file = Find(family, bold);
	if(!file)
		return nullptr;
	auto [it, added] = faces.try_emplace(std::make_pair(file->path.string(), file->index));
	Face& face = it->second;
	if(added) {
		face.font = TTF_OpenFontIndex(file->path.string().c_str(), size, file->index);
		face.size = size;
		if(!face.font)
			Log::Warning("The font {} could not be opened: {}", file->path.string(), TTF_GetError());
	}
	if(!face.font)
		return nullptr;
	// Resizing drops the face's glyph cache: only when the size changes.
	if(face.size != size) {
		if(TTF_SetFontSize(face.font, size) != 0) {
			Log::Warning("The font {} could not take the size {}: {}", file->path.string(), size, TTF_GetError());
			face.size = 0;
			return nullptr;
		}
		face.size = size;
	}
	return face.font;
}



TTF_Font* FontLibrary::OpenAnySize(const std::string& family, bool bold, int size)
{
	if(!ready || size <= 0)
		return nullptr;
	auto file = Find(family, bold);
	if(!file)
		return nullptr;
	auto it = faces.find(std::make_pair(file->path.string(), file->index));
	if(it != faces.end() && it->second.font && it->second.size > 0)
		return it->second.font;
	return Open(family, bold, size);
}



std::optional<FontLibrary::Metrics> FontLibrary::MetricsAt(const std::string& family, bool bold, int size)
{
	const auto key = std::make_tuple(family, bold, size);
	if(auto known = metrics.find(key); known != metrics.end())
		return known->second;
	std::optional<Metrics> measured;
	if(TTF_Font* font = Open(family, bold, size))
		measured = Metrics{TTF_FontLineSkip(font), TTF_FontAscent(font)};
	metrics.emplace(key, measured);
	return measured;
}



std::optional<int> FontLibrary::Width(const std::string& family, bool bold, int size, const std::string& text)
{
	widthKey.assign(family);
	widthKey += bold ? "|b|" : "|r|";
	widthKey += std::to_string(size);
	widthKey += '|';
	widthKey += text;
	if(auto known = widths.find(widthKey); known != widths.end())
		return known->second;
	TTF_Font* font = Open(family, bold, size);
	int width = 0;
	int height = 0;
	if(!font || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0)
		return std::nullopt;
	// Some hundred bytes each; a bound far above what the screens measure.
	if(widths.size() >= 20000)
		widths.clear();
	widths.emplace(widthKey, width);
	return width;
}



bool FontLibrary::MayProvide(const std::string& family, bool bold, char32_t code)
{
	auto file = Find(family, bold);
	if(!file)
		return false;
	return !file->characters || FcCharSetHasChar(file->characters, code);
}



const char* FontLibrary::FallbackFamily()
{
	// The CJK family carries Latin and Cyrillic as well.
	return "Noto Sans CJK SC";
}



size_t FontLibrary::OpenFaces() const
{
	return faces.size();
}

} // namespace engine
