// Whether a file is a picture the game can draw: it decodes as PNG or SVG to
// an image with a size, and an SVG ends with its closing tag (the SVG reader
// quietly draws whatever a cut-off file still holds). For the content
// checker, which decodes every picture once; the game itself only finds out
// when it draws one.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Empty when the file is a picture, else what is wrong with it.
std::string PictureProblem(const std::filesystem::path& file);

} // namespace engine
