// A build number as the save file stores it: two to four dot-separated
// non-negative integers (major, minor, build, revision). Versions compare
// part by part from major to revision, and a part that is absent ranks below
// 0, so "1.1" comes before "1.1.0". Loading a save decides by it which of the
// file's fields an older build already wrote.
#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

class Version {
public:
	// The version a text spells, or none when it is not one.
	static std::optional<Version> Parse(std::string_view text);

	std::string ToString() const;

	std::strong_ordering operator<=>(const Version& other) const;
	bool operator==(const Version& other) const;

public:
	// Absent parts are -1.
	std::array<int, 4> parts{-1, -1, -1, -1};
};
