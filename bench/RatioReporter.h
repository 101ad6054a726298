// What every benchmark program here shares.
//
// RatioReporter: a console reporter that keeps the time of every repetition
// of each benchmark, so a program can close with the ratio of the medians of
// two of them (a frame through the game's layers against the same drawing
// done directly). Repetitions are interleaved (the library runs them in a
// random order), so a burst of load on a shared machine falls on both sides
// alike instead of on whichever ran during it.
//
// BenchmarkArguments: the command line with those defaults added (nine
// repetitions, interleaved) unless it names its own.
//
// StopOnTermination: SDL turns SIGTERM and SIGINT into a quit event that a
// benchmark never reads, so a program asked to stop would go on; this puts
// the default back, and the program ends at once when told to.
#pragma once

#include <benchmark/benchmark.h>
#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
	void ReportRuns(const std::vector<Run>& runs) override
	{
		for(const Run& run : runs)
			if(!run.error_occurred && run.run_type == Run::RT_Iteration) {
				repetitions[Name(run)].push_back(run.GetAdjustedRealTime());
				for(const auto& [counter, value] : run.counters)
					counters[Name(run) + "." + counter].push_back(value.value);
			}
		ConsoleReporter::ReportRuns(runs);
	}

	// The median time of a benchmark's repetitions; none when it did not run.
	std::optional<double> Median(const std::string& name) const
	{
		auto it = repetitions.find(name);
		if(it == repetitions.end() || it->second.empty())
			return std::nullopt;
		return MedianOf(it->second);
	}

	// The median over the repetitions of a counter a benchmark set.
	std::optional<double> CounterMedian(const std::string& name, const std::string& counter) const
	{
		auto it = counters.find(name + "." + counter);
		if(it == counters.end() || it->second.empty())
			return std::nullopt;
		return MedianOf(it->second);
	}

	// The median of one over the median of the other; none when either did not run.
	std::optional<double> Ratio(const std::string& over, const std::string& under) const
	{
		const auto a = Median(over);
		const auto b = Median(under);
		if(!a || !b || !(*b > 0.))
			return std::nullopt;
		return *a / *b;
	}

	// A benchmark's name with its arguments, the same for each repetition.
	static std::string Name(const Run& run)
	{
		return run.run_name.args.empty() ? run.run_name.function_name
			: run.run_name.function_name + "/" + run.run_name.args;
	}

	static double MedianOf(std::vector<double> values)
	{
		if(values.empty())
			return 0.;
		const size_t middle = values.size() / 2;
		std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
		double median = values[middle];
		if(values.size() % 2 == 0) {
			const double below = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
			median = (median + below) / 2.;
		}
		return median;
	}

	std::map<std::string, std::vector<double>> repetitions;
	std::map<std::string, std::vector<double>> counters;
};


// Arguments for benchmark::Initialize: the given ones, with interleaved
// repetitions unless they say otherwise. The strings live as long as the object.
class BenchmarkArguments {
public:
	BenchmarkArguments(int argc, char** argv, int repetitions = 9)
	{
		bool named = false;
		for(int i = 0; i < argc; ++i) {
			const std::string_view argument = argv[i];
			named = named || argument.starts_with("--benchmark_repetitions")
				|| argument.starts_with("--benchmark_enable_random_interleaving");
			pointers.push_back(argv[i]);
		}
		if(!named) {
			extra.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
			extra.push_back("--benchmark_enable_random_interleaving=true");
			for(std::string& argument : extra)
				pointers.push_back(argument.data());
		}
		count = static_cast<int>(pointers.size());
		pointers.push_back(nullptr);
	}

	int* Count() { return &count; }
	char** Values() { return pointers.data(); }

private:
	std::vector<std::string> extra;
	std::vector<char*> pointers;
	int count = 0;
};


inline void StopOnTermination()
{
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	std::signal(SIGTERM, SIG_DFL);
	std::signal(SIGINT, SIG_DFL);
}
