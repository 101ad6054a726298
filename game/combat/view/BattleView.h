// The battle screen: the field with every unit (UnitView), the dice tray,
// the move buttons, the reroll, confirm, pause and speed controls, the
// token and speed counters, the round banner, and the pause, defeat,
// victory and unit information popups. It is the battle's presentation
// (IBattleView): the rules tell it what happened and it schedules what the
// player sees from the delays of each effect, on scaled time, with effect
// flashes, dashes, projectiles and a camera shake.
//
// It never changes what happens: every tap goes to the player's planning
// (PlayerDiceInput), to the battle speed, or to the bus events the rules
// offer (leaving the battle); what it shows at random comes from its own
// stream.
//
// Its parts: the field (BattleViewField), the dice tray (BattleViewTray),
// the HUD and popups (BattleViewHud), and what one effect shows
// (BattleViewEffects); the units and what reaches them stay here.
#pragma once

#include "game/combat/IBattleView.h"
#include "game/combat/MoveType.h"
#include "game/combat/view/BattleViewContext.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/platform/Random.h"
#include "engine/render/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Object;
class Preferences;
class Text;
}
class BattleSpeed;
class CombatController;
class CombatEffect;
class Content;
class GridSpace;
class GridSpaceView;
class InitiativeTooltip;
class TrayInput;
class PopupBattleDefeat;
class PopupPause;
class SoundBank;
class UnitView;
struct Presented;

// What the screen is built from.
struct BattleViewSettings {
	const Content* content = nullptr;
	const Language* language = nullptr;
	std::filesystem::path contentFolder;
	engine::Preferences* preferences = nullptr;
	const SoundBank* sounds = nullptr;
	std::uint64_t seed = 1;
};


class BattleView : public engine::Behaviour, public IBattleView {
public:
	BattleView();
	~BattleView() override;

	// Builds the screen for a battle whose units are placed; the input is the
	// player's planning, none for a battle the player only watches.
	void Build(const BattleViewSettings& settings, CombatController& newCombat, TrayInput* newInput);
	// The units' widgets, and the speed.
	UnitView* ViewOf(const UnitController* unit) const;
	BattleSpeed& Speed();
	PopupPause* Pause() const;
	PopupBattleDefeat* Defeat() const;

	// Controls.
	void OpenPausePopup();
	void ChangeSpeed();
	void OpenUnitInfo(UnitController* unit);
	void CloseUnitInfo();
	// Shows the screen's unit info popup for a unit; false leaves the
	// battle's own summary to show.
	std::function<bool(UnitController*)> unitInfoOpener;
	void TapUnit(UnitController* unit);
	// Who acts first, opened from the speed counters; the battle waits while
	// it is open.
	void ShowInitiativeTooltip();
	InitiativeTooltip* Initiative() const;
	// The tray: whether a die waits for its turn in a throw, and whether a
	// move button shows.
	bool Rolling(int index) const;
	bool MoveShown(MoveType moveType) const;
	// Seconds between the starts of the dice of one throw.
	static constexpr float rollGap = 0.03f;

	// The controls a tutorial lays its copies over; null before the build
	// or when the screen has no such control.
	engine::Object* DieControl(int index) const;
	engine::Object* RerollControl() const;
	engine::Object* ConfirmControl() const;
	engine::Object* MoveControl(MoveType moveType) const;
	// The player's speed counter, which opens who acts first.
	engine::Object* InitiativeControl() const;
	// Where a unit on the field takes a press; null for a unit not shown.
	engine::Object* UnitControl(const UnitController* unit) const;
	// The victory popup's continue button and its image.
	engine::Object* ContinueControl() const;
	engine::Image* OkButtonImage() const;
	// The continue's press: the popup closes and the battle is left.
	void ContinueVictory();
	// The pause control, and locking it for the rest of the battle: the
	// pause popup then cannot open.
	engine::Button* PauseButton() const;
	void LockPause();
	bool PauseLocked() const;

	// Raised for everything the screen starts showing or playing.
	engine::Event<const Presented&> onPresented;

	// IBattleView.
	void FirstTeamSelected(const TeamController* team) override;
	void EnableButtons(bool enabled) override;
	void ShowSpeeds(float playerSpeed, float enemySpeed) override;
	void PlayEffectAnimations(const CombatEffectTracker& tracker) override;
	void ShakeCamera(const CombatEffectTracker& tracker) override;
	void ShowBlocked(const UnitController& unit, float delay) override;
	void ShowMiss(const UnitController& unit, float delay) override;
	void ShowDamage(const UnitController& unit, float shownDamage, bool boosted, float delay) override;
	void ShowHeal(const UnitController& unit, float healed, bool boosted, float delay) override;
	void ShowText(const UnitController& unit, const LocaleText* text) override;
	void ShowShieldGained(const UnitController& unit, float shield, bool boosted, float delay) override;
	void UnitMoved(const UnitController& unit, bool forcedMove) override;
	void UnitDied(const UnitController& unit) override;
	void UnitEscaped(const UnitController& unit) override;
	void UnitRemoved(const UnitController& unit) override;
	void ShowCrits(const TeamController& team) override;
	void HideCrit(const UnitController& unit) override;
	void ShowTokensAdded(int amount) override;
	void ShowTokensRemoved(int amount) override;
	void ShowDropReward(const UnitController& unit, const DropReward* drop) override;
	void ShowStageComplete(int rounds) override;
	void ShowBattleLost() override;
	void FadeOut() override;

	void OnEnable() override;
	void OnDisable() override;
	void OnDestroy() override;

private:
	void BuildField(engine::Object* field);
	void BuildTray(engine::Object* hud);
	void BuildHud(engine::Object* hud);
	void BuildPopups(engine::Object* layer);
	void RefreshTray();
	void SubscribeTray();
	void RefreshDie(int index);
	void RollDie(int index);
	void ShowMove(size_t index, bool shown);
	void RefreshUI();
	void UpdateTokens();
	engine::Task<> ShowVictory(int stars, std::vector<const DropReward*> drops);
	engine::Vec2 HomeOf(const GridSpace* space) const;
	static float HomeY(const GridSpace* space);
public:
	// The stage's battle ground and the landmark on its horizon; empty when
	// the stage or its art is missing.
	static std::filesystem::path BattleBackground(const std::filesystem::path& folder, const Stage* stage);
	static std::filesystem::path HorizonTile(const std::filesystem::path& folder, const Stage* stage);
	static constexpr float backgroundOverscan = 1.06f;
	static constexpr float horizonY = 60.f;
private:
	engine::Vec2 DashDestination(const CombatEffectTracker& tracker) const;
	void PlaySound(const std::string& name);
	void Impact(UnitView* target, GridSpaceView* space, const CombatEffectTracker& tracker);
	void SpawnProjectile(UnitView* owner, UnitView* target, const CombatEffect& effect);
	void Shake(const char* id);
	void Present(const Presented& presented);
	std::string Say(const char* id) const;

	BattleViewSettings settings;
	BattleViewContext context;
	engine::SeededRandom random{1};
	CombatController* combat = nullptr;
	TrayInput* input = nullptr;
	std::unique_ptr<BattleSpeed> speed;
	std::map<const UnitController*, UnitView*> units;
	std::map<const GridSpace*, GridSpaceView*> spaces;
	engine::ConnectionList connections;

	engine::Object* field = nullptr;
	engine::Object* projectiles = nullptr;
	std::vector<engine::Button*> dieButtons;
	std::vector<engine::Button*> moveButtons;
	engine::Button* rerollButton = nullptr;
	engine::Button* confirmButton = nullptr;
	engine::Button* speedButton = nullptr;
	engine::Button* pauseButton = nullptr;
	bool pauseLocked = false;
	engine::Text* rerollText = nullptr;
	engine::Text* tokensText = nullptr;
	engine::Text* playerSpeed = nullptr;
	engine::Text* enemySpeed = nullptr;
	engine::Object* banner = nullptr;
	engine::Text* roundText = nullptr;
	engine::Text* firstTeamText = nullptr;
	PopupPause* pausePopup = nullptr;
	PopupBattleDefeat* defeatPopup = nullptr;
	InitiativeTooltip* initiativeTooltip = nullptr;
	engine::Object* victoryPopup = nullptr;
	engine::Text* victoryRounds = nullptr;
	// The win's stars, what it granted (the battle's rewards, then the
	// stars' tokens) and the loot it dropped, shown one after another
	// before the continue button takes taps.
	std::vector<engine::Image*> victoryStars;
	std::vector<engine::Object*> victoryRewards;
	std::vector<engine::Image*> victoryLoot;
	engine::Object* victoryNoLoot = nullptr;
	engine::Button* victoryContinue = nullptr;
	engine::Object* unitInfoPopup = nullptr;
	engine::Text* unitInfoText = nullptr;
	bool buttonsEnabled = false;
	std::vector<bool> movesShown;
	std::vector<bool> rolling;
	std::uint64_t rollFrame = 0;
	int rollSlot = 0;
	bool built = false;
};
