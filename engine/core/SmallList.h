// A list of a few plain values (pointers, mostly) kept inside the object, for
// the copies and short lists the battle makes many times a round: up to N
// elements need no heap, and more spill into a vector. Only for trivially
// copyable elements.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

template <class T, std::size_t N>
class SmallList {
	static_assert(std::is_trivially_copyable_v<T>);

public:
	SmallList() = default;
	template <class Range>
	explicit SmallList(const Range& range)
	{
		for(const auto& value : range)
			push_back(value);
	}

	void push_back(const T& value)
	{
		if(!spilled.empty() || count == N)
		{
			if(spilled.empty())
				spilled.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(count));
			spilled.push_back(value);
		}
		else
			inline_[count] = value;
		++count;
	}

	T* begin() { return spilled.empty() ? inline_.data() : spilled.data(); }
	T* end() { return begin() + count; }
	const T* begin() const { return spilled.empty() ? inline_.data() : spilled.data(); }
	const T* end() const { return begin() + count; }
	std::size_t size() const { return count; }
	bool empty() const { return count == 0; }
	T& operator[](std::size_t index) { return begin()[index]; }
	const T& operator[](std::size_t index) const { return begin()[index]; }

private:
	std::array<T, N> inline_{};
	std::vector<T> spilled;
	std::size_t count = 0;
};

} // namespace engine
