#include "engine/platform/Files.h"

#include "engine/platform/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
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
