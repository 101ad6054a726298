// The game's log: plain lines at four levels written to the console through
// spdlog. Debug lines are dropped unless the level is lowered, so they can stay
// in code that runs every frame.
//
// Tests watch what is logged with a LogCapture: while one is alive it records
// every line, whatever the level, next to the normal output. Meant for a
// single-threaded game; a line logged from another thread is still written out
// safely, but captures are not guarded against it.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel {
	Debug,
	Info,
	Warning,
	Error
};


// One line as a capture saw it.
struct LogLine {
	LogLevel level;
	std::string message;
};


class Log {
public:
	// A line at each level, as given.
	static void Debug(std::string_view message);
	static void Info(std::string_view message);
	static void Warning(std::string_view message);
	static void Error(std::string_view message);

	// The same, formatted fmt-style: Log::Info("loaded {} items", count).
	template <class... Args>
	static void Debug(fmt::format_string<Args...> format, Args&&... args);
	template <class... Args>
	static void Info(fmt::format_string<Args...> format, Args&&... args);
	template <class... Args>
	static void Warning(fmt::format_string<Args...> format, Args&&... args);
	template <class... Args>
	static void Error(fmt::format_string<Args...> format, Args&&... args);

	// The lowest level that is written out; Info unless changed. Captures see
	// every line regardless.
	static void SetLevel(LogLevel level);
	// Writes one line at the given level.
	static void Write(LogLevel level, std::string_view message);
	// Whether a line at this level goes anywhere: the formatted forms skip
	// the formatting of lines nobody would see (the battle logs a great deal
	// at Debug level, so asking costs no call).
	static bool Wanted(LogLevel level);

private:
	friend class LogCapture;
	// The level below which the console drops lines, as the console's
	// logger counts levels (-1 until the logger is made), and how many
	// captures are alive.
	static int ConsoleThreshold();
	static inline int consoleThreshold = -1;
	static inline int liveCaptures = 0;
};


// While alive, records every line logged, in addition to the normal output.
// Several captures may be alive at once; each sees every line.
class LogCapture {
public:
	LogCapture();
	~LogCapture();
	LogCapture(const LogCapture&) = delete;
	LogCapture& operator=(const LogCapture&) = delete;

	// The lines recorded so far, oldest first.
	const std::vector<LogLine>& Lines() const;
	// True if any recorded line contains the text.
	bool Contains(std::string_view text) const;
	// How many recorded lines have that level.
	std::size_t Count(LogLevel level) const;
	// Forgets the lines recorded so far.
	void Clear();

private:
	friend class Log;
	std::vector<LogLine> lines;
};



inline bool Log::Wanted(LogLevel level)
{
	// The console's logger counts from trace, one below our Debug.
	return liveCaptures > 0 || static_cast<int>(level) + 1 >= (consoleThreshold >= 0 ? consoleThreshold : ConsoleThreshold());
}



inline void Log::Debug(std::string_view message)
{
	if(Wanted(LogLevel::Debug))
		Write(LogLevel::Debug, message);
}



template <class... Args>
void Log::Debug(fmt::format_string<Args...> format, Args&&... args)
{
	if(Wanted(LogLevel::Debug))
		Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}



template <class... Args>
void Log::Info(fmt::format_string<Args...> format, Args&&... args)
{
	if(Wanted(LogLevel::Info))
		Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}



template <class... Args>
void Log::Warning(fmt::format_string<Args...> format, Args&&... args)
{
	if(Wanted(LogLevel::Warning))
		Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}



template <class... Args>
void Log::Error(fmt::format_string<Args...> format, Args&&... args)
{
	if(Wanted(LogLevel::Error))
		Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace engine
