/*
 * Judges a picture by reading it whole into memory, recognising its format from the content and
 * then really decoding it. Each stage gives its own message, and an empty string means that no
 * stage objected. The closing tag is checked last, on the raw bytes.
 */
#include "engine/render/PictureCheck.h"

#include "engine/platform/Files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

namespace {
	// No picture of the game comes near this.
	constexpr std::size_t maxPictureBytes = 16u << 20;

	bool EndsWithClosingTag(std::string_view text)
	{
		while(!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
			text.remove_suffix(1);
		return text.ends_with("</svg>") || text.ends_with("</svg:svg>");
	}
}



std::string PictureProblem(const std::filesystem::path& file)
{
	const files::ReadOutcome read = files::Read(file, maxPictureBytes);
	if(!read)
		return "cannot be read: " + read.error;
	if(read.bytes.empty())
		return "is empty";

	// The stream reads straight from read.bytes without copying, so those bytes must outlive it.
	SDL_RWops* rw = SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
	if(!rw)
		return "cannot be read";
	const bool svg = IMG_isSVG(rw);
	const bool png = IMG_isPNG(rw);
	std::string problem;
	if(!svg && !png)
		problem = "is neither a PNG nor an SVG picture";
	else {
		SDL_RWseek(rw, 0, RW_SEEK_SET);
		// The 0 leaves the stream open after decoding, so the single close below serves both
		// branches.
		SDL_Surface* surface = IMG_Load_RW(rw, 0);
		if(!surface || surface->w <= 0 || surface->h <= 0)
			problem = std::string("does not decode as ") + (svg ? "an SVG" : "a PNG") + " picture"
				+ (surface ? "" : std::string(": ") + IMG_GetError());
		else if(svg && !EndsWithClosingTag(std::string_view(reinterpret_cast<const char*>(read.bytes.data()),
				read.bytes.size())))
			problem = "is cut off: the SVG does not end with its closing tag";
		SDL_FreeSurface(surface);
	}
	SDL_RWclose(rw);
	return problem;
}

} // namespace engine
