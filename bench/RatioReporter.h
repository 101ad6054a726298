// A console reporter that also keeps each benchmark's time per iteration, so
// a program can close with the ratio of two of them (a frame through the
// game's layers against the same drawing done directly).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
	void ReportRuns(const std::vector<Run>& runs) override
	{
		for(const Run& run : runs)
			if(!run.error_occurred)
				times[run.benchmark_name()] = run.GetAdjustedRealTime();
		ConsoleReporter::ReportRuns(runs);
	}

	// The time of one over the other; none when either did not run.
	std::optional<double> Ratio(const std::string& over, const std::string& under) const
	{
		auto a = times.find(over);
		auto b = times.find(under);
		if(a == times.end() || b == times.end() || b->second <= 0.)
			return std::nullopt;
		return a->second / b->second;
	}

	std::map<std::string, double> times;
};
