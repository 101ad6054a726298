// The referee of one battle: the round loop over CombatPhase, the effect
// queue and its pump, the teams' and units' turns, the application of every
// resolved effect, what happens to a unit's health, and the end of the
// battle with its rewards and exits. It draws nothing: it tells the battle's
// presentation what happened through IBattleView, and takes the round's
// choices (dice faces, readied abilities, queued moves) from IBattleInput.
//
// Every wait is a call on the battle's own clock (BattleClock), in scaled
// seconds. The battle scene's behaviour (CombatBehaviour) moves that clock
// on with the frames; a test or the headless runner runs it until nothing
// waits. Randomness comes from one stream seeded per battle, so a battle
// replayed from its seed and its choices gives the same events.
//
// The queue is resolved one record at a time, first in, first out. A record
// stays at the head while it is applied and leaves when it completes; deaths
// are tested only when the queue has run empty, and the round moves on only
// after a death check in which nobody died. Records that complete at once
// (their requirements failed, or they were skipped) are handled by the
// pump's loop, never by a call into itself, so a long run of them costs no
// stack.
#pragma once

#include "game/combat/BattleClock.h"
#include "game/combat/CombatPhase.h"
#include "game/combat/IBattleInput.h"
#include "game/combat/MoveType.h"

#include "engine/core/Event.h"
#include "engine/platform/Random.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class Ability;
class BattleState;
class CombatEffect;
class CombatEffectTracker;
class DropReward;
class Reward;
class EnemyUnitController;
class GameController;
class IBattleView;
class PersistentEffectTracker;
struct UnitDamage;
class TeamController;
class UnitController;
struct CombatEffectRequirement;

// What a battle is refereed with; everything but the state may be left out.
struct CombatSettings {
	// None: a view that shows nothing, an input that readies nothing.
	IBattleView* view = nullptr;
	IBattleInput* input = nullptr;
	std::uint64_t seed = 1;
	// The difficulty, the battle won and the scene changes; none in tests of
	// the rules alone.
	GameController* game = nullptr;
	// The effects queued for each die showing a skull, and for every other die.
	const CombatEffect* goldManaDamage = nullptr;
	const CombatEffect* goldManaFiller = nullptr;
	// Seconds before each unit acts, a swap takes, before each queued move,
	// and of the fade before the scene changes.
	float turnPause = 0.5f;
	float moveTime = 0.25f;
	float movePause = 0.5f;
	float fadeOutTime = 1.f;
	// Records one phase may resolve before the battle is given up as a loop
	// of triggers that never ends.
	int maxRecordsPerPhase = 100000;
};

enum class BattleOutcome : int {
	None = 0,
	Won = 1,
	Lost = 2,
	// Stopped by the guard against endless trigger loops.
	Aborted = 3
};


class CombatController {
public:
	// The battle being refereed, for the lasting effects that queue records
	// of their own; none between battles.
	static inline CombatController* instance = nullptr;

	// The referee is made before its battle is built when the records that
	// lasting effects queue as they are put on (passives, items, the stage
	// condition) are to wait in its queue for the first round; it becomes the
	// instance at once.
	explicit CombatController(CombatSettings newSettings);
	CombatController(BattleState& newBattle, CombatSettings newSettings);
	~CombatController();
	CombatController(const CombatController&) = delete;
	CombatController& operator=(const CombatController&) = delete;

	// Subscribes to the bus and starts the first round of the battle given
	// now or at construction.
	void Initialize(BattleState& newBattle);
	void Initialize();

	// State of the battle.
	CombatPhase CurrentPhase() const;
	int RoundCounter() const;
	BattleOutcome Outcome() const;
	bool TeamDefeated() const;
	TeamController* FirstTeam() const;
	// The team that is not the first; none before the first initiative.
	TeamController* SecondTeam() const;
	TeamController* CurrentTeam() const;
	BattleState& Battle();
	BattleClock& Clock();
	engine::Random& Random();
	const std::deque<std::shared_ptr<CombatEffectTracker>>& CombatEffectQueue() const;
	const std::vector<const DropReward*>& DropRewards() const;
	// The scene the battle is leaving for; -1 while it stays.
	int LeavingTo() const;
	// The stars of a won battle, by the rounds it took; 0 before a win. The
	// token reward those stars earned; none before a win or without one.
	int Stars() const;
	const Reward* TokenReward() const;

	// The round loop.
	void Roll();
	TeamController* GetFirstTeam() const;
	void AssignEnemyActions();
	void NextPhase();
	// The player's confirm; taken only once, and only while planning.
	bool Confirm();
	// The player's plan as it stands now, for an input that plans after
	// planning began: it replaces the one read then (dice, readied units,
	// queued moves). Taken only while planning, before the confirm.
	bool TakeHeroPlan(const RoundPlan& plan);
	void Planning();
	void HideDice();
	void StartOfRound();
	void StartCombat();
	void NextTurn();
	void EndCombat(TeamController* team);
	void EndRound();

	// The effect queue and its pump.
	void QueueCombatEffect(std::shared_ptr<CombatEffectTracker> combatEffectTracker);
	void TriggerNextCombatEffect();
	void CheckCombatEffectQueue();
	bool CheckCombatEffectQueueEmpty() const;
	void EndCombatEffect(std::shared_ptr<CombatEffectTracker> combatEffectTracker);
	void RemoveCombatEffectFromQueue(CombatEffectTracker* combatEffectTracker);
	void TriggerUnitDeaths();
	void UnitKilled(UnitController* unitController);

	// Team and unit turns.
	void TeamStartCombat(TeamController* team);
	void NextAction(TeamController* team);
	void NextMove(TeamController* team);
	void TeamNextTurn(TeamController* team);
	void StartTurn(UnitController* unit);
	void QueueAbility(UnitController* unit, const Ability* ability);
	void TeamUnitKilled(TeamController* team, UnitController* deadUnit);
	// The moves queued for a side this round, in order.
	std::vector<MoveType>& MoveQueue(const TeamController* team);
	// Position order: front column first, then top row; empty slots last.
	static bool SortUnitsByPosition(const UnitController* unit1, const UnitController* unit2);
	static void SortByPosition(TeamController& team);

	// Effect application and the operations its actions use.
	void ApplyCombatEffect(std::shared_ptr<CombatEffectTracker> combatEffectTracker);
	bool CheckCombatEffectRequirements(const std::vector<CombatEffectRequirement>& requirements,
		const CombatEffectTracker& combatEffectTracker, const UnitController* target, bool exclusiveRequirements);
	void AddTokens(int amount);
	int RemoveTokens(int amount);
	void Steal(float amount, UnitController* castingUnit);
	void CombatMove(MoveDirection moveDirection, const CombatEffectTracker& combatEffectTracker,
		UnitController* unitController, bool forcedMove);
	void TriggerGoldManaDamage();
	void TriggerGoldManaFiller();
	float GetEffectBonus(UnitController& caster, const CombatEffectTracker& combatEffectTracker,
		const UnitController* target);
	float GetEffectMitigation(UnitController& target, const CombatEffectTracker& combatEffectTracker);

	// Health: damage through shields, heals, the death test, death, escape,
	// leaving the field, criticals.
	void TakeDamage(UnitController& unit, CombatEffectTracker& combatEffectTracker);
	float DamageShields(UnitController& unit, const CombatEffectTracker& combatEffectTracker);
	void Heal(UnitController& unit, CombatEffectTracker& combatEffectTracker);
	void Heal(UnitController& unit, float healAmount, UnitController* caster);
	void TriggerHeal(UnitController& unit, float healAmount, UnitController* caster, float delay);
	void CheckDeath(UnitController& unit);
	void Die(UnitController& unit);
	void Escape(UnitController& unit);
	void RemoveUnit(UnitController& unit);
	void RollCrits(TeamController& team);
	void RollCrit(UnitController& unit);
	void Crit(UnitController& unit);

	// End of the battle, rewards and the ways out.
	void HeroDefeated();
	void EnemyKilled(EnemyUnitController* enemyUnitController);
	void ShowDropReward(EnemyUnitController* enemyUnitController);
	void EnemyDefeated();
	void StageComplete();
	void BattleLost();
	void AddRewardsToStash();
	// The battle's rewards and the token reward its rounds earn.
	void GrantBattleRewards();
	void ExitCombat();
	void QuitCombat();
	// The damage meter: damage after mitigation that an attack or ability
	// effect deals, added to the first row of its caster; a caster without
	// a row is not counted. The rows are the battle's, made at team set-up.
	void UnitDamaged(UnitController* damagingUnit, float damage);
	const std::vector<UnitDamage>& UnitsDamage() const;
	void LoadArmory();
	void LoadCampaign();

private:
	// One step of the pump: the head record resolved and applied, or the
	// empty-queue check scheduled.
	void PumpOnce();
	// Completes a record that leaves the queue without its delay.
	void CompleteAtOnce(const std::shared_ptr<CombatEffectTracker>& combatEffectTracker);
	// Readies the plan's units of the heroes and queues its moves.
	void ApplyHeroPlan();
	// A readied ability that will not be used gives its die back.
	void GiveBackAbility(UnitController* unit);
	void ApplyToTarget(const std::shared_ptr<CombatEffectTracker>& combatEffectTracker, UnitController* target);
	void ApplyAction(CombatEffectTracker& combatEffectTracker, UnitController* target);
	void ApplyDamage(CombatEffectTracker& combatEffectTracker, UnitController* target);
	void ApplyTriggers(CombatEffectTracker& combatEffectTracker, UnitController* target);
	void QueueAbilityOf(UnitController* target, const Ability* ability, bool keepManaType);
	// The outcome is decided once: the first of victory and defeat stands.
	bool DecideOutcome(BattleOutcome outcome);
	void LoadScene(int sceneNum);
	void Abort();
	TeamController* PlayerTeam() const;
	TeamController* EnemyTeam() const;
	int Side(const TeamController* team) const;

private:
	BattleState* battle = nullptr;
	CombatSettings settings;
	IBattleView* view = nullptr;
	IBattleInput* input = nullptr;
	BattleClock clock;
	engine::SeededRandom random;
	engine::ConnectionList connections;
	bool initialized = false;

	// The round.
	CombatPhase currentPhase = CombatPhase::None;
	int roundCounter = 0;
	TeamController* currentTeam = nullptr;
	bool planningConfirmed = false;
	RoundPlan heroPlan;
	std::array<std::vector<MoveType>, 2> moveQueues;

	// The queue.
	std::deque<std::shared_ptr<CombatEffectTracker>> combatEffectQueue;
	bool pumping = false;
	bool pumpRequested = false;
	int recordsThisPhase = 0;
	bool deathsTriggered = false;

	// The end.
	BattleOutcome outcome = BattleOutcome::None;
	bool teamDefeated = false;
	int leavingTo = -1;
	int stars = 0;
	const Reward* tokenReward = nullptr;
	std::vector<const DropReward*> dropRewards;
};
