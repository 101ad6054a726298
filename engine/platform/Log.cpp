/*
 * Sends log lines to a shared spdlog console logger and to the captures alive at the time. The
 * level methods here all pass through Write, which drops an unwanted line, hands the rest to each
 * registered capture and then lets the logger apply its own level. The capture list and the live
 * count change together as captures come and go, and the count is what makes lines below the
 * console's level wanted.
 */
#include "engine/platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstddef>
#include <memory>

namespace engine {

namespace {
	std::vector<LogCapture*>& Captures()
	{
		static std::vector<LogCapture*> captures;
		return captures;
	}

	spdlog::logger& Logger()
	{
		// Looked up first: a tool may have registered a logger of this name
		// already, and spdlog refuses a second one.
		static std::shared_ptr<spdlog::logger> logger = []() {
			// A logger found under this name keeps its own pattern and level; only one made here
			// gets the settings below.
			std::shared_ptr<spdlog::logger> made = spdlog::get("game");
			if(!made) {
				made = spdlog::stderr_color_mt("game");
				made->set_pattern("[%l] %v");
				made->set_level(spdlog::level::info);
			}
			return made;
		}();
		return *logger;
	}

	// Log::Wanted counts the console's levels as ours plus one.
	static_assert(spdlog::level::debug == static_cast<int>(LogLevel::Debug) + 1
		&& spdlog::level::info == static_cast<int>(LogLevel::Info) + 1
		&& spdlog::level::warn == static_cast<int>(LogLevel::Warning) + 1
		&& spdlog::level::err == static_cast<int>(LogLevel::Error) + 1);

	spdlog::level::level_enum ToSpdlog(LogLevel level)
	{
		switch(level) {
			case LogLevel::Debug:
				return spdlog::level::debug;
			case LogLevel::Info:
				return spdlog::level::info;
			case LogLevel::Warning:
				return spdlog::level::warn;
			default:
				return spdlog::level::err;
		}
	}
}



void Log::Info(std::string_view message)
{
	Write(LogLevel::Info, message);
}



void Log::Warning(std::string_view message)
{
	Write(LogLevel::Warning, message);
}



void Log::Error(std::string_view message)
{
	Write(LogLevel::Error, message);
}



void Log::SetLevel(LogLevel level)
{
	Logger().set_level(ToSpdlog(level));
	// Wanted compares against this cached number, so it must follow each level change. After
	// SetLevel(Warning) it is 3, and an Info line, counted as 2, is dropped.
	consoleThreshold = static_cast<int>(Logger().level());
}



int Log::ConsoleThreshold()
{
	// Asking for the level creates the logger if need be, which replaces the initial -1 that sends
	// Wanted here.
	consoleThreshold = static_cast<int>(Logger().level());
	return consoleThreshold;
}



void Log::Write(LogLevel level, std::string_view message)
{
	// The unformatted Info, Warning and Error come here without asking first.
	if(!Wanted(level))
		return;
	for(LogCapture* capture : Captures())
		capture->lines.push_back({level, std::string(message)});
	// The message is passed as an argument, not as the format, so braces in it are printed as they
	// are.
	Logger().log(ToSpdlog(level), "{}", message);
}



LogCapture::LogCapture()
{
	Captures().push_back(this);
	++Log::liveCaptures;
}



LogCapture::~LogCapture()
{
	// The list holds a bare pointer to this object, so it must be gone before the object is.
	std::erase(Captures(), this);
	--Log::liveCaptures;
}



const std::vector<LogLine>& LogCapture::Lines() const
{
	return lines;
}



bool LogCapture::Contains(std::string_view text) const
{
	return std::any_of(lines.begin(), lines.end(),
		[text](const LogLine& line) { return line.message.find(text) != std::string::npos; });
}



std::size_t LogCapture::Count(LogLevel level) const
{
	return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(),
		[level](const LogLine& line) { return line.level == level; }));
}



void LogCapture::Clear()
{
	lines.clear();
}

} // namespace engine
