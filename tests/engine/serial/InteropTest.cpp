// A file the platform's own binary formatter wrote loads here, and a file
// written here loads there. The fixture and its dump come from
// interop/make-fixture.sh; reading them needs nothing but this build. The
// other direction needs the Mono compiler and runtime and is skipped without them.
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"
#include "tests/engine/serial/SamplePlayer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kHere = test::SourceDir() / "tests/engine/serial";

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}



std::string ReadText(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), {});
}



void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
	std::ofstream out(path, std::ios::binary);
	out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}



bool OnPath(const std::string& program)
{
	return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}



// Builds the C# helper into the folder; empty when Mono is not installed.
std::filesystem::path BuildHelper(const test::TempDir& dir)
{
	if(!OnPath("mono") || !OnPath("mcs"))
		return {};
	const std::filesystem::path helper = dir / "SaveInterop.exe";
	const std::string command = "mcs -out:'" + helper.string() + "' '" + (kHere / "interop/SaveInterop.cs").string()
		+ "' > '" + (dir / "mcs.log").string() + "' 2>&1";
	if(std::system(command.c_str()) != 0 || !std::filesystem::exists(helper))
		return {};
	return helper;
}



// What the C# helper reads from the file, in its dump form.
std::string DumpWithMono(const std::filesystem::path& helper, const std::filesystem::path& file, const test::TempDir& dir)
{
	const std::filesystem::path output = dir / "dump.txt";
	const std::string command = "mono '" + helper.string() + "' dump '" + file.string() + "' > '" + output.string()
		+ "' 2> '" + (dir / "dump.log").string() + "'";
	if(std::system(command.c_str()) != 0)
		return "mono failed: " + ReadText(dir / "dump.log");
	return ReadText(output);
}

} // namespace



TEST(NrbfInterop, ReadsEveryValueOfTheFormattersFile)
{
	const std::vector<std::uint8_t> bytes = ReadBytes(kHere / "fixtures/PlayerData.dat");
	ASSERT_FALSE(bytes.empty());
	const engine::nrbf::ReadResult player = engine::nrbf::Read(bytes);
	ASSERT_TRUE(player) << player.Error();
	EXPECT_EQ((*player)->libraryName, test::kInteropLibrary);
	test::ExpectSampleValues(**player);
}



TEST(NrbfInterop, RewritesTheFormattersFileByteForByte)
{
	// Same records, same order, same ids, same null runs: the writer lays a
	// graph out exactly as the formatter does.
	const std::vector<std::uint8_t> bytes = ReadBytes(kHere / "fixtures/PlayerData.dat");
	const engine::nrbf::ReadResult player = engine::nrbf::Read(bytes);
	ASSERT_TRUE(player) << player.Error();
	EXPECT_EQ(engine::nrbf::Write(**player, "unused, the records name their library"), bytes);
}



TEST(NrbfInterop, OurFileReadsBackWithTheSameValues)
{
	const std::vector<std::uint8_t> bytes = engine::nrbf::Write(*test::SamplePlayer(), test::kInteropLibrary);
	const engine::nrbf::ReadResult player = engine::nrbf::Read(bytes);
	ASSERT_TRUE(player) << player.Error();
	test::ExpectSampleValues(**player);
}



TEST(NrbfInterop, TheFormatterReadsOurFile)
{
	test::TempDir dir;
	const std::filesystem::path helper = BuildHelper(dir);
	if(helper.empty())
		GTEST_SKIP() << "mono and mcs are needed to run the C# helper";
	const std::filesystem::path file = dir / "playerInfo.dat";
	WriteBytes(file, engine::nrbf::Write(*test::SamplePlayer(), test::kInteropLibrary));
	EXPECT_EQ(DumpWithMono(helper, file, dir), ReadText(kHere / "fixtures/PlayerData.txt"));
}
