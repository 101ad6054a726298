// The developers' panel of the battle: each unit's damage dealt so far (the
// battle's damage meter), the enemies' stat multiplier and the saved
// difficulty, and the battle cheats (CombatCheats). It shows the figures of
// the moment it was opened. Made only for developers, so its own texts are
// English only; the units' names are the game's own.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"

#include <array>
#include <string>

namespace engine {
class Object;
}
class BattleView;
class CombatController;
class LocaleObject;

class CombatDebugPopup : public Popup, public InitializedWith<CombatController*, BattleView*> {
public:
	// Rows of the meter: both full sides.
	static constexpr int rowCount = 8;

	static engine::Object* Build(engine::Object* parent);

	// Fills the rows from the battle's meter (rows without a unit hidden),
	// and the two multipliers.
	void Initialize(CombatController* combat, BattleView* view) override;

	// The panel's buttons; each closes the panel, so the battle shows what
	// happened.
	void WinStage();
	void DamageAllCharacters();

	// A multiplier as the panel writes it: at most four decimals, no
	// trailing zeros.
	static std::string Multiplier(float value);

public:
	std::array<engine::Handle<engine::Object>, rowCount> rows;
	std::array<engine::Handle<LocaleObject>, rowCount> unitNames;
	std::array<engine::Handle<LocaleObject>, rowCount> unitDamages;
	engine::Handle<LocaleObject> enemyStatModifierText;
	engine::Handle<LocaleObject> challengeModifierText;

private:
	CombatController* combat = nullptr;
	BattleView* view = nullptr;
};
