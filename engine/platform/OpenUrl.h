// Opens a web page or a store page in the system's browser or store app.
// Only http, https and market addresses are opened, and through SDL, never a
// shell, so a link taken from data cannot run a program or reach a local file.
#pragma once

#include <string_view>

namespace engine {

// True if the system accepted the address. False, with a log line, for any
// other scheme, for text with spaces or control characters, or when the system
// cannot open it.
bool OpenUrl(std::string_view url);

} // namespace engine
