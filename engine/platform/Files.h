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
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::files {

// Where the next WriteAtomic stops, as if the process had been killed there,
// or how it fails, as if the device had refused it.
enum class WriteFault {
	None,
	// Part of the data is in the temporary file, which is neither synced nor renamed.
	DuringWrite,
	// The temporary file is complete and synced but not yet renamed.
	BeforeRename,
	// The disk fills up part-way through the temporary file (ENOSPC).
	NoSpace,
	// The folder cannot be written (EROFS), which also stops a backup copy.
	ReadOnly
};

// Why a write failed, in the terms a player can act on.
enum class WriteProblem {
	None,
	// No space left on the device (or the user's quota is used up).
	NoSpace,
	// The folder or the file may not be written (permissions, a read-only device).
	NotWritable,
	// The folder is not there (and could not be made).
	NoFolder,
	// Anything else: an I/O error, something in the way of the temporary file.
	Other
};

struct WriteError {
	WriteProblem problem = WriteProblem::None;
	// The system's words for it.
	std::string message;
};


// What tells one version of a file from another without reading it: the file
// itself (device and inode), its size and its modification time.
struct FileStamp {
	std::uintmax_t device = 0;
	std::uintmax_t inode = 0;
	std::uintmax_t size = 0;
	std::int64_t modifiedNs = 0;

	bool operator==(const FileStamp&) const = default;
};

// What became of a read. Only a regular file is read: a pipe, a device or a
// folder in its place is refused at once (a pipe would block, a device such as
// /dev/zero would never end), and so is a file larger than the reader's cap.
enum class ReadStatus {
	Ok,
	// Nothing at the path.
	Missing,
	// Something other than a regular file at the path (after links).
	NotAFile,
	// More bytes than the reader accepts.
	TooLarge,
	// A file that is there but cannot be opened or read (permissions, I/O).
	Unreadable
};

struct ReadOutcome {
	ReadStatus status = ReadStatus::Missing;
	std::vector<std::uint8_t> bytes;
	// Why the read failed, for a message; empty when it did not.
	std::string error;
	// The stamp of the file read, taken as it was opened (set when the read
	// succeeded): a file changed while or after it was read has another one.
	FileStamp stamp;

	explicit operator bool() const { return status == ReadStatus::Ok; }
};

// Files the game reads whole are small; anything larger than this is refused
// unless the caller names another cap.
inline constexpr std::size_t defaultReadCap = 64u << 20;

// Reads a regular file of at most maxBytes bytes. Never blocks on a special
// file and never logs: the caller knows what the file is for.
ReadOutcome Read(const std::filesystem::path& path, std::size_t maxBytes = defaultReadCap);

// The file's bytes, or nothing if it is missing or cannot be read (a read error
// is logged; a missing file is not, callers decide whether that is news).
std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path,
	std::size_t maxBytes = defaultReadCap);

// Replaces the file's content atomically. False, with a log line, on failure;
// the old content is then still in place.
bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data);
// The same, saying why when it fails. beforeReplace, when given, runs once the
// new content is whole and synced in the temporary file, just before it
// replaces the old file (the save makes its backup of the old file there, so
// a failed write never costs the backup).
bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data, WriteError& error,
	const std::function<void()>& beforeReplace = {});

// The stamp of a regular file; none when there is none at the path.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

// Gives the file a second name (the backup of a save) without rewriting its
// bytes: a hard link, or a copy where links cannot be made, put in place by a
// rename so that the destination is always whole. False, with a log line, on
// failure; the destination is then as it was.
bool KeepCopy(const std::filesystem::path& from, const std::filesystem::path& to);

// True if anything exists at the path.
bool Exists(const std::filesystem::path& path);

// Removes the file. True if nothing is left at the path, including when there
// was nothing to remove; false, with a log line, if it could not be removed.
bool Remove(const std::filesystem::path& path);

// Moves a file, replacing whatever is at the destination. False, with a log
// line, on failure.
bool Move(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the next WriteAtomic stop at the given point and return false; the
// fault applies to that many writes (every write until it is set again when
// negative) and then clears itself. NoSpace and ReadOnly also make KeepCopy fail.
void SetWriteFaultForTesting(WriteFault fault, int writes = 1);

// Makes every Read of the path fail as a file that may not be read would
// (Unreadable, "Permission denied"), until the same path is set again with
// on = false.
void SetReadFaultForTesting(const std::filesystem::path& path, bool on = true);

} // namespace engine::files
