// The developers' jump to a stage: it rebuilds the player's account into what
// an account that has played up to the current stage is expected to hold, so
// that a late stage can be tried without playing the ones before it. The
// developer cheat popup and `savetool level-to-stage` run it; nothing in the
// game's own flow does.
//
// In order: every owned quantity and collection level is wiped; every
// unlocked hero is set to the stage's enemy level and evolution; the player
// rises to the stage's enemy level (keeping a higher one); from stage id 2 on,
// three basic chests for every premium chest of the chest table are opened;
// the stage rewards and one playthrough's drops of every stage up to the
// current one are granted; the copies collected are spent on collection
// upgrades; and every chest key held is opened.
//
// Everything it draws comes from the random source it is given, so the same
// account, seed and pack give the same end state. It works through the
// ordinary operations of the controller and the player's records; it makes no
// save of its own, the setters it calls schedule one.
#pragma once

namespace engine {
class Random;
}
class Currency;
class GachaItem;
class GameController;
class Globals;
class Stage;

class ProgressionSimulator {
public:
	ProgressionSimulator() = delete;

	// What a run did, for the line a tool or the cheat popup shows.
	struct Result {
		// False without a current stage: nothing was changed.
		bool ran = false;
		// Chests opened from the chest table.
		int basicChests = 0;
		int premiumChests = 0;
		// Chests opened with the keys held at the end.
		int basicKeyChests = 0;
		int premiumKeyChests = 0;
		// True when a kind of key was still held after the most openings
		// allowed (the rest are discarded).
		bool keyChestsCapped = false;
		// Stages whose rewards and drops were granted.
		int stagesGranted = 0;
	};

	// Openings with held keys of one kind, at most: far more than the keys an
	// account of the last stage holds, and an end to a chest that gives back
	// a key of its own kind, which would otherwise open for ever.
	static constexpr int maxKeyChests = 2000;

	static Result LevelToStage(GameController& game, engine::Random& random);
	// One playthrough's drops of a stage: each of its enemies drops a loot
	// container with the stage's drop chance, opened at once as a completed
	// stage opens it.
	static void GenerateStageRewards(GameController& game, const Stage& stage, engine::Random& random);
	// The premium chests an account at a stage id is expected to have opened
	// (basic chests: three times as many).
	static int ExpectedPremiumChests(int stageId);
	// The chest a key opens: the first whose key cost is paid in it; none
	// when no chest takes that key.
	static const GachaItem* ChestOpenedWith(const Globals& globals, const Currency* key);
};
