/*
 * Answers counting and lookup questions about enemy lists, for one battle and for a whole group.
 * Enemies are compared by pointer, so two entries count as the same only when they point to one
 * definition. The group asks its battles in order and merges or adds their answers; nothing is
 * cached, so a change to the lists shows in the next call.
 */
#include "game/model/EnemyGroup.h"

#include <algorithm>

namespace {
	// Appends the enemies of the list that the result does not hold yet.
	void AppendUnique(std::vector<const EnemyUnit*>& result, const std::vector<const EnemyUnit*>& enemies)
	{
		// Searching the growing result also drops repeats within the incoming list: adding A, B, A
		// to a result of B gives B, A.
		for(const EnemyUnit* enemy : enemies)
			if(std::find(result.begin(), result.end(), enemy) == result.end())
				result.push_back(enemy);
	}

	template <class Test>
	int CountIf(const std::vector<const EnemyUnit*>& enemies, Test test)
	{
		// The null check must come first, since the test takes a reference.
		return static_cast<int>(std::count_if(enemies.begin(), enemies.end(),
			[&](const EnemyUnit* enemy) { return enemy && test(*enemy); }));
	}
}



float Battle::Power() const
{
	float power = 0.f;
	for(const EnemyUnit* enemy : enemies)
		if(enemy)
			power += enemy->basePower;
	return power;
}

std::vector<const EnemyUnit*> Battle::UniqueEnemies() const
{
	std::vector<const EnemyUnit*> result;
	AppendUnique(result, enemies);
	return result;
}

int Battle::EnemyCount(const EnemyUnit* enemy) const
{
	return static_cast<int>(std::count(enemies.begin(), enemies.end(), enemy));
}

int Battle::RangedEnemies() const
{
	return CountIf(enemies, [](const EnemyUnit& enemy) { return enemy.rangeType == RangeType::Ranged; });
}

int Battle::MeleeEnemies() const
{
	return CountIf(enemies, [](const EnemyUnit& enemy) { return enemy.rangeType == RangeType::Melee; });
}

int Battle::RedEnemies() const
{
	return CountIf(enemies, [](const EnemyUnit& enemy) { return enemy.manaType == ManaType::Red; });
}

int Battle::BlueEnemies() const
{
	return CountIf(enemies, [](const EnemyUnit& enemy) { return enemy.manaType == ManaType::Blue; });
}



const Battle* EnemyGroup::GetBattle(int index) const
{
	if(index < 0 || index >= static_cast<int>(battles.size()))
		return nullptr;
	// Points into the group's own vector, so adding or removing battles can leave it dangling.
	return &battles[index];
}

std::vector<const EnemyUnit*> EnemyGroup::UniqueEnemies() const
{
	std::vector<const EnemyUnit*> result;
	for(const Battle& battle : battles)
		AppendUnique(result, battle.UniqueEnemies());
	return result;
}

int EnemyGroup::EnemyCount(const EnemyUnit* enemy) const
{
	int count = 0;
	for(const Battle& battle : battles)
		count += battle.EnemyCount(enemy);
	return count;
}
