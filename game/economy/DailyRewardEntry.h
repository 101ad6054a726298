// One day of the daily rewards calendar: its number, its reward, a check mark
// once claimed and a highlight on the day to claim next.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Types.h"
#include "game/model/ValueRecords.h"

#include <optional>

namespace engine {
class Object;
}
class ItemEntry;
class LocaleObject;

class DailyRewardEntry : public engine::Behaviour {
public:
	// Fill a day: its reward (none for a day with nothing to give), whether
	// it is claimed already and its number from 1.
	void Initialize(const Reward* newReward, bool collected, int newDay);
	// Mark the day as the one to claim next, or not.
	void ShowCurrent(bool current);

	// Build a day of the given size under a parent, hidden.
	static DailyRewardEntry* Build(engine::Object* parent, engine::Vec2 size);

public:
	engine::Handle<ItemEntry> itemEntry;
	engine::Handle<LocaleObject> dayText;
	engine::Handle<engine::Object> currentFrame;
	std::optional<Reward> reward;
	int day = 0;
	bool collected = false;
};
