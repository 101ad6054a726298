// Loads a content pack: the JSON files of the content folder are read into
// the definitions, the references between them (ids, and string ids for
// texts) are resolved once every file has been read, and then every check the
// rules rely on runs (list lengths the rules index, positive periods and
// weights, chains and tables without loops, ...). Every problem becomes one
// line "file: /json/path: what is wrong"; the loader reports them all rather
// than stopping at the first, and never throws.
#pragma once

#include "game/model/Content.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class LoadResult {
public:
	// True when the pack loaded without any problem.
	bool Ok() const;

public:
	// Set only when there are no problems: a pack with problems is never
	// handed to the game, since its references may be unresolved.
	std::unique_ptr<const Content> content;
	std::vector<std::string> problems;
};


class ContentLoader {
public:
	// The content folder the game was built with.
	static std::filesystem::path DefaultFolder();
	// Loads and checks every content file of the folder.
	static LoadResult Load(const std::filesystem::path& folder);
};
