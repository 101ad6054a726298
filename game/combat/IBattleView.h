// What the battle's rules tell its presentation: the moments the player
// would see (an effect cast, a blocked or missed hit, a number floating up,
// a bar dropping, tokens won or lost, a unit dying or running away, the end
// popups). The rules call these and never wait for them or read anything
// back, so what is shown can never change what happens. Every method does
// nothing here; NullBattleView is that, and the real view overrides what it
// draws.
#pragma once

class CombatEffectTracker;
class DropReward;
class LocaleText;
class TeamController;
class UnitController;

class IBattleView {
public:
	virtual ~IBattleView();

	// The round: the first team, the controls, the two team speeds.
	virtual void FirstTeamSelected(const TeamController* team);
	virtual void EnableButtons(bool enabled);
	virtual void ShowSpeeds(float playerSpeed, float enemySpeed);

	// An applied effect: the owner's animations, the camera shake.
	virtual void PlayEffectAnimations(const CombatEffectTracker& tracker);
	virtual void ShakeCamera(const CombatEffectTracker& tracker);

	// Hits on a unit: blocked, missed, damage (what reached the health), a
	// heal, and a text of the design data; each shown after the delay of the
	// record that caused it (none when it was already waited for). Boosted
	// numbers came from a boosted effect.
	virtual void ShowBlocked(const UnitController& unit, float delay);
	virtual void ShowMiss(const UnitController& unit, float delay);
	virtual void ShowDamage(const UnitController& unit, float shownDamage, bool boosted, float delay);
	virtual void ShowHeal(const UnitController& unit, float healed, bool boosted, float delay);
	virtual void ShowText(const UnitController& unit, const LocaleText* text);
	// A shield put on a unit, with its strength, shown after the delay.
	virtual void ShowShieldGained(const UnitController& unit, float shield, bool boosted, float delay);

	// A unit stepping to another space; a forced step (pushed, pulled,
	// swapped by an effect) is not walked.
	virtual void UnitMoved(const UnitController& unit, bool forcedMove);

	// Units leaving: dead, escaped, then cleared from the field after their
	// body time; the critical marks of a side.
	virtual void UnitDied(const UnitController& unit);
	virtual void UnitEscaped(const UnitController& unit);
	virtual void UnitRemoved(const UnitController& unit);
	virtual void ShowCrits(const TeamController& team);
	virtual void HideCrit(const UnitController& unit);

	// Combat tokens won and taken.
	virtual void ShowTokensAdded(int amount);
	virtual void ShowTokensRemoved(int amount);
	// A drop won from a fallen enemy, shown above it.
	virtual void ShowDropReward(const UnitController& unit, const DropReward* drop);

	// The end: the victory popup (with the rounds used), the defeat popup,
	// and the fade before the scene changes.
	virtual void ShowStageComplete(int rounds);
	virtual void ShowBattleLost();
	virtual void FadeOut();
};
