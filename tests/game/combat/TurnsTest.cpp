// Team and unit turns: what a unit does with its turn (basic attack, readied
// special, silenced, stunned, controlled, dead), the queued moves, the
// position order after the moves, and the allies told of a death.
#include "tests/game/combat/FlowFixture.h"

#include "game/combat/TeamController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::FlowBattle;

// What is done to the hero before its turn comes. Silenced, Stunned and Controlled are lasting
// effects, while Dead is a flag cleared once the battle is under way.
enum class State { Plain, Silenced, Stunned, Controlled, Dead };

// Each case runs a fresh battle up to its first phase end and reads the outcome from the battle's
// log and the hero's own counters.
TEST(CombatTurns, AUnitUsesWhatItsStateAllowsAndGivesBackAnUnusedDie)
{
	struct Case {
		const char* name;
		State state;
		bool readied;
		// The complete list of effect lines, in order. An empty list means the turn passes without
		// any ability.
		std::vector<std::string> effects;
		bool used;
		// Expected even for the plain hero, who was never readied. The readied hero who gets to
		// use its special is the one case without it.
		bool unreadied;
		bool silencedTrigger;
	};
	const Case cases[] = {
		{"plain", State::Plain, false, {"effect basic"}, false, true, false},
		{"readied", State::Plain, true, {"effect special"}, true, false, false},
		{"silenced", State::Silenced, true, {"effect basic"}, false, true, true},
		{"stunned", State::Stunned, true, {}, false, true, false},
		{"controlled", State::Controlled, true, {"effect controlled"}, false, true, false},
		{"dead", State::Dead, true, {}, false, true, false},
	};
	for(const Case& c : cases)
	{
		FlowBattle flow;
		Adventurer* definition = flow.Definition(100.f, 0.f, 5.f);
		definition->basicAttack = flow.AbilityOf(flow.Effect(EffectType::None, 0.f, "basic"), false);
		definition->controlledAttack = flow.AbilityOf(flow.Effect(EffectType::None, 0.f, "controlled"), false);
		// Three abilities with differently named effects, so the log line alone tells which of
		// them was played.
		definition->secondaryAbilities.push_back(flow.AbilityOf(flow.Effect(EffectType::None, 0.f, "special"), false));
		UnitController& hero = flow.Hero(0, definition, test::TF);
		flow.Hero(1, flow.Definition(100.f, 0.f, 5.f), test::BF);
		flow.Enemy(0, flow.Definition(100.f, 0.f, 1.f, true), test::TF);
		// Plain and Dead also fall through to Controlled here, so the condition below must keep
		// them from receiving the effect.
		const EffectType status = c.state == State::Silenced ? EffectType::Silence
			: c.state == State::Stunned ? EffectType::Stun : EffectType::Controlled;
		if(c.state == State::Silenced || c.state == State::Stunned || c.state == State::Controlled)
			hero.AddEffect(&flow.Lasting(status, 0.f), &hero, 0.f);
		if(c.readied)
			flow.input.heroPlan.readiedUnits.push_back(&hero);
		CombatController& combat = flow.Start();
		// The flag is cleared directly, without Die, at a time after the start and before the
		// hero's turn, so it is the turn itself that has to notice the death.
		if(c.state == State::Dead)
			combat.Clock().After(3.2f, [&]() { hero.alive = false; });
		// The count a hero still shows when its special went unused; using the special sets it to
		// 0.
		const int roundsBefore = 2;

		// Stops at the first phase end, or when the clock has nothing more to run, so a battle
		// that stalls cannot loop here for ever.
		while(flow.Lines("phase end").empty() && combat.Clock().RunNext())
			;

		EXPECT_EQ(flow.Lines("effect"), c.effects) << c.name;
		EXPECT_EQ(!flow.Lines("used hero").empty(), c.used) << c.name;
		EXPECT_EQ(!flow.Lines("unready " + hero.Name()).empty(), c.unreadied) << c.name;
		// The log writes a trigger by its enum number, so the text to look for is built from the
		// enum.
		const std::string silenced = "trigger " + std::to_string(static_cast<int>(TriggerType::OnSilencedAbility));
		EXPECT_EQ(!flow.Lines(silenced).empty(), c.silencedTrigger) << c.name;
		EXPECT_FALSE(hero.abilityReady) << c.name;
		EXPECT_EQ(hero.roundsSinceAbility, c.used ? 0 : roundsBefore) << c.name;
	}
}

// The plans are set before the start, and the log is then reduced to moves and death checks, so
// one list shows how the two interleave.
TEST(CombatTurns, QueuedMovesPlayInOrderEachFollowedByItsOwnDeathCheck)
{
	FlowBattle flow;
	flow.Hero(0, flow.Definition(100.f, 0.f, 5.f), test::TF);
	flow.Enemy(0, flow.Definition(100.f, 0.f, 1.f, true), test::TF);
	flow.input.heroPlan.moves = {MoveType::Top, MoveType::Front, MoveType::None};
	flow.input.enemyPlan.moves = {MoveType::Back};
	CombatController& combat = flow.Start();
	while(flow.Lines("phase end").empty() && combat.Clock().RunNext())
		;
	std::vector<std::string> order;
	// rfind with position 0 is a prefix test, so lines of moves are kept whatever follows the
	// word, while the death check must match the whole line.
	for(const std::string& line : flow.log)
		if(line.rfind("move", 0) == 0 || line == "deaths")
			order.push_back(line);
	// Top is logged as a move of a row, Front and Back as moves of a column, each with its enum
	// number.
	const std::string row = "move row " + std::to_string(static_cast<int>(Row::Top));
	const std::string front = "move column " + std::to_string(static_cast<int>(Column::Front));
	const std::string back = "move column " + std::to_string(static_cast<int>(Column::Back));
	// Roll, hide and start checks, then the heroes' moves, the hero, the
	// enemies' move and the enemy: the unknown move type moves nothing but
	// still takes its turn.
	EXPECT_EQ(order, (std::vector<std::string>{"deaths", "deaths", "deaths", row, "deaths", front, "deaths", "deaths",
		"deaths", back, "deaths", "deaths"}));
}

// Sorts a team directly, without starting a battle, then translates the units back into place
// numbers.
TEST(CombatTurns, UnitsActInPositionOrderWithEmptySlotsLast)
{
	using test::BB;
	using test::BF;
	using test::TB;
	using test::TF;
	struct Case {
		std::vector<int> slots; // index into places, -1 for an empty slot
		std::vector<int> expected;
	};
	// Listed in the order the sort should give, front column first and top before bottom, so a
	// correct result reads as rising numbers.
	const test::Place places[] = {TF, BF, TB, BB};
	// In the last case the slots hold BF, nothing, TF and BB; sorted they are TF, BF, BB and
	// nothing, which reads 0, 1, 3, -1.
	const Case cases[] = {
		{{3, 2, 1, 0}, {0, 1, 2, 3}},
		{{-1, 2, -1, 0}, {0, 2, -1, -1}},
		{{1, -1, 0, 3}, {0, 1, 3, -1}},
	};
	for(const Case& c : cases)
	{
		FlowBattle flow;
		TeamController& team = *flow.battle.playerController;
		for(size_t slot = 0; slot < c.slots.size(); ++slot)
			if(c.slots[slot] >= 0)
				flow.Hero(static_cast<int>(slot), flow.Definition(10.f, 0.f, 1.f), places[c.slots[slot]]);
			else
				team.unitControllers[slot] = nullptr;
		CombatController::SortByPosition(team);
		std::vector<int> order;
		for(const UnitController* unit : team.unitControllers)
		{
			// Stays -1 for a null slot, which is how the expected lists write an empty one.
			int place = -1;
			for(int i = 0; i < 4; ++i)
				if(unit && unit->gridSpace->row == places[i].first && unit->gridSpace->column == places[i].second)
					place = i;
			order.push_back(place);
		}
		EXPECT_EQ(order, c.expected);
	}
}

// The dying unit is among those told: the expected lines name the told unit first and the dead one
// second, and the middle line names the dying unit twice.
TEST(CombatTurns, EveryAllyOfTheDeadIsToldOnceInSlotOrder)
{
	FlowBattle flow;
	UnitController& first = flow.Hero(0, flow.Definition(10.f, 0.f, 1.f), test::TF);
	UnitController& dying = flow.Hero(1, flow.Definition(10.f, 0.f, 1.f), test::BF);
	// A gap between the filled slots, which the round of triggers has to step over to reach slot
	// 3.
	flow.battle.playerController->unitControllers[2] = nullptr;
	UnitController& last = flow.Hero(3, flow.Definition(10.f, 0.f, 1.f), test::BB);
	flow.Enemy(0, flow.Definition(10.f, 0.f, 1.f, true), test::TF);
	// Initialised but not started, so the triggers checked below come from the direct call to Die
	// and not from a turn.
	CombatController& combat = flow.Controller();
	combat.Initialize();
	combat.Die(dying);
	const std::string ally = "trigger " + std::to_string(static_cast<int>(TriggerType::OnAllyDeath));
	EXPECT_EQ(flow.Lines(ally), (std::vector<std::string>{ally + " " + first.Name() + " " + dying.Name(),
		ally + " " + dying.Name() + " " + dying.Name(), ally + " " + last.Name() + " " + dying.Name()}));
}

} // namespace
