// A hero's special indicator beside its health bar, as its design's
// indicator record asks: the icon, greyed while its condition holds, and
// the number it counts (the instances or the value of the lasting effect
// it watches, or without one the unit's token value or stolen tokens),
// red or green while those conditions hold (red first), else the plain
// colour. A unit whose design has no indicator shows none. It is redrawn
// whenever a lasting effect's quantity changes and at every screen refresh.
#pragma once

#include "game/model/DefinitionEnums.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
class Text;
}
class PersistentEffect;
class UnitController;
struct BattleViewContext;
struct UnitEffectIcon;

class UnitEffectIconEntry : public engine::Behaviour {
public:
	// The icon's size on the canvas.
	static constexpr float size = 64.f;
	static constexpr float bubbleSize = 36.f;

	// Builds the icon and its number under the object this sits on; the
	// object stays hidden for a unit without an indicator.
	void Build(UnitController* newUnit, const BattleViewContext* newContext);
	// Shows another indicator record than the unit's design's; none hides it.
	void SetRecord(const UnitEffectIcon* newRecord);
	void UpdateUI();
	void UpdateIcon();
	void UpdateText();

	// Whether a condition holds for a unit, against a threshold; a condition
	// of None never does.
	static bool Holds(EffectCondition condition, float threshold, const UnitController& unit,
		const PersistentEffect* effect);

	const UnitEffectIcon* Record() const;
	engine::Image* Icon() const;
	engine::Text* Number() const;

	void OnEnable() override;
	void OnDisable() override;

private:
	UnitController* unit = nullptr;
	const BattleViewContext* context = nullptr;
	const UnitEffectIcon* record = nullptr;
	engine::Image* icon = nullptr;
	engine::Text* number = nullptr;
	engine::ConnectionList connections;
};
