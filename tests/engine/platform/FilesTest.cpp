#include "engine/platform/Files.h"

#include "engine/platform/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include <sys/stat.h>
#include <string>
#include <vector>

namespace files = engine::files;
using files::WriteFault;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text)
{
	return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string Text(const std::optional<std::vector<std::uint8_t>>& bytes)
{
	return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

} // namespace

TEST(FilesTest, WriteAtomicReplacesContentAndLeavesNoTemporaryFile)
{
	test::TempDir dir;
	auto path = dir / "save.dat";
	ASSERT_TRUE(files::WriteAtomic(path, Bytes("first")));
	ASSERT_TRUE(files::WriteAtomic(path, Bytes("second, longer")));
	EXPECT_EQ(Text(files::ReadAll(path)), "second, longer");
	EXPECT_FALSE(files::Exists(dir / "save.dat.tmp"));

	ASSERT_TRUE(files::WriteAtomic(path, {}));
	ASSERT_TRUE(files::ReadAll(path).has_value());
	EXPECT_TRUE(files::ReadAll(path)->empty());
}

// A process killed part-way through a write must leave the previous content
// readable, and the next write must still succeed over the stale temporary file.
TEST(FilesTest, InterruptedWriteKeepsTheOldContent)
{
	for(WriteFault fault : {WriteFault::DuringWrite, WriteFault::BeforeRename}) {
		SCOPED_TRACE(static_cast<int>(fault));
		test::TempDir dir;
		auto path = dir / "save.dat";
		std::string newContent(1000, 'n');
		ASSERT_TRUE(files::WriteAtomic(path, Bytes("old content")));

		files::SetWriteFaultForTesting(fault);
		EXPECT_FALSE(files::WriteAtomic(path, Bytes(newContent)));
		EXPECT_EQ(Text(files::ReadAll(path)), "old content");
		std::string leftOver = Text(files::ReadAll(dir / "save.dat.tmp"));
		if(fault == WriteFault::DuringWrite)
			EXPECT_LT(leftOver.size(), newContent.size());
		else
			EXPECT_EQ(leftOver, newContent);

		// The fault was for one write only.
		EXPECT_TRUE(files::WriteAtomic(path, Bytes("recovered")));
		EXPECT_EQ(Text(files::ReadAll(path)), "recovered");
	}
}

TEST(FilesTest, FailuresAreReportedAndLogged)
{
	test::TempDir dir;
	engine::LogCapture capture;

	EXPECT_FALSE(files::ReadAll(dir / "missing").has_value());
	EXPECT_FALSE(files::ReadAll(dir.Path()).has_value());
	EXPECT_FALSE(files::WriteAtomic(dir / "no-such-folder" / "file", Bytes("x")));
	EXPECT_TRUE(capture.Contains("no-such-folder"));

	// A target that is a folder cannot be replaced; the folder stays.
	std::filesystem::create_directory(dir / "folder");
	std::ofstream(dir / "folder" / "inside") << "keep";
	EXPECT_FALSE(files::WriteAtomic(dir / "folder", Bytes("x")));
	EXPECT_EQ(Text(files::ReadAll(dir / "folder" / "inside")), "keep");
	EXPECT_FALSE(files::Exists(dir / "folder.tmp"));
}

TEST(FilesTest, RemoveAndMove)
{
	test::TempDir dir;
	ASSERT_TRUE(files::WriteAtomic(dir / "a", Bytes("a")));
	ASSERT_TRUE(files::WriteAtomic(dir / "b", Bytes("b")));

	EXPECT_TRUE(files::Move(dir / "a", dir / "b"));
	EXPECT_FALSE(files::Exists(dir / "a"));
	EXPECT_EQ(Text(files::ReadAll(dir / "b")), "a");

	engine::LogCapture capture;
	EXPECT_FALSE(files::Move(dir / "a", dir / "c"));
	EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);

	EXPECT_TRUE(files::Remove(dir / "b"));
	EXPECT_FALSE(files::Exists(dir / "b"));
	EXPECT_TRUE(files::Remove(dir / "b"));
}

// Only a regular file within the cap is read. Each special file must be
// refused at once: a pipe with no writer would block the reader forever and
// a link to an endless device would never reach its end.
TEST(FilesTest, ReadRefusesSpecialFilesAndFilesOverTheCap)
{
	test::TempDir dir;
	ASSERT_TRUE(files::WriteAtomic(dir / "small", Bytes("0123456789")));
	ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
	std::filesystem::create_symlink("/dev/zero", dir / "endless");
	std::filesystem::create_symlink(dir / "small", dir / "link");
	std::filesystem::create_directory(dir / "folder");

	struct Case {
		std::string name;
		std::size_t cap;
		files::ReadStatus status;
		std::string bytes;
	};
	const std::vector<Case> cases = {
		{"small", 10, files::ReadStatus::Ok, "0123456789"},
		{"small", 9, files::ReadStatus::TooLarge, ""},
		{"link", 10, files::ReadStatus::Ok, "0123456789"},
		{"missing", 10, files::ReadStatus::Missing, ""},
		{"pipe", 10, files::ReadStatus::NotAFile, ""},
		{"endless", 1u << 20, files::ReadStatus::NotAFile, ""},
		{"folder", 10, files::ReadStatus::NotAFile, ""},
		{"/proc/self/status", 1u << 20, files::ReadStatus::Ok, ""},
		{"/proc/self/status", 4, files::ReadStatus::TooLarge, ""},
	};
	for(const Case& test : cases) {
		SCOPED_TRACE(test.name + " cap " + std::to_string(test.cap));
		const auto path = test.name.starts_with("/") ? std::filesystem::path(test.name) : dir / test.name;
		const files::ReadOutcome outcome = files::Read(path, test.cap);
		EXPECT_EQ(outcome.status, test.status);
		EXPECT_EQ(static_cast<bool>(outcome), test.status == files::ReadStatus::Ok);
		EXPECT_EQ(outcome.error.empty(), test.status == files::ReadStatus::Ok);
		// A file the size of which reads as 0 is still read to its end.
		if(test.name.starts_with("/proc") && outcome)
			EXPECT_TRUE(std::string(outcome.bytes.begin(), outcome.bytes.end()).starts_with("Name:"));
		else
			EXPECT_EQ(std::string(outcome.bytes.begin(), outcome.bytes.end()), test.bytes);
	}

	// ReadAll says why in the log, except for a missing file.
	engine::LogCapture capture;
	EXPECT_FALSE(files::ReadAll(dir / "pipe").has_value());
	EXPECT_FALSE(files::ReadAll(dir / "missing").has_value());
	EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
	EXPECT_TRUE(capture.Contains("not a regular file"));
}

// A device that refuses writes: the old content and its copy stay whole, no
// temporary file is left behind, the caller learns why, and the fault lasts
// as long as it was set for.
TEST(FilesTest, ARefusingDeviceKeepsTheOldContentAndSaysWhy)
{
	struct Case {
		WriteFault fault;
		files::WriteProblem problem;
	};
	for(const Case& test : {Case{WriteFault::NoSpace, files::WriteProblem::NoSpace},
			Case{WriteFault::ReadOnly, files::WriteProblem::NotWritable}}) {
		SCOPED_TRACE(static_cast<int>(test.fault));
		test::TempDir dir;
		const auto path = dir / "save.dat";
		ASSERT_TRUE(files::WriteAtomic(path, Bytes("old content")));
		ASSERT_TRUE(files::KeepCopy(path, dir / "save.bak"));
		// A second copy of the same file changes nothing and leaves nothing behind.
		ASSERT_TRUE(files::KeepCopy(path, dir / "save.bak"));
		EXPECT_FALSE(files::Exists(dir / "save.bak.tmp"));

		files::SetWriteFaultForTesting(test.fault, 2);
		for(int attempt = 0; attempt < 2; ++attempt) {
			EXPECT_FALSE(files::KeepCopy(path, dir / "save.bak"));
			files::WriteError error;
			EXPECT_FALSE(files::WriteAtomic(path, Bytes(std::string(1000, 'n')), error));
			EXPECT_EQ(error.problem, test.problem);
			EXPECT_FALSE(error.message.empty());
		}
		EXPECT_EQ(Text(files::ReadAll(path)), "old content");
		EXPECT_EQ(Text(files::ReadAll(dir / "save.bak")), "old content");
		EXPECT_FALSE(files::Exists(dir / "save.dat.tmp"));
		EXPECT_FALSE(files::Exists(dir / "save.bak.tmp"));

		// Two writes were refused; the third goes through.
		files::WriteError error;
		EXPECT_TRUE(files::WriteAtomic(path, Bytes("new"), error));
		EXPECT_EQ(error.problem, files::WriteProblem::None);
		EXPECT_TRUE(files::KeepCopy(path, dir / "save.bak"));
		EXPECT_EQ(Text(files::ReadAll(dir / "save.bak")), "new");

		// Until cleared.
		files::SetWriteFaultForTesting(test.fault, -1);
		for(int attempt = 0; attempt < 5; ++attempt)
			EXPECT_FALSE(files::WriteAtomic(path, Bytes("later")));
		files::SetWriteFaultForTesting(WriteFault::None);
		EXPECT_TRUE(files::WriteAtomic(path, Bytes("later")));
	}

	// Real refusals say why as well: no folder, and a folder in the way of
	// the temporary file.
	test::TempDir dir;
	files::WriteError error;
	EXPECT_FALSE(files::WriteAtomic(dir / "gone" / "save.dat", Bytes("x"), error));
	EXPECT_EQ(error.problem, files::WriteProblem::NoFolder);
	std::filesystem::create_directory(dir / "save.dat.tmp");
	EXPECT_FALSE(files::WriteAtomic(dir / "save.dat", Bytes("x"), error));
	EXPECT_EQ(error.problem, files::WriteProblem::Other);
}

TEST(FilesTest, AReadFaultMakesAnExistingFileUnreadable)
{
	test::TempDir dir;
	ASSERT_TRUE(files::WriteAtomic(dir / "save.dat", Bytes("intact")));
	files::SetReadFaultForTesting(dir / "save.dat");
	files::SetReadFaultForTesting(dir / "missing");
	EXPECT_EQ(files::Read(dir / "save.dat").status, files::ReadStatus::Unreadable);
	EXPECT_EQ(files::Read(dir / "missing").status, files::ReadStatus::Missing);
	files::SetReadFaultForTesting(dir / "save.dat", false);
	files::SetReadFaultForTesting(dir / "missing", false);
	EXPECT_EQ(Text(files::ReadAll(dir / "save.dat")), "intact");
}
