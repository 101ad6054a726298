// How a path in the content becomes a file path, decided here and nowhere
// else. The content folder is held absolute from the moment the game is given
// it, so that a folder named relative to the working directory and a content
// path joined to it can never be joined to the folder a second time.
#pragma once

#include <filesystem>

namespace engine {

// The folder as the game holds it: absolute, without "." or ".." steps.
std::filesystem::path ContentFolderPath(const std::filesystem::path& folder);

// The file a content path names: a relative path is inside the folder, an
// absolute one is a file path already (the game's own art joined to the
// folder, a test's temporary file).
std::filesystem::path ContentFilePath(const std::filesystem::path& folder, const std::filesystem::path& path);

// Whether a path written in the design data stays inside the content folder:
// relative, and no ".." step leads out of it. Design data names its files
// only this way.
bool StaysInContentFolder(const std::filesystem::path& path);

} // namespace engine
