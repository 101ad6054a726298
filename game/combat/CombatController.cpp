/*
 * Runs a battle as a chain of phases. A phase step raises its events, queues effect records and
 * starts the pump, which takes records from the front of combatEffectQueue; once the queue is
 * empty, deaths are checked and NextPhase chooses the step after currentPhase. Planning is the
 * exception: there the chain rests until Confirm. Waits are callbacks on the battle clock, and
 * they test teamDefeated or outcome when they fire, because the battle may have ended meanwhile. A
 * BattleState must be given before Initialize has any effect.
 */
#include "game/combat/CombatController.h"

#include "game/combat/PersistentEffectTracker.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/EnemyUnitController.h"
#include "game/combat/IBattleView.h"
#include "game/combat/NullBattleView.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/TargetResolver.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/Ability.h"
#include "game/model/CombatEffect.h"

#include "engine/core/Numbers.h"
#include "engine/core/Pool.h"
#include "engine/core/SmallList.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace {
	// Shared by the controllers made without a view or input of their own, so both pointers start
	// non-null and are used without a test.
	NullBattleView nullView;
	IBattleInput defaultInput;
}

CombatController::CombatController(CombatSettings newSettings)
	: settings(newSettings), view(newSettings.view ? newSettings.view : &nullView),
	input(newSettings.input ? newSettings.input : &defaultInput), random(newSettings.seed)
{
	// A controller made while another is the instance does not replace it, and the destructor
	// clears the pointer only for the one that holds it.
	if(!instance)
		instance = this;
	// A chain of triggers left half-done by a battle that was abandoned must
	// not hold back the triggers of this one.
	PersistentEffectTracker::ResetTriggerChain();
}

CombatController::CombatController(BattleState& newBattle, CombatSettings newSettings)
	: CombatController(newSettings)
{
	// Held by pointer and not owned, so the state must outlive the controller's use of it.
	battle = &newBattle;
}

CombatController::~CombatController()
{
	// The handlers capture this, and the bus is static and outlives the controller; a handler left
	// connected would run on a destroyed object.
	connections.DisconnectAll();
	if(instance == this)
		instance = nullptr;
}

void CombatController::Initialize(BattleState& newBattle)
{
	// Once the first round has started another battle is ignored, since the pending callbacks and
	// the queue belong to the first one.
	if(!initialized)
		battle = &newBattle;
	Initialize();
}

void CombatController::Initialize()
{
	// Without a battle this returns with initialized still false, so a later call that brings one
	// still works.
	if(initialized || !battle)
		return;
	engine::Log::Debug("CombatController Initialize()");
	// Lasting effects set up with the battle subscribed before this; where
	// the battle must act first (a record leaving the queue, a death noted)
	// it does so itself before the raise, and these handlers only catch
	// raises from elsewhere.
	connections += CombatEventManager::OnCombatEffectComplete.Subscribe(
		[this](CombatEffectTracker* tracker) { RemoveCombatEffectFromQueue(tracker); });
	connections += CombatEventManager::OnCombatEffectQueued.Subscribe([this](CombatEffectTracker* tracker) {
		// A record raised on the bus has no owner the queue can share; the
		// queue keeps its own copy so that it outlives whoever raised it.
		if(tracker)
			QueueCombatEffect(engine::MakePooled<CombatEffectTracker>(*tracker));
	});
	connections += CombatEventManager::OnUnitDeathsChecked.Subscribe([this]() {
		// Walks a separate list of the units, so a death that changes unitControllers does not
		// disturb the loop.
		for(UnitController* unit : engine::SmallList<UnitController*, 16>(battle->unitControllers))
			if(unit)
				CheckDeath(*unit);
	});
	connections += CombatEventManager::OnHeroDefeated.Subscribe([this]() { HeroDefeated(); });
	connections += CombatEventManager::OnEnemyKilled.Subscribe(
		[this](EnemyUnitController* enemy) { EnemyKilled(enemy); });
	connections += CombatEventManager::OnEnemyDefeated.Subscribe([this]() { EnemyDefeated(); });
	connections += CombatEventManager::OnCombatExit.Subscribe([this]() { ExitCombat(); });
	connections += CombatEventManager::OnCombatQuit.Subscribe([this]() { QuitCombat(); });
	connections += CombatEventManager::OnUnitDamaged.Subscribe(
		[this](UnitController* damagingUnit, float damage) { UnitDamaged(damagingUnit, damage); });
	view->EnableButtons(false);
	Roll();
	initialized = true;
	CombatEventManager::UpdateUI();
}

CombatPhase CombatController::CurrentPhase() const
{
	return currentPhase;
}

int CombatController::RoundCounter() const
{
	return roundCounter;
}

BattleOutcome CombatController::Outcome() const
{
	return outcome;
}

bool CombatController::TeamDefeated() const
{
	return teamDefeated;
}

TeamController* CombatController::FirstTeam() const
{
	// Between rounds this is still the previous round's team, until Roll takes the new initiative.
	return battle->firstTeam;
}

TeamController* CombatController::SecondTeam() const
{
	if(!battle->firstTeam)
		return nullptr;
	return battle->firstTeam == PlayerTeam() ? EnemyTeam() : PlayerTeam();
}

TeamController* CombatController::CurrentTeam() const
{
	return currentTeam;
}

BattleState& CombatController::Battle()
{
	return *battle;
}

BattleClock& CombatController::Clock()
{
	return clock;
}

engine::Random& CombatController::Random()
{
	return random;
}

const std::deque<std::shared_ptr<CombatEffectTracker>>& CombatController::CombatEffectQueue() const
{
	return combatEffectQueue;
}

const std::vector<const DropReward*>& CombatController::DropRewards() const
{
	return dropRewards;
}

int CombatController::LeavingTo() const
{
	return leavingTo;
}

int CombatController::Stars() const
{
	return stars;
}

const Reward* CombatController::TokenReward() const
{
	return tokenReward;
}

void CombatController::Roll()
{
	// Counted at once, while currentPhase keeps its old value until the second wait ends. With
	// waits of 1, 2 and 0.15 seconds, the phase becomes Roll after 3 seconds and the pump starts
	// after 3.15.
	++roundCounter;
	clock.After(1.f, [this]() {
		if(teamDefeated)
			return;
		// Stored for the round: StartCombat and EndCombat read it instead of comparing speeds
		// again, so a later change of speed does not by itself reorder the teams.
		battle->firstTeam = GetFirstTeam();
		CombatEventManager::SelectFirstTeam(battle->firstTeam);
		view->FirstTeamSelected(battle->firstTeam);
		clock.After(2.f, [this]() {
			if(teamDefeated)
				return;
			currentPhase = CombatPhase::Roll;
			CombatEventManager::RollActions();
			RollCrits(*PlayerTeam());
			RollCrits(*EnemyTeam());
			clock.After(0.15f, [this]() {
				if(teamDefeated)
					return;
				// Both sides are emptied before AssignEnemyActions fills the enemy queue; clearing
				// afterwards would lose the new plan.
				for(std::vector<MoveType>& queue : moveQueues)
					queue.clear();
				heroPlan = {};
				view->EnableButtons(true);
				AssignEnemyActions();
				view->ShowSpeeds(PlayerTeam()->TeamSpeed(), EnemyTeam()->TeamSpeed());
				CombatEventManager::CheckTriggerType(TriggerType::BeginningOfRound);
				engine::Log::Debug("Finished Beginning of Round, Triggering Combat Effects");
				// Needed even when no trigger queued a record: the pump on an empty queue is what
				// leads through the death check to NextPhase and Planning.
				TriggerNextCombatEffect();
			});
		});
	});
}

// Team speeds of 12 and 12 give the heroes the first turn, 11 against 12 the enemies.
TeamController* CombatController::GetFirstTeam() const
{
	// Ties go to the heroes.
	return PlayerTeam()->TeamSpeed() < EnemyTeam()->TeamSpeed() ? EnemyTeam() : PlayerTeam();
}

void CombatController::AssignEnemyActions()
{
	RoundPlan plan = input->PlanEnemies(*this);
	// The plan is only a request: units of the other team, dead units and units without a special
	// ability are passed over. A unit listed twice raises one event, as the first pass sets
	// abilityReady.
	for(UnitController* unit : plan.readiedUnits)
		if(unit && unit->teamController == EnemyTeam() && unit->alive && unit->SpecialAbility() && !unit->abilityReady)
		{
			unit->abilityReady = true;
			CombatEventManager::ReadyAbility(unit);
		}
	moveQueues[1] = std::move(plan.moves);
}

void CombatController::NextPhase()
{
	engine::Log::Debug("NextPhase! currentPhase = {}", CombatPhaseName(currentPhase));
	if(teamDefeated)
	{
		engine::Log::Debug("Starting next phase");
		return;
	}
	engine::Log::Debug("!teamDefeated");
	// The guard counts from zero at each step. During Combat this runs before every action, so the
	// limit there covers one action and not the whole phase.
	recordsThisPhase = 0;
	// The case names the phase that has just finished, and its call starts the following one.
	// Combat remains the current phase from action to action until EndRound changes it.
	switch(currentPhase)
	{
		case CombatPhase::Roll:
			Planning();
			break;
		case CombatPhase::Planning:
			HideDice();
			break;
		case CombatPhase::HideDice:
			StartOfRound();
			break;
		case CombatPhase::StartOfRound:
			StartCombat();
			break;
		case CombatPhase::Combat:
			NextTurn();
			break;
		case CombatPhase::EndOfRound:
			Roll();
			break;
		default:
			break;
	}
	engine::Log::Debug("Starting next phase");
}

bool CombatController::Confirm()
{
	// The controls come on before planning has begun; a confirm then, or a
	// second one, would start a second chain of the pump beside the first.
	if(currentPhase != CombatPhase::Planning || planningConfirmed || teamDefeated)
	{
		engine::Log::Debug("Confirm ignored in phase {}", CombatPhaseName(currentPhase));
		return false;
	}
	// Set before NextPhase because currentPhase is still Planning until HideDice changes it; a
	// confirm arriving in between is refused by this flag.
	planningConfirmed = true;
	NextPhase();
	return true;
}

void CombatController::Planning()
{
	engine::Log::Debug("CombatPhase.Roll");
	engine::Log::Debug("Planning");
	CombatEventManager::StartPlanning();
	currentPhase = CombatPhase::Planning;
	planningConfirmed = false;
	heroPlan = {};
	const bool confirmNow = input->PlanHeroes(*this, heroPlan);
	ApplyHeroPlan();
	// Left to the clock so that Planning and NextPhase return before HideDice begins, instead of
	// nesting inside them.
	if(confirmNow)
		clock.After(0.f, [this]() { Confirm(); });
}

bool CombatController::TakeHeroPlan(const RoundPlan& plan)
{
	if(currentPhase != CombatPhase::Planning || planningConfirmed || teamDefeated)
		return false;
	heroPlan = plan;
	ApplyHeroPlan();
	return true;
}

void CombatController::ApplyHeroPlan()
{
	// May run several times in one planning phase; the abilityReady test keeps the event from
	// being raised again for a unit already readied.
	for(UnitController* unit : heroPlan.readiedUnits)
		if(unit && unit->teamController == PlayerTeam() && unit->alive && unit->SpecialAbility()
				&& !unit->abilityReady)
		{
			unit->abilityReady = true;
			CombatEventManager::ReadyAbility(unit);
		}
	// Copied, so heroPlan stays whole; its dice are read later by HideDice and StartCombat.
	moveQueues[0] = heroPlan.moves;
}

void CombatController::HideDice()
{
	view->EnableButtons(false);
	currentPhase = CombatPhase::HideDice;
	CombatEventManager::HideDice();
	// Each die counts here, assigned or not, whereas StartCombat pays tokens only for the
	// unassigned ones.
	for(const PlannedDie& die : heroPlan.dice)
	{
		if(die.type == DieResultType::Skull)
			TriggerGoldManaDamage();
		else
			TriggerGoldManaFiller();
	}
	TriggerNextCombatEffect();
}

void CombatController::StartOfRound()
{
	engine::Log::Debug("StartOfRounds()");
	CombatEventManager::StartCombat();
	// Zeroed before the BeginningOfCombat triggers are checked, so damage from earlier in the
	// round, such as that of the dice, no longer shows in it.
	for(UnitController* unit : battle->unitControllers)
		if(unit)
			unit->damageTaken = 0;
	currentPhase = CombatPhase::StartOfRound;
	CombatEventManager::CheckTriggerType(TriggerType::BeginningOfCombat);
	TriggerNextCombatEffect();
}

void CombatController::StartCombat()
{
	int bonus = 0;
	// Each unit's bonus is rounded before it is added: two units with 0.4 each give 0, not 1.
	for(const UnitController* unit : PlayerTeam()->unitControllers)
		if(unit)
			bonus = engine::AddSaturating(bonus,
				engine::RoundToInt(unit->FindEffectTypeValue(EffectType::BonusDiceTokens)));
	int total = 0;
	// The bonus is paid per unassigned die. With a bonus of 1 and unassigned dice of 2, 0 and 3
	// tokens the total is 3 + 1 + 4 = 8; with every die assigned it is 0. The sums saturate
	// instead of overflowing.
	for(const PlannedDie& die : heroPlan.dice)
		if(!die.assigned)
			total = engine::AddSaturating(total, engine::AddSaturating(die.tokens, bonus));
	AddTokens(total);
	currentPhase = CombatPhase::Combat;
	CombatEventManager::HideMoves(PlayerTeam());
	CombatEventManager::HideMoves(EnemyTeam());
	currentTeam = battle->firstTeam;
	TeamStartCombat(battle->firstTeam);
}

void CombatController::NextTurn()
{
	NextAction(currentTeam);
}

void CombatController::EndCombat(TeamController* team)
{
	// The first team's end hands over to the other team after 0.75 seconds; the second team's end
	// closes the round after 1 second.
	if(team == battle->firstTeam)
	{
		currentTeam = SecondTeam();
		clock.After(0.75f, [this]() {
			if(!teamDefeated)
				TeamStartCombat(currentTeam);
		});
	}
	else
		clock.After(1.f, [this]() {
			if(!teamDefeated)
				EndRound();
		});
}

void CombatController::EndRound()
{
	// Set before the pump starts, so that the NextPhase reached once the queue settles goes on to
	// Roll.
	currentPhase = CombatPhase::EndOfRound;
	CombatEventManager::CheckTriggerType(TriggerType::EndOfRound);
	TriggerNextCombatEffect();
	// Raised after the end-of-round records are queued and before they
	// resolve: a lasting effect that decays now still has its record resolved.
	CombatEventManager::EndRound();
	for(UnitController* unit : battle->unitControllers)
		if(unit)
			view->HideCrit(*unit);
}

void CombatController::QueueCombatEffect(std::shared_ptr<CombatEffectTracker> combatEffectTracker)
{
	if(!combatEffectTracker)
		return;
	bool first = true;
	// The whole chain is appended in one go, so its links stay together and records raised while
	// the first is applied wait behind them.
	for(std::shared_ptr<CombatEffectTracker>& link : TargetResolver::WithChain(std::move(combatEffectTracker)))
	{
		if(!first)
			engine::Log::Debug("Combat Effect has Next Combat Effect!");
		first = false;
		engine::Log::Debug("Queueing {}", link->combatEffect ? std::string_view(link->combatEffect->name) : "none");
		combatEffectQueue.push_back(std::move(link));
	}
}

void CombatController::TriggerNextCombatEffect()
{
	engine::Log::Debug("TriggerNextCombatEffect");
	// Records that complete at once ask for the next one from inside this
	// call; the loop takes them one after the other instead of nesting.
	if(pumping)
	{
		pumpRequested = true;
		return;
	}
	pumping = true;
	do
	{
		// Cleared before the pass, so only a request made during it causes another. Three records
		// for which ResolveTargets returns false take three passes, and a fourth finds the queue
		// empty and schedules the check.
		pumpRequested = false;
		PumpOnce();
	}
	while(pumpRequested);
	pumping = false;
}

void CombatController::PumpOnce()
{
	if(combatEffectQueue.empty())
	{
		CheckCombatEffectQueue();
		return;
	}
	// With a limit of 100000 that many records go through, and the next one stops the battle.
	if(++recordsThisPhase > settings.maxRecordsPerPhase)
	{
		engine::Log::Error("More than {} effects in one phase: the battle is stopped", settings.maxRecordsPerPhase);
		Abort();
		return;
	}
	// This shared pointer keeps the record alive after CompleteAtOnce has erased it from the
	// queue.
	std::shared_ptr<CombatEffectTracker> head = combatEffectQueue.front();
	CombatEventManager::TriggerCombatEffect(head.get());
	if(!TargetResolver::ResolveTargets(*head, *battle, random))
	{
		CompleteAtOnce(head);
		return;
	}
	// The record remains at the front until it completes. Asking the pump for another before then
	// would take the same record again.
	ApplyCombatEffect(head);
}

void CombatController::CompleteAtOnce(const std::shared_ptr<CombatEffectTracker>& combatEffectTracker)
{
	// The record leaves the queue before any lasting effect hears of its end.
	RemoveCombatEffectFromQueue(combatEffectTracker.get());
	CombatEventManager::CompleteCombatEffect(combatEffectTracker.get());
	// Inside a running pump this only sets the request flag; from the delayed callback of
	// EndCombatEffect it starts a new loop.
	TriggerNextCombatEffect();
}

void CombatController::CheckCombatEffectQueue()
{
	engine::Log::Debug("CheckCombatEffectQueue");
	clock.After(0.01f, [this]() {
		// Only an abort stops the check. After a win or a loss the queue still drains and deaths
		// are tested, and NextPhase then ends the chain.
		if(teamDefeated && outcome == BattleOutcome::Aborted)
			return;
		if(CheckCombatEffectQueueEmpty())
			TriggerUnitDeaths();
		else
			TriggerNextCombatEffect();
	});
}

bool CombatController::CheckCombatEffectQueueEmpty() const
{
	return combatEffectQueue.empty();
}

void CombatController::EndCombatEffect(std::shared_ptr<CombatEffectTracker> combatEffectTracker)
{
	if(!combatEffectTracker->requirementsMet)
	{
		CompleteAtOnce(combatEffectTracker);
		return;
	}
	const float delay = combatEffectTracker->combatEffect ? combatEffectTracker->combatEffect->effectDelay : 0.f;
	// The callback owns a share of the record, which therefore outlives the delay even if the
	// queue has dropped it.
	clock.After(delay, [this, combatEffectTracker]() {
		if(outcome == BattleOutcome::Aborted)
			return;
		CompleteAtOnce(combatEffectTracker);
	});
}

void CombatController::RemoveCombatEffectFromQueue(CombatEffectTracker* combatEffectTracker)
{
	engine::Log::Debug("RemoveCombatEffectFromQueue {}",
		combatEffectTracker && combatEffectTracker->combatEffect ? std::string_view(combatEffectTracker->combatEffect->name) : "none");
	// Matched by address, anywhere in the queue. Not finding it is normal: CompleteAtOnce has
	// already removed the record when the completion handler asks again.
	auto found = std::find_if(combatEffectQueue.begin(), combatEffectQueue.end(),
		[combatEffectTracker](const std::shared_ptr<CombatEffectTracker>& queued) {
			return queued.get() == combatEffectTracker;
		});
	if(found != combatEffectQueue.end())
		combatEffectQueue.erase(found);
}

void CombatController::TriggerUnitDeaths()
{
	engine::Log::Debug("TriggerUnitDeaths");
	CombatEventManager::CheckUnitDeaths();
	if(deathsTriggered)
	{
		// Reset so the next check reports only its own deaths. If one unit dies and its effects
		// kill another, the second check finds that death and a third must pass without one before
		// the phase moves on.
		deathsTriggered = false;
		CheckCombatEffectQueue();
		return;
	}
	NextPhase();
}

void CombatController::UnitKilled(UnitController*)
{
	engine::Log::Debug("CombatController - UnitKilled");
	// Only a note for TriggerUnitDeaths, which decides whether the queue has to be run again.
	deathsTriggered = true;
}

void CombatController::Abort()
{
	// The flags are needed besides clearing the clock: the caller still runs on after this
	// returns, and anything it schedules must find the battle ended.
	outcome = BattleOutcome::Aborted;
	teamDefeated = true;
	combatEffectQueue.clear();
	clock.Clear();
}

TeamController* CombatController::PlayerTeam() const
{
	return battle->playerController.get();
}

TeamController* CombatController::EnemyTeam() const
{
	return battle->enemyController.get();
}

int CombatController::Side(const TeamController* team) const
{
	// Matches the indices of moveQueues, 0 for the heroes and 1 for the enemies; any team other
	// than the enemy's counts as 0.
	return team == EnemyTeam() ? 1 : 0;
}



void CombatController::UnitDamaged(UnitController* damagingUnit, float damage)
{
	if(!battle || !damagingUnit)
		return;
	for(UnitDamage& row : battle->unitsDamage)
		if(row.unitController == damagingUnit)
		{
			row.damage += damage;
			return;
		}
}

const std::vector<UnitDamage>& CombatController::UnitsDamage() const
{
	// Static, so the reference returned without a battle stays valid after the call.
	static const std::vector<UnitDamage> none;
	return battle ? battle->unitsDamage : none;
}
