// Sets or clears environment variables for one test and puts back what was
// there before, so tests that steer the platform through the environment do
// not leak into each other.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

class ScopedEnvironment {
public:
	ScopedEnvironment() = default;
	~ScopedEnvironment()
	{
		for(auto it = saved.rbegin(); it != saved.rend(); ++it) {
			if(it->second)
				setenv(it->first.c_str(), it->second->c_str(), 1);
			else
				unsetenv(it->first.c_str());
		}
	}
	ScopedEnvironment(const ScopedEnvironment&) = delete;
	ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

	void Set(const std::string& name, const std::string& value)
	{
		Save(name);
		setenv(name.c_str(), value.c_str(), 1);
	}

	void Unset(const std::string& name)
	{
		Save(name);
		unsetenv(name.c_str());
	}

private:
	void Save(const std::string& name)
	{
		const char* old = std::getenv(name.c_str());
		saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
	}

	std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

} // namespace test
