#include "engine/platform/Files.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::files {

namespace {

	WriteFault pendingFault = WriteFault::None;

	std::string ErrnoText()
	{
		return std::strerror(errno);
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
}



std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path)
{
	std::error_code error;
	if(!std::filesystem::exists(path, error))
		return std::nullopt;
	if(std::filesystem::is_directory(path, error)) {
		Log::Warning("Cannot read {}: it is a folder", path.string());
		return std::nullopt;
	}

	std::ifstream in(path, std::ios::binary);
	if(!in) {
		Log::Warning("Cannot open {} for reading", path.string());
		return std::nullopt;
	}
	std::vector<std::uint8_t> bytes(
		(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	if(in.bad()) {
		Log::Warning("Error while reading {}", path.string());
		return std::nullopt;
	}
	return bytes;
}



bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data)
{
	WriteFault fault = pendingFault;
	pendingFault = WriteFault::None;

	std::filesystem::path temporary = path;
	temporary += ".tmp";

	int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if(fd < 0) {
		Log::Error("Cannot write {}: {}", temporary.string(), ErrnoText());
		return false;
	}

	if(fault == WriteFault::DuringWrite) {
		WriteFully(fd, data.data(), data.size() / 2);
		::close(fd);
		Log::Warning("Write of {} stopped by a test fault during the write", path.string());
		return false;
	}

	if(!WriteFully(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
		Log::Error("Cannot write {}: {}", temporary.string(), ErrnoText());
		::close(fd);
		::unlink(temporary.c_str());
		return false;
	}
	if(::close(fd) != 0) {
		Log::Error("Cannot finish writing {}: {}", temporary.string(), ErrnoText());
		::unlink(temporary.c_str());
		return false;
	}

	if(fault == WriteFault::BeforeRename) {
		Log::Warning("Write of {} stopped by a test fault before the rename", path.string());
		return false;
	}

	if(::rename(temporary.c_str(), path.c_str()) != 0) {
		Log::Error("Cannot replace {}: {}", path.string(), ErrnoText());
		::unlink(temporary.c_str());
		return false;
	}

	// The new content is in place by now; a folder that cannot be synced only
	// weakens the guarantee against power loss, so the write still counts.
	if(!SyncFolder(path.parent_path()))
		Log::Warning("Cannot sync the folder of {}", path.string());
	return true;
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



void SetWriteFaultForTesting(WriteFault fault)
{
	pendingFault = fault;
}

} // namespace engine::files
