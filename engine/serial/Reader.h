// Reads a save stream in the platform formatter's binary format (MS-NRBF)
// into the value model. The file comes from the player's device and may be
// damaged or edited, so the reader trusts nothing in it: every count and
// length is checked against the bytes that are left before anything is
// allocated, nesting is bounded, references are resolved only after the whole
// stream is read (ids may come in any order) and a graph that refers back to
// itself is rejected. It never throws and never creates anything by a type
// name from the stream: what it hands back is plain data for the save code to
// map onto the game's records.
#pragma once

#include "engine/serial/Result.h"
#include "engine/serial/Value.h"

#include <cstdint>
#include <memory>
#include <span>

namespace engine::nrbf {

using ReadResult = Result<std::shared_ptr<ClassObject>>;

// The limits the reader holds a stream to.
inline constexpr int kMaxNesting = 64;
// Memory the graph read may take, counting every copy a record makes of its
// class's member names and every string a reference repeats: far beyond any save.
inline constexpr std::size_t kMaxGraphBytes = std::size_t(64) << 20;
// Array slots, all told, that a stream may hold beyond its remaining bytes (null runs).
inline constexpr std::size_t kMaxUnbackedNulls = std::size_t(1) << 16;

// The root object of the stream, or a message saying what is wrong and where
// ("truncated at byte 40 while reading member count", "unresolved reference id 7", ...).
ReadResult Read(std::span<const std::uint8_t> bytes);

} // namespace engine::nrbf
