// The objects a save stream defines under their ids, and the checks the
// reader makes on them once the whole stream is read.
#pragma once

#include "engine/serial/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

namespace engine::nrbf {

// Everything a stream can define under an object id.
using StreamObject = std::variant<std::shared_ptr<ClassObject>, std::shared_ptr<PrimitiveArray>,
	std::shared_ptr<ObjectArray>, std::string>;
using StreamObjects = std::unordered_map<std::int32_t, StreamObject>;

// The first member or array element whose value is not of its declared type,
// described; empty when every value fits.
std::string FirstTypeProblem(const StreamObjects& objects);

// A ring of references, or a chain nested deeper than kMaxNesting, described;
// empty when there is none.
std::string FirstGraphProblem(const StreamObjects& objects,
	const std::unordered_map<const void*, std::int32_t>& idOf);

} // namespace engine::nrbf
