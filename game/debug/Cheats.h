// The developers' cheat commands: each changes the player's state at once,
// only through the game model's ordinary operations (grants, level-ups,
// tutorials done or to do again, the daily refresh, the difficulty, the
// current stage run, the save). The cheat popup offers one button per row
// of the table; tests run the rows over a model of their own.
//
// Every command's change reaches the save: Run schedules a save after the
// command, so nothing a developer did is lost when the game is closed.
// Deleting the save starts the player over (GameController::StartOver), so
// the next save cannot bring the deleted one back; it asks to be confirmed
// first, and a file that could not be deleted is said so.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

class GameController;

// What a command did, in a line; done is false when it changed nothing (no
// stage run, the highest level already, ...).
struct CheatOutcome {
	CheatOutcome(std::string newLine, bool newDone = true);
	CheatOutcome(const char* newLine, bool newDone = true);

	std::string line;
	bool done = true;
};

struct CheatCommand {
	// What the screen does once the command has run: nothing, show the
	// same scene again (what it shows changed, or a tutorial driver must
	// start over from the new state), or go Home (a new player).
	enum class After {
		Nothing,
		ReloadScene,
		LoadHome,
	};

	// The button's object name, and what it says (developers only).
	const char* name;
	const char* label;
	// What it does.
	std::function<CheatOutcome(GameController&)> run;
	// Asked twice before it runs: it throws the player away.
	bool confirm = false;
	After after = After::Nothing;
};

class Cheats {
public:
	// Every command, in the popup's order.
	static std::span<const CheatCommand> Commands();
	static const CheatCommand* Find(std::string_view name);
	// Runs a command and, when it changed something, schedules a save.
	static CheatOutcome Run(const CheatCommand& command, GameController& game);
	static CheatOutcome Run(std::string_view name, GameController& game);

	// Amounts the commands grant.
	static constexpr int tokens = 100;
	static constexpr int shards = 10;
	static constexpr int hardCurrency = 1000;
	static constexpr int heroXp = 100000;
	static constexpr int gold = 100000;
	static constexpr int lootDraws = 20;
	static constexpr int oddsDraws = 1000;
	static constexpr int heroLevelsTaken = 5;
	static constexpr float challengeStep = 0.1f;
};
