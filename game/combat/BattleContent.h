// The pack's own pieces of every battle, which no stage names: the unit that
// casts the battle's own effects (the stage condition and the dice), the
// effect each skull the player rolls queues and the one every other die
// queues. The battle screen, the battle runner and the soak fight with the
// same ones, so a battle replayed from its seed is the battle the screen
// showed.
#pragma once

class Adventurer;
class CombatEffect;
class Content;
struct CombatSettings;

struct BattleContent {
	// Their ids in content/enemies.json and content/effects.json.
	static constexpr int CasterUnitId = 900;
	static constexpr int SkullEffectId = 9001;
	static constexpr int FillerEffectId = 9002;

	// Those of the pack; any missing one is none.
	static BattleContent Of(const Content& content);
	// Hands the dice's effects to the referee's settings.
	void Into(CombatSettings& settings) const;

	const Adventurer* casterUnit = nullptr;
	const CombatEffect* skullEffect = nullptr;
	const CombatEffect* fillerEffect = nullptr;
};
