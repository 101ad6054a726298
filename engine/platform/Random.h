// Random numbers for the rules and the presentation. Rules take a Random so
// that a test can script exactly what is drawn, and so that a battle replayed
// from its seed draws the same numbers.
//
// SeededRandom uses its own generator (PCG32) and its own mapping to ranges,
// never the standard library's distributions, whose results differ between
// standard libraries: the same seed gives the same numbers on every platform
// and compiler. A float is drawn from the top 24 bits on an even grid over
// [min, max] that holds both ends exactly; an int range is drawn by rejection,
// without the bias of a plain remainder.
#pragma once

#include <cstdint>
#include <deque>

namespace engine {

class Random {
public:
	virtual ~Random();

	// Uniform in [min, max], both ends included. With min > max the roles swap.
	virtual float Range(float min, float max) = 0;
	// Uniform in [min, max): max itself is never returned; min when max <= min.
	virtual int Range(int min, int max) = 0;
	// 32 uniformly random bits.
	virtual std::uint32_t NextUInt() = 0;
};


// A seeded stream: the same seed gives the same sequence everywhere. Both
// ranges draw their bits through NextUInt.
class SeededRandom : public Random {
public:
	explicit SeededRandom(std::uint64_t seed);

	float Range(float min, float max) override;
	int Range(int min, int max) override;
	std::uint32_t NextUInt() override;

private:
	std::uint64_t state;
	std::uint64_t increment;
};


// For tests: returns the floats and ints pushed, in order and unchanged (even
// outside the range asked for, so a test can reach a past-the-end case), and
// draws from a seeded stream once a script runs dry.
class ScriptedRandom : public Random {
public:
	explicit ScriptedRandom(std::uint64_t fallbackSeed = 0);

	// What the next calls of each kind return.
	void PushFloat(float value);
	void PushInt(int value);

	float Range(float min, float max) override;
	int Range(int min, int max) override;
	std::uint32_t NextUInt() override;

private:
	std::deque<float> floats;
	std::deque<int> ints;
	SeededRandom fallback;
};

} // namespace engine
