// One unit on the battle screen: its body, its health, shield and trailing
// damage bars, its mana pips, its critical mark, its pooled floating texts
// and effect flashes, and the taps on it. It follows its UnitController and
// is told by the screen (BattleView) what the rules said happened.
//
// Floating texts come in two queues with their own pace: words 0.3 s apart,
// numbers 0.05 s apart, each shown by one of four pooled text objects for
// 1 s. A word finding no free object is dropped; a number waits for one. A
// dead unit shows nothing more. The trailing damage bar catches up with the
// health bar 0.35 s after the last hit of a burst.
//
// All its waits run on scaled time: the battle's pause and speed reach them.
#pragma once

#include "game/combat/view/CombatString.h"
#include "game/model/CombatEnums.h"
#include "game/model/ObjectPooler.h"

#include "engine/core/Behaviour.h"
#include "engine/render/Types.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Text;
}
class CombatEffect;
class Globals;
class Stage;
class LocaleText;
class ProceduralBody;
class StatusEffectText;
class UnitEffectIconEntry;
class UnitController;
class UnitObject;
struct BattleViewContext;

class UnitView : public engine::Behaviour {
public:
	// Texts and effect objects per unit, and the widths of the bar.
	static constexpr int poolSize = 4;
	static constexpr int vfxPoolSize = 3;
	// Sprites of a status visual, and how long an effect object stays out
	// of its pool.
	static constexpr int statusSprites = 12;
	static constexpr float vfxTime = 1.6f;
	static constexpr float barWidth = 170.f;
	// Canvas units per point of the design's font sizes.
	static constexpr float fontScale = 4.f;

	// Builds the unit's widgets under the object this sits on, at its home.
	void Build(UnitController* newUnit, const BattleViewContext* newContext, engine::Vec2 newHome);
	UnitController* Unit() const;
	UnitObject* Body() const;
	StatusEffectText* StatusLabel() const;
	UnitEffectIconEntry* EffectIcon() const;
	engine::Vec2 Home() const;
	// Where an attacker stands in front of this unit.
	engine::Vec2 AttackPoint() const;
	// Where its projectiles leave its body, and the middle of its figure, now.
	engine::Vec2 ProjectilePoint() const;
	engine::Vec2 BodyCentre() const;

	// Floating texts.
	void AddCombatString(const LocaleText* localeText, float delay);
	void AddCombatString(const std::string& text, float delay);
	void AddDamageString(float value, DamageType damageType, bool boosted, float delay);
	void TriggerCombatText(float delay);
	void TriggerDamageText(float delay);
	// Shown at once from the number pool; dropped when none is free.
	void CombatText(const std::string& newString, DamageType damageType, float fontSize, bool effectBoosted);
	void Miss(float delay);
	void Immune(float delay);
	// The font size of a number, from the stage's expected low and high hits.
	float CombatFontSize(float combatValue) const;
	static float CombatFontSize(float combatValue, const Globals* globals, const Stage* stage);
	int FreeTexts(bool numbers) const;

	// Bars.
	void UpdateHealthText();
	void UpdateDamageBar(float effectDelay, float damage);
	void EnableHealthBar(bool enabled);
	float HealthWidth() const;
	float ShieldWidth() const;
	float DamageWidth() const;
	// Bar widths for a health, a total and a shield.
	static float HealthWidthOf(float health, float total, float shield, float width);
	static float ShieldWidthOf(float total, float shield, float width);

	// Body and effects.
	void TriggerAnimation(AnimationTrigger trigger, float delay);
	// Plays a visual of the library from the pool; mirrored faces it left.
	void PlayCombatVfx(const std::string& vfx, bool mirrored = false);
	int FreeVfx() const;
	void MoveAndBack(engine::Vec2 destination, const CombatEffect& effect);
	void WalkHome(float time);
	// A new space: the unit steps there, and it is home from now on.
	void MoveHome(engine::Vec2 newHome, float time);
	// Whether the next step to a new space is forced: a forced step slides
	// without the walk.
	void NextStepForced(bool forced);
	void Fade(float time);
	// Whether the visual of a status type shows now.
	bool StatusVisualShown(StatusEffectType type) const;

	// Marks and pips.
	void ShowCrit();
	void HideCrit();
	void InitializeManaUI();
	void UpdateManaUI();
	// The pips' answer to the ability being readied or not.
	void ReadyAbility(bool ready);
	// Whether a shown pip glows now.
	bool ManaGlowShown() const;

	// Gone from the field.
	void Remove();

	// Follows the unit to a new space, whoever moved it.
	void Update() override;
	void OnDisable() override;

private:
	engine::Task<> TriggerNextCombatText();
	engine::Task<> TriggerNextDamageText();
	engine::Task<> MoveTo(engine::Vec2 destination, float time);
	engine::Task<> Dash(engine::Vec2 destination, float moveDelay, float moveTime, float stayTime);
	engine::Task<> PlayDamageBar(float from, float to, float time);
	void ShowText(engine::Object* object, const CombatString& text, int index);
	engine::Object* MakeText(engine::Object* parent, const char* name, int index);
	engine::RectTransform* MakeBar(const char* name, const char* sprite, engine::RectTransform* parent);
	engine::Object* MakeVfx(const std::string& name, int sprites);
	bool ManaReady() const;
	const std::string& StatusVisualName(StatusEffectType type) const;
	void SetPosition(engine::Vec2 point);
	engine::Vec2 Position() const;

	UnitController* unit = nullptr;
	const BattleViewContext* context = nullptr;
	engine::Vec2 home;
	float boxScale = 1.f;
	ProceduralBody* body = nullptr;
	UnitObject* unitObject = nullptr;

	engine::RectTransform* healthContainer = nullptr;
	engine::RectTransform* healthBar = nullptr;
	engine::RectTransform* shieldBar = nullptr;
	engine::RectTransform* damageBar = nullptr;
	engine::Object* critIcon = nullptr;
	std::vector<engine::Image*> manaIcons;
	std::vector<engine::Image*> manaGlows;
	// "red" or "blue" for the special's pips; empty for any other mana.
	std::string manaColour;
	StatusEffectText* statusLabel = nullptr;
	UnitEffectIconEntry* effectIcon = nullptr;
	// One looping visual per status type the unit carries, by type.
	std::vector<engine::Object*> statusVisuals;
	std::set<std::string> warnedVfx;

	ObjectPooler combatTextPool;
	ObjectPooler damageTextPool;
	ObjectPooler vfxPool;
	std::deque<CombatString> combatStrings;
	std::deque<CombatString> damageStrings;
	bool triggeringCombatStrings = false;
	bool triggeringDamageStrings = false;
	engine::SequenceHandle dash;
	engine::SequenceHandle damageBarSequence;
	bool removed = false;
	bool nextStepForced = false;
};
