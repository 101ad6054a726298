#include "engine/platform/OpenUrl.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {

	bool HasAllowedScheme(std::string_view url)
	{
		std::size_t colon = url.find(':');
		if(colon == std::string_view::npos || colon + 1 == url.size())
			return false;
		std::string scheme(url.substr(0, colon));
		for(char& c : scheme)
			c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
		return scheme == "http" || scheme == "https" || scheme == "market";
	}


	// A space or control character has no place in an address and could split
	// it into arguments wherever the system hands it on.
	bool HasOnlyPrintableCharacters(std::string_view url)
	{
		return std::none_of(url.begin(), url.end(), [](char c) {
			unsigned char byte = static_cast<unsigned char>(c);
			return byte <= ' ' || byte == 0x7F;
		});
	}
}



bool OpenUrl(std::string_view url)
{
	if(!HasAllowedScheme(url) || !HasOnlyPrintableCharacters(url)) {
		Log::Warning("Refused to open the address \"{}\"", url);
		return false;
	}
	std::string address(url);
	if(SDL_OpenURL(address.c_str()) != 0) {
		Log::Warning("Cannot open the address \"{}\": {}", url, SDL_GetError());
		return false;
	}
	return true;
}

} // namespace engine
