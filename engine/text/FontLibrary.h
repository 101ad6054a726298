// Finds and opens fonts by family name. On a desktop the files are found
// through fontconfig; a phone has no fontconfig, so folders of shipped font
// files can be named too and are searched first. Opened fonts are cached by
// file, face and size, and live as long as the library.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFile {
	std::filesystem::path path;
	int index = 0;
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
	// The font at a pixel size (whole sizes only), or null.
	TTF_Font* Open(const std::string& family, bool bold, int size);
	// A family that holds every script the game writes, used when the
	// fonts asked for lack a character.
	static const char* FallbackFamily();

private:
	bool ready = false;
	std::vector<std::filesystem::path> folders;
	std::map<std::pair<std::string, bool>, std::optional<FontFile>> files;
	std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
};

} // namespace engine
