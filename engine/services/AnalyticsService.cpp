/*
 * Turns typed calls into finished events and passes each to the virtual Send, which is all a back
 * end has to supply. The standard calls build their fixed parameters and go through SendWith,
 * which appends the caller's extras; CustomEvent goes straight to Send with its parameters
 * untouched. The views passed in are copied into the event, so they need to last only for the
 * call.
 */
#include "engine/services/AnalyticsService.h"

#include <utility>

namespace engine {

const AnalyticsValue* AnalyticsEvent::Find(std::string_view key) const
{
	// A linear search: with a repeated key the first one wins, so a fixed parameter hides an extra
	// of the same name. The pointer leads into this event and lasts only as long as its parameters
	// stay unchanged.
	for(const AnalyticsParameter& parameter : parameters)
		if(parameter.key == key)
			return &parameter.value;
	return nullptr;
}



void AnalyticsService::CustomEvent(std::string_view name, AnalyticsParameters parameters)
{
	Send(AnalyticsEvent{std::string(name), std::move(parameters)});
}



void AnalyticsService::LevelStart(std::string_view levelName, AnalyticsParameters extra)
{
	SendWith("level_start", {{"level_name", std::string(levelName)}}, std::move(extra));
}



void AnalyticsService::LevelComplete(std::string_view levelName, AnalyticsParameters extra)
{
	SendWith("level_complete", {{"level_name", std::string(levelName)}}, std::move(extra));
}



void AnalyticsService::LevelFail(std::string_view levelName, AnalyticsParameters extra)
{
	SendWith("level_fail", {{"level_name", std::string(levelName)}}, std::move(extra));
}



void AnalyticsService::LevelUp(int newLevelIndex, AnalyticsParameters extra)
{
	SendWith("level_up", {{"new_level_index", newLevelIndex}}, std::move(extra));
}



void AnalyticsService::StoreOpened(StoreType type, AnalyticsParameters extra)
{
	// The value variant has no enum alternative, so the type is stored as its number: Premium
	// becomes 1.
	SendWith("store_opened", {{"type", static_cast<int>(type)}}, std::move(extra));
}



void AnalyticsService::StoreItemClick(StoreType type, std::string_view itemId, std::string_view itemName,
	AnalyticsParameters extra)
{
	AnalyticsParameters fixed = {{"type", static_cast<int>(type)}, {"item_id", std::string(itemId)}};
	if(!itemName.empty())
		fixed.push_back({"item_name", std::string(itemName)});
	SendWith("store_item_click", std::move(fixed), std::move(extra));
}



void AnalyticsService::TutorialStart(std::string_view tutorialId, AnalyticsParameters extra)
{
	SendWith("tutorial_start", {{"tutorial_id", std::string(tutorialId)}}, std::move(extra));
}



void AnalyticsService::TutorialStep(int stepIndex, std::string_view tutorialId, AnalyticsParameters extra)
{
	SendWith("tutorial_step", {{"step_index", stepIndex}, {"tutorial_id", std::string(tutorialId)}},
		std::move(extra));
}



void AnalyticsService::TutorialComplete(std::string_view tutorialId, AnalyticsParameters extra)
{
	SendWith("tutorial_complete", {{"tutorial_id", std::string(tutorialId)}}, std::move(extra));
}



void AnalyticsService::SendWith(std::string_view name, AnalyticsParameters fixed, AnalyticsParameters extra)
{
	for(AnalyticsParameter& parameter : extra)
		fixed.push_back(std::move(parameter));
	Send(AnalyticsEvent{std::string(name), std::move(fixed)});
}



void NoAnalytics::Send(const AnalyticsEvent&)
{
}



const std::vector<AnalyticsEvent>& RecordingAnalytics::Events() const
{
	// A reference to the live list: a later Send or Clear changes it and can invalidate references
	// to its events.
	return events;
}



void RecordingAnalytics::Clear()
{
	events.clear();
}



void RecordingAnalytics::Send(const AnalyticsEvent& event)
{
	events.push_back(event);
}

} // namespace engine
