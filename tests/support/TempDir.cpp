/*
 * Makes a uniquely named folder on construction and removes it with its contents on destruction.
 */
#include "tests/support/TempDir.h"

#include <atomic>
#include <random>
#include <system_error>

#include <unistd.h>

namespace test {

TempDir::TempDir()
{
	static std::atomic<int> counter{0};
	std::random_device seed;
	auto base = std::filesystem::temp_directory_path();
	for(;;) {
		auto candidate = base / ("dicegame-test-" + std::to_string(getpid()) + "-"
			+ std::to_string(counter++) + "-" + std::to_string(seed() % 100000));
		std::error_code ec;
		// True only when this call made the folder; a name already taken gives false, and the loop
		// tries the next counter value.
		if(std::filesystem::create_directories(candidate, ec)) {
			path = candidate;
			break;
		}
	}
}

TempDir::~TempDir()
{
	// With an error code, a failed removal does not throw from the destructor.
	std::error_code ec;
	std::filesystem::remove_all(path, ec);
}

const std::filesystem::path& TempDir::Path() const
{
	return path;
}

std::filesystem::path TempDir::operator/(const std::string& name) const
{
	return path / name;
}

std::filesystem::path SourceDir()
{
	return GAME_SOURCE_DIR;
}

} // namespace test
