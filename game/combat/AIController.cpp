/*
 * Scores enemies by their profiles' conditions and turns the scores into readied abilities and
 * queued moves. EnemyTurn drives it: planned spaces are set first, since scores read them, then
 * AssignMana picks a set of abilities, then GetBestMove and SimulateMove alternate until the moves
 * run out. The steps share state: simulatedGridSpace on the units, the order of the enemy team's
 * slots, the tempRed and tempBlue pools, the kept scores and restrictedMoves. Sorting rewrites the
 * team's slots in place, and ViableCombos then walks them in that order.
 */
#include "game/combat/AIController.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/EnemyUnitController.h"
#include "game/combat/GridController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/TargetResolver.h"
#include "game/combat/TeamDice.h"
#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/model/EnemyAI.h"

#include "engine/core/SmallSort.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <array>

namespace {
	// Null when the unit has no definition, is no enemy or has no profile; the priority methods
	// turn that into 0.
	const EnemyAI* Profile(const UnitController& unit)
	{
		const Adventurer* definition = unit.GetAdventurer();
		const EnemyUnit* enemy = definition ? definition->AsEnemyUnit() : nullptr;
		return enemy ? enemy->enemyAi : nullptr;
	}

	// The -1 for a missing space serves the log line only; no score uses it.
	int RowNumber(const GridSpace* space)
	{
		return space ? static_cast<int>(space->row) : -1;
	}

	int ColumnNumber(const GridSpace* space)
	{
		return space ? static_cast<int>(space->column) : -1;
	}
}

void MoveOption::CreateMoveOrder(MoveType moveType, PlayerSide playerSide)
{
	moveOrder = MoveOrder{moveType, playerSide};
}

AIController::AIController(BattleState& newBattle, TeamDice& newEnemyDice, engine::Random& newRandom)
	: battle(newBattle), enemyDice(newEnemyDice), random(newRandom)
{
}

// Each scored condition adds exactly one of its modifiers, except as noted below. A base of 10
// with one condition that holds for +5 and one that fails for -3 gives 12.
float AIController::GetEnemyPriority(const EnemyUnitController& unit, float baseValue,
	const std::vector<AiCondition>& conditions) const
{
	engine::Log::Debug("GetEnemyPriority {} row {} column {}", unit.Name(), RowNumber(unit.simulatedGridSpace),
		ColumnNumber(unit.simulatedGridSpace));
	float priority = baseValue;
	for(const AiCondition& condition : conditions)
	{
		bool scored = true;
		const bool holds = Holds(unit, condition, scored);
		// A condition that cannot be judged adds neither modifier, which differs from one that
		// fails.
		if(!scored)
			continue;
		// LowestAllyHealthBelow works one way: when it fails, its falseModifier is ignored.
		if(holds)
			priority += condition.trueModifier;
		else if(condition.conditionType != AiConditionType::LowestAllyHealthBelow)
			priority += condition.falseModifier;
	}
	return priority;
}

// The caller sets scored to true beforehand; only the cases that cannot judge the unit clear it,
// so a new case needs to touch it only for that.
bool AIController::Holds(const EnemyUnitController& unit, const AiCondition& condition, bool& scored) const
{
	const float value = condition.value;
	switch(condition.conditionType)
	{
		case AiConditionType::RoundsSinceStart:
			return static_cast<float>(roundCounter) >= value;
		case AiConditionType::PlayerHasInitiative:
			// Without the null test, an unset firstTeam would match an unset controller and the
			// condition would hold.
			return battle.firstTeam && battle.firstTeam == battle.playerController.get();
		case AiConditionType::EnemyHasInitiative:
			return battle.firstTeam && battle.firstTeam == battle.enemyController.get();
		case AiConditionType::HealthAbove:
			// Health and token bounds are inclusive, so a value equal to the bound satisfies both
			// Above and Below. The shield cases are strict, and an equal shield satisfies neither.
			return unit.HealthPercent() >= value;
		case AiConditionType::HealthBelow:
			return unit.HealthPercent() <= value;
		case AiConditionType::TokenValueAbove:
			return static_cast<float>(unit.TokenValue()) >= value;
		case AiConditionType::TokenValueBelow:
			return static_cast<float>(unit.TokenValue()) <= value;
		case AiConditionType::HasValidTargets:
		{
			// The count is summed over the ability's effects, so a unit that two effects both
			// count is counted twice: two effects with 2 valid targets each give 4.
			int count = 0;
			ForecastTargets(unit, condition.ability ? condition.ability : unit.SpecialAbility(),
				[&](const CombatEffectTracker& trial) { count += trial.ValidTargetUnits(); });
			return static_cast<float>(count) >= value;
		}
		case AiConditionType::InRow:
			// A unit without a planned space is neither in nor out of the row, so the condition is
			// left unscored.
			scored = unit.simulatedGridSpace != nullptr;
			return scored && unit.simulatedGridSpace->row == condition.row;
		case AiConditionType::InColumn:
			scored = unit.simulatedGridSpace != nullptr;
			return scored && unit.simulatedGridSpace->column == condition.column;
		case AiConditionType::HasStatusEffect:
			return unit.HasStatusEffect(condition.statusEffect);
		case AiConditionType::ShieldAbove:
			return unit.ShieldValue() > value;
		case AiConditionType::ShieldBelow:
			return unit.ShieldValue() < value;
		case AiConditionType::LowestAllyHealthBelow:
		{
			// Fallen allies count: their health is gone.
			const TeamController* team = unit.teamController;
			// The unit's own slot is not skipped, so its own low health can satisfy this too.
			if(team)
				for(const UnitController* ally : team->unitControllers)
					if(ally && ally->HealthPercent() < value)
						return true;
			return false;
		}
		case AiConditionType::RoundsSinceAbility:
			return static_cast<float>(unit.roundsSinceAbility) >= value;
		case AiConditionType::TargetMeleePriority:
		{
			engine::Log::Debug("TargetMeleePriority");
			int sum = 0;
			if(condition.ability)
			{
				engine::Log::Debug("TargetMeleePriority - Ability = {}", condition.ability->name);
				// Definitions are gathered once each, so two targets sharing a definition, or one
				// target hit by several effects, add their meleePriority once. Priorities 3 and 5,
				// with the 3 hit twice, sum to 8.
				std::vector<const Adventurer*> seen;
				ForecastTargets(unit, condition.ability, [&](const CombatEffectTracker& trial) {
					for(const GridSpace* space : trial.targetGridSpaces)
						if(space && space->unitController)
							if(const Adventurer* definition = space->unitController->GetAdventurer())
								if(std::find(seen.begin(), seen.end(), definition) == seen.end())
									seen.push_back(definition);
				});
				if(!seen.empty())
					engine::Log::Debug("TargetMeleePriority - Target Count = {}", seen.size());
				for(const Adventurer* definition : seen)
					sum += definition->meleePriority;
				engine::Log::Debug("TargetMeleePriority - Melee Priority = {}", sum);
			}
			// Without an ability the sum stays 0, so the condition still holds for a value of 0 or
			// less.
			return static_cast<float>(sum) >= value;
		}
		case AiConditionType::StatusEffectOnTarget:
		{
			engine::Log::Debug("StatusEffectOnTarget");
			bool found = false;
			// Without an ability this counts as failed, not as unscored, and the falseModifier
			// applies.
			if(condition.ability)
				ForecastTargets(unit, condition.ability, [&](const CombatEffectTracker& trial) {
					for(const GridSpace* space : trial.targetGridSpaces)
						if(space && space->unitController && space->unitController->HasStatusEffect(condition.statusEffect))
							found = true;
				});
			return found;
		}
		default:
			// Conditions that no rule scores.
			scored = false;
			return false;
	}
}

template <class Visit>
void AIController::ForecastTargets(const EnemyUnitController& unit, const Ability* ability, Visit visit) const
{
	// The visitor is never called for a null ability, so callers keep the 0 or false they started
	// with.
	if(!ability)
		return;
	// A record names its caster as a unit it may act on; a forecast only
	// reads it, and is never queued or applied.
	auto* caster = const_cast<EnemyUnitController*>(&unit);
	for(const CombatEffect* effect : ability->combatEffects)
	{
		CombatEffectTracker trial(effect, caster, caster);
		// Set before the resolver is called, which takes the record with the flag already on it.
		// The resolver also gets the counted random, so a draw made here is noticed by
		// AbilityPriority.
		trial.simulatedEffect = true;
		TargetResolver::FindCombatEffectTargets(trial, battle, random);
		visit(trial);
	}
}

// A result of 0 keeps a unit out of every combination, because ViableCombos takes only priorities
// above 0.
float AIController::AbilityPriority(const EnemyUnitController& unit) const
{
	// A dead enemy is never planned: it would hold its dice and never act.
	const EnemyAI* profile = Profile(unit);
	if(!profile || !unit.alive || unit.Stunned() || unit.Silenced() || unit.Controlled())
		return 0.f;
	if(!keepScores)
		return GetEnemyPriority(unit, profile->basePriority, profile->conditions);
	for(const KeptScore& kept : keptScores)
		if(kept.unit == &unit)
			return kept.priority;
	// The counter rises with each draw, so an unchanged count shows that the score came from the
	// state alone. A count of 7 before and 8 after leaves the score unkept, and the next call
	// draws again.
	const std::uint64_t drawsBefore = random.draws;
	const float priority = GetEnemyPriority(unit, profile->basePriority, profile->conditions);
	if(random.draws == drawsBefore)
		keptScores.push_back({&unit, priority});
	return priority;
}

// Move scores are never kept, because the planned spaces they read change after each chosen move.
// Unlike AbilityPriority, this does not exclude stunned, silenced or controlled units, and
// GetMoveValue leaves out the dead.
float AIController::HorizontalMovePriority(const EnemyUnitController& unit) const
{
	const EnemyAI* profile = Profile(unit);
	const float priority = profile ? GetEnemyPriority(unit, profile->baseHMovePriority,
		profile->horizontalMoveConditions) : 0.f;
	engine::Log::Debug("Getting Enemy Horizontal Priority = {}", priority);
	return priority;
}

float AIController::VerticalMovePriority(const EnemyUnitController& unit) const
{
	const EnemyAI* profile = Profile(unit);
	const float priority = profile ? GetEnemyPriority(unit, profile->baseVMovePriority,
		profile->verticalMoveConditions) : 0.f;
	engine::Log::Debug("Getting Enemy Vertical Move Priority = {}", priority);
	return priority;
}

void AIController::EnemyTurn(int newRoundCounter)
{
	engine::Log::Debug("EnemyTurn");
	// Set before anything is scored, since RoundsSinceStart compares against it.
	roundCounter = newRoundCounter;
	InitializeSimulatedSpaces();
	ForgetScores();
	keepScores = true;
	InitializePairs();
	AssignMana();
	// From here on AbilityPriority must score afresh: readied abilities and shifted planned spaces
	// can change what it reads.
	keepScores = false;
	ForgetScores();
	restrictedMoves.clear();
	// Read once, so the bound stays fixed while moves are being added. The loop can also end
	// sooner, when no move is worth making.
	const int moves = enemyDice.MovesAvailable();
	for(int i = 0; i < moves; ++i)
	{
		MoverDropHandler* mover = GetBestMove();
		if(!mover)
			break;
		// The planned spaces shift now, so the next GetBestMove scores the units where this move
		// would leave them.
		SimulateMove(*mover);
		mover->AddMove();
	}
}

// Planned spaces start again from the real ones, which drops the shifts SimulateMove made in an
// earlier plan.
void AIController::InitializeSimulatedSpaces()
{
	for(EnemyUnitController* unit : EnemyUnits())
		if(unit->gridSpace)
			unit->simulatedGridSpace = unit->gridSpace;
}

// The length of abilityQueues sets how many combinations ViableCombos forms: three living enemies
// give three starting slots.
void AIController::InitializePairs()
{
	engine::Log::Debug("InitializePairs!");
	abilityQueues.clear();
	for(EnemyUnitController* unit : EnemyUnits())
		if(unit->alive)
			abilityQueues.push_back({unit->SpecialAbility(), unit});
	SortEnemyUnitsByPriority();
}

void AIController::SortEnemyUnitsByPriority()
{
	engine::Log::Debug("SortEnemyUnitsByPriority");
	TeamController* team = enemyDice.team;
	if(!team)
		return;
	// Each unit is scored once per sort, so the order is a true ordering
	// even though a score may draw (a forecast of random targets). Equal
	// priorities are settled by a coin drawn per tied unit, in slot order,
	// and equal coins keep slot order.
	struct Entry {
		UnitController* unit = nullptr;
		float priority = 0.f;
		int coin = 0;
	};
	std::array<Entry, TeamController::Slots> entries{};
	for(size_t i = 0; i < entries.size(); ++i)
	{
		entries[i].unit = team->unitControllers[i];
		if(const EnemyUnitController* enemy = entries[i].unit ? entries[i].unit->AsEnemy() : nullptr)
			entries[i].priority = AbilityPriority(*enemy);
		engine::Log::Debug("Enemy {} Priority = {}", i + 1, entries[i].priority);
	}
	// Only occupied slots are compared, so an empty slot's 0 never ties with a unit and costs no
	// draw. Priorities 5, 5 and 3 draw two coins, and coins of 1 and 0 put the second unit first.
	for(Entry& entry : entries)
	{
		if(!entry.unit)
			continue;
		const bool tied = std::any_of(entries.begin(), entries.end(), [&](const Entry& other) {
			return &other != &entry && other.unit && other.priority == entry.priority;
		});
		if(tied)
		{
			entry.coin = random.Range(0, 2);
			engine::Log::Debug("randomNumber = {}", entry.coin);
		}
	}
	engine::StableSortSmall(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
		// Empty slots are settled before priorities are looked at; otherwise their 0 would rank
		// them above units with a negative priority.
		if(!a.unit || !b.unit)
			return a.unit && !b.unit;
		if(a.priority != b.priority)
			return a.priority > b.priority;
		return a.coin < b.coin;
	});
	for(size_t i = 0; i < entries.size(); ++i)
		team->unitControllers[i] = entries[i].unit;
}

// Pass k starts with the full pools and walks the slots from k to the end. With 3 blue mana and
// blue abilities costing 2, 2 and 1 at priorities 9, 8 and 7, pass 0 takes the first and third for
// 16, pass 1 the second and third for 15, and pass 2 the last for 7.
std::vector<AbilitySet> AIController::ViableCombos()
{
	std::vector<AbilitySet> combos;
	// At least one set is formed even with no living enemy, because AssignMana reads the front of
	// the list without testing for an empty one.
	const size_t count = std::max<size_t>(abilityQueues.size(), 1);
	TeamController* team = enemyDice.team;
	for(size_t k = 0; k < count; ++k)
	{
		AbilitySet set;
		tempRed = enemyDice.RedManaAvailable();
		tempBlue = enemyDice.BlueManaAvailable();
		// Sorting again on each pass draws new coins, so tied units may swap places between
		// passes.
		SortEnemyUnitsByPriority();
		if(team)
			for(size_t slot = k; slot < team->unitControllers.size(); ++slot)
			{
				EnemyUnitController* unit = team->unitControllers[slot] ? team->unitControllers[slot]->AsEnemy() : nullptr;
				if(!unit || !unit->alive)
					continue;
				// The mana test comes first: a unit then left out for its
				// priority has still used its share of the pool.
				if(!CheckManaCost(*unit))
					continue;
				if(std::find(set.unitControllers.begin(), set.unitControllers.end(), unit) != set.unitControllers.end())
					continue;
				const float priority = AbilityPriority(*unit);
				if(priority > 0.f)
				{
					set.unitControllers.push_back(unit);
					set.comboValue += priority;
				}
			}
		combos.push_back(std::move(set));
	}
	return combos;
}

// Not a pure test: success pays the cost out of tempRed or tempBlue, so call it once per candidate
// and pass. A cost equal to the pool passes and leaves 0; a mana type other than blue or red
// fails.
bool AIController::CheckManaCost(const UnitController& unit)
{
	// Free gold dice are not counted: the plan is made with blue and red.
	const Ability* ability = unit.SpecialAbility();
	if(!ability)
		return false;
	const int cost = unit.AbilityCost();
	if(ability->manaType == ManaType::Blue && tempBlue >= cost)
	{
		tempBlue -= cost;
		return true;
	}
	if(ability->manaType == ManaType::Red && tempRed >= cost)
	{
		tempRed -= cost;
		return true;
	}
	return false;
}

void AIController::AssignMana()
{
	// A reroll plans the mana again; each one spends a reroll, so this ends.
	while(true)
	{
		std::vector<AbilitySet> combos = ViableCombos();
		// The sort is stable, so among equal values the combination from the earlier starting slot
		// wins.
		engine::StableSortSmall(combos.begin(), combos.end(),
			[](const AbilitySet& a, const AbilitySet& b) { return a.comboValue > b.comboValue; });
		const AbilitySet& best = combos.front();
		// Units join a set only with a positive priority, so a set with units outranks an empty
		// one. An empty front therefore means that no combination holds a unit.
		if(best.unitControllers.empty())
		{
			TeamController* team = enemyDice.team;
			if(team && team->rerolls > 0)
			{
				engine::Log::Debug("Rerolls > 0");
				Reroll();
				continue;
			}
			engine::Log::Debug("Rerolls == {}", team ? team->rerolls : 0);
			return;
		}
		for(EnemyUnitController* unit : best.unitControllers)
		{
			const Ability* ability = unit->SpecialAbility();
			if(ability && (ability->manaType == ManaType::Blue || ability->manaType == ManaType::Red))
				enemyDice.ReadyAbility(*unit);
		}
		return;
	}
}

void AIController::Reroll()
{
	engine::Log::Debug("EnemyController Reroll!");
	// Kept scores hold only for the dice they were made with, so they go before the new roll.
	ForgetScores();
	if(enemyDice.team)
		--enemyDice.team->rerolls;
	enemyDice.ClearDice();
	enemyDice.selectedDice.clear();
	// These rolls use the same counted stream as the coins and forecasts, so their number and
	// order are part of what a replay must repeat.
	for(Die& die : enemyDice.dice)
		die.Initialize(enemyDice.RollDie(nullptr, random), &enemyDice);
}

// Scores up to four moves by the units planned on the two spaces each would swap, and records the
// winner's type so that it is not chosen again this turn. Repeating a type would swap the same
// spaces back.
MoverDropHandler* AIController::GetBestMove()
{
	TeamController* team = enemyDice.team;
	if(!team)
		return nullptr;
	const std::vector<UnitController*> slots(team->unitControllers.begin(), team->unitControllers.end());
	const UnitController* tf = GridController::SimulatedSpace(Row::Top, Column::Front, slots);
	const UnitController* tb = GridController::SimulatedSpace(Row::Top, Column::Back, slots);
	const UnitController* bf = GridController::SimulatedSpace(Row::Bottom, Column::Front, slots);
	const UnitController* bb = GridController::SimulatedSpace(Row::Bottom, Column::Back, slots);
	std::vector<MoveOption> options;
	auto consider = [&](MoveType type, const UnitController* first, const UnitController* second, bool horizontal) {
		if(!CheckMoveAllowed(type))
			return;
		MoveOption& option = options.emplace_back();
		option.CreateMoveOrder(type, team->playerSide);
		option.moveValue = GetMoveValue(first, second, horizontal);
	};
	consider(MoveType::Top, tf, tb, true);
	consider(MoveType::Bottom, bf, bb, true);
	consider(MoveType::Front, tf, bf, false);
	consider(MoveType::Back, tb, bb, false);
	// Among equal values the option formed first wins.
	engine::StableSortSmall(options.begin(), options.end(),
		[](const MoveOption& a, const MoveOption& b) { return a.moveValue > b.moveValue; });
	// Ends the planning when all types are used or the best value is 0 or less. Written as a
	// negated comparison, it also stops on a value that is not a number.
	if(options.empty() || !(options.front().moveValue > 0.f))
		return nullptr;
	restrictedMoves.push_back(options.front().moveOrder.moveType);
	return enemyDice.GetMoveHandler(options.front().moveOrder.moveType);
}

// A missing, dead or non-enemy unit adds 0. Scores of 4 and -6 give -2, so one unit's reluctance
// can outweigh the other's gain.
float AIController::GetMoveValue(const UnitController* first, const UnitController* second, bool horizontalMove) const
{
	float value = 0.f;
	for(const UnitController* unit : {first, second})
		if(const EnemyUnitController* enemy = unit ? unit->AsEnemy() : nullptr; enemy && enemy->alive)
			value += horizontalMove ? HorizontalMovePriority(*enemy) : VerticalMovePriority(*enemy);
	return value;
}

bool AIController::CheckMoveAllowed(MoveType moveType) const
{
	return std::find(restrictedMoves.begin(), restrictedMoves.end(), moveType) == restrictedMoves.end();
}

// Only simulatedGridSpace changes here; the units' real spaces stay as they are.
void AIController::SimulateMove(const MoverDropHandler& mover)
{
	const std::vector<GridSpace*>& spaces = battle.layout.Spaces(PlayerSide::Enemy);
	auto vertical = [&](Column column) {
		CombatEventManager::SimulateVerticalMove(column);
		// Each unit is visited once and flips its own row, so units at top front and bottom front
		// trade places. If no opposite space is found, the unit keeps its planned one.
		for(EnemyUnitController* unit : EnemyUnits())
			if(unit->simulatedGridSpace && unit->simulatedGridSpace->column == column)
				if(GridSpace* to = GridController::GetGridSpace(
						GridController::GetOppositeRow(unit->simulatedGridSpace->row), column, spaces))
					unit->simulatedGridSpace = to;
	};
	auto horizontal = [&](Row row) {
		CombatEventManager::SimulateHorizontalMove(row);
		for(EnemyUnitController* unit : EnemyUnits())
			if(unit->simulatedGridSpace && unit->simulatedGridSpace->row == row)
				if(GridSpace* to = GridController::GetGridSpace(row,
						GridController::GetOppositeColumn(unit->simulatedGridSpace->column), spaces))
					unit->simulatedGridSpace = to;
	};
	switch(mover.moveType)
	{
		case MoveType::Top: horizontal(Row::Top); break;
		case MoveType::Bottom: horizontal(Row::Bottom); break;
		case MoveType::Front: vertical(Column::Front); break;
		case MoveType::Back: vertical(Column::Back); break;
		default: break;
	}
}

// Lists enemies in current slot order, which sorting changes. Dead ones are included, so callers
// that need living units test alive themselves.
engine::SmallList<EnemyUnitController*, 4> AIController::EnemyUnits() const
{
	engine::SmallList<EnemyUnitController*, 4> units;
	if(enemyDice.team)
		for(UnitController* unit : enemyDice.team->unitControllers)
			if(EnemyUnitController* enemy = unit ? unit->AsEnemy() : nullptr)
				units.push_back(enemy);
	return units;
}
