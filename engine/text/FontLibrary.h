// Finds and opens fonts by family name. On a desktop the files are found
// through fontconfig; a phone has no fontconfig, so folders of shipped font
// files can be named too and are searched first.
//
// A face costs megabytes (a CJK one most of all), so each font file is opened
// once and resized for every use: Open hands out the one face of a file set
// to the asked size, valid until the next Open of that file. Resizing forgets
// the face's rendered glyphs, so callers keep what they render and measure.
// Where fontconfig knows a file's characters, a font that lacks a character
// is passed over without being opened at all.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;
typedef struct _FcCharSet FcCharSet;

namespace engine {

struct FontFile {
	std::filesystem::path path;
	int index = 0;
	// The characters the font holds, from fontconfig; null when unknown (a
	// shipped file), in which case only opening the font can tell.
	const FcCharSet* characters = nullptr;
};


class FontLibrary {
public:
	FontLibrary();
	~FontLibrary();
	FontLibrary(const FontLibrary&) = delete;
	FontLibrary& operator=(const FontLibrary&) = delete;

	// False when the text library could not start: nothing can be measured.
	bool Ready() const;

	// Search these folders (files named after the family) before fontconfig.
	void AddFontFolder(std::filesystem::path folder);
	// The file of a family and weight; none when nothing with that family exists.
	std::optional<FontFile> Find(const std::string& family, bool bold);
	// The font's face at a pixel size (whole sizes only), or null. The face
	// is shared by every size of its file: use it before the next Open.
	TTF_Font* Open(const std::string& family, bool bold, int size);
	// The same face left at whatever size it has (opened at this size when
	// new), for questions a size does not change, such as whether it holds
	// a character: asking does not make the face forget its glyphs.
	TTF_Font* OpenAnySize(const std::string& family, bool bold, int size);
	// A face's line height and ascent at a size, remembered; none when the
	// family cannot be opened.
	struct Metrics {
		int lineSkip = 0;
		int ascent = 0;
	};
	std::optional<Metrics> MetricsAt(const std::string& family, bool bold, int size);
	// The width of a line of UTF-8 text in the family at a size, remembered:
	// the screens measure the same runs at the same few sizes frame after
	// frame and while they fit their texts, and a face resized in between
	// would load every glyph again. None when the family cannot be opened.
	std::optional<int> Width(const std::string& family, bool bold, int size, const std::string& text);
	// Keep the widths measured in this file from one start to the next, as
	// the pictures are kept: what it holds is read now (entries of a font
	// file that changed, or of another text library, are left out), and the
	// widths known when the library closes are written back.
	void KeepWidthsIn(std::filesystem::path file);
	// Whether the family may hold a character: false only when it surely
	// does not (fontconfig says so, or the family has no file), so the
	// caller need not open it to ask.
	bool MayProvide(const std::string& family, bool bold, char32_t code);
	// A family that holds every script the game writes, used when the
	// fonts asked for lack a character.
	static const char* FallbackFamily();

	// Faces open now, one per font file and face index.
	size_t OpenFaces() const;

private:
	struct Face {
		TTF_Font* font = nullptr;
		int size = 0;
	};

	bool ready = false;
	std::vector<std::filesystem::path> folders;
	std::map<std::pair<std::string, bool>, std::optional<FontFile>> files;
	std::map<std::pair<std::string, int>, Face> faces;
	std::map<std::tuple<std::string, bool, int>, std::optional<Metrics>> metrics;
	std::unordered_map<std::string, int> widths;
	std::string widthKey;
	std::filesystem::path widthsFile;
	bool widthsChanged = false;

	void WriteWidths();
	std::vector<FcCharSet*> characterSets;
};

} // namespace engine
