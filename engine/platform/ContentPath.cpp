/*
 * Normalises the content folder's path, joins file paths to it, and tests by spelling alone
 * whether a relative path stays inside it.
 */
#include "engine/platform/ContentPath.h"

#include <system_error>

namespace engine {

std::filesystem::path ContentFolderPath(const std::filesystem::path& folder)
{
	std::error_code error;
	std::filesystem::path absolute = std::filesystem::absolute(folder, error);
	if(error)
		absolute = folder;
	absolute = absolute.lexically_normal();
	// "content/" and "content" are the same folder.
	if(!absolute.has_filename() && absolute.has_parent_path() && absolute != absolute.root_path())
		absolute = absolute.parent_path();
	return absolute;
}



std::filesystem::path ContentFilePath(const std::filesystem::path& folder, const std::filesystem::path& path)
{
	if(path.empty() || path.is_absolute())
		return path;
	return folder / path;
}



bool StaysInContentFolder(const std::filesystem::path& path)
{
	if(path.empty() || path.has_root_path())
		return false;
	// Normalising first exposes a climb hidden in the middle: "a/../../b" becomes "../b" and is
	// refused, and "a/.." becomes ".", the folder itself.
	const std::filesystem::path normal = path.lexically_normal();
	return !normal.empty() && *normal.begin() != ".." && normal != ".";
}

} // namespace engine
