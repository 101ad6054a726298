#include "engine/platform/Files.h"

#include "engine/platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::files {

namespace {

	WriteFault pendingFault = WriteFault::None;
	int pendingFaultWrites = 0;
	std::set<std::filesystem::path> unreadablePaths;

	std::string ErrnoText()
	{
		return std::strerror(errno);
	}

	// The fault for this write, counting it off.
	WriteFault TakeFault()
	{
		const WriteFault fault = pendingFault;
		if(pendingFaultWrites > 0 && --pendingFaultWrites == 0)
			pendingFault = WriteFault::None;
		return fault;
	}

	// The fault that stops every write to the device, without counting it off.
	bool DeviceRefuses()
	{
		return pendingFault == WriteFault::NoSpace || pendingFault == WriteFault::ReadOnly;
	}

	WriteProblem ProblemOf(int code)
	{
		switch(code) {
		case ENOSPC:
		case EDQUOT:
			return WriteProblem::NoSpace;
		case EROFS:
		case EACCES:
		case EPERM:
			return WriteProblem::NotWritable;
		case ENOENT:
		case ENOTDIR:
			return WriteProblem::NoFolder;
		default:
			return WriteProblem::Other;
		}
	}

	bool Fail(WriteError& error, int code, const std::string& what)
	{
		error.problem = ProblemOf(code);
		error.message = std::strerror(code);
		Log::Error("{}: {}", what, error.message);
		return false;
	}


	// Writes all bytes, resuming after interrupted or partial writes.
	bool WriteFully(int fd, const std::uint8_t* data, std::size_t size)
	{
		while(size > 0) {
			ssize_t written = ::write(fd, data, size);
			if(written < 0) {
				if(errno == EINTR)
					continue;
				return false;
			}
			data += written;
			size -= static_cast<std::size_t>(written);
		}
		return true;
	}


	// Without this the rename itself may be lost on power failure even though
	// the file's data reached the disk.
	bool SyncFolder(const std::filesystem::path& folder)
	{
		int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
		if(fd < 0)
			return false;
		bool synced = ::fsync(fd) == 0;
		::close(fd);
		return synced;
	}


	FileStamp StampFrom(const struct stat& info)
	{
		FileStamp stamp;
		stamp.device = static_cast<std::uintmax_t>(info.st_dev);
		stamp.inode = static_cast<std::uintmax_t>(info.st_ino);
		stamp.size = static_cast<std::uintmax_t>(info.st_size);
		stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
		return stamp;
	}
}



ReadOutcome Read(const std::filesystem::path& path, std::size_t maxBytes)
{
	ReadOutcome outcome;
	auto fail = [&outcome](ReadStatus status, std::string error) {
		outcome.status = status;
		outcome.error = std::move(error);
		outcome.bytes.clear();
		return std::move(outcome);
	};

	// Non-blocking, so that opening a pipe returns at once instead of waiting
	// for a writer; the type is checked on the open file, so nothing can be
	// swapped in between the check and the read.
	if(unreadablePaths.count(path) && std::filesystem::exists(path))
		return fail(ReadStatus::Unreadable, std::strerror(EACCES));
	int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
	if(fd < 0) {
		if(errno == ENOENT || errno == ENOTDIR)
			return fail(ReadStatus::Missing, "there is no such file");
		return fail(ReadStatus::Unreadable, ErrnoText());
	}
	struct stat info {};
	if(::fstat(fd, &info) != 0) {
		std::string error = ErrnoText();
		::close(fd);
		return fail(ReadStatus::Unreadable, error);
	}
	if(!S_ISREG(info.st_mode)) {
		::close(fd);
		return fail(ReadStatus::NotAFile, S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
	}
	if(static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
		::close(fd);
		return fail(ReadStatus::TooLarge, fmt::format("it is larger than {} bytes", maxBytes));
	}

	// The size is only a hint: the file may grow or shrink while it is read,
	// so the cap is applied to what is actually read. A byte beyond the size
	// lets a file that kept its size be read to its end without growing the
	// buffer.
	outcome.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
	std::size_t filled = 0;
	while(true) {
		if(filled == outcome.bytes.size()) {
			if(filled > maxBytes)
				break;
			outcome.bytes.resize(std::min(filled + 4096, maxBytes + 1));
		}
		ssize_t got = ::read(fd, outcome.bytes.data() + filled, outcome.bytes.size() - filled);
		if(got < 0) {
			if(errno == EINTR)
				continue;
			std::string error = ErrnoText();
			::close(fd);
			return fail(ReadStatus::Unreadable, error);
		}
		if(got == 0)
			break;
		filled += static_cast<std::size_t>(got);
	}
	::close(fd);
	if(filled > maxBytes)
		return fail(ReadStatus::TooLarge, fmt::format("it is larger than {} bytes", maxBytes));
	outcome.bytes.resize(filled);
	outcome.status = ReadStatus::Ok;
	outcome.stamp = StampFrom(info);
	return outcome;
}



std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path, std::size_t maxBytes)
{
	ReadOutcome outcome = Read(path, maxBytes);
	if(outcome)
		return std::move(outcome.bytes);
	if(outcome.status != ReadStatus::Missing)
		Log::Warning("Cannot read {}: {}", path.string(), outcome.error);
	return std::nullopt;
}



bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data)
{
	WriteError error;
	return WriteAtomic(path, data, error);
}



bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data, WriteError& error,
	const std::function<void()>& beforeReplace)
{
	error = {};
	const WriteFault fault = TakeFault();

	std::filesystem::path temporary = path;
	temporary += ".tmp";

	if(fault == WriteFault::ReadOnly)
		return Fail(error, EROFS, "Cannot write " + temporary.string());
	int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if(fd < 0)
		return Fail(error, errno, "Cannot write " + temporary.string());

	if(fault == WriteFault::DuringWrite) {
		WriteFully(fd, data.data(), data.size() / 2);
		::close(fd);
		Log::Warning("Write of {} stopped by a test fault during the write", path.string());
		error = {WriteProblem::Other, "stopped by a test fault"};
		return false;
	}

	bool wrote = false;
	if(fault == WriteFault::NoSpace) {
		// A full disk takes what fits and refuses the rest, as a real one does.
		WriteFully(fd, data.data(), data.size() / 2);
		errno = ENOSPC;
	}
	else
		wrote = WriteFully(fd, data.data(), data.size());
	if(!wrote || ::fsync(fd) != 0) {
		const int code = errno;
		::close(fd);
		::unlink(temporary.c_str());
		return Fail(error, code, "Cannot write " + temporary.string());
	}
	if(::close(fd) != 0) {
		const int code = errno;
		::unlink(temporary.c_str());
		return Fail(error, code, "Cannot finish writing " + temporary.string());
	}

	if(fault == WriteFault::BeforeRename) {
		Log::Warning("Write of {} stopped by a test fault before the rename", path.string());
		error = {WriteProblem::Other, "stopped by a test fault"};
		return false;
	}

	if(beforeReplace)
		beforeReplace();
	if(::rename(temporary.c_str(), path.c_str()) != 0) {
		const int code = errno;
		::unlink(temporary.c_str());
		return Fail(error, code, "Cannot replace " + path.string());
	}

	// The new content is in place by now; a folder that cannot be synced only
	// weakens the guarantee against power loss, so the write still counts.
	if(!SyncFolder(path.parent_path()))
		Log::Warning("Cannot sync the folder of {}", path.string());
	return true;
}



bool KeepCopy(const std::filesystem::path& from, const std::filesystem::path& to)
{
	std::filesystem::path staged = to;
	staged += ".tmp";
	std::error_code error;
	if(DeviceRefuses())
		error = std::make_error_code(pendingFault == WriteFault::NoSpace ? std::errc::no_space_on_device
			: std::errc::read_only_file_system);
	else if(std::filesystem::equivalent(from, to, error) && !error)
		// Already a second name of the same file: a rename of one link over
		// the other would do nothing and leave the staged name behind.
		return true;
	else {
		error.clear();
		std::filesystem::remove(staged, error);
		error.clear();
		std::filesystem::create_hard_link(from, staged, error);
		if(error) {
			// A file system without links: a plain copy will do.
			error.clear();
			std::filesystem::copy_file(from, staged, std::filesystem::copy_options::overwrite_existing, error);
		}
	}
	if(error) {
		std::error_code ignored;
		std::filesystem::remove(staged, ignored);
		Log::Warning("Cannot copy {} to {}: {}", from.string(), staged.string(), error.message());
		return false;
	}
	return Move(staged, to);
}



std::optional<FileStamp> StampOf(const std::filesystem::path& path)
{
	struct stat info {};
	if(::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
		return std::nullopt;
	return StampFrom(info);
}



bool Exists(const std::filesystem::path& path)
{
	std::error_code error;
	return std::filesystem::exists(path, error);
}



bool Remove(const std::filesystem::path& path)
{
	std::error_code error;
	std::filesystem::remove(path, error);
	if(error) {
		Log::Error("Cannot remove {}: {}", path.string(), error.message());
		return false;
	}
	return true;
}



bool Move(const std::filesystem::path& from, const std::filesystem::path& to)
{
	std::error_code error;
	std::filesystem::rename(from, to, error);
	if(!error)
		return true;

	// A rename cannot cross file systems; copy and remove instead.
	if(error == std::errc::cross_device_link) {
		error.clear();
		std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
		if(!error) {
			std::filesystem::remove(from, error);
			if(!error)
				return true;
		}
	}
	Log::Error("Cannot move {} to {}: {}", from.string(), to.string(), error.message());
	return false;
}



void SetWriteFaultForTesting(WriteFault fault, int writes)
{
	pendingFault = fault;
	pendingFaultWrites = fault == WriteFault::None ? 0 : writes;
}



void SetReadFaultForTesting(const std::filesystem::path& path, bool on)
{
	if(on)
		unreadablePaths.insert(path);
	else
		unreadablePaths.erase(path);
}

} // namespace engine::files
