// Whole-file reads and writes for the data folder: preferences, the save file
// and its backup. Every function reports failure by its result and a log line,
// never by an exception.
//
// WriteAtomic is the only way game data is written. It writes "<path>.tmp",
// flushes and syncs it, renames it over the target and syncs the folder, so a
// crash or power loss at any moment leaves either the old file or the new one,
// never a mix. A stale "<path>.tmp" left by such a crash is simply overwritten
// by the next write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine::files {

// Where the next WriteAtomic stops, as if the process had been killed there.
enum class WriteFault {
	None,
	// Part of the data is in the temporary file, which is neither synced nor renamed.
	DuringWrite,
	// The temporary file is complete and synced but not yet renamed.
	BeforeRename
};


// The file's bytes, or nothing if it is missing or cannot be read (a read error
// is logged; a missing file is not, callers decide whether that is news).
std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path);

// Replaces the file's content atomically. False, with a log line, on failure;
// the old content is then still in place.
bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data);

// True if anything exists at the path.
bool Exists(const std::filesystem::path& path);

// Removes the file. True if nothing is left at the path, including when there
// was nothing to remove; false, with a log line, if it could not be removed.
bool Remove(const std::filesystem::path& path);

// Moves a file, replacing whatever is at the destination. False, with a log
// line, on failure.
bool Move(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the next WriteAtomic stop at the given point and return false; the
// fault applies once and then clears itself.
void SetWriteFaultForTesting(WriteFault fault);

} // namespace engine::files
