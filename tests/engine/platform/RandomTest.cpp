/*
 * Checks the random number sources through the two overloads of Range, one for floats and one for
 * ints, and through the raw NextUInt beneath them. Most tests run a seeded stream, either against
 * a twin with the same seed or over many draws checked against bounds. Where the ends of the
 * mapping matter, a subclass feeds Range one chosen bit pattern instead. The last test covers the
 * scripted source, whose pushed values come out first and whose seeded stream takes over once they
 * are used up.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

using engine::ScriptedRandom;
using engine::SeededRandom;

namespace {

// A seeded stream whose raw bits are fixed, to reach the ends of the mapping.
class FixedBits : public SeededRandom {
public:
	// The seed has no effect here, because the override below replaces the stream that Range draws
	// from.
	explicit FixedBits(std::uint32_t bits)
		: SeededRandom(0), bits(bits)
	{
	}

	std::uint32_t NextUInt() override
	{
		return bits;
	}

	std::uint32_t bits;
};

} // namespace

// Pinned values: a change here means saved seeds replay differently, on this
// platform or another.
TEST(RandomTest, SameSeedGivesTheSameNumbersEverywhere)
{
	SeededRandom a(12345);
	SeededRandom b(12345);
	SeededRandom other(12346);
	std::vector<std::uint32_t> first;
	bool differs = false;
	for(int i = 0; i < 100; ++i) {
		// Kept in a variable so that each stream advances exactly once per pass; another call
		// would put a and b out of step.
		std::uint32_t value = a.NextUInt();
		EXPECT_EQ(value, b.NextUInt());
		differs |= value != other.NextUInt();
		if(i < 3)
			first.push_back(value);
	}
	EXPECT_TRUE(differs);
	EXPECT_EQ(first, (std::vector<std::uint32_t>{2485327289u, 3462552427u, 4270095039u}));

	SeededRandom c(7);
	SeededRandom d(7);
	for(int i = 0; i < 100; ++i) {
		// Float and int draws alternate, so both overloads must also use up the stream in the same
		// way.
		EXPECT_EQ(c.Range(-2.5f, 9.0f), d.Range(-2.5f, 9.0f));
		EXPECT_EQ(c.Range(-3, 40), d.Range(-3, 40));
	}
}

TEST(RandomTest, FloatRangeIncludesBothEndsExactly)
{
	EXPECT_EQ(FixedBits(0).Range(-0.1f, 0.3f), -0.1f);
	EXPECT_EQ(FixedBits(0xFFFFFFFFu).Range(-0.1f, 0.3f), 0.3f);
	// The low eight bits do not count at the top: 0xFFFFFF00 already gives the maximum, while one
	// less, 0xFFFFFEFF, must stay below it.
	EXPECT_EQ(FixedBits(0xFFFFFF00u).Range(1.0f, 7.0f), 7.0f);
	EXPECT_NEAR(FixedBits(0x80000000u).Range(0.0f, 2.0f), 1.0f, 1e-6f);
	EXPECT_LT(FixedBits(0xFFFFFEFFu).Range(0.0f, 1.0f), 1.0f);
	EXPECT_EQ(FixedBits(0x12345678u).Range(4.0f, 4.0f), 4.0f);

	SeededRandom random(3);
	for(int i = 0; i < 10000; ++i) {
		float value = random.Range(-0.1f, 0.3f);
		ASSERT_GE(value, -0.1f);
		ASSERT_LE(value, 0.3f);
		// Reversed bounds are accepted, and the value still lies between the two.
		float swapped = random.Range(5.0f, 2.0f);
		ASSERT_GE(swapped, 2.0f);
		ASSERT_LE(swapped, 5.0f);
	}
}

TEST(RandomTest, IntRangeIsHalfOpenAndEmptyRangesGiveMin)
{
	// The int mapping takes a remainder: 4294967295 mod 6 is 3, where scaling the bits would give
	// 5.
	EXPECT_EQ(FixedBits(0xFFFFFFFFu).Range(0, 6), 3);
	SeededRandom random(99);
	for(auto [min, max] : {std::array{5, 5}, std::array{5, 4}, std::array{INT_MAX, INT_MIN}})
		EXPECT_EQ(random.Range(min, max), min);

	bool sawLowest = false;
	for(int i = 0; i < 10000; ++i) {
		int value = random.Range(0, 3);
		ASSERT_GE(value, 0);
		ASSERT_LT(value, 3);
		sawLowest |= value == 0;
		ASSERT_EQ(random.Range(7, 8), 7);
		// The width of this range is 4294967295, which does not fit in an int, so it must be
		// computed unsigned.
		int wide = random.Range(INT_MIN, INT_MAX);
		ASSERT_LT(wide, INT_MAX);
	}
	EXPECT_TRUE(sawLowest);
}

// Rough uniformity: each of ten buckets within 10% of its share.
TEST(RandomTest, DrawsAreRoughlyUniform)
{
	SeededRandom random(2024);
	constexpr int draws = 100000;
	std::array<int, 10> intBuckets{};
	std::array<int, 10> floatBuckets{};
	for(int i = 0; i < draws; ++i) {
		++intBuckets[static_cast<std::size_t>(random.Range(0, 10))];
		float value = random.Range(0.0f, 10.0f);
		// The float range includes 10.0, which would index one past the last bucket, so it is
		// counted in bucket 9.
		++floatBuckets[static_cast<std::size_t>(value >= 10.0f ? 9 : static_cast<int>(value))];
	}
	for(std::size_t i = 0; i < 10; ++i) {
		EXPECT_NEAR(intBuckets[i], draws / 10, draws / 100) << i;
		EXPECT_NEAR(floatBuckets[i], draws / 10, draws / 100) << i;
	}
}

TEST(RandomTest, ScriptedRandomReturnsItsScriptThenFallsBackToASeededStream)
{
	ScriptedRandom scripted(42);
	scripted.PushFloat(0.25f);
	scripted.PushFloat(100.0f);
	scripted.PushInt(2);
	scripted.PushInt(9);

	// The int is read first although the floats were pushed first: each type has its own queue.
	EXPECT_EQ(scripted.Range(0, 5), 2);
	EXPECT_EQ(scripted.Range(0.0f, 1.0f), 0.25f);
	// As pushed, even outside the range, so a test can reach past-the-end cases.
	EXPECT_EQ(scripted.Range(0, 5), 9);
	EXPECT_EQ(scripted.Range(0.0f, 1.0f), 100.0f);

	SeededRandom same(42);
	// Scripted reads use up none of the seeded stream, so the first fallback draw equals the first
	// draw of a fresh stream with seed 42.
	EXPECT_EQ(scripted.Range(0, 1000), same.Range(0, 1000));
	EXPECT_EQ(scripted.Range(0.0f, 1.0f), same.Range(0.0f, 1.0f));
	EXPECT_EQ(scripted.NextUInt(), same.NextUInt());
}
