/*
 * Answers questions about a stage's map pictures, enemies and multipliers from the definition
 * data. The enemy queries walk the groups in order and skip null ones, and UniqueEnemies uses
 * EnemyCount to rank what it collected. Nothing is cached, so each call walks the groups again.
 */
#include "game/model/Stage.h"

#include <algorithm>
#include <filesystem>

namespace {
	// A tile kind as its art files name it.
	const char* TileName(TileType tile)
	{
		switch(tile) {
			case TileType::Castle: return "castle";
			case TileType::Desert: return "desert";
			case TileType::Forest: return "forest";
			case TileType::Hills: return "hills";
			case TileType::Ice: return "ice";
			case TileType::Mountain: return "mountain";
			case TileType::Pond: return "pond";
			case TileType::River: return "river";
			case TileType::RiverBed: return "riverbed";
			case TileType::Road: return "road";
			case TileType::Ruins: return "ruins";
			case TileType::Village: return "village";
			case TileType::Cave: return "cave";
			case TileType::Field: return "field";
			case TileType::Town: return "town";
			case TileType::Volcano: return "volcano";
			case TileType::None: break;
		}
		// TileType::None ends here, and TileSprite turns the null into an empty path.
		return nullptr;
	}
}



std::string BackgroundArt::TileSprite(TileType tile, const std::string& place) const
{
	const char* kind = TileName(tile);
	if(mapArt.empty() || !kind)
		return {};
	const std::filesystem::path map(mapArt);
	// A map "maps/north.svg" with Forest and place "top" gives "maps/tiles/north/forest_top.svg".
	// generic_string keeps forward slashes on every platform, as content paths need.
	return (map.parent_path() / "tiles" / map.stem() / (std::string(kind) + "_" + place + ".svg")).generic_string();
}



const EnemyGroup* Stage::Boss() const
{
	return enemyGroups.empty() ? nullptr : enemyGroups.back();
}

std::vector<const EnemyUnit*> Stage::UniqueEnemies() const
{
	std::vector<const EnemyUnit*> result;
	// Repeats are found by pointer, within a group's answer as well as across groups.
	for(const EnemyGroup* group : enemyGroups)
		if(group)
			for(const EnemyUnit* enemy : group->UniqueEnemies())
				if(std::find(result.begin(), result.end(), enemy) == result.end())
					result.push_back(enemy);

	// Counted once up front so that the comparison stays cheap and
	// consistent. An absent entry sorts last: treating it as equal to
	// everything would not be an ordering.
	std::vector<std::pair<const EnemyUnit*, int>> counted;
	for(const EnemyUnit* enemy : result)
		counted.emplace_back(enemy, enemy ? EnemyCount(enemy) : 0);
	// A boss listed once comes before a normal enemy listed five times; among normal enemies, five
	// entries come before three, and at equal counts id 12 comes before id 7.
	std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b)
	{
		if(!a.first || !b.first)
			return a.first && !b.first;
		if(a.first->boss != b.first->boss)
			return a.first->boss;
		if(a.second != b.second)
			return a.second > b.second;
		return a.first->id > b.first->id;
	});
	// Both lists have the same length, so the sorted order can be written back in place.
	for(size_t i = 0; i < counted.size(); ++i)
		result[i] = counted[i].first;
	return result;
}

int Stage::EnemyCount(const EnemyUnit* enemy) const
{
	int count = 0;
	for(const EnemyGroup* group : enemyGroups)
		if(group)
			count += group->EnemyCount(enemy);
	return count;
}

int Stage::TotalEnemies() const
{
	int total = 0;
	for(const EnemyGroup* group : enemyGroups)
		if(group)
			for(const Battle& battle : group->battles)
				total += static_cast<int>(battle.enemies.size());
	return total;
}

float Stage::GetEnemyGroupStat(int enemyGroupInt) const
{
	// A negative index reads as "no entry", like one past the end.
	if(!enemyStatsModifier || enemyGroupInt < 0
			|| enemyGroupInt >= static_cast<int>(enemyStatsModifier->modifiers.size()))
		return 1.f;
	// The list may be shorter than the stage's groups: with two modifiers, group index 2 has
	// already returned 1.
	return enemyStatsModifier->modifiers[enemyGroupInt];
}
