// A folder under the system's temporary directory that lives as long as the
// object: tests write only there.
#pragma once

#include <filesystem>
#include <string>

namespace test {

class TempDir {
public:
	TempDir();
	~TempDir();
	TempDir(const TempDir&) = delete;
	TempDir& operator=(const TempDir&) = delete;

	const std::filesystem::path& Path() const;
	std::filesystem::path operator/(const std::string& name) const;

private:
	std::filesystem::path path;
};

// The project's source folder, for fixtures kept beside the tests.
std::filesystem::path SourceDir();

} // namespace test
