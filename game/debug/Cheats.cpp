/*
 * Turns a name or a table row into a change of the player's state and a line of text about it. The
 * commands live in one static table; Cheats::Find looks a row up by name, and Cheats::Run calls
 * its function with the game, logs the answer and requests a save when something changed. The
 * functions read the design data through Design, which relies on Run having checked game.globals
 * first. A command that cannot act returns its reason with done set to false, and that flag is
 * what keeps Run from saving. Run leaves a row's confirm flag to its caller, as it does the screen
 * change asked for by after.
 */
#include "game/debug/Cheats.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatDie.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/GameController.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/ProgressionSimulator.h"
#include "game/model/Rarity.h"
#include "game/model/StageAttempt.h"
#include "game/model/Tutorial.h"
#include "game/model/UnitInstance.h"
#include "game/services/AudioController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {
	using After = CheatCommand::After;

	// Dereferences without a test, because Cheats::Run turns a game without globals away before a
	// command starts. A command called by any other route must make the same check first.
	const Globals& Design(const GameController& game)
	{
		return *game.globals;
	}

	// The shared body of the plain currency rows. The word in what serves both answers, so gold
	// gives "+100000 gold" on success and "The game has no gold" when the design data names no
	// such currency.
	CheatOutcome Grant(GameController& game, const Currency* currency, int amount, std::string_view what)
	{
		if(!currency)
			return {fmt::format("The game has no {}", what), false};
		game.AddCurrency(currency, amount);
		return fmt::format("+{} {}", amount, what);
	}

	// A template so that vectors of different shard classes can share it, with the class deduced
	// from the argument. The amount is per kind: with 12 kinds in the list each gets 10, and the
	// answer reads "+10 of each of 12".
	template <class Shard>
	CheatOutcome GrantShards(GameController& game, const std::vector<const Shard*>& shards, std::string_view what)
	{
		for(const Shard* shard : shards)
			game.AddItemQuantity(shard, Cheats::shards);
		return fmt::format("+{} of each of {} {}", Cheats::shards, shards.size(), what);
	}

	// Takes the tutorials out of the completed ones, so that they play again;
	// nothing while none is completed.
	CheatOutcome Replay(GameController& game, std::initializer_list<const Tutorial*> tutorials)
	{
		if(game.completedTutorials.empty())
			return {"No tutorial is completed yet", false};
		int replayed = 0;
		for(const Tutorial* tutorial : tutorials) {
			// Looked up afresh for each tutorial, since the erase below invalidates iterators into
			// the vector. A null entry, or a tutorial that is not completed, is passed over
			// without being counted.
			auto found = std::find(game.completedTutorials.begin(), game.completedTutorials.end(), tutorial);
			if(tutorial && found != game.completedTutorials.end()) {
				game.completedTutorials.erase(found);
				++replayed;
			}
		}
		return fmt::format("{} tutorials to play again", replayed);
	}

	// Finds the player's own instance of the design's mage by comparing unit pointers. Unlock runs
	// just for a mage still locked, so repeating the command answers "unlocked" without unlocking
	// twice. SkipTutorials calls this too.
	CheatOutcome UnlockMage(GameController& game)
	{
		const Adventurer* mage = Design(game).debugMage;
		if(!mage)
			return {"No hero to unlock", false};
		for(const std::shared_ptr<UnitInstance>& hero : game.unitInstances)
			if(hero && hero->unit == mage) {
				if(!hero->unlocked)
					hero->Unlock();
				return mage->name + " unlocked";
			}
		return {"The player has no " + mage->name, false};
	}

	CheatOutcome SkipTutorials(GameController& game)
	{
		const Globals& globals = Design(game);
		if(globals.tutorials.empty())
			return {"The game has no tutorials", false};
		// Tutorials already completed are left alone, which keeps the list free of duplicates:
		// with 9 tutorials and 4 completed, 5 are appended and the answer says 5.
		int skipped = 0;
		for(const Tutorial* tutorial : globals.tutorials)
			if(std::find(game.completedTutorials.begin(), game.completedTutorials.end(), tutorial)
					== game.completedTutorials.end()) {
				game.completedTutorials.push_back(tutorial);
				++skipped;
			}
		// Clears the running tutorial as well, because the loop above has just marked every
		// tutorial in the design as completed and none should still be current.
		game.currentTutorial = nullptr;
		// The answer is dropped on purpose of the flow here: a player without the mage still has
		// the tutorials skipped and the command still counts as done.
		UnlockMage(game);
		if(globals.debugGoldReward.item)
			game.AddItemQuantity(globals.debugGoldReward);
		return fmt::format("{} tutorials skipped", skipped);
	}

	// Raises the level by topping up experience instead of assigning the level, so the ordinary
	// check does the work. It refuses before granting anything when there is no next level or its
	// price is in another currency.
	CheatOutcome PlayerLevelUp(GameController& game)
	{
		const PlayerLevel* level = game.playerLevel;
		const PlayerLevel* next = level ? level->nextLevel : nullptr;
		if(!next)
			return {"The player is at the highest level", false};
		// The experience the next level costs, paid by the ordinary level check
		// with its rewards and popup. A level priced in anything but player
		// experience is left to be earned.
		const Cost& price = next->unlockRequirement;
		if(!price.currency || price.currency != Design(game).playerXP)
			return {"The next level is not paid in player experience", false};
		// Just the shortfall is granted. With a price of 500 and 320 held, 180 is added; with 700
		// held the difference is -200 and nothing is added, yet the check below still runs.
		const int missing = price.quantity - game.GetItemQuantity(price.currency);
		if(missing > 0)
			game.AddCurrency(price.currency, missing);
		game.CheckPlayerLevel();
		// Read again after the check, so the line reports the level the player really reached and
		// not the one aimed at.
		return fmt::format("Player level {}", game.playerLevel ? game.playerLevel->level : 0);
	}

	CheatOutcome VipLevelUp(GameController& game)
	{
		const VIPLevel* next = game.vipLevel ? game.vipLevel->nextLevel : nullptr;
		if(!next)
			return {"The player is at the highest VIP level", false};
		// The points the next level asks for, so that the points held and the
		// level agree and the ordinary level-up grants its rewards.
		const Cost& price = next->unlockRequirements;
		// A level whose price names no currency needs no points, so the top-up is skipped and the
		// level change is left to the calls below.
		if(price.currency) {
			const int missing = price.quantity - game.GetItemQuantity(price.currency);
			if(missing > 0)
				game.AddCurrency(price.currency, missing);
		}
		game.CheckVIPLevel();
		// The fallback for when the check did not bring the player to the next level, for instance
		// because no points could be granted for it.
		if(game.vipLevel != next)
			game.VIPLevelUp();
		return fmt::format("VIP level {}", game.vipLevel ? game.vipLevel->id : 0);
	}

	// Unlike PlayerLevelUp, this assigns the next level directly and neither grants nor asks for
	// experience. Unlocked heroes are set to the player's new level, not raised by one: when the
	// player goes from 11 to 12, a hero at level 4 also becomes 12. Locked heroes keep their
	// level.
	CheatOutcome AllLevelUp(GameController& game)
	{
		const PlayerLevel* next = game.playerLevel ? game.playerLevel->nextLevel : nullptr;
		if(!next)
			return {"The player is at the highest level", false};
		game.playerLevel = next;
		int raised = 0;
		for(const std::shared_ptr<UnitInstance>& hero : game.unitInstances)
			if(hero && hero->unlocked) {
				hero->SetUnitLevel(next->level);
				++raised;
			}
		return fmt::format("Player level {}, {} heroes at level {}", next->level, raised, next->level);
	}

	CheatOutcome ReduceHeroLevels(GameController& game)
	{
		int lowered = 0;
		for(const std::shared_ptr<UnitInstance>& hero : game.unitInstances)
			if(hero && hero->unlocked) {
				// The floor of 1 keeps a low hero from reaching zero or a negative level: level 12
				// becomes 7, while level 3 would give -2 and becomes 1.
				hero->SetUnitLevel(std::max(hero->UnitLevel() - Cheats::heroLevelsTaken, 1));
				++lowered;
			}
		return fmt::format("{} heroes lowered", lowered);
	}

	CheatOutcome AddAllItems(GameController& game)
	{
		for(const BattleItem* item : Design(game).battleItems)
			game.AddItemQuantity(item, 1);
		return fmt::format("+1 of each of {} items", Design(game).battleItems.size());
	}

	CheatOutcome UnlockAllHeroes(GameController& game)
	{
		// Counts just the heroes that were locked, so running the command again straight away
		// reports 0.
		int unlocked = 0;
		for(const std::shared_ptr<UnitInstance>& hero : game.unitInstances)
			if(hero && !hero->unlocked) {
				hero->unlocked = true;
				++unlocked;
			}
		return fmt::format("{} heroes unlocked", unlocked);
	}

	CheatOutcome AddBattleDice(GameController& game)
	{
		int added = 0;
		// Sets are compared by pointer, and one the player already owns is not added a second
		// time, so the command can be repeated without filling the list with duplicates.
		for(const CombatDie* die : Design(game).combatDice)
			if(die && std::find(game.combatDice.begin(), game.combatDice.end(), die) == game.combatDice.end()) {
				game.combatDice.push_back(die);
				++added;
			}
		return fmt::format("{} dice sets added", added);
	}

	CheatOutcome AddTokens(GameController& game)
	{
		if(!game.stageAttempt)
			return {"No stage run", false};
		game.stageAttempt->AddTokens(Cheats::tokens);
		return fmt::format("+{} combat tokens", Cheats::tokens);
	}

	CheatOutcome AddLoot(GameController& game)
	{
		// Both the run and the random source are needed for a draw, and either one missing ends
		// the command before anything is drawn.
		engine::Random* random = game.Environment().random;
		if(!game.stageAttempt || !random)
			return {"No stage run", false};
		int added = 0;
		for(int draw = 0; draw < Cheats::lootDraws; ++draw)
			if(const DropReward* drop = game.stageAttempt->GetDropReward(*random)) {
				game.stageAttempt->dropRewards.push_back(drop);
				++added;
			}
		// Sent once after the loop, when the list is complete, and not for each container.
		EventManager::QuantityUpdated();
		return fmt::format("{} loot containers from {} draws", added, Cheats::lootDraws);
	}

	// The run's drop table drawn many times, counted by the containers'
	// rarity: how often each kind of loot comes out.
	CheatOutcome DropOdds(GameController& game)
	{
		engine::Random* random = game.Environment().random;
		if(!game.stageAttempt || !random)
			return {"No stage run", false};
		// Keyed by rarity level so that the line lists the rarities in ascending order, whatever
		// order they were drawn in.
		std::map<int, std::pair<std::string, int>> byLevel;
		int none = 0;
		for(int draw = 0; draw < Cheats::oddsDraws; ++draw) {
			const DropReward* drop = game.stageAttempt->GetDropReward(*random);
			// A container without a rarity has no level to be filed under, so it is counted with
			// the empty draws. The counts therefore add up to the number of draws: 600 of one
			// rarity, 250 of another and 150 nothing make 1000.
			if(!drop || !drop->rarity) {
				++none;
				continue;
			}
			// The lookup creates a missing entry with an empty name and a count of zero, so the
			// first container of a rarity needs no special case. The binding must be a reference,
			// or the count would go to a copy.
			auto& [name, count] = byLevel[drop->rarity->rarityLevel];
			name = drop->rarity->name;
			++count;
		}
		std::string line = fmt::format("{} draws:", Cheats::oddsDraws);
		for(const auto& [level, entry] : byLevel)
			line += fmt::format(" {} {},", entry.first, entry.second);
		line += fmt::format(" nothing {}", none);
		engine::Log::Info(line);
		return line;
	}

	CheatOutcome NewDefenseStage(GameController& game)
	{
		game.GenerateDefenseStageAttempt();
		return "A new defense stage is drawn";
	}

	// Renews each part by its own call and leaves the time of the last refresh alone here, whereas
	// RefreshDailyTimers below resets that time and lets the game's own daily refresh run.
	CheatOutcome RefreshDailyTasks(GameController& game)
	{
		game.ClearDailyTasks();
		for(const std::shared_ptr<ShopTracker>& tracker : game.shopTrackers)
			if(tracker)
				game.RefreshShop(*tracker);
		game.GenerateDefenseStageAttempt();
		game.ResetAdsTimer();
		return "Daily tasks, shops, defense stage and ads renewed";
	}

	CheatOutcome RefreshDailyTimers(GameController& game)
	{
		// Must come before the refresh: with the last refresh put back to tick 0, the call that
		// follows finds no recent one on record.
		game.SetLastRefreshTime(0);
		game.RefreshDailyTimers();
		return "The daily refresh ran";
	}

	CheatOutcome IncreaseChallengeModifier(GameController& game)
	{
		game.SetChallengeModifier(game.ChallengeModifier() + Cheats::challengeStep);
		// Shows the getter's value beside the stored field, so a difference between the two can be
		// seen. Four significant digits hide the rounding left by repeated float steps.
		return fmt::format("Difficulty {:.4g} (stored {:.4g})", game.ChallengeModifier(), game.challengeModifier);
	}

	CheatOutcome ResetChallengeModifier(GameController& game)
	{
		game.SetChallengeModifier(1.f);
		return "Difficulty 1";
	}

	CheatOutcome NextButtonClick(GameController&)
	{
		if(!AudioController::instance)
			return {"No sound", false};
		AudioController::instance->NextButtonClick();
		return "Next button click";
	}

	std::string DateTime(std::uint64_t ticks)
	{
		const engine::DateParts parts = engine::PartsFromTicks(ticks);
		return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", parts.year, parts.month, parts.day, parts.hour,
			parts.minute, parts.second);
	}

	// Formats ticks as days.hours:minutes:seconds and drops fractions of a second. For 93784
	// seconds, one day of 86400 leaves 7384, which is 2 hours, 3 minutes and 4 seconds, giving
	// "1.02:03:04".
	std::string Duration(std::uint64_t ticks)
	{
		const std::uint64_t seconds = ticks / engine::TicksPerSecond;
		return fmt::format("{}.{:02}:{:02}:{:02}", seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
	}

	// The clock as the daily refresh sees it, one line each in the log.
	CheatOutcome LocalTime(GameController& game)
	{
		static const char* const weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
			"Saturday"};
		const std::uint64_t now = game.Now();
		const engine::DateParts parts = engine::PartsFromTicks(now);
		// The ticks since midnight, as DateOnly cuts the time off the date. At 18:00 that is 64800
		// seconds, so the totals below read 0.75 days and 18 hours; the division is done in double
		// to keep such fractions.
		const std::uint64_t timeOfDay = now - engine::DateOnly(now);
		const double seconds = static_cast<double>(timeOfDay) / engine::TicksPerSecond;
		const std::uint64_t tomorrow = engine::DateOnly(now) + engine::TicksPerDay;
		const std::vector<std::string> lines = {
			fmt::format("Current Time is {:02}:{:02}:{:02}", parts.hour, parts.minute, parts.second),
			fmt::format("Days = 0"), fmt::format("Hours = {}", parts.hour), fmt::format("Minutes = {}", parts.minute),
			fmt::format("Total Days = {}", seconds / 86400.0), fmt::format("Total Hours = {}", seconds / 3600.0),
			fmt::format("Total Duration = {}", Duration(timeOfDay)),
			fmt::format("Day = {}", parts.day), fmt::format("Day of week = {}", weekdays[parts.dayOfWeek % 7]),
			fmt::format("Tomorrow at midnight will be {}", DateTime(tomorrow)),
			fmt::format("Date is {}", DateTime(tomorrow)), fmt::format("Time Passed = 1"),
			fmt::format("Daily Tasks Date is {}", DateTime(engine::DateOnly(game.dailyTasksGenerated))),
			fmt::format("Last Refresh Time is {}", DateTime(game.LastRefreshTime())),
			fmt::format("Next Refresh Time is {}", DateTime(game.NextRefreshTime())),
			fmt::format("Next Refresh is in {}", Duration(game.TimeUntilNextRefresh())),
		};
		for(const std::string& line : lines)
			engine::Log::Info(line);
		return lines.front() + ", next refresh in " + Duration(game.TimeUntilNextRefresh());
	}

	CheatOutcome RatingsTimer(GameController& game)
	{
		const std::string line = fmt::format("Ratings Timer = {}", game.RatingRequestTimer());
		engine::Log::Info(line);
		return line;
	}

	CheatOutcome AppVersion(GameController& game)
	{
		const std::string line = "Build version = " + game.Environment().device.applicationVersion;
		engine::Log::Info(line);
		return line;
	}

	CheatOutcome OpenRunArmory(GameController& game)
	{
		if(!game.stageAttempt)
			return {"No stage run", false};
		// The scene is loaded by the command itself, which is why its table row asks for nothing
		// afterwards.
		game.LoadScene(10);
		return "The run's armory";
	}

	// The account as one that has played up to the current stage.
	CheatOutcome LevelToStage(GameController& game)
	{
		engine::Random* random = game.Environment().random;
		if(!random)
			return {"No random source", false};
		const ProgressionSimulator::Result result = ProgressionSimulator::LevelToStage(game, *random);
		// The simulator reports through ran whether it did its work; the counts are worth showing
		// only when it did.
		if(!result.ran)
			return {"No current stage", false};
		return fmt::format("{} stages granted; chests {} basic, {} premium; keys opened {} basic, {} premium{}",
			result.stagesGranted, result.basicChests, result.premiumChests, result.basicKeyChests,
			result.premiumKeyChests, result.keyChestsCapped ? " (keys left over)" : "");
	}

	CheatOutcome ReloadSave(GameController& game)
	{
		game.Reload();
		return "The save is loaded again";
	}

	CheatOutcome DeleteSave(GameController& game)
	{
		// A failed deletion returns done as false, so Run requests no save. A successful one is
		// not followed by a save either, because its row goes to LoadHome.
		if(!game.StartOver())
			return {"The save could not be deleted; nothing changed", false};
		return "The save is deleted: a new player";
	}

	// Built at the first call and kept until the program ends, so pointers and spans into it stay
	// valid. A row gives name, label, function, confirm and after; the last two may be left out
	// and then mean no confirmation and no screen change. The amounts in the labels are plain
	// text, so they must be edited along with the constants in Cheats.
	const std::vector<CheatCommand>& Table()
	{
		static const std::vector<CheatCommand> commands = {
			{"AddGold", "+100K gold", [](GameController& game) {
				return Grant(game, Design(game).softCurrency, Cheats::gold, "gold");
			}},
			{"AddHardCurrency", "+1000 gems", [](GameController& game) {
				return Grant(game, Design(game).hardCurrency, Cheats::hardCurrency, "gems");
			}},
			{"AddHeroXp", "+100K hero XP", [](GameController& game) {
				return Grant(game, Design(game).unitXP, Cheats::heroXp, "hero experience");
			}},
			{"AddAllItems", "+1 every item", &AddAllItems},
			{"AddUnitShards", "+10 hero shards", [](GameController& game) {
				return GrantShards(game, Design(game).unitShards, "hero shards");
			}},
			{"AddItemShards", "+10 item shards", [](GameController& game) {
				return GrantShards(game, Design(game).itemShards, "item shards");
			}},
			{"AddBattleDice", "All dice sets", &AddBattleDice},
			{"UnlockAllHeroes", "Unlock heroes", &UnlockAllHeroes, false, After::ReloadScene},
			{"UnlockMage", "Unlock mage", &UnlockMage, false, After::ReloadScene},
			{"PlayerLevelUp", "Player level +1", &PlayerLevelUp},
			{"VipLevelUp", "VIP level +1", &VipLevelUp},
			{"AllLevelUp", "All levels +1", &AllLevelUp, false, After::ReloadScene},
			{"ReduceHeroLevels", "Heroes -5 levels", &ReduceHeroLevels, false, After::ReloadScene},
			{"SkipTutorials", "Skip tutorials", &SkipTutorials, false, After::ReloadScene},
			{"TutorialHeroes", "Replay heroes tut.", [](GameController& game) {
				return Replay(game, {Design(game).levelUpHeroTutorial, Design(game).unlockHeroTutorial});
			}, false, After::ReloadScene},
			{"TutorialChests", "Replay chests tut.", [](GameController& game) {
				return Replay(game, {Design(game).basicChestTutorial, Design(game).premiumChestTutorial});
			}, false, After::ReloadScene},
			{"TutorialMarket", "Replay market tut.", [](GameController& game) {
				return Replay(game, {Design(game).marketTutorial});
			}, false, After::ReloadScene},
			{"TutorialConditions", "Replay conditions", [](GameController& game) {
				return Replay(game, {Design(game).conditionsTutorial});
			}, false, After::ReloadScene},
			{"TutorialDailyTasks", "Replay tasks tut.", [](GameController& game) {
				game.RefreshDailyTasks();
				return Replay(game, {Design(game).dailyTasksTutorial});
			}, false, After::ReloadScene},
			{"IncreaseChallengeModifier", "Difficulty +0.1", &IncreaseChallengeModifier},
			{"ResetChallengeModifier", "Difficulty = 1", &ResetChallengeModifier},
			{"RefreshDailyTasks", "New daily tasks", &RefreshDailyTasks, false, After::ReloadScene},
			{"RefreshDailyTimers", "Daily refresh", &RefreshDailyTimers, false, After::ReloadScene},
			{"NewDefenseStage", "New defense stage", &NewDefenseStage},
			{"AddTokens", "+100 run tokens", &AddTokens},
			{"AddLoot", "+20 loot draws", &AddLoot},
			{"DropOdds", "Drop odds x1000", &DropOdds},
			{"OpenRunArmory", "Run's armory", &OpenRunArmory},
			{"NextButtonClick", "Next click sound", &NextButtonClick},
			{"CheckRatingsTimer", "Ratings timer", &RatingsTimer},
			{"CheckAppVersion", "App version", &AppVersion},
			{"GetLocalTime", "Local time", &LocalTime},
			{"LevelToStage", "Level to stage", &LevelToStage, false, After::ReloadScene},
			{"ReloadSave", "Reload save", &ReloadSave, false, After::LoadHome},
			{"DeleteSave", "Delete save", &DeleteSave, true, After::LoadHome},
		};
		return commands;
	}
}



CheatOutcome::CheatOutcome(std::string newLine, bool newDone)
	: line(std::move(newLine)), done(newDone)
{
}



// Lets a command return a string literal directly. With the std::string constructor alone that
// would take two user-defined conversions in a row, which C++ does not do implicitly.
CheatOutcome::CheatOutcome(const char* newLine, bool newDone)
	: line(newLine), done(newDone)
{
}



std::span<const CheatCommand> Cheats::Commands()
{
	return Table();
}



// Compares the text, case included, and returns the first match, or null for an unknown name. The
// pointer refers to the static table, so the caller neither owns nor frees it.
const CheatCommand* Cheats::Find(std::string_view name)
{
	for(const CheatCommand& command : Table())
		if(name == command.name)
			return &command;
	return nullptr;
}



CheatOutcome Cheats::Run(const CheatCommand& command, GameController& game)
{
	// Guards the dereference in Design for every command in the table.
	if(!game.globals)
		return {"No game", false};
	CheatOutcome outcome = command.run(game);
	engine::Log::Info("Cheat {}: {}", command.name, outcome.line);
	// Some commands change what no save request follows (heroes unlocked,
	// dice sets added): each change is saved all the same. A new player, or
	// one loaded again, has nothing to write.
	if(outcome.done && command.after != CheatCommand::After::LoadHome)
		game.InvokeSave();
	return outcome;
}



// An unknown name becomes an ordinary failed outcome, so callers need no null check of their own.
CheatOutcome Cheats::Run(std::string_view name, GameController& game)
{
	const CheatCommand* command = Find(name);
	return command ? Run(*command, game) : CheatOutcome("No such command", false);
}
