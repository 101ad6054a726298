/*
 * Checks a finished object table without changing it. One pass holds each member and array element
 * against its declared type; the other walks the references between records and object arrays,
 * looking for rings and overlong chains. Both stop at the first problem and return it as text, an
 * empty string meaning none was found. The table is unordered, so when several problems exist,
 * which one is reported is not fixed.
 */
#include "engine/serial/StreamChecks.h"

#include "engine/serial/Reader.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace engine::nrbf {

std::string FirstTypeProblem(const StreamObjects& objects)
{
	for(const auto& [id, object] : objects)
	{
		if(const auto* record = std::get_if<std::shared_ptr<ClassObject>>(&object))
		{
			for(const Member& member : (*record)->members)
			{
				const std::string problem = Mismatch(member.type, member.value);
				if(!problem.empty())
					return "member " + member.name + " of class " + (*record)->className + " (object id "
						+ std::to_string(id) + ") " + problem;
			}
		}
		else if(const auto* array = std::get_if<std::shared_ptr<ObjectArray>>(&object))
		{
			const std::vector<Value>& values = (*array)->values;
			for(std::size_t i = 0; i < values.size(); ++i)
			{
				const std::string problem = Mismatch((*array)->elementType, values[i]);
				if(!problem.empty())
					return "element " + std::to_string(i) + " of array id " + std::to_string(id) + " " + problem;
			}
		}
	}
	return {};
}



std::string FirstGraphProblem(const StreamObjects& objects,
	const std::unordered_map<const void*, std::int32_t>& idOf)
{
	// Depth-first over every object with an explicit stack: a ring of
	// references is an error, and so is a chain so deep that the game's own
	// code, which walks records recursively, could not follow it.
	struct Frame {
		const void* address;
		const std::vector<Member>* members;
		const std::vector<Value>* values;
		std::size_t next;
		// Levels in the longest chain from this object down, itself included: 1 for a leaf, raised
		// as children finish.
		int height;
	};
	enum class Mark { Open, Done };
	// Open means the object is on the stack now, so meeting it again closes a ring. The number is
	// its final height and counts only once Done.
	std::unordered_map<const void*, std::pair<Mark, int>> marks;
	std::vector<Frame> stack;

	auto frameOf = [](const Value& value) -> std::optional<Frame> {
		if(const auto* record = std::get_if<std::shared_ptr<ClassObject>>(&value); record && *record)
			return Frame{record->get(), &(*record)->members, nullptr, 0, 1};
		if(const auto* array = std::get_if<std::shared_ptr<ObjectArray>>(&value); array && *array)
			return Frame{array->get(), nullptr, &(*array)->values, 0, 1};
		return std::nullopt;
	};

	for(const auto& [id, object] : objects)
	{
		Value start;
		if(const auto* record = std::get_if<std::shared_ptr<ClassObject>>(&object))
			start = *record;
		else if(const auto* array = std::get_if<std::shared_ptr<ObjectArray>>(&object))
			start = *array;
		std::optional<Frame> first = frameOf(start);
		// Strings and primitive arrays yield no frame, and an object already reached from an
		// earlier start needs no second walk.
		if(!first || marks.count(first->address))
			continue;
		marks[first->address] = {Mark::Open, 0};
		stack.push_back(*first);
		while(!stack.empty())
		{
			Frame& top = stack.back();
			const std::size_t size = top.members ? top.members->size() : top.values->size();
			if(top.next == size)
			{
				// Held to the limit wherever the walk entered the chain: one
				// started below meets the rest of it only from above.
				if(top.height > kMaxNesting)
					return "objects nested deeper than " + std::to_string(kMaxNesting) + " levels";
				marks[top.address] = {Mark::Done, top.height};
				// Copied out because the pop leaves top dangling.
				const int height = top.height;
				stack.pop_back();
				if(!stack.empty())
					stack.back().height = std::max(stack.back().height, height + 1);
				continue;
			}
			const Value& child = top.members ? (*top.members)[top.next].value : (*top.values)[top.next];
			// Must come before the push below, which may move the stack's storage and invalidate
			// top.
			++top.next;
			std::optional<Frame> next = frameOf(child);
			if(!next)
				continue;
			const auto found = marks.find(next->address);
			if(found == marks.end())
			{
				if(stack.size() >= std::size_t(kMaxNesting))
					return "objects nested deeper than " + std::to_string(kMaxNesting) + " levels";
				marks[next->address] = {Mark::Open, 0};
				stack.push_back(*next);
			}
			else if(found->second.first == Mark::Open)
			{
				const auto named = idOf.find(next->address);
				return "a reference cycle through object id "
					+ std::to_string(named == idOf.end() ? 0 : named->second);
			}
			else
			{
				// A shared object is not walked again; its stored height stands in. If top is 30th
				// on the stack and the child's height is 40, top becomes 41, and the excess shows
				// as the frames above close: the sixth reaches 65 and fails.
				top.height = std::max(top.height, found->second.second + 1);
				if(top.height > kMaxNesting)
					return "objects nested deeper than " + std::to_string(kMaxNesting) + " levels";
			}
		}
	}
	return {};
}

} // namespace engine::nrbf
