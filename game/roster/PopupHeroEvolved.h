// The popup after a hero evolves: the stars the hero had light at once, the
// highlight flies to the new star's place, and then health, attack and speed
// count up from what they were before the evolution to what they are now,
// each with the gain still to come beside it.
//
// The count-up follows health: it runs until health has reached its new
// value and ends at once when health did not change (attack and speed then
// keep their earlier values). It stops when the popup is hidden.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/Popup.h"

#include <vector>

namespace engine {
class Object;
}
class LocaleObject;
class UnitInstance;

class PopupHeroEvolved : public Popup {
public:
	// The waits before the highlight plays and before the count-up, and the
	// count-up's length, in seconds of game time.
	static constexpr float highlightDelay = 1.f;
	static constexpr float countDelay = 1.f;
	static constexpr float countTime = 1.5f;

	// Engine hook: the stars go into their pool, hidden.
	void OnCreate() override;

	void Initialize(UnitInstance* newUnitInstance);
	// The highlight and the count-up, on the star of the new evolution.
	engine::Task<> EvolveAnimation(engine::Object* targetStar);

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> healthText;
	engine::Handle<LocaleObject> attackText;
	engine::Handle<LocaleObject> speedText;
	engine::Handle<LocaleObject> healthGainText;
	engine::Handle<LocaleObject> attackGainText;
	engine::Handle<LocaleObject> speedGainText;
	std::vector<engine::Handle<engine::Object>> stars;
	ObjectPooler starPooler;
	engine::Handle<engine::Object> evoStar;
	UnitInstance* unitInstance = nullptr;

private:
	void ShowGains(bool shown);
	void ShowValues(float health, float attack, float speed);
	void ShowGains(float health, float attack, float speed);

	engine::SequenceHandle animation;
};
