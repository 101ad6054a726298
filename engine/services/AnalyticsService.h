// Where the game's analytics events go. The game sends an event and forgets
// it: nothing is queued, retried or answered, and a service that cannot
// deliver an event must never disturb play.
//
// Two kinds of event reach a service: custom events (a name and named values)
// and the standard events every analytics back end knows (levels, the store,
// tutorials, level-ups). The standard ones are written out here once, under
// fixed names and keys, so that every service stores them alike; a service
// only decides what to do with a finished event.
//
// NoAnalytics drops everything and is the default until the game installs
// the JSON-lines file; RecordingAnalytics keeps every event for tests.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The value of one event parameter.
using AnalyticsValue = std::variant<std::string, int, float, bool>;


struct AnalyticsParameter {
	std::string key;
	AnalyticsValue value;

	bool operator==(const AnalyticsParameter&) const = default;
};


// Parameters in the order they were added, which is the order they are stored in.
using AnalyticsParameters = std::vector<AnalyticsParameter>;


// One event as a service receives it.
struct AnalyticsEvent {
	std::string name;
	AnalyticsParameters parameters;

	// The value under the key, or null if the event has none.
	const AnalyticsValue* Find(std::string_view key) const;

	bool operator==(const AnalyticsEvent&) const = default;
};


// Which money a store event is about: in-game gold or real money.
enum class StoreType {
	Soft = 0,
	Premium = 1
};


class AnalyticsService {
public:
	virtual ~AnalyticsService() = default;

	// A custom event: a name and its parameters, or none.
	void CustomEvent(std::string_view name, AnalyticsParameters parameters = {});

	// Standard level events ("level_start", "level_complete", "level_fail",
	// "level_up"); extra parameters follow the fixed ones.
	void LevelStart(std::string_view levelName, AnalyticsParameters extra = {});
	void LevelComplete(std::string_view levelName, AnalyticsParameters extra = {});
	void LevelFail(std::string_view levelName, AnalyticsParameters extra = {});
	void LevelUp(int newLevelIndex, AnalyticsParameters extra = {});

	// Standard store events ("store_opened", "store_item_click"); an empty
	// item name is left out.
	void StoreOpened(StoreType type, AnalyticsParameters extra = {});
	void StoreItemClick(StoreType type, std::string_view itemId, std::string_view itemName = {},
		AnalyticsParameters extra = {});

	// Standard tutorial events ("tutorial_start", "tutorial_step", "tutorial_complete").
	void TutorialStart(std::string_view tutorialId, AnalyticsParameters extra = {});
	void TutorialStep(int stepIndex, std::string_view tutorialId, AnalyticsParameters extra = {});
	void TutorialComplete(std::string_view tutorialId, AnalyticsParameters extra = {});

protected:
	// Takes one finished event; whatever happens to it, it must not throw.
	virtual void Send(const AnalyticsEvent& event) = 0;

private:
	void SendWith(std::string_view name, AnalyticsParameters fixed, AnalyticsParameters extra);
};


// Drops every event.
class NoAnalytics : public AnalyticsService {
protected:
	void Send(const AnalyticsEvent& event) override;
};


// Keeps every event in memory, oldest first, for tests to read back.
class RecordingAnalytics : public AnalyticsService {
public:
	const std::vector<AnalyticsEvent>& Events() const;
	void Clear();

protected:
	void Send(const AnalyticsEvent& event) override;

private:
	std::vector<AnalyticsEvent> events;
};

} // namespace engine
