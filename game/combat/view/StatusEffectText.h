// The status label over a unit: during planning it names the statuses the
// unit carries one after the other, each for 2.1 s (fade in, 1.5 s, fade
// out, 0.6 s), in the order of the design's status list, round and round;
// statuses gained or lost meanwhile join or leave the cycle at their turn.
// A whole pass with nothing to show ends it, and the start of the fighting
// ends it after the fade it is in.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class Image;
class Text;
}
class StatusEffect;
class UnitController;
struct BattleViewContext;

class StatusEffectText : public engine::Behaviour {
public:
	// Builds the label's text and icon under the object this sits on.
	void Build(UnitController* newUnit, const BattleViewContext* newContext);

	void StartPlaying();
	void StopPlaying();
	bool Playing() const;
	// The status shown last; empty before the first.
	const std::string& Shown() const;
	// The status the label names now, none while it is faded out; a tap on
	// the label opens its tooltip.
	const StatusEffect* Showing() const;
	bool Tap();

private:
	// The name's box, and the icon beside the name.
	static constexpr float textX = 22.f;
	static constexpr float textWidth = 196.f;
	static constexpr float iconSize = 40.f;
	static constexpr float iconGap = 6.f;

	engine::Task<> PlayStatusEffects();
	void PlaceIcon();

	UnitController* unit = nullptr;
	const BattleViewContext* context = nullptr;
	engine::Text* statusEffectText = nullptr;
	engine::Image* statusEffectIcon = nullptr;
	bool playing = false;
	std::string shown;
	const StatusEffect* shownStatus = nullptr;
};
