// The game's log: plain lines at four levels, over spdlog. Debug lines are
// dropped unless asked for. Tests capture what is logged with LogCapture.
#pragma once

#include <fmt/format.h>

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


struct LogLine {
	LogLevel level;
	std::string message;
};


class Log {
public:
	static void Debug(std::string_view message);
	static void Info(std::string_view message);
	static void Warning(std::string_view message);
	static void Error(std::string_view message);

	template <class... Args>
	static void Debug(fmt::format_string<Args...> format, Args&&... args);
	template <class... Args>
	static void Info(fmt::format_string<Args...> format, Args&&... args);
	template <class... Args>
	static void Warning(fmt::format_string<Args...> format, Args&&... args);
	template <class... Args>
	static void Error(fmt::format_string<Args...> format, Args&&... args);

	// The lowest level that is written out (captures see every line).
	static void SetLevel(LogLevel level);
	static void Write(LogLevel level, std::string_view message);
};


// While alive, records every line logged, in addition to the normal output.
class LogCapture {
public:
	LogCapture();
	~LogCapture();
	LogCapture(const LogCapture&) = delete;
	LogCapture& operator=(const LogCapture&) = delete;

	const std::vector<LogLine>& Lines() const;
	// True if any captured line contains the text.
	bool Contains(std::string_view text) const;
	size_t Count(LogLevel level) const;
	void Clear();

private:
	friend class Log;
	std::vector<LogLine> lines;
};



template <class... Args>
void Log::Debug(fmt::format_string<Args...> format, Args&&... args)
{
	Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}



template <class... Args>
void Log::Info(fmt::format_string<Args...> format, Args&&... args)
{
	Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}



template <class... Args>
void Log::Warning(fmt::format_string<Args...> format, Args&&... args)
{
	Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}



template <class... Args>
void Log::Error(fmt::format_string<Args...> format, Args&&... args)
{
	Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace engine
