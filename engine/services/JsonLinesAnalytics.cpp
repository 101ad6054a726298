/*
 * Serialises each event to one JSON line, logs it, then appends it to the file, which is opened
 * and closed anew for every event, so nothing stays open between sends.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <variant>

namespace engine {

namespace {
	std::string ToLine(const AnalyticsEvent& event)
	{
		// Made an object up front so that an event without parameters writes {} rather than null.
		nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
		for(const AnalyticsParameter& parameter : event.parameters)
			std::visit([&](const auto& value) { parameters[parameter.key] = value; }, parameter.value);
		nlohmann::ordered_json line;
		line["event"] = event.name;
		line["parameters"] = std::move(parameters);
		// Names come from design data; a stray byte must cost one character,
		// not an exception in the middle of play.
		return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
	}
}



JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& dataFolder)
	: path(dataFolder / fileName)
{
}



const std::filesystem::path& JsonLinesAnalytics::Path() const
{
	return path;
}



void JsonLinesAnalytics::Send(const AnalyticsEvent& event)
{
	std::string line = ToLine(event);
	Log::Debug("analytics: {}", line);

	std::ofstream out(path, std::ios::binary | std::ios::app);
	if(out)
		out << line << '\n';
	// Writes are buffered, so a full disk may show only at the flush; the check below needs it
	// done first.
	if(out)
		out.flush();
	if(!out && !warned) {
		warned = true;
		Log::Warning("analytics: cannot write {}; events are not kept until it can be written", path.string());
	}
}

} // namespace engine
