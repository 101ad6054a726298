/*
 * Converts versions between text and four numbers, and compares them; Parse fills parts from the
 * left, so absent ones are at the end.
 */
#include "game/model/Version.h"

#include <charconv>

std::optional<Version> Version::Parse(std::string_view text)
{
	Version version;
	size_t count = 0;
	size_t start = 0;
	while(true) {
		const size_t dot = text.find('.', start);
		const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
		// Tested before storing: rejects a fifth part and empty ones, as in "1..2" or "1.".
		if(count == version.parts.size() || part.empty())
			return std::nullopt;
		int value = 0;
		// from_chars stops at the first character that is no digit, so "3b" fails the end test.
		const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
		if(error != std::errc() || end != part.data() + part.size() || value < 0)
			return std::nullopt;
		version.parts[count++] = value;
		if(dot == std::string_view::npos)
			break;
		start = dot + 1;
	}
	if(count < 2)
		return std::nullopt;
	return version;
}



std::string Version::ToString() const
{
	std::string text;
	for(int part : parts) {
		if(part < 0)
			break;
		if(!text.empty())
			text += '.';
		text += std::to_string(part);
	}
	return text;
}



std::strong_ordering Version::operator<=>(const Version& other) const
{
	return parts <=> other.parts;
}



bool Version::operator==(const Version& other) const
{
	return parts == other.parts;
}
