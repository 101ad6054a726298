/*
 * Turns a family name and weight into a font file, a face and measurements, remembering the answer
 * at each step. Find looks in the added folders, then in fontconfig; Open passes its result to the
 * text library, and MetricsAt and Width measure with the face Open returns. Results keyed by
 * family depend on the folder list, while faces are keyed by file. Widths alone outlive the
 * process: KeepWidthsIn reads them, and the destructor writes them before the text library shuts
 * down.
 */
#include "engine/text/FontLibrary.h"

#include "engine/platform/Log.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace engine {

namespace {
	// The first line of a widths file: the text library's and the glyph
	// library's versions, since either may measure differently.
	std::string WidthsHeader()
	{
		const SDL_version* linked = TTF_Linked_Version();
		int major = 0;
		int minor = 0;
		int patch = 0;
		TTF_GetFreeTypeVersion(&major, &minor, &patch);
		std::ostringstream header;
		header << "text widths 1 ttf " << int(linked->major) << '.' << int(linked->minor) << '.' << int(linked->patch)
			<< " freetype " << major << '.' << minor << '.' << patch;
		return header.str();
	}

	// What tells a font file apart from the same name with other contents.
	std::string FileStamp(const std::filesystem::path& path, int index)
	{
		struct stat info {};
		if(::stat(path.c_str(), &info) != 0)
			return {};
		// Path, face index, size in bytes and modification time to the nanosecond. The stamp
		// contains tabs itself, so a reader has to take the rest of its line rather than one
		// field.
		return path.string() + '\t' + std::to_string(index) + '\t' + std::to_string(info.st_size) + '\t'
			+ std::to_string(static_cast<long long>(info.st_mtim.tv_sec)) + '.'
			+ std::to_string(static_cast<long long>(info.st_mtim.tv_nsec));
	}

	std::vector<std::string_view> Fields(std::string_view line)
	{
		std::vector<std::string_view> fields;
		size_t start = 0;
		while(true) {
			const size_t tab = line.find('\t', start);
			fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
			if(tab == std::string_view::npos)
				return fields;
			start = tab + 1;
		}
	}

	std::optional<int> Number(std::string_view text)
	{
		int value = 0;
		// The whole text has to be a number that fits an int: "12" passes, while "12x", an empty
		// text and an overflow give none. A minus sign is accepted, so callers check the range.
		const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
		if(error != std::errc() || end != text.data() + text.size())
			return std::nullopt;
		return value;
	}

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
		// Both substitutions have to run before FcFontMatch: they apply the configuration's rules
		// and fill in the properties the pattern leaves open.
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
				// The match owns its set and is destroyed below, so a reference of our own is
				// taken. characterSets holds it until the destructor, which keeps the plain
				// pointer in each FontFile copy valid as long as the library lives.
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
	// The widths go first, since their header asks the running text library for its FreeType
	// version. The faces then have to be closed before TTF_Quit ends the library they belong to.
	WriteWidths();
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
	// Both are keyed by family name and would keep the old file's measurements. This also drops
	// widths KeepWidthsIn has loaded, so folders belong before that call. Open faces stay, being
	// keyed by path.
	metrics.clear();
	widths.clear();
}



std::optional<FontFile> FontLibrary::Find(const std::string& family, bool bold)
{
	auto key = std::make_pair(family, bold);
	// A family that was not found is stored as an empty optional, so the search and its warning
	// are not repeated until a folder is added.
	if(auto it = files.find(key); it != files.end())
		return it->second;

	std::optional<FontFile> found;
	std::string stem = family;
	// Spaces are removed for the file name: "Noto Sans" in bold is tried as NotoSans-Bold.ttf,
	// .otf and .ttc, then as NotoSans with the same extensions, all in one folder before the next.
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
	// Keyed by file and index, so families or weights that lead to the same file share one face. A
	// failed opening leaves an entry with a null font, and it is not tried again.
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
			// The face's size is now unknown. Zero equals no size Open accepts, so the next call
			// sets it again, and OpenAnySize passes the face by.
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
	// A plain lookup, since an entry added here would make Open believe the file had been tried
	// already.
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
	// The key reads family|b|size|text, for instance "Noto Sans|b|20|Hi". WriteWidths takes it
	// apart and KeepWidthsIn builds it again, so all three have to change together.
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
	// Some hundred bytes each; a bound above what a session's screens measure.
	if(widths.size() >= 6000)
		widths.clear();
	widths.emplace(widthKey, width);
	widthsChanged = true;
	return width;
}



void FontLibrary::KeepWidthsIn(std::filesystem::path file)
{
	// Set before the checks, so a missing or outdated file can still be replaced when the library
	// closes.
	widthsFile = std::move(file);
	if(!ready)
		return;
	std::ifstream in(widthsFile, std::ios::binary);
	std::string line;
	if(!in || !std::getline(in, line) || line != WidthsHeader())
		return;
	// "font", family, weight, then the file it names and its stamp; then
	// "width", family, weight, size, width and the text. A family is taken
	// only if it still names the same, unchanged file.
	std::set<std::pair<std::string, bool>> unchanged;
	while(std::getline(in, line)) {
		const std::vector<std::string_view> fields = Fields(line);
		if(fields.size() >= 4 && fields[0] == "font" && (fields[2] == "0" || fields[2] == "1")) {
			const std::string family(fields[1]);
			const bool bold = fields[2] == "1";
			const std::optional<FontFile> now = Find(family, bold);
			// The rest of the line after three fields and their three tabs: for "font", "Noto
			// Sans" and "0" it starts at 4 + 9 + 1 + 3 = 17.
			const std::string_view stamp = std::string_view(line).substr(fields[0].size() + fields[1].size()
				+ fields[2].size() + 3);
			if(now && FileStamp(now->path, now->index) == stamp)
				unchanged.insert({family, bold});
		}
		else if(fields.size() == 6 && fields[0] == "width" && (fields[2] == "0" || fields[2] == "1")) {
			const std::optional<int> size = Number(fields[3]);
			const std::optional<int> width = Number(fields[4]);
			if(!size || !width || *size <= 0 || *width < 0 || !unchanged.count({std::string(fields[1]), fields[2] == "1"}))
				continue;
			std::string key(fields[1]);
			key += fields[2] == "1" ? "|b|" : "|r|";
			key += std::to_string(*size);
			key += '|';
			key += fields[5];
			widths.emplace(std::move(key), *width);
		}
	}
}



void FontLibrary::WriteWidths()
{
	if(widthsFile.empty() || !widthsChanged || !ready)
		return;
	std::ostringstream out;
	out << WidthsHeader() << '\n';
	std::set<std::pair<std::string, bool>> families;
	// Collected apart, because the font lines have to come before the width lines but are known
	// only after this loop.
	std::ostringstream entries;
	for(const auto& [key, width] : widths) {
		// family|b|size|text, the family and the text free of the separators used here.
		const size_t weight = std::min(key.find("|b|"), key.find("|r|"));
		// npos is the largest size_t, so the minimum is whichever marker was found, or the first
		// of the two. In "Noto Sans|b|20|Hi" weight is 9, the bar that ends the size is at 14 and
		// the text starts at 15.
		if(weight == std::string::npos)
			continue;
		const size_t sizeEnd = key.find('|', weight + 3);
		if(sizeEnd == std::string::npos)
			continue;
		const std::string family = key.substr(0, weight);
		const bool bold = key[weight + 1] == 'b';
		const std::string_view text = std::string_view(key).substr(sizeEnd + 1);
		if(text.find_first_of("\t\n\r") != std::string_view::npos || family.find_first_of("\t\n\r") != std::string::npos)
			continue;
		families.insert({family, bold});
		entries << "width\t" << family << '\t' << (bold ? '1' : '0') << '\t'
			<< std::string_view(key).substr(weight + 3, sizeEnd - weight - 3) << '\t' << width << '\t' << text << '\n';
	}
	for(const auto& [family, bold] : families)
		if(const std::optional<FontFile> file = Find(family, bold)) {
			const std::string stamp = FileStamp(file->path, file->index);
			if(!stamp.empty())
				out << "font\t" << family << '\t' << (bold ? '1' : '0') << '\t' << stamp << '\n';
		}
	out << entries.str();
	// A cache: written beside and moved over, without waiting for the disk.
	std::error_code error;
	std::filesystem::create_directories(widthsFile.parent_path(), error);
	std::filesystem::path staged = widthsFile;
	staged += ".tmp";
	{
		std::ofstream file(staged, std::ios::binary | std::ios::trunc);
		file << out.str();
		if(!file)
			return;
	}
	std::filesystem::rename(staged, widthsFile, error);
	if(error)
		std::filesystem::remove(staged, error);
}



bool FontLibrary::MayProvide(const std::string& family, bool bold, char32_t code)
{
	auto file = Find(family, bold);
	if(!file)
		return false;
	// An unknown set, as for files from the added folders, gives true, and the caller has to ask
	// the face itself.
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
