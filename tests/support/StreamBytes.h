// Save streams assembled byte by byte, for layouts the game's writer never
// makes. A test's own builder derives from it and adds its records.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace test {

template <class Self>
class StreamBytes {
public:
	Self& U8(std::uint8_t value);
	Self& I32(std::int32_t value);
	// A text after its length, seven bits to a byte.
	Self& Text(std::string_view text);
	// The MessageEnd record.
	Self& End();

	std::vector<std::uint8_t> bytes;

private:
	Self& Me() { return static_cast<Self&>(*this); }
};



template <class Self>
Self& StreamBytes<Self>::U8(std::uint8_t value)
{
	bytes.push_back(value);
	return Me();
}



template <class Self>
Self& StreamBytes<Self>::I32(std::int32_t value)
{
	for(int i = 0; i < 4; ++i)
		bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
	return Me();
}



template <class Self>
Self& StreamBytes<Self>::Text(std::string_view text)
{
	for(std::size_t length = text.size();; length >>= 7) {
		bytes.push_back(static_cast<std::uint8_t>((length & 0x7F) | (length > 0x7F ? 0x80 : 0)));
		if(length <= 0x7F)
			break;
	}
	bytes.insert(bytes.end(), text.begin(), text.end());
	return Me();
}



template <class Self>
Self& StreamBytes<Self>::End()
{
	return U8(11);
}

} // namespace test
