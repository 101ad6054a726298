// What the economy's popups of the day share: a text that shrinks to stay in
// its box, the window with its title, close button and the line that counts
// down to the daily refresh, and that line's refresh.
#pragma once

#include "engine/render/Types.h"

#include <string>

namespace engine {
class Object;
class RectTransform;
}
class LocaleObject;
class ObjectPooler;
class Popup;
class Reward;

class DailyPopupParts {
public:
	DailyPopupParts() = delete;

	// A label whose text shrinks, down to a readable size, to fit its box.
	static LocaleObject* Fitting(LocaleObject* label, float minSize);

	// A dark tile holding an item entry, where the entry's light quantity
	// reads on a light window; and a reward shown on the next free tile of a
	// pool of them (false when every tile is in use).
	static engine::Object* RewardTile(engine::Object* parent, const std::string& name, float side);
	static bool ShowReward(ObjectPooler& tiles, const Reward& reward);

	// The popup's window on its object, titled, with the close button and the
	// countdown line (named timeName, its text timeTextId) under the title.
	struct Window {
		engine::RectTransform* window = nullptr;
		LocaleObject* remainingTime = nullptr;
	};
	static Window Build(Popup* popup, engine::Object* object, engine::Vec2 size, const char* titleTextId,
		const char* timeName, const char* timeTextId);
	// Where a window's own content starts below the countdown line.
	static constexpr float contentTop = 250.f;

	// The countdown line: the time until the next daily refresh, left as it
	// is once that time has run out (the refresh is a moment away).
	static void ShowTimeToRefresh(LocaleObject* text);
};
