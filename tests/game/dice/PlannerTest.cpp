#include "tests/game/dice/DiceFixture.h"

#include "game/combat/AIController.h"
#include "game/model/EnemyAI.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using test::DiceBattle;

class Planner : public DiceBattle {
public:
	// An enemy with a special ability of that colour and cost, scored by a
	// profile of that base priority and no conditions.
	EnemyUnitController& Scored(int slot, ManaType manaType, int cost, float priority, test::Place place)
	{
		auto* definition = static_cast<EnemyUnit*>(Definition(manaType, cost, true));
		EnemyAI& profile = profiles.emplace_back();
		profile.basePriority = priority;
		definition->enemyAi = &profile;
		return Enemy(slot, definition, place);
	}

	EnemyAI& Profile(const EnemyUnitController& unit)
	{
		return const_cast<EnemyAI&>(*static_cast<const EnemyUnit*>(unit.GetAdventurer())->enemyAi);
	}

	// The names of the enemies readied, in slot order.
	std::string Readied()
	{
		std::string names;
		for(UnitController* unit : battle.enemyController->unitControllers)
			if(unit && enemyDice.AbilityReady(unit))
				names += unit->Name() + " ";
		return names;
	}

	engine::SeededRandom random{4};
	AIController planner{battle, enemyDice, random};

private:
	std::deque<EnemyAI> profiles;
};

TEST(Planner, ReadiesTheBestCombinationWithinItsMana)
{
	// Three enemies of priorities 5 (red, cost 2), 4 (red, 1) and 3 (blue, 1).
	struct Case {
		std::string dice;
		int rerolls;
		bool firstDead;
		std::string readied;
		std::string after;
		int rerollsLeft;
	};
	const Case cases[] = {
		// Set 0 takes the first and the third (8), set 1 the second and third
		// (7), set 2 the third (3).
		{"RRBS", 0, false, "enemy0 enemy2 ", "rrbS", 0},
		{"RRBS", 2, false, "enemy0 enemy2 ", "rrbS", 2},
		// One red and a gold die: the plan does not count the gold, so only
		// the cheap red and the blue fit; paying then takes the gold first.
		{"RGBS", 0, false, "enemy1 enemy2 ", "RgbS", 0},
		// Nothing fits: all four dice are thrown again (this set shows only
		// red), once, then the mana is planned again.
		{"SSMM", 1, false, "enemy0 enemy1 ", "rrrR", 0},
		{"SSMM", 0, false, "", "SSMM", 0},
		// A dead enemy is never readied.
		{"RRBS", 0, true, "enemy1 enemy2 ", "rRbS", 0}};
	for(const Case& c : cases)
	{
		Planner plan;
		plan.combatDie.dieResults = {{plan.Face(DieResultType::RedMana), 1.f}};
		EnemyUnitController& first = plan.Scored(0, ManaType::Red, 2, 5.f, test::TF);
		plan.Scored(1, ManaType::Red, 1, 4.f, test::TB);
		plan.Scored(2, ManaType::Blue, 1, 3.f, test::BF);
		if(c.firstDead)
			first.alive = false;
		plan.enemyDice.ScriptedRoll(plan.Throw(c.dice), false);
		plan.battle.enemyController->rerolls = c.rerolls;
		plan.planner.EnemyTurn(1);
		EXPECT_EQ(plan.Readied(), c.readied) << c.dice << " " << c.rerolls;
		EXPECT_EQ(DiceBattle::Letters(plan.enemyDice), c.after) << c.dice << " " << c.rerolls;
		EXPECT_EQ(plan.battle.enemyController->rerolls, c.rerollsLeft);
	}
	Planner plan;
	plan.Scored(0, ManaType::Red, 2, 5.f, test::TF);
	plan.Scored(1, ManaType::Red, 1, 4.f, test::TB);
	plan.Scored(2, ManaType::Blue, 1, 3.f, test::BF);
	plan.enemyDice.ScriptedRoll(plan.Throw("RRBS"), false);
	plan.planner.InitializePairs();
	std::vector<float> values;
	for(const AbilitySet& set : plan.planner.ViableCombos())
		values.push_back(set.comboValue);
	EXPECT_EQ(values, (std::vector<float>{8.f, 7.f, 3.f}));
}

TEST(Planner, MovesFollowThePlannedSpacesAndTiesGoInOrder)
{
	struct Case {
		std::string dice;
		float horizontal;
		float vertical;
		bool rowCondition;
		std::vector<MoveType> moves;
	};
	const Case cases[] = {
		// Top and Front are worth the same: Top comes first in the order.
		{"MSSS", 1.f, 1.f, false, {MoveType::Top}},
		// After Top the enemy is planned at (Top, Back): Back is its column.
		{"MMSS", 1.f, 1.f, false, {MoveType::Top, MoveType::Back}},
		// Wanting out of the top row only: Front first, then in the bottom
		// row the row move is worth 3.
		{"MMSS", 0.f, 1.f, true, {MoveType::Front, MoveType::Bottom}},
		{"SSSS", 1.f, 1.f, false, {}},
		// Nothing worth more than 0: no move.
		{"MMMM", 0.f, 0.f, false, {}}};
	for(const Case& c : cases)
	{
		Planner plan;
		EnemyUnitController& enemy = plan.Scored(0, ManaType::Red, 3, 0.f, test::TF);
		EnemyAI& profile = plan.Profile(enemy);
		profile.baseHMovePriority = c.horizontal;
		profile.baseVMovePriority = c.vertical;
		if(c.rowCondition)
		{
			AiCondition inTop;
			inTop.conditionType = AiConditionType::InRow;
			inTop.row = Row::Top;
			inTop.trueModifier = -10.f;
			inTop.falseModifier = 3.f;
			profile.horizontalMoveConditions.push_back(inTop);
		}
		plan.enemyDice.ScriptedRoll(plan.Throw(c.dice), false);
		plan.planner.EnemyTurn(1);
		EXPECT_EQ(plan.enemyDice.Plan().moves, c.moves) << c.dice;
		// Planning moves nobody: only the planned space changed.
		EXPECT_EQ(enemy.gridSpace->row, Row::Top);
		EXPECT_EQ(enemy.gridSpace->column, Column::Front);
	}
}

TEST(Planner, ConditionsScoreByTheirThresholds)
{
	// Each condition adds 1 when it holds and 10 when it does not; the
	// conditions that are never scored add nothing.
	struct Case {
		AiConditionType type;
		float value;
		float expected;
	};
	const Case cases[] = {
		{AiConditionType::HealthAbove, 0.5f, 1.f},
		{AiConditionType::HealthBelow, 0.5f, 1.f},
		{AiConditionType::HealthBelow, 0.4f, 10.f},
		{AiConditionType::ShieldAbove, 10.f, 10.f},
		{AiConditionType::ShieldBelow, 10.f, 10.f},
		{AiConditionType::ShieldAbove, 9.f, 1.f},
		{AiConditionType::RoundsSinceStart, 3.f, 1.f},
		{AiConditionType::RoundsSinceStart, 4.f, 10.f},
		{AiConditionType::TokenValueAbove, 0.f, 1.f},
		{AiConditionType::TokenValueBelow, -1.f, 10.f},
		{AiConditionType::RoundsSinceAbility, 1.f, 1.f},
		{AiConditionType::EnemyHasInitiative, 0.f, 1.f},
		{AiConditionType::PlayerHasInitiative, 0.f, 10.f},
		{AiConditionType::InColumn, 0.f, 1.f},
		// A fallen ally's health is gone; the condition has no false branch.
		{AiConditionType::LowestAllyHealthBelow, 0.1f, 1.f},
		{AiConditionType::RoundsSinceLastCast, 0.f, 0.f},
		{AiConditionType::PersistentEffectOnCaster, 0.f, 0.f},
		{AiConditionType::PersistentEffectOnTarget, 0.f, 0.f},
		{AiConditionType::LowestAllyHealthAbove, 0.f, 0.f},
		// Without an ability the melee priority of the targets counts as 0.
		{AiConditionType::TargetMeleePriority, 0.f, 1.f},
		{AiConditionType::StatusEffectOnTarget, 0.f, 10.f}};
	for(const Case& c : cases)
	{
		Planner plan;
		EnemyUnitController& enemy = plan.Scored(0, ManaType::Red, 1, 0.f, test::TF);
		EnemyUnitController& ally = plan.Scored(1, ManaType::Red, 1, 0.f, test::BF);
		ally.alive = false;
		ally.currentHealth = 0.f;
		enemy.currentHealth = enemy.MaxHealth() * 0.5f;
		enemy.AddEffect(&plan.Lasting(EffectType::Shield, 10.f), &enemy, 0.f);
		plan.battle.firstTeam = plan.battle.enemyController.get();
		plan.planner.EnemyTurn(3);
		AiCondition condition;
		condition.conditionType = c.type;
		condition.value = c.value;
		condition.column = Column::Front;
		condition.trueModifier = 1.f;
		condition.falseModifier = 10.f;
		EXPECT_EQ(plan.planner.GetEnemyPriority(enemy, 0.f, {condition}), c.expected)
			<< static_cast<int>(c.type) << " " << c.value;
	}
	// No planned space: the row and column conditions add nothing; the
	// healthy team adds nothing to the ally condition either.
	Planner plan;
	EnemyUnitController& enemy = plan.Scored(0, ManaType::Red, 1, 0.f, test::TF);
	enemy.simulatedGridSpace = nullptr;
	AiCondition inRow;
	inRow.conditionType = AiConditionType::InRow;
	inRow.falseModifier = 10.f;
	AiCondition lowest = inRow;
	lowest.conditionType = AiConditionType::LowestAllyHealthBelow;
	lowest.value = 0.5f;
	EXPECT_EQ(plan.planner.GetEnemyPriority(enemy, 2.f, {inRow, lowest}), 2.f);
}

} // namespace

TEST(Planner, WeighsOnlyTheSpecialsItsManaPaysFor)
{
	// Two red enemies: the first costs more than the two red dice give.
	Planner plan;
	plan.combatDie.dieResults = {{plan.Face(DieResultType::RedMana), 1.f}};
	plan.Scored(0, ManaType::Red, 3, 5.f, test::TF);
	plan.Scored(1, ManaType::Red, 2, 4.f, test::TB);
	plan.enemyDice.ScriptedRoll(plan.Throw("RRSS"), false);
	plan.planner.InitializePairs();
	engine::LogCapture capture;
	const std::vector<AbilitySet> combos = plan.planner.ViableCombos();
	// Each set sorts the side, weighing both; then only the one the mana pays
	// for is weighed again.
	auto weighed = [&capture](const std::string& name) {
		size_t count = 0;
		for(const engine::LogLine& line : capture.Lines())
			if(line.message.find("GetEnemyPriority " + name + " ") != std::string::npos)
				++count;
		return count;
	};
	ASSERT_FALSE(combos.empty());
	EXPECT_EQ(weighed("enemy0"), combos.size());
	EXPECT_GT(weighed("enemy1"), combos.size());
}
