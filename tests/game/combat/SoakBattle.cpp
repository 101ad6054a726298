/*
 * Fights complete battles of the content pack with a scripted player and reports what broke, how
 * the battle ended and which content it touched. DrawSetup turns a seed into heroes, equipment and
 * dice for one of the battles listed by AllPackBattles, and FightSoak hands that setup to a Soak,
 * which builds the battle, steps its clock until an outcome or a limit, and tears it down. The
 * checks, the event log and the reach counts are all handlers on the shared event bus, so the
 * order of subscribing, building and clearing matters. PackCarries works out separately what the
 * pack could reach, and its Unreached compares that with the summed SoakReach of many battles.
 */
#include "tests/game/combat/SoakBattle.h"

#include "game/combat/BattleContent.h"
#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatPhase.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/GridSpace.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatEffect.h"
#include "game/model/Content.h"
#include "game/model/EnemyGroup.h"
#include "game/model/Item.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/Stage.h"
#include "game/model/Trait.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"

#include "engine/core/Event.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace test {

namespace {

// Faults past this many in one battle are counted, not written.
constexpr size_t MaxFaultsWritten = 12;

// Three decimals are always written, so 12.5 becomes "12.500" and equal values give equal log
// text. Text longer than 31 characters is cut by snprintf instead of overrunning the buffer.
std::string Fixed(double value)
{
	char text[32];
	std::snprintf(text, sizeof text, "%.3f", value);
	return text;
}

// Folds one line into a running FNV-1a hash and returns the new value, so the result depends on
// the text of the lines and on their order.
std::uint64_t Fnv(std::uint64_t hash, const std::string& line)
{
	for(char c : line)
	{
		// The cast keeps bytes above 127 from being sign-extended, which would change the upper
		// bits of the hash on platforms where char is signed.
		hash ^= static_cast<unsigned char>(c);
		hash *= 1099511628211ull;
	}
	// The line end is hashed too, so the lines "ab" and "c" do not give the same hash as "a" and
	// "bc".
	hash ^= '\n';
	hash *= 1099511628211ull;
	return hash;
}

// There is no default case, so a compiler can warn when an outcome is added; None leaves the
// switch and reads as unfinished.
const char* OutcomeName(BattleOutcome outcome)
{
	switch(outcome)
	{
		case BattleOutcome::Won: return "won";
		case BattleOutcome::Lost: return "lost";
		case BattleOutcome::Aborted: return "aborted";
		case BattleOutcome::None: break;
	}
	return "unfinished";
}

// One battle in progress: the state, the referee, the recorder and the checks.
class Soak {
public:
	// The policy's seed is the battle's seed with fixed bits flipped, so the choices of the player
	// do not start from the same seed as the battle's own draws, yet one setup seed still decides
	// both.
	Soak(const Content& newPack, const SoakSetup& newSetup)
		: pack(newPack), setup(newSetup), policy(newSetup.policy, newSetup.seed ^ 0x9e3779b97f4a7c15ull)
	{
		// The FNV starting value. A battle that records no lines returns it unchanged.
		result.logHash = 14695981039346656037ull;
	}

	// Runs the battle once: build, subscribe, play, finish. The result is moved out, so a Soak
	// cannot be run a second time. A failed build returns early with its fault, before there is a
	// battle for the later steps to use.
	SoakResult Run()
	{
		if(!Build())
			return std::move(result);
		Subscribe();
		Play();
		Finish();
		connections.DisconnectAll();
		return std::move(result);
	}

private:
	// Makes the run, the referee and the battle state, in that order, from either a live game or
	// the setup's own heroes and stage. Returns false after noting a fault when one of them cannot
	// be made; Play and Finish rely on all three being there.
	bool Build()
	{
		const PackRun packRun = setup.Run();
		BattleSettings battleSettings;
		CombatSettings settings;
		settings.input = &policy;
		settings.view = setup.view;
		settings.seed = setup.seed;
		settings.maxRecordsPerPhase = setup.maxRecordsPerPhase;
		if(setup.game)
		{
			// What the battle screen does with the game's run.
			battleSettings = BattleSetup::FromGame(*setup.game);
			BattleContent::Of(pack).Into(settings);
			run = battleSettings.stageAttempt;
		}
		else
		{
			std::string error;
			run = packRun.MakeAttempt(pack, &error);
			if(!run)
			{
				// There is no referee yet at this point, so the fault goes to the list with round
				// 0 and is not written to the log.
				Fault("set-up", error);
				return false;
			}
			battleSettings = packRun.Settings(pack, run);
			packRun.Into(pack, settings);
		}
		if(!run)
		{
			Fault("set-up", "the game has no stage run");
			return false;
		}
		// The referee first: what the set-up queues waits in its queue.
		combat = std::make_unique<CombatController>(settings);
		// What the set-up puts on the units counts as reached.
		SubscribeReach();
		// While this call runs, battle is still null although the reach handlers are already
		// listening. That is why those handlers and Label test battle before they use it.
		battle = BattleSetup::Build(battleSettings);
		if(!battle)
		{
			Fault("set-up", "the battle could not be built");
			return false;
		}
		// The hook sees the finished state before the referee takes it over, so changes it makes
		// are in place when Initialize runs and when the health and life baselines below are
		// noted.
		if(setup.onBuilt)
			setup.onBuilt(*battle);
		combat->Initialize(*battle);
		policy.Attach(*combat);
		for(UnitController* unit : battle->unitControllers)
			if(unit)
			{
				// These baselines are what Check compares with. A unit missing from wasAlive would
				// count as dead before, and be reported as alive again at its first check.
				wasAlive[unit] = unit->alive;
				healthAtDeath[unit] = unit->currentHealth;
				NotePassives(*unit);
			}
		return true;
	}

	// The passive and critical abilities a unit holds from its set-up.
	void NotePassives(const UnitController& unit)
	{
		// Works from the effects the unit already carries: an ability counts as used when at least
		// one of its effects is among the unit's trackers.
		const Adventurer* adventurer = unit.GetAdventurer();
		if(!adventurer)
			return;
		for(const Ability* ability : {adventurer->passiveAbility, adventurer->criticalAbility})
		{
			if(!ability)
				continue;
			for(const std::shared_ptr<PersistentEffectTracker>& tracker : unit.persistentEffectTrackers)
				if(std::find(ability->combatEffects.begin(), ability->combatEffects.end(), tracker->persistentEffect)
						!= ability->combatEffects.end())
				{
					// The break that follows keeps this to one count for each ability and unit,
					// even when several effects of the ability are held.
					++result.reach.abilitiesUsed[{adventurer, ability}];
					break;
				}
		}
	}

	// The ability of the unit whose first effect this record is: a use of it.
	static const Ability* AbilityBegunBy(const UnitController& unit, const CombatEffect* effect)
	{
		// Abilities are told apart only by the address of their first effect. One without effects
		// is never found, and if two share a first effect, the earlier in the list below gets the
		// use: basic attack, controlled attack, ability, then the secondary ones.
		const Adventurer* adventurer = unit.GetAdventurer();
		if(!adventurer || !effect)
			return nullptr;
		std::vector<const Ability*> abilities = {adventurer->basicAttack, adventurer->controlledAttack,
			adventurer->ability};
		abilities.insert(abilities.end(), adventurer->secondaryAbilities.begin(), adventurer->secondaryAbilities.end());
		for(const Ability* ability : abilities)
			if(ability && !ability->combatEffects.empty() && ability->combatEffects.front() == effect)
				return ability;
		return nullptr;
	}

	// The handlers keep a reference to result.reach, so they must be disconnected before this
	// object goes away. Three stages are counted apart: put on a unit, resolved, and applied to a
	// target, which lets Unreached tell an effect that ran without hitting anyone from one that
	// never ran.
	void SubscribeReach()
	{
		using Bus = CombatEventManager;
		SoakReach& reach = result.reach;
		connections += Bus::OnPersistentEffectApplied.Subscribe([&reach](const PersistentEffect* effect) {
			if(!effect)
				return;
			++reach.lastingPutOn[effect];
			++reach.effectTypes[effect->effectType];
		});
		// A record counts either as the answer to a trigger or as the use of an ability, not both.
		// A use must start its chain, with no previous record, and have the same unit as owner and
		// caster; records owned by the battle's own caster belong to no unit and are passed over.
		connections += Bus::OnCombatEffectTriggered.Subscribe([this, &reach](CombatEffectTracker* tracker) {
			if(!tracker || !tracker->combatEffect)
				return;
			++reach.effectsResolved[tracker->combatEffect];
			if(tracker->answeredTrigger != TriggerType::None)
				++reach.triggersAnswered[tracker->answeredTrigger];
			else if(!tracker->previousCombatEffectTracker && tracker->owner && tracker->owner == tracker->caster
					&& (!battle || tracker->owner != battle->combatCaster.get()))
				if(const Ability* ability = AbilityBegunBy(*tracker->owner, tracker->combatEffect))
					++reach.abilitiesUsed[{tracker->owner->GetAdventurer(), ability}];
		});
		// Resolving is not enough here: the requirements must have held, the record must not have
		// missed and it must have at least one target. The effect type is counted here as well as
		// when a lasting effect is put on.
		connections += Bus::OnCombatEffectComplete.Subscribe([&reach](CombatEffectTracker* tracker) {
			if(!tracker || !tracker->combatEffect || !tracker->requirementsMet || tracker->missed
					|| tracker->targetUnitControllers.empty())
				return;
			++reach.effectsApplied[tracker->combatEffect];
			++reach.effectTypes[tracker->combatEffect->effectType];
		});
	}

	// The slot number tells units of the same name apart, as in "e0:Wolf" and "e1:Wolf". Units
	// found in neither list, and all units while the state is still being built, read as "other:".
	std::string Label(const UnitController* unit) const
	{
		if(!unit)
			return "none";
		if(battle)
		{
			if(unit == battle->combatCaster.get())
				return "caster";
			for(size_t i = 0; i < battle->heroObjects.size(); ++i)
				if(battle->heroObjects[i].get() == unit)
					return "h" + std::to_string(i) + ":" + unit->Name();
			for(size_t i = 0; i < battle->enemyObjects.size(); ++i)
				if(battle->enemyObjects[i].get() == unit)
					return "e" + std::to_string(i) + ":" + unit->Name();
		}
		return "other:" + unit->Name();
	}

	// Finds the die by its address in the policy's two lists, so it must be given a pointer to the
	// element itself; a copy of a die would read as "die?".
	std::string DieLabel(const Die* die) const
	{
		for(size_t i = 0; i < policy.heroDice.dice.size(); ++i)
			if(&policy.heroDice.dice[i] == die)
				return "hd" + std::to_string(i);
		for(size_t i = 0; i < policy.enemyDice.dice.size(); ++i)
			if(&policy.enemyDice.dice[i] == die)
				return "ed" + std::to_string(i);
		return "die?";
	}

	std::string Side(const TeamController* team) const
	{
		return team == battle->playerController.get() ? "heroes" : team == battle->enemyController.get() ? "enemies"
			: "none";
	}

	static std::string EffectName(const CombatEffectTracker* tracker)
	{
		return tracker && tracker->combatEffect ? tracker->combatEffect->name : "none";
	}

	// The hash and the line count cover each recorded line, while the text is stored only with
	// keepLog, so long runs can be compared by hash without holding their logs. With record off
	// nothing changes. The referee must exist, since its clock and round start the line, as in
	// "1.500 r2 roll".
	void Line(const std::string& text)
	{
		if(!setup.record)
			return;
		std::string line = Fixed(combat->Clock().Now()) + " r" + std::to_string(combat->RoundCounter()) + " "
			+ text;
		// Hashed before the push below, which moves the text away.
		result.logHash = Fnv(result.logHash, line);
		++result.logLines;
		if(setup.keepLog)
			result.log.push_back(std::move(line));
	}

	// Up to twelve faults are written in full; the next one adds a closing note and later ones
	// leave the list as it is. Each begins with the setup's name, whose seed and choices let the
	// same battle be fought again.
	void Fault(const std::string& where, const std::string& what)
	{
		// The log shows where it broke, among the events that led there.
		if(combat)
			Line("fault: " + what);
		if(result.faults.size() < MaxFaultsWritten)
			result.faults.push_back(setup.Name() + " round " + std::to_string(combat ? combat->RoundCounter() : 0)
				+ " at " + where + ": " + what);
		else if(result.faults.size() == MaxFaultsWritten)
			result.faults.push_back("(more faults left out)");
	}

	// Called after Build, so events raised by the set-up are neither checked nor logged; only the
	// reach handlers hear those.
	void Subscribe()
	{
		SubscribeChecks();
		if(setup.record)
			SubscribeRecorder();
	}

	// The checks, after every record and wherever dice change hands.
	void SubscribeChecks()
	{
		using Bus = CombatEventManager;
		// The roll opens a round, so both sets start empty here and a unit may ready and use its
		// ability once more.
		connections += Bus::OnActionsRolled.Subscribe([this]() {
			readiedThisRound.clear();
			usedThisRound.clear();
			Check("the roll");
		});
		connections += Bus::OnDieAssigned.Subscribe([this](Die*) { CheckDice("a die assigned"); });
		connections += Bus::OnDiceHidden.Subscribe([this]() { CheckDice("the end of planning"); });
		connections += Bus::OnAbilityReadied.Subscribe([this](UnitController* unit) {
			if(unit && !unit->alive)
				Fault("a readied ability", "dead " + Label(unit) + " readies its ability");
			readiedThisRound.insert(unit);
		});
		// Three rules for a use: the unit is alive, it readied its ability since the last roll,
		// and it has not used it since then. The failed insert into the set is what shows the
		// second use.
		connections += Bus::OnAbilityUsed.Subscribe([this](UnitController* unit) {
			if(unit && !unit->alive)
				Fault("an ability used", "dead " + Label(unit) + " uses its ability");
			if(!readiedThisRound.count(unit))
				Fault("an ability used", Label(unit) + " uses an ability not readied this round");
			if(!usedThisRound.insert(unit).second)
				Fault("an ability used", Label(unit) + " uses its ability twice in one round");
		});
		// Measures the queue at each resolved record. Passing maxQueue sets stopped, which ends
		// the loop in Play and also keeps this fault from being written again for the records
		// still to come.
		connections += Bus::OnCombatEffectTriggered.Subscribe([this](CombatEffectTracker* tracker) {
			const size_t queued = combat->CombatEffectQueue().size();
			result.longestQueue = std::max(result.longestQueue, queued);
			++result.records;
			if(queued > setup.maxQueue && !stopped)
			{
				Fault("effect " + EffectName(tracker), "the effect queue holds " + std::to_string(queued)
					+ " records, more than " + std::to_string(setup.maxQueue) + ": content that loops");
				stopped = true;
			}
			// A unit's own use of an ability (a turn, or one queued for it) is
			// a record of its own that no trigger led to.
			if(tracker && !tracker->previousCombatEffectTracker && tracker->triggerDepth == 0 && tracker->owner
					&& tracker->owner == tracker->caster && tracker->owner != battle->combatCaster.get()
					&& !tracker->owner->alive)
				Fault("effect " + EffectName(tracker), "dead " + Label(tracker->owner) + " acts");
		});
		connections += Bus::OnCombatEffectComplete.Subscribe(
			[this](CombatEffectTracker* tracker) { Check("effect " + EffectName(tracker) + " complete"); });
		// The test is written as "not at least 1" instead of "below 1" so that a health of NaN,
		// for which both comparisons are false, is reported as well.
		connections += Bus::OnUnitDeathsChecked.Subscribe([this]() {
			// The battle's own handler ran first: every unit left standing
			// has health of at least 1.
			for(const UnitController* unit : battle->unitControllers)
				if(unit && unit->alive && !(unit->currentHealth >= 1.f))
					Fault("a death check", Label(unit) + " lives on with health " + Fixed(unit->currentHealth));
			Check("a death check");
		});
	}

	// The event log: what happened, in order, with the battle's time.
	void SubscribeRecorder()
	{
		using Bus = CombatEventManager;
		connections += Bus::OnActionsRolled.Subscribe([this]() { Line("roll"); });
		connections += Bus::OnFirstTeamSelected.Subscribe(
			[this](TeamController* team) { Line("first " + Side(team)); });
		connections += Bus::OnDieRolled.Subscribe([this](Die* die) {
			Line("die " + DieLabel(die) + " shows " + std::to_string(static_cast<int>(die->Type())));
		});
		// The unit is looked at first, then the move. A die with neither is written as paying for
		// nothing, so the log shows it instead of hiding it.
		connections += Bus::OnDieAssigned.Subscribe([this](Die* die) {
			Line("die " + DieLabel(die) + " pays for " + (die->unitController ? Label(die->unitController)
				: die->moveDropHandler ? "a move" : "nothing"));
		});
		connections += Bus::OnDieUnassigned.Subscribe([this](Die* die) { Line("die " + DieLabel(die) + " freed"); });
		connections += Bus::OnAbilityReadied.Subscribe([this](UnitController* unit) { Line("ready " + Label(unit)); });
		connections += Bus::OnAbilityUnreadied.Subscribe(
			[this](UnitController* unit) { Line("unready " + Label(unit)); });
		connections += Bus::OnAbilityUsed.Subscribe([this](UnitController* unit) { Line("use " + Label(unit)); });
		connections += Bus::OnPlanningStarted.Subscribe([this]() { Line("planning"); });
		connections += Bus::OnDiceHidden.Subscribe([this]() { Line("dice hidden"); });
		connections += Bus::OnCombatStarted.Subscribe([this]() { Line("combat"); });
		connections += Bus::OnRoundEnded.Subscribe([this]() { Line("round ended"); });
		// Enum values go into the log as numbers, so reordering an enum changes the text and the
		// hash of a battle that otherwise plays the same.
		connections += Bus::OnTriggerTypeChecked.Subscribe(
			[this](TriggerType type) { Line("trigger " + std::to_string(static_cast<int>(type))); });
		connections += Bus::OnVerticalMoveTriggered.Subscribe([this](Column column, PlayerSide side, bool forced) {
			Line("move column " + std::to_string(static_cast<int>(column)) + " side "
				+ std::to_string(static_cast<int>(side)) + (forced ? " forced" : ""));
		});
		connections += Bus::OnHorizontalMoveTriggered.Subscribe([this](Row row, PlayerSide side, bool forced) {
			Line("move row " + std::to_string(static_cast<int>(row)) + " side "
				+ std::to_string(static_cast<int>(side)) + (forced ? " forced" : ""));
		});
		connections += Bus::OnUnitMoved.Subscribe([this](UnitController* unit) {
			const GridSpace* space = unit ? unit->gridSpace : nullptr;
			Line("moved " + Label(unit) + (space ? " to " + std::to_string(static_cast<int>(space->row)) + ","
				+ std::to_string(static_cast<int>(space->column)) : " off the grid"));
		});
		// Owner and caster are written separately because they can differ, and the queue length on
		// each line shows where a loop begins to grow.
		connections += Bus::OnCombatEffectTriggered.Subscribe([this](CombatEffectTracker* tracker) {
			Line("effect " + EffectName(tracker) + " by " + Label(tracker ? tracker->owner : nullptr) + " as "
				+ Label(tracker ? tracker->caster : nullptr) + " queue "
				+ std::to_string(combat->CombatEffectQueue().size()));
		});
		// Each target is followed by its value and then its present health: "done Slash met
		// e0:Wolf=12.000/38.000" means a value of 12 and 38 health now. A target without a
		// matching entry in effectValues gets no value, so the two lists may differ in length.
		connections += Bus::OnCombatEffectComplete.Subscribe([this](CombatEffectTracker* tracker) {
			std::string text = "done " + EffectName(tracker);
			if(tracker)
			{
				text += tracker->requirementsMet ? " met" : " unmet";
				if(tracker->missed)
					text += " missed";
				for(size_t i = 0; i < tracker->targetUnitControllers.size(); ++i)
				{
					const UnitController* target = tracker->targetUnitControllers[i];
					text += " " + Label(target);
					if(i < tracker->effectValues.size())
						text += "=" + Fixed(tracker->effectValues[i]);
					if(target)
						text += "/" + Fixed(target->currentHealth);
				}
			}
			Line(text);
		});
		connections += Bus::OnUnitDamaged.Subscribe([this](UnitController* unit, float damage) {
			Line("damage " + Fixed(damage) + " by " + Label(unit));
		});
		connections += Bus::OnUnitStateUpdated.Subscribe([this](UnitController* unit) {
			Line("state " + Label(unit) + (unit ? " " + Fixed(unit->currentHealth) : ""));
		});
		connections += Bus::OnUnitDeathsChecked.Subscribe([this]() { Line("deaths checked"); });
		connections += Bus::OnUnitKilled.Subscribe([this](UnitController* unit) { Line("killed " + Label(unit)); });
		connections += Bus::OnEnemyKilled.Subscribe(
			[this](EnemyUnitController* unit) { Line("enemy killed " + Label(unit)); });
		connections += Bus::OnHeroDefeated.Subscribe([this]() { Line("hero defeated"); });
		connections += Bus::OnEnemyDefeated.Subscribe([this]() { Line("enemy defeated"); });
		connections += Bus::OnPersistentEffectApplied.Subscribe([this](const PersistentEffect* effect) {
			Line("lasting on " + (effect ? effect->name : std::string("none")));
		});
		connections += Bus::OnPersistentEffectRemoved.Subscribe(
			[this](const PersistentEffect* effect, UnitController* owner) {
				Line("lasting off " + (effect ? effect->name : std::string("none")) + " from " + Label(owner));
			});
	}

	// Every die pays for one thing at most, of its own team, and what the
	// team has readied and queued is listed once.
	void CheckDice(const std::string& where)
	{
		for(const TeamDice* dice : {&policy.heroDice, &policy.enemyDice})
		{
			const std::string side = dice == &policy.heroDice ? "heroes" : "enemies";
			// A side whose dice have no team yet is skipped, since the checks below compare
			// against that team.
			if(!dice->team)
				continue;
			if(dice->team->rerolls < 0)
				Fault(where, "the " + side + " have " + std::to_string(dice->team->rerolls) + " rerolls");
			// Both counts are gathered over all dice of the side first, because the limits are on
			// the unit and on the move, not on a single die.
			std::map<const UnitController*, int> paidBy;
			std::map<const MoverDropHandler*, int> movesPaid;
			for(const Die& die : dice->dice)
			{
				if(die.unitController && die.moveDropHandler)
					Fault(where, DieLabel(&die) + " pays for " + Label(die.unitController) + " and a move at once");
				// The flag and the two pointers must tell the same story: a die is assigned
				// exactly when it points to a unit or a move. Either mismatch is reported, with
				// its own wording.
				if(die.assigned != (die.unitController || die.moveDropHandler))
					Fault(where, DieLabel(&die) + (die.assigned ? " is taken by nothing" : " pays while free"));
				if(die.unitController)
				{
					++paidBy[die.unitController];
					if(die.unitController->teamController != dice->team)
						Fault(where, DieLabel(&die) + " pays for " + Label(die.unitController) + " of the other side");
				}
				if(die.moveDropHandler)
					++movesPaid[die.moveDropHandler];
			}
			// Three dice on one unit is the most allowed; a fourth is a fault. A queued move takes
			// one die at most.
			for(const auto& [unit, count] : paidBy)
				if(count > 3)
					Fault(where, Label(unit) + " holds " + std::to_string(count) + " dice");
			for(const auto& [mover, count] : movesPaid)
				if(count > 1)
					Fault(where, "one queued move holds " + std::to_string(count) + " dice");
			// A set drops repeats, so a smaller set than list means that something was listed
			// twice.
			std::set<const UnitController*> readied(dice->readiedUnits.begin(), dice->readiedUnits.end());
			if(readied.size() != dice->readiedUnits.size())
				Fault(where, "the " + side + " list a readied unit twice");
			std::set<const MoverDropHandler*> moves(dice->newMoveQueue.begin(), dice->newMoveQueue.end());
			if(moves.size() != dice->newMoveQueue.size())
				Fault(where, "the " + side + " queue one move twice");
			// Queued moves may not outnumber the moves the dice offer: two queued with two
			// available passes, three is a fault.
			if(static_cast<int>(dice->newMoveQueue.size()) > dice->MovesAvailable())
				Fault(where, "the " + side + " queue " + std::to_string(dice->newMoveQueue.size()) + " moves with "
					+ std::to_string(dice->MovesAvailable()) + " move dice");
		}
	}

	// Every living unit stands on exactly one space of its own side, the one
	// it names, and no dead unit stands anywhere.
	void CheckOccupancy(const std::string& where)
	{
		// A space taken twice stays so for the rest of the battle: the first
		// record that shows it tells enough.
		if(occupancyFaulted)
			return;
		// Compared with the count at the end, to learn whether this pass wrote a fault and later
		// passes can be skipped.
		const size_t before = result.faults.size();
		// Built from the grid's side, so it shows who really stands where, whatever the units
		// themselves say. Both sides are searched, which is how a unit on the wrong side is found.
		std::map<const UnitController*, std::vector<const GridSpace*>> heldBy;
		for(PlayerSide side : {PlayerSide::Player, PlayerSide::Enemy})
			for(const GridSpace* space : battle->layout.Spaces(side))
				if(space && space->unitController)
					heldBy[space->unitController].push_back(space);
		for(const UnitController* unit : battle->unitControllers)
		{
			if(!unit)
				continue;
			// Looking a unit up adds an empty list for one that holds no space. The loop over
			// heldBy below still never reads the front of such a list, because each of these units
			// is found in unitControllers.
			const std::vector<const GridSpace*>& spaces = heldBy[unit];
			if(!unit->alive)
			{
				if(!spaces.empty())
					Fault(where, "dead " + Label(unit) + " holds " + SpaceName(spaces.front()));
				continue;
			}
			// Covers both no space and several. With more than one, the first and last found are
			// named. The two tests after it may use the front because exactly one space is left by
			// then.
			if(spaces.size() != 1)
				Fault(where, Label(unit) + " holds " + std::to_string(spaces.size()) + " spaces"
					+ (spaces.empty() ? "" : ", " + SpaceName(spaces.front()) + " and " + SpaceName(spaces.back())));
			else if(unit->gridSpace != spaces.front())
				Fault(where, Label(unit) + " stands on " + SpaceName(spaces.front()) + " but names "
					+ SpaceName(unit->gridSpace));
			else if(spaces.front()->playerSide != unit->playerSide)
				Fault(where, Label(unit) + " stands on the other side's " + SpaceName(spaces.front()));
		}
		for(const auto& [unit, spaces] : heldBy)
			if(std::find(battle->unitControllers.begin(), battle->unitControllers.end(), unit)
					== battle->unitControllers.end())
				Fault(where, "a unit of no slot, " + Label(unit) + ", holds " + SpaceName(spaces.front()));
		occupancyFaulted = result.faults.size() != before;
	}

	// The names are picked by enum value, so both tables must follow the order of Row and Column.
	// Values past the end are clamped to the last entry, "none", instead of reading outside the
	// table.
	static std::string SpaceName(const GridSpace* space)
	{
		if(!space)
			return "no space";
		static const char* rows[] = {"top", "bottom", "centre", "none"};
		static const char* columns[] = {"front", "back", "centre", "none"};
		return std::string(space->playerSide == PlayerSide::Player ? "heroes' " : "enemies' ")
			+ rows[std::clamp(static_cast<int>(space->row), 0, 3)] + " "
			+ columns[std::clamp(static_cast<int>(space->column), 0, 3)];
	}

	// The full check: each unit's health and counters, then the grid, the run's tokens, the
	// planner and the dice. It only reads the battle, but it updates the remembered life and
	// health, so its result depends on the checks before it.
	void Check(const std::string& where)
	{
		for(UnitController* unit : battle->unitControllers)
		{
			if(!unit)
				continue;
			const float health = unit->currentHealth;
			const float max = unit->MaxHealth();
			// Tested first because NaN compares false with everything and would slip past the test
			// against the maximum. That test allows 0.01 for rounding: 100.005 of 100 passes,
			// 100.02 is a fault.
			if(!std::isfinite(health))
				Fault(where, Label(unit) + " has health " + Fixed(health));
			else if(health > max + 0.01f)
				Fault(where, Label(unit) + " has health " + Fixed(health) + " above its maximum " + Fixed(max));
			if(unit->stolenTokens < 0)
				Fault(where, Label(unit) + " has stolen " + std::to_string(unit->stolenTokens) + " tokens");
			if(unit->damageTaken < 0)
				Fault(where, Label(unit) + " has taken " + std::to_string(unit->damageTaken) + " damage");
			// A reference into the map, so the assignment at the end of the loop stores the state
			// for the next check. A unit that comes back is therefore reported once, then followed
			// as living.
			bool& before = wasAlive[unit];
			// The health noted at the first check after a death stays the reference until another
			// death. Small gains on a dead unit add up against it: from 0 to 0.006 passes, and a
			// later 0.012 is reported.
			if(before && !unit->alive)
				healthAtDeath[unit] = health;
			else if(!before && unit->alive)
				Fault(where, Label(unit) + " is alive again");
			else if(!unit->alive && health > healthAtDeath[unit] + 0.01f)
				Fault(where, "dead " + Label(unit) + " gains health: " + Fixed(healthAtDeath[unit]) + " to "
					+ Fixed(health));
			before = unit->alive;
		}
		CheckOccupancy(where);
		if(run->combatTokens < 0)
			Fault(where, "the run holds " + std::to_string(run->combatTokens) + " tokens");
		// The policy may have no planner, in which case there are no mana counts to check.
		if(policy.planner && (policy.planner->tempRed < 0 || policy.planner->tempBlue < 0))
			Fault(where, "the planner counts " + std::to_string(policy.planner->tempRed) + " red and "
				+ std::to_string(policy.planner->tempBlue) + " blue mana");
		CheckDice(where);
	}

	// Steps the clock until the battle ends or a bound is met, then sorts out why it stopped.
	// Running out of rounds is only marked as cut off; a hang, a stall or an abort is a fault.
	void Play()
	{
		std::uint64_t steps = 0;
		BattleClock& clock = combat->Clock();
		// RunNext comes last, so no event runs once another condition has failed. With maxRounds
		// 30 the thirtieth round is still played in full, and the loop ends when the counter
		// reaches 31.
		while(!stopped && combat->Outcome() == BattleOutcome::None && combat->RoundCounter() <= setup.maxRounds
				&& steps < setup.maxSteps && clock.RunNext())
			++steps;
		// The queue check has already written its fault, and the battle has no outcome to judge.
		if(stopped)
			return;
		if(combat->Outcome() == BattleOutcome::Aborted)
			Fault("the end", "more than " + std::to_string(setup.maxRecordsPerPhase)
				+ " records in one phase: the battle was stopped, content that loops");
		else if(combat->Outcome() == BattleOutcome::None)
		{
			// The step limit is asked first, so a battle that met both limits is reported as a
			// hang. If neither was met, the clock had nothing left to run, which is the stall.
			if(steps >= setup.maxSteps)
				Fault("the end", "still going after " + std::to_string(steps) + " steps of the clock: a hang");
			else if(combat->RoundCounter() > setup.maxRounds)
				result.cutOff = true;
			else
				Fault("the end", "nothing left to do and no outcome: the battle stalls in phase "
					+ std::string(CombatPhaseName(combat->CurrentPhase())));
		}
		else
		{
			// The end plays out (popups, removals); nothing may break then.
			for(std::uint64_t more = 0; more < 10000 && clock.RunNext(); ++more)
				;
		}
	}

	// Takes the outcome and the last log line while the referee and the state still exist, then
	// takes both down. It also runs for a battle that was stopped early, which is logged as
	// unfinished.
	void Finish()
	{
		result.outcome = combat->Outcome();
		result.rounds = combat->RoundCounter();
		Line(std::string("result ") + OutcomeName(result.outcome) + " tokens " + std::to_string(run->combatTokens)
			+ " heroes lost " + std::to_string(battle->playerController->heroesDefeated));
		// The last chance to read the state, which is destroyed a few lines further on.
		if(setup.onEnded)
			setup.onEnded(*battle);
		// The referee goes before the bus is cleared, the state after it.
		connections.DisconnectAll();
		combat.reset();
		CombatEventManager::ClearAll();
		battle.reset();
		CombatEventManager::ClearAll();
	}

	// Held by reference, so the pack must outlive the battle.
	const Content& pack;
	SoakSetup setup;
	// The referee keeps a pointer to it as its input, and the checks read its dice lists and
	// planner.
	PlayerPolicy policy;
	std::shared_ptr<StageAttempt> run;
	// Left to the destructor, the state would go before the referee, being declared after it.
	// Finish resets both by hand to get the opposite order.
	std::unique_ptr<CombatController> combat;
	std::unique_ptr<BattleState> battle;
	engine::ConnectionList connections;
	SoakResult result;
	bool stopped = false;
	bool occupancyFaulted = false;
	// Units that readied since the last roll; the check of a used ability looks here.
	std::set<const UnitController*> readiedThisRound;
	std::set<const UnitController*> usedThisRound;
	// Whether each unit was alive at the last check, which is how a death or a return to life is
	// noticed.
	std::map<const UnitController*, bool> wasAlive;
	std::map<const UnitController*, float> healthAtDeath;
};

} // namespace

// Group and battle are stored from 0 and written from 1, so group 0, battle 2 reads "group 1
// battle 3". A missing stage or condition is written as 0.
std::string PackBattle::Name() const
{
	std::string name = "stage " + std::to_string(stage ? stage->id : 0) + " group " + std::to_string(group + 1)
		+ " battle " + std::to_string(battle + 1);
	if(defenseStage)
		name += " defense " + std::to_string(defenseStage->id) + " condition "
			+ std::to_string(condition ? condition->id : 0);
	return name;
}

// Lists each stage's battles plain, then again for each defense stage that can use the stage, once
// for each trait of its background. A stage with 2 groups of 3 battles gives 6 entries, and 12
// more under one defense stage with two traits.
std::vector<PackBattle> AllPackBattles(const Content& pack)
{
	std::vector<PackBattle> battles;
	auto addStage = [&battles](const Stage* stage, const DefenseStage* defenseStage, const Trait* condition) {
		if(!stage)
			return;
		for(size_t group = 0; group < stage->enemyGroups.size(); ++group)
		{
			const EnemyGroup* enemies = stage->enemyGroups[group];
			// A missing group counts as having no battles, so the entries made here always point
			// to a group and battle that exist. PackCarries relies on this when it indexes them
			// without a test.
			const size_t count = enemies ? enemies->battles.size() : 0;
			for(size_t battle = 0; battle < count; ++battle)
				battles.push_back({stage, static_cast<int>(group), static_cast<int>(battle), defenseStage, condition});
		}
	};
	for(const Stage* stage : pack.stages.All())
		addStage(stage, nullptr, nullptr);
	for(const DefenseStage* defenseStage : pack.defenseStages.All())
		for(const Stage* stage : defenseStage->possibleStages)
		{
			// Without a background, art or traits the stage is still listed once, with no
			// condition, so that it is not lost from the defense battles.
			const BackgroundArt* art = stage && stage->stageBackground ? stage->stageBackground->backgroundArt : nullptr;
			if(!art || art->backgroundTraits.empty())
				addStage(stage, defenseStage, nullptr);
			else
				for(const TraitProbability& entry : art->backgroundTraits)
					addStage(stage, defenseStage, entry.trait);
		}
	return battles;
}

PackRun SoakSetup::Run() const
{
	PackRun run;
	run.stage = where.stage;
	run.defenseStage = where.defenseStage;
	run.condition = where.condition;
	run.group = where.group;
	run.battle = where.battle;
	run.heroes = heroes;
	run.itemLevels = itemLevels;
	run.combatDie = combatDie;
	return run;
}

// Writes the choices of the setup in one line. Hero 7 at level 3 with item 12 at level 2 and item
// 15 at level 1 reads "7@3[12@2+15@1]".
std::string SoakSetup::Name() const
{
	std::string heroList;
	for(size_t i = 0; i < heroes.size(); ++i)
	{
		const PackRun::Hero& hero = heroes[i];
		heroList += (i ? "," : "") + std::to_string(hero.unit ? hero.unit->id : 0) + "@" + std::to_string(hero.level);
		for(size_t k = 0; k < hero.items.size(); ++k)
		{
			// An item without an entry is written as level 1.
			const auto level = itemLevels.find(hero.items[k]);
			heroList += (k ? "+" : "[") + std::to_string(hero.items[k] ? hero.items[k]->id : 0) + "@"
				+ std::to_string(level == itemLevels.end() ? 1 : level->second);
		}
		if(!hero.items.empty())
			heroList += "]";
	}
	return "seed " + std::to_string(seed) + " " + where.Name() + " heroes " + heroList + " dice "
		+ std::to_string(combatDie ? combatDie->id : 0) + " policy "
		+ (policy == PolicyKind::Random ? "random" : policy == PolicyKind::Greedy ? "greedy" : "idle");
}

// The same pack, battle and seed always give the same setup, since everything random comes from
// one generator. The draws are made in a fixed order, so adding or moving one changes the setups
// of existing seeds.
SoakSetup DrawSetup(const Content& pack, const PackBattle& where, std::uint64_t seed)
{
	// Spreads neighbouring seeds apart: seed 0 starts the generator at 17, seed 1 at 2654435778.
	// Overflow simply wraps, as the type is unsigned.
	engine::SeededRandom pick(seed * 2654435761ull + 17);
	const Globals& globals = pack.globals;
	SoakSetup setup;
	setup.where = where;
	setup.seed = seed;
	// The upper bound of Range is excluded, as the index draws below need, so this is an even
	// choice between two policies. The idle policy is not drawn.
	setup.policy = pick.Range(0, 2) == 0 ? PolicyKind::Random : PolicyKind::Greedy;
	if(!globals.combatDice.empty())
		setup.combatDie = globals.combatDice[static_cast<size_t>(pick.Range(0, static_cast<int>(globals.combatDice.size())))];
	// The equipment of the pack, by slot.
	std::vector<std::vector<const BattleItem*>> bySlot(globals.itemTypes.size());
	// An item goes under each slot whose type equals its own; one whose type is not in the globals
	// is never handed out.
	for(const Item* item : pack.items.All())
		if(const auto* battleItem = dynamic_cast<const BattleItem*>(item))
			for(size_t slot = 0; slot < globals.itemTypes.size(); ++slot)
				if(globals.itemTypes[slot] == battleItem->itemType)
					bySlot[slot].push_back(battleItem);
	// Distinct heroes, as the player fields them.
	std::vector<const Adventurer*> list = globals.adventurers;
	// Draws one to four heroes, or as many as the pack has if fewer. With no heroes at all the
	// loop does not run, and no index is drawn from an empty list.
	const int count = std::min(pick.Range(1, 5), static_cast<int>(list.size()));
	// Kept at 1 or more so that the level draw below has at least one value to choose from.
	const int topLevel = std::max(globals.maxHeroLevel, 1);
	for(int i = 0; i < count; ++i)
	{
		const size_t at = static_cast<size_t>(pick.Range(0, static_cast<int>(list.size())));
		PackRun::Hero hero;
		hero.unit = list[at];
		hero.evoLevel = std::max(hero.unit->startingEvoLevel, 1);
		// Taking the hero out of the local copy is what keeps the team free of repeats.
		list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
		hero.level = pick.Range(1, topLevel + 1);
		for(const std::vector<const BattleItem*>& choices : bySlot)
		{
			// About half the slots are left empty. A slot with no items draws nothing, because the
			// empty test comes first.
			if(choices.empty() || pick.Range(0, 2) == 0)
				continue;
			const BattleItem* item = choices[static_cast<size_t>(pick.Range(0, static_cast<int>(choices.size())))];
			const std::vector<const Adventurer*>& only = item->requiredUnits;
			// An item made for other heroes leaves the slot empty instead of being drawn again, so
			// restricted items lower the chance of a filled slot.
			if(!only.empty() && std::find(only.begin(), only.end(), hero.unit) == only.end())
				continue;
			hero.items.push_back(item);
			// Levels belong to the item, not to its wearer: the first hero to get it draws a level
			// from 1 to 5, and a second hero with the same item shares it.
			if(!setup.itemLevels.count(item))
				setup.itemLevels[item] = pick.Range(1, 6);
		}
		setup.heroes.push_back(std::move(hero));
	}
	return setup;
}

// Sums the counts of another battle into these. A key not seen before starts from zero.
void SoakReach::Add(const SoakReach& other)
{
	auto add = [](auto& into, const auto& from) {
		for(const auto& [key, count] : from)
			into[key] += count;
	};
	add(effectsApplied, other.effectsApplied);
	add(effectsResolved, other.effectsResolved);
	add(lastingPutOn, other.lastingPutOn);
	add(effectTypes, other.effectTypes);
	add(triggersAnswered, other.triggersAnswered);
	add(abilitiesUsed, other.abilitiesUsed);
}

// Gathers the starting effects from heroes, enemies, conditions and items, then follows what each
// effect leads to. Units and abilities are kept as pairs, so an ability shared by two units must
// be used by both.
PackCarries::PackCarries(const Content& pack)
{
	const Globals& globals = pack.globals;
	std::vector<const CombatEffect*> pending;
	auto addAbility = [&](const Adventurer* unit, const Ability* ability) {
		if(!ability)
			return;
		// A unit uses its controlled attack only while an enemy controls it:
		// that each side's units do is enough.
		if(ability == unit->controlledAttack)
			controlledAttacks.insert({unit, ability});
		else
			abilities.insert({unit, ability});
		pending.insert(pending.end(), ability->combatEffects.begin(), ability->combatEffects.end());
	};
	auto addUnit = [&](const Adventurer* unit) {
		if(!unit)
			return;
		for(const Ability* ability : {unit->basicAttack, unit->controlledAttack, unit->passiveAbility,
				unit->criticalAbility})
			addAbility(unit, ability);
		if(unit->secondaryAbilities.empty())
			addAbility(unit, unit->ability);
		else
		{
			// The unit's ability is its special only as one of the list.
			addAbility(unit, unit->ability);
			for(const Ability* ability : unit->secondaryAbilities)
				addAbility(unit, ability);
		}
	};
	for(const Adventurer* hero : globals.adventurers)
		addUnit(hero);
	for(const PackBattle& where : AllPackBattles(pack))
	{
		const EnemyGroup* group = where.stage->enemyGroups[static_cast<size_t>(where.group)];
		for(const EnemyUnit* enemy : group->battles[static_cast<size_t>(where.battle)].enemies)
			addUnit(enemy);
		if(where.condition)
			pending.insert(pending.end(), where.condition->persistentEffects.begin(),
				where.condition->persistentEffects.end());
	}
	// Conditions set on the stage itself are not part of the battles listed above, so they are
	// added here.
	for(const Stage* stage : pack.stages.All())
		if(stage->condition)
			pending.insert(pending.end(), stage->condition->persistentEffects.begin(),
				stage->condition->persistentEffects.end());
	for(const Item* item : pack.items.All())
		if(const auto* battleItem = dynamic_cast<const BattleItem*>(item))
		{
			pending.insert(pending.end(), battleItem->persistentEffects.begin(), battleItem->persistentEffects.end());
			for(const EffectOverride& entry : battleItem->effectOverrides)
				pending.push_back(entry.basePersistentEffect);
		}
	const BattleContent own = BattleContent::Of(pack);
	// The dice's stun is put on by no step of a battle.
	pending.insert(pending.end(), {own.skullEffect, own.fillerEffect, globals.critEffect});

	// Null pointers are dropped here, so the code that fills pending need not test for them. An
	// effect already seen is dropped too, which also ends the walk when effects chain back to each
	// other.
	while(!pending.empty())
	{
		const CombatEffect* effect = pending.back();
		pending.pop_back();
		if(!effect || !effects.insert(effect).second)
			continue;
		effectTypes.insert(effect->effectType);
		// An effect with a trigger is expected to run as a record of its own, so being put on a
		// unit is not enough for it; queued remembers that for Unreached.
		if(effect->triggerType != TriggerType::None)
		{
			triggers.insert(effect->triggerType);
			queued.insert(effect);
		}
		// Blocked types and destroyed effects are named, not carried.
		if(effect->effectType != EffectType::EffectTypeImmune
				&& effect->effectType != EffectType::DestroyPersistentEffect)
			for(const PersistentEffect* next : effect->persistentEffects)
			{
				pending.push_back(next);
				// These two types run the named lasting effects directly, so those must be applied
				// as well, even when they have no trigger themselves.
				if(effect->effectType == EffectType::TriggerPersistentEffect
						|| effect->effectType == EffectType::TriggerPersistentEffectOn)
					queued.insert(next);
			}
		pending.push_back(effect->nextCombatEffect);
	}
}

// Compares what the pack carries with what the battles reached and returns one line for each gap;
// an empty list means full reach. The counts should be summed over many battles, since one battle
// fields only a few units.
std::vector<std::string> PackCarries::Unreached(const SoakReach& reach) const
{
	std::vector<std::string> lines;
	// Looks up without inserting, so the reach stays const and a missing key reads as 0.
	auto count = [](const auto& map, const auto& key) {
		const auto found = map.find(key);
		return found == map.end() ? 0 : found->second;
	};
	for(const CombatEffect* effect : effects)
	{
		const bool lasting = dynamic_cast<const PersistentEffect*>(effect) != nullptr;
		const std::string name = "effect " + std::to_string(effect->id) + " " + effect->name;
		// At most one line is written for each effect. A lasting effect must first have been put
		// on; if it is queued, or is not lasting, it must also have been applied. Type None is
		// only asked to resolve, as there is nothing of it to apply.
		if(lasting && !count(reach.lastingPutOn, effect))
			lines.push_back(name + " is never put on a unit");
		else if((!lasting || queued.count(effect)) && effect->effectType != EffectType::None
				&& !count(reach.effectsApplied, effect))
			lines.push_back(name + (count(reach.effectsResolved, effect) ? " resolves but is never applied to a unit"
				: " never resolves"));
		else if(effect->effectType == EffectType::None && !count(reach.effectsResolved, effect))
			lines.push_back(name + " never resolves");
	}
	for(EffectType type : effectTypes)
		if(type != EffectType::None && !count(reach.effectTypes, type))
			lines.push_back("effect type " + std::to_string(static_cast<int>(type)) + " is never applied");
	for(TriggerType trigger : triggers)
		if(!count(reach.triggersAnswered, trigger))
			lines.push_back("trigger " + std::to_string(static_cast<int>(trigger)) + " is never answered");
	for(const auto& [unit, ability] : abilities)
		if(!count(reach.abilitiesUsed, std::make_pair(unit, ability)))
			lines.push_back("unit " + std::to_string(unit->id) + " " + unit->name + " never uses ability "
				+ std::to_string(ability->id) + " " + ability->name);
	// Heroes first, then enemies. One use by any unit of the side is enough, and a side whose
	// units carry no controlled attack is not reported.
	for(const bool enemies : {false, true})
	{
		bool carried = false;
		bool used = false;
		for(const auto& [unit, ability] : controlledAttacks)
			if((dynamic_cast<const EnemyUnit*>(unit) != nullptr) == enemies)
			{
				carried = true;
				used = used || count(reach.abilitiesUsed, std::make_pair(unit, ability));
			}
		if(carried && !used)
			lines.push_back(std::string("no ") + (enemies ? "enemy" : "hero") + " ever uses its controlled attack");
	}
	return lines;
}

// Fights one battle from start to end. Battles must not overlap, because they share the static
// event bus and the end of each clears it, along with handlers that others have put on it.
SoakResult FightSoak(const Content& pack, const SoakSetup& setup)
{
	Soak soak(pack, setup);
	return soak.Run();
}

} // namespace test
