// The battle's damage meter: over seeded battles of the pack, every unit's
// row holds the sum of the damage the battle's event log shows it dealing,
// and damage the log gives to no unit of the two sides (the battle's own
// effects) has no row.
#include "tests/game/combat/SoakBattle.h"

#include "game/combat/BattleState.h"
#include "game/combat/UnitController.h"
#include "game/model/Content.h"
#include "tests/support/GameFixture.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int MeterBattles = 24;
constexpr std::uint64_t MeterFirstSeed = 7001;

// The log's damage lines ("<clock> r<round> damage <value> by <dealer>")
// summed by who dealt them, as the log names units.
struct LoggedDamage {
	double total = 0.;
	int lines = 0;
};

std::map<std::string, LoggedDamage> DamageByDealer(const std::vector<std::string>& log)
{
	std::map<std::string, LoggedDamage> dealt;
	const std::string head = "damage ";
	const std::string by = " by ";
	for(const std::string& line : log)
	{
		// Each line opens with the battle clock and the round.
		const size_t clock = line.find(' ');
		const size_t round = clock == std::string::npos ? clock : line.find(' ', clock + 1);
		if(round == std::string::npos || line.compare(round + 1, head.size(), head) != 0)
			continue;
		const size_t value = round + 1 + head.size();
		const size_t at = line.find(by, value);
		if(at == std::string::npos)
			continue;
		LoggedDamage& entry = dealt[line.substr(at + by.size())];
		entry.total += std::strtod(line.c_str() + value, nullptr);
		++entry.lines;
	}
	return dealt;
}

// A row's unit as the log names it.
std::string LogName(const BattleState& battle, const UnitController* unit)
{
	for(size_t i = 0; i < battle.heroObjects.size(); ++i)
		if(battle.heroObjects[i].get() == unit)
			return "h" + std::to_string(i) + ":" + unit->Name();
	for(size_t i = 0; i < battle.enemyObjects.size(); ++i)
		if(battle.enemyObjects[i].get() == unit)
			return "e" + std::to_string(i) + ":" + unit->Name();
	return "other";
}

class QuietLog {
public:
	QuietLog() { engine::Log::SetLevel(engine::LogLevel::Warning); }
	~QuietLog() { engine::Log::SetLevel(engine::LogLevel::Info); }
};

TEST(BattleMeter, EveryUnitsTotalIsTheDamageTheBattleLogShowsItDealing)
{
	QuietLog quiet;
	const Content& pack = test::GameFixture::Pack();
	const std::vector<test::PackBattle> battles = test::AllPackBattles(pack);
	ASSERT_FALSE(battles.empty());
	int unitsThatDealt = 0;
	int unitsThatDealtNothing = 0;
	for(int i = 0; i < MeterBattles; ++i)
	{
		const size_t where = static_cast<size_t>(i) * battles.size() / MeterBattles;
		test::SoakSetup setup = test::DrawSetup(pack, battles[where], MeterFirstSeed + static_cast<std::uint64_t>(i));
		setup.maxRounds = 40;
		std::map<std::string, float> meter;
		size_t rows = 0;
		size_t units = 0;
		setup.onEnded = [&](const BattleState& battle) {
			rows = battle.unitsDamage.size();
			for(const UnitController* unit : battle.unitControllers)
				if(unit)
					++units;
			for(const UnitDamage& row : battle.unitsDamage)
				meter[LogName(battle, row.unitController)] += row.damage;
		};
		const test::SoakResult result = test::FightSoak(pack, setup);
		ASSERT_TRUE(result.faults.empty()) << setup.Name();
		// One row for every unit on the field, none for the battle's own
		// caster.
		EXPECT_EQ(rows, units) << setup.Name();
		EXPECT_EQ(meter.count("other"), 0u) << setup.Name();

		const std::map<std::string, LoggedDamage> logged = DamageByDealer(result.log);
		ASSERT_FALSE(logged.empty()) << setup.Name() << ": no damage in the log";
		for(const auto& [name, total] : meter)
		{
			const auto found = logged.find(name);
			const LoggedDamage log = found == logged.end() ? LoggedDamage{} : found->second;
			// The log writes each hit to three decimals.
			const double tolerance = 0.0005 * log.lines + 1e-5 * std::fabs(log.total) + 1e-6;
			EXPECT_NEAR(total, log.total, tolerance) << setup.Name() << ", " << name << " over " << log.lines
													 << " hits";
			if(log.lines > 0)
				++unitsThatDealt;
			else
			{
				EXPECT_EQ(total, 0.f) << setup.Name() << ", " << name;
				++unitsThatDealtNothing;
			}
		}
		// Whoever the log shows dealing damage is a unit with a row, or no
		// unit of the two sides.
		for(const auto& [name, log] : logged)
		{
			if(meter.count(name))
				continue;
			EXPECT_TRUE(name == "caster" || name == "none") << setup.Name() << ": " << name << " has no row";
		}
	}
	EXPECT_GT(unitsThatDealt, MeterBattles);
	EXPECT_GT(unitsThatDealtNothing, 0);
}

} // namespace
