// Writes the value model as a save stream in the platform formatter's binary
// format (MS-NRBF), laid out record for record as that formatter lays out the
// same objects, so that a file written here loads there and the other way
// round. Records whose library is empty are written under the library named
// in the call, which is also filled into generic list names that leave their
// element's library out (see Lists.h).
#pragma once

#include "engine/serial/Value.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// The stream for the graph under root; empty when the graph cannot be written
// (a value that does not fit its declared type, an array of another type than
// it says), which is a fault of the code that built it.
std::vector<std::uint8_t> Write(const ClassObject& root, std::string_view libraryName);

} // namespace engine::nrbf
