/*
 * Turns 32-bit draws into floats and ints. SeededRandom steps a 64-bit state and scrambles the old
 * one into each draw, and the MapToRange helpers then place those bits in a range. ScriptedRandom
 * hands out queued values first and otherwise asks its own SeededRandom, so popping a queued value
 * leaves that stream where it was.
 */
#include "engine/platform/Random.h"

#include <algorithm>

namespace engine {

namespace {

	constexpr std::uint64_t multiplier = 6364136223846793005ULL;

	// Spreads a seed's bits so that nearby seeds give unrelated streams.
	std::uint64_t SplitMix(std::uint64_t& value)
	{
		std::uint64_t z = (value += 0x9E3779B97F4A7C15ULL);
		z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
		z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
		return z ^ (z >> 31);
	}


	float MapToRange(std::uint32_t bits, float min, float max)
	{
		constexpr std::uint32_t steps = (1u << 24) - 1;
		std::uint32_t step = bits >> 8;
		// The ends are returned as given, not recomputed, so they come out exact.
		if(step == 0)
			return min;
		if(step == steps)
			return max;
		float unit = static_cast<float>(step) / static_cast<float>(steps);
		float value = min + (max - min) * unit;
		// Rounding in (max - min) may carry a value just past an end.
		return std::clamp(value, std::min(min, max), std::max(min, max));
	}


	template <class NextBits>
	int MapToRange(NextBits&& next, int min, int max)
	{
		// Returns before drawing, so an empty range does not advance the stream.
		if(max <= min)
			return min;
		// Subtracting in 64 bits keeps the widest range from overflowing int; its span,
		// 4294967295, still fits 32 bits.
		std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
		// Draws below the threshold would make some results likelier than others.
		std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
		// With a span of 6 the threshold is 4, the remainder of 2^32 by 6. Draws 0 to 3 are thrown
		// away, and the rest divide evenly among the six results.
		std::uint32_t bits = next();
		while(bits < threshold)
			bits = next();
		return static_cast<int>(static_cast<std::int64_t>(min) + bits % span);
	}
}



Random::~Random() = default;



SeededRandom::SeededRandom(std::uint64_t seed)
{
	std::uint64_t mix = seed;
	state = SplitMix(mix);
	// The increment must be odd for the state to pass through all 2^64 values before repeating.
	increment = SplitMix(mix) | 1;
}



float SeededRandom::Range(float min, float max)
{
	return MapToRange(NextUInt(), min, max);
}



int SeededRandom::Range(int min, int max)
{
	return MapToRange([this]() { return NextUInt(); }, min, max);
}



std::uint32_t SeededRandom::NextUInt()
{
	std::uint64_t old = state;
	state = old * multiplier + increment;
	std::uint32_t shifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
	std::uint32_t rotation = static_cast<std::uint32_t>(old >> 59);
	// The mask turns a left shift of 32, undefined when the rotation is 0, into a shift of 0.
	return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
}



ScriptedRandom::ScriptedRandom(std::uint64_t fallbackSeed)
	: fallback(fallbackSeed)
{
}



void ScriptedRandom::PushFloat(float value)
{
	floats.push_back(value);
}



void ScriptedRandom::PushInt(int value)
{
	ints.push_back(value);
}



float ScriptedRandom::Range(float min, float max)
{
	if(floats.empty())
		return fallback.Range(min, max);
	float value = floats.front();
	floats.pop_front();
	return value;
}



int ScriptedRandom::Range(int min, int max)
{
	if(ints.empty())
		return fallback.Range(min, max);
	int value = ints.front();
	ints.pop_front();
	return value;
}



std::uint32_t ScriptedRandom::NextUInt()
{
	return fallback.NextUInt();
}

} // namespace engine
