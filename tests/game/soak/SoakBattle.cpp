/*
 * Fights one battle of the content pack without a screen and turns what happens into a hashed
 * event log and a list of faults. FightSoak makes a Soak, whose Run builds the battle, subscribes
 * to the combat bus, steps the battle clock until an outcome or a bound, and tears everything
 * down. The bus handlers do the watching: checks write through Fault, the recorder through Line,
 * and both end up in the one SoakResult. AllPackBattles lists what can be fought and DrawSetup
 * derives heroes, levels and policy from a seed. The bus is shared by the whole program, so
 * battles must be fought one after another.
 */
#include "tests/game/soak/SoakBattle.h"

#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatPhase.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/GridSpace.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatEffect.h"
#include "game/model/Content.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/Stage.h"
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

// Rounds to three decimals, so 1.23456 is written as 1.235. A value too long for the buffer is cut
// to 31 characters, and snprintf still ends the text with a null.
std::string Fixed(double value)
{
	char text[32];
	std::snprintf(text, sizeof text, "%.3f", value);
	return text;
}

// One line's worth of 64-bit FNV-1a, continued from the hash of the lines before it. The newline
// mixed in at the end keeps line borders in the hash: "ab" then "c" differs from "a" then "bc".
std::uint64_t Fnv(std::uint64_t hash, const std::string& line)
{
	for(char c : line)
	{
		// Without the cast a char above 127 could be negative where char is signed, and its sign
		// bits would spread over the whole hash.
		hash ^= static_cast<unsigned char>(c);
		hash *= 1099511628211ull;
	}
	hash ^= '\n';
	hash *= 1099511628211ull;
	return hash;
}

const char* OutcomeName(BattleOutcome outcome)
{
	switch(outcome)
	{
		case BattleOutcome::Won: return "won";
		case BattleOutcome::Lost: return "lost";
		case BattleOutcome::Aborted: return "aborted";
		case BattleOutcome::None: break;
	}
	// Reached for None and for a value outside the enum, so the caller gets a name in each case.
	return "unfinished";
}

// One battle in progress: the state, the referee, the recorder and the checks.
class Soak {
public:
	// The policy's seed is the battle's seed with some bits flipped, so the player's choices and
	// the battle itself do not start from the same number. The battle gets the plain seed in
	// Build.
	Soak(const Content& newPack, const SoakSetup& newSetup)
		: pack(newPack), setup(newSetup), policy(newSetup.policy, newSetup.seed ^ 0x9e3779b97f4a7c15ull)
	{
		// The standard FNV-1a starting value. With recording off no line is hashed and the result
		// keeps this number.
		result.logHash = 14695981039346656037ull;
	}

	// Good for one battle: the result is moved out and Finish destroys the battle. When Build
	// fails, the result goes back with its set-up fault, and nothing has been subscribed yet.
	SoakResult Run()
	{
		if(!Build())
			return std::move(result);
		Subscribe();
		Play();
		Finish();
		connections.DisconnectAll();
		// The result is a member, which a plain return would copy, log and all.
		return std::move(result);
	}

private:
	bool Build()
	{
		const Globals& globals = pack.globals;
		std::vector<std::shared_ptr<StageUnitTracker>> team;
		// A hero without a matching entry in levels is fielded at level 1. SoakSetup::Name prints
		// the same default, so the name in a fault agrees with what was fought.
		for(size_t i = 0; i < setup.heroes.size(); ++i)
			team.push_back(std::make_shared<StageUnitTracker>(std::make_shared<UnitInstance>(setup.heroes[i],
				i < setup.levels.size() ? setup.levels[i] : 1, 1)));
		run = std::make_shared<StageAttempt>(setup.where.stage, team);
		// The group is checked before it is used as an index below. The controller does not exist
		// yet, so this fault is put in the result with round 0 and gets no log line.
		if(setup.where.group < 0 || setup.where.group >= static_cast<int>(run->enemyGroupTrackers.size()))
		{
			Fault("set-up", "the stage has no such enemy group");
			return false;
		}
		run->currentEnemyGroup = run->enemyGroupTrackers[static_cast<size_t>(setup.where.group)];
		run->currentEnemyGroup->SetBattlesCompleted(setup.where.battle);
		run->teamDefeated = true;

		BattleSettings battleSettings;
		battleSettings.globals = &globals;
		battleSettings.stageAttempt = run;
		battleSettings.currentCombatDie = globals.startingDice;
		CombatSettings settings;
		settings.input = &policy;
		settings.view = setup.view;
		settings.seed = setup.seed;
		settings.maxRecordsPerPhase = setup.maxRecordsPerPhase;
		// The referee first: what the set-up queues waits in its queue.
		combat = std::make_unique<CombatController>(settings);
		battle = BattleSetup::Build(battleSettings);
		if(!battle)
		{
			Fault("set-up", "the battle could not be built");
			return false;
		}
		// The hook sees the finished state before the controller is initialized with it, so
		// changes it makes are in place when the fight begins, and the health and life noted below
		// include them.
		if(setup.onBuilt)
			setup.onBuilt(*battle);
		combat->Initialize(*battle);
		policy.Attach(*combat);
		for(UnitController* unit : battle->unitControllers)
			if(unit)
			{
				// The starting point for Check. A unit missing from the map would read as dead
				// before, and a living one would then be reported as alive again.
				wasAlive[unit] = unit->alive;
				healthAtDeath[unit] = unit->currentHealth;
			}
		return true;
	}

	// Names a unit by side and slot as well as by name, as in "h0:" or "e2:" before it, so two
	// enemies of the same name stay apart. The slot number is the same in each run of a seed,
	// which a pointer would not be, and that keeps the log comparable.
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

	// Finds the die by its address within the policy's two dice lists, so a copy of a die would
	// come out as "die?".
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

	// Puts the clock time and the round before the text, for example "1.500 r2 roll". It needs a
	// living controller, which is why Finish writes its line before the reset.
	void Line(const std::string& text)
	{
		if(!setup.record)
			return;
		std::string line = Fixed(combat->Clock().Now()) + " r" + std::to_string(combat->RoundCounter()) + " "
			+ text;
		// Hashed before the move below empties the line. Hash and count go on when keepLog is off,
		// so long runs can be compared without storing their text.
		result.logHash = Fnv(result.logHash, line);
		++result.logLines;
		if(setup.keepLog)
			result.log.push_back(std::move(line));
	}

	void Fault(const std::string& where, const std::string& what)
	{
		// The log shows where it broke, among the events that led there.
		if(combat)
			Line("fault: " + what);
		// Twelve faults are written in full. The thirteenth finds the list at 12 and adds the
		// closing note, which makes the size 13, so neither branch matches from then on. The log
		// line above is still written for later faults.
		if(result.faults.size() < MaxFaultsWritten)
			result.faults.push_back(setup.Name() + " round " + std::to_string(combat ? combat->RoundCounter() : 0)
				+ " at " + where + ": " + what);
		else if(result.faults.size() == MaxFaultsWritten)
			result.faults.push_back("(more faults left out)");
	}

	// The checks are wanted in each run, the recorder just when a log is asked for.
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
		// A roll opens the round, so the two sets start empty here. A unit left in them from the
		// round before would be reported for using its ability twice, or pass as readied when it
		// was not.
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
		connections += Bus::OnAbilityUsed.Subscribe([this](UnitController* unit) {
			if(unit && !unit->alive)
				Fault("an ability used", "dead " + Label(unit) + " uses its ability");
			// Using an ability needs an earlier ready event since the last roll.
			if(!readiedThisRound.count(unit))
				Fault("an ability used", Label(unit) + " uses an ability not readied this round");
			// insert reports false in second when the unit was already in the set, so one call
			// both notes the use and finds the repeat.
			if(!usedThisRound.insert(unit).second)
				Fault("an ability used", Label(unit) + " uses its ability twice in one round");
		});
		// Measures the queue at each triggered effect, which gives longestQueue its peak and
		// records its total. Past maxQueue the fault is written once, as stopped then blocks the
		// test.
		connections += Bus::OnCombatEffectTriggered.Subscribe([this](CombatEffectTracker* tracker) {
			const size_t queued = combat->CombatEffectQueue().size();
			result.longestQueue = std::max(result.longestQueue, queued);
			++result.records;
			if(queued > setup.maxQueue && !stopped)
			{
				Fault("effect " + EffectName(tracker), "the effect queue holds " + std::to_string(queued)
					+ " records, more than " + std::to_string(setup.maxQueue) + ": content that loops");
				// Does not break off the current step: Play looks at the flag before it asks the
				// clock for the next one.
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
		// The health test is written as "not at least 1" rather than "below 1" so that a NaN, for
		// which each comparison is false, is caught too.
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
		// Die types, trigger types, rows and columns are logged as their enum numbers. Reordering
		// one of those enums changes the lines and the hash even when the battle plays out the
		// same.
		connections += Bus::OnDieRolled.Subscribe([this](Die* die) {
			Line("die " + DieLabel(die) + " shows " + std::to_string(static_cast<int>(die->Type())));
		});
		// A unit is named before a move is considered, so a die that wrongly pays for both shows
		// the unit here, and CheckDice reports the double use.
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
		connections += Bus::OnCombatEffectTriggered.Subscribe([this](CombatEffectTracker* tracker) {
			Line("effect " + EffectName(tracker) + " by " + Label(tracker ? tracker->owner : nullptr) + " as "
				+ Label(tracker ? tracker->caster : nullptr) + " queue "
				+ std::to_string(combat->CombatEffectQueue().size()));
		});
		// Writes whether the requirements were met, whether it missed, and for each target its
		// label, "=" with the effect value and "/" with its health at that moment. A hit of 5 that
		// leaves 12 ends in "=5.000/12.000".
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
					// There can be fewer values than targets. A target without one is logged with
					// its health alone.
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
			// A side whose dice have no team yet has nothing to compare against.
			if(!dice->team)
				continue;
			if(dice->team->rerolls < 0)
				Fault(where, "the " + side + " have " + std::to_string(dice->team->rerolls) + " rerolls");
			std::map<const UnitController*, int> paidBy;
			std::map<const MoverDropHandler*, int> movesPaid;
			for(const Die& die : dice->dice)
			{
				if(die.unitController && die.moveDropHandler)
					Fault(where, DieLabel(&die) + " pays for " + Label(die.unitController) + " and a move at once");
				// The assigned flag must agree with the two pointers: set when one of them is,
				// clear when both are null. The message tells which way they disagree.
				if(die.assigned != (die.unitController || die.moveDropHandler))
					Fault(where, DieLabel(&die) + (die.assigned ? " is taken by nothing" : " pays while free"));
				if(die.unitController)
				{
					// Counted over the whole list first, because the limit of three dice for a
					// unit and one for a move can be judged just when the last die has been seen.
					++paidBy[die.unitController];
					if(die.unitController->teamController != dice->team)
						Fault(where, DieLabel(&die) + " pays for " + Label(die.unitController) + " of the other side");
				}
				if(die.moveDropHandler)
					++movesPaid[die.moveDropHandler];
			}
			for(const auto& [unit, count] : paidBy)
				if(count > 3)
					Fault(where, Label(unit) + " holds " + std::to_string(count) + " dice");
			for(const auto& [mover, count] : movesPaid)
				if(count > 1)
					Fault(where, "one queued move holds " + std::to_string(count) + " dice");
			// A set drops repeats, so a size smaller than the list's means that some unit is
			// listed twice. The queued moves below are tested the same way.
			std::set<const UnitController*> readied(dice->readiedUnits.begin(), dice->readiedUnits.end());
			if(readied.size() != dice->readiedUnits.size())
				Fault(where, "the " + side + " list a readied unit twice");
			std::set<const MoverDropHandler*> moves(dice->newMoveQueue.begin(), dice->newMoveQueue.end());
			if(moves.size() != dice->newMoveQueue.size())
				Fault(where, "the " + side + " queue one move twice");
			// Compares the whole queue with the number of moves the dice allow, which the
			// die-by-die tests above cannot show.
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
		// Fault returns nothing, so growth of the list is what tells the last line of this method
		// that something was found.
		const size_t before = result.faults.size();
		// Built from the spaces' side, while each unit also names its own space. Holding the two
		// views against each other is what brings out a unit that moved in one and not in the
		// other.
		std::map<const UnitController*, std::vector<const GridSpace*>> heldBy;
		for(PlayerSide side : {PlayerSide::Player, PlayerSide::Enemy})
			for(const GridSpace* space : battle->layout.Spaces(side))
				if(space && space->unitController)
					heldBy[space->unitController].push_back(space);
		for(const UnitController* unit : battle->unitControllers)
		{
			if(!unit)
				continue;
			// Looking up a unit that holds no space adds an empty list for it, which serves the
			// tests below as "holds 0 spaces". The reference stays valid, as a map does not move
			// its entries.
			const std::vector<const GridSpace*>& spaces = heldBy[unit];
			if(!unit->alive)
			{
				if(!spaces.empty())
					Fault(where, "dead " + Label(unit) + " holds " + SpaceName(spaces.front()));
				continue;
			}
			// The order of these tests matters: front may be read in the later branches because
			// exactly one space is known to be held there.
			if(spaces.size() != 1)
				Fault(where, Label(unit) + " holds " + std::to_string(spaces.size()) + " spaces"
					+ (spaces.empty() ? "" : ", " + SpaceName(spaces.front()) + " and " + SpaceName(spaces.back())));
			else if(unit->gridSpace != spaces.front())
				Fault(where, Label(unit) + " stands on " + SpaceName(spaces.front()) + " but names "
					+ SpaceName(unit->gridSpace));
			else if(spaces.front()->playerSide != unit->playerSide)
				Fault(where, Label(unit) + " stands on the other side's " + SpaceName(spaces.front()));
		}
		// Catches holders that are not among the battle's units. The empty lists added above
		// belong to units that are, so front is not reached on an empty list.
		for(const auto& [unit, spaces] : heldBy)
			if(std::find(battle->unitControllers.begin(), battle->unitControllers.end(), unit)
					== battle->unitControllers.end())
				Fault(where, "a unit of no slot, " + Label(unit) + ", holds " + SpaceName(spaces.front()));
		occupancyFaulted = result.faults.size() != before;
	}

	static std::string SpaceName(const GridSpace* space)
	{
		if(!space)
			return "no space";
		static const char* rows[] = {"top", "bottom", "centre", "none"};
		static const char* columns[] = {"front", "back", "centre", "none"};
		// The clamps keep the index within the four names, so even a row or column outside the
		// enum can be put into a fault message.
		return std::string(space->playerSide == PlayerSide::Player ? "heroes' " : "enemies' ")
			+ rows[std::clamp(static_cast<int>(space->row), 0, 3)] + " "
			+ columns[std::clamp(static_cast<int>(space->column), 0, 3)];
	}

	// Looks over each unit, the grid, the run's tokens, the planner's mana and the dice. It
	// compares with what the previous call noted, so it catches changes between two calls as well
	// as bad values.
	void Check(const std::string& where)
	{
		for(UnitController* unit : battle->unitControllers)
		{
			if(!unit)
				continue;
			const float health = unit->currentHealth;
			const float max = unit->MaxHealth();
			// Comes first because a NaN would slip through the comparison with the maximum.
			if(!std::isfinite(health))
				Fault(where, Label(unit) + " has health " + Fixed(health));
			else if(health > max + 0.01f)
				Fault(where, Label(unit) + " has health " + Fixed(health) + " above its maximum " + Fixed(max));
			if(unit->stolenTokens < 0)
				Fault(where, Label(unit) + " has stolen " + std::to_string(unit->stolenTokens) + " tokens");
			if(unit->damageTaken < 0)
				Fault(where, Label(unit) + " has taken " + std::to_string(unit->damageTaken) + " damage");
			// A reference into the map, so the assignment at the end of the loop updates the
			// stored state for the next call.
			bool& before = wasAlive[unit];
			// The health at the moment death is first seen becomes the ceiling for that unit.
			// After dying at -3 it may sink to -5, but a rise to 0 is a fault.
			if(before && !unit->alive)
				healthAtDeath[unit] = health;
			else if(!before && unit->alive)
				Fault(where, Label(unit) + " is alive again");
			else if(!unit->alive && health > healthAtDeath[unit] + 0.01f)
				Fault(where, "dead " + Label(unit) + " gains health: " + Fixed(healthAtDeath[unit]) + " to "
					+ Fixed(health));
			// Stored even after a fault, so a unit that came back to life is reported once and
			// then followed as a living one.
			before = unit->alive;
		}
		CheckOccupancy(where);
		if(run->combatTokens < 0)
			Fault(where, "the run holds " + std::to_string(run->combatTokens) + " tokens");
		// The planner may be absent, and then there is no planned mana to test.
		if(policy.planner && (policy.planner->tempRed < 0 || policy.planner->tempBlue < 0))
			Fault(where, "the planner counts " + std::to_string(policy.planner->tempRed) + " red and "
				+ std::to_string(policy.planner->tempBlue) + " blue mana");
		CheckDice(where);
	}

	// Drives the battle by the clock alone, then sorts out why the loop ended. Passing the round
	// limit sets cutOff and is not a fault; running out of steps or of work without an outcome is.
	void Play()
	{
		std::uint64_t steps = 0;
		BattleClock& clock = combat->Clock();
		// RunNext stands last so that no further step is taken once a bound is reached. It returns
		// false when the clock has nothing left to run, and such a step is not counted. With
		// maxRounds 60 the loop ends when the counter shows 61.
		while(!stopped && combat->Outcome() == BattleOutcome::None && combat->RoundCounter() <= setup.maxRounds
				&& steps < setup.maxSteps && clock.RunNext())
			++steps;
		// The handler that set the flag has already written the fault, and the battle is not
		// played on.
		if(stopped)
			return;
		if(combat->Outcome() == BattleOutcome::Aborted)
			Fault("the end", "more than " + std::to_string(setup.maxRecordsPerPhase)
				+ " records in one phase: the battle was stopped, content that loops");
		else if(combat->Outcome() == BattleOutcome::None)
		{
			// The step limit is tested before the round limit, and a stall is what remains when
			// neither was reached.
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

	// Reads outcome, rounds and the losses while controller and state still exist, then takes them
	// down.
	void Finish()
	{
		result.outcome = combat->Outcome();
		result.rounds = combat->RoundCounter();
		Line(std::string("result ") + OutcomeName(result.outcome) + " tokens " + std::to_string(run->combatTokens)
			+ " heroes lost " + std::to_string(battle->playerController->heroesDefeated));
		// The referee goes before the bus is cleared, the state after it.
		connections.DisconnectAll();
		// By now the handlers are disconnected. They read the controller and the state, so an
		// event raised during the teardown must not reach them.
		combat.reset();
		CombatEventManager::ClearAll();
		battle.reset();
		CombatEventManager::ClearAll();
	}

	// Held by reference, so the pack must outlive the Soak. The set-up is a copy.
	const Content& pack;
	SoakSetup setup;
	// Declared before the controller, which is given its address as input, so on destruction the
	// controller goes first.
	PlayerPolicy policy;
	std::shared_ptr<StageAttempt> run;
	std::unique_ptr<CombatController> combat;
	std::unique_ptr<BattleState> battle;
	engine::ConnectionList connections;
	SoakResult result;
	bool stopped = false;
	// Set after the first occupancy fault and not cleared, which ends the grid checks for this
	// battle while the others go on.
	bool occupancyFaulted = false;
	std::set<const UnitController*> readiedThisRound;
	std::set<const UnitController*> usedThisRound;
	std::map<const UnitController*, bool> wasAlive;
	// Filled with the starting health in Build and overwritten by Check when a unit is first seen
	// dead.
	std::map<const UnitController*, float> healthAtDeath;
};

} // namespace

// Counts from 1 for the reader while the fields count from 0: group 0, battle 2 reads "group 1
// battle 3". Without a stage the id is shown as 0.
std::string PackBattle::Name() const
{
	return "stage " + std::to_string(stage ? stage->id : 0) + " group " + std::to_string(group + 1) + " battle "
		+ std::to_string(battle + 1);
}

std::vector<PackBattle> AllPackBattles(const Content& pack)
{
	std::vector<PackBattle> battles;
	for(const Stage* stage : pack.stages.All())
		for(size_t group = 0; group < stage->enemyGroups.size(); ++group)
		{
			const EnemyGroup* enemies = stage->enemyGroups[group];
			// A null group adds no battles but still uses up its number, so the groups after it
			// keep the index that Build looks up.
			const size_t count = enemies ? enemies->battles.size() : 0;
			for(size_t battle = 0; battle < count; ++battle)
				battles.push_back({stage, static_cast<int>(group), static_cast<int>(battle)});
		}
	return battles;
}

// Holds what is needed to fight the same battle again. Heroes are written as id@level, so ids 3
// and 7 with the single level 2 give "3@2,7@1".
std::string SoakSetup::Name() const
{
	std::string heroList;
	for(size_t i = 0; i < heroes.size(); ++i)
		heroList += (i ? "," : "") + std::to_string(heroes[i] ? heroes[i]->id : 0) + "@"
			+ std::to_string(i < levels.size() ? levels[i] : 1);
	return "seed " + std::to_string(seed) + " " + where.Name() + " heroes " + heroList + " policy "
		+ (policy == PolicyKind::Random ? "random" : policy == PolicyKind::Greedy ? "greedy" : "idle");
}

// The same seed and pack give the same set-up. The battle plays no part in the draws, so one seed
// brings the same heroes and policy to each battle. Adding or reordering a draw changes what
// existing seeds stand for.
SoakSetup DrawSetup(const Content& pack, const PackBattle& where, std::uint64_t seed)
{
	engine::SeededRandom pick(seed * 2654435761ull + 17);
	SoakSetup setup;
	setup.where = where;
	setup.seed = seed;
	// Range leaves out its upper bound, so this is 0 or 1. Idle is not drawn and must be set by
	// the caller.
	setup.policy = pick.Range(0, 2) == 0 ? PolicyKind::Random : PolicyKind::Greedy;
	// Distinct heroes, as the player fields them.
	std::vector<const Adventurer*> list = pack.globals.adventurers;
	// Draws 1 to 4 and then limits it to the heroes there are. An empty list gives 0, and the loop
	// below does not draw from an empty range.
	const int count = std::min(pick.Range(1, 5), static_cast<int>(list.size()));
	for(int i = 0; i < count; ++i)
	{
		const size_t at = static_cast<size_t>(pick.Range(0, static_cast<int>(list.size())));
		setup.heroes.push_back(list[at]);
		// Taking the hero out of the local copy is what prevents a second pick. The pack's own
		// list is left as it was.
		list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
		setup.levels.push_back(pick.Range(1, 6));
	}
	return setup;
}

// Each call starts from a fresh Soak, so no sets, maps or faults carry over from one battle to the
// next.
SoakResult FightSoak(const Content& pack, const SoakSetup& setup)
{
	Soak soak(pack, setup);
	return soak.Run();
}

} // namespace test
