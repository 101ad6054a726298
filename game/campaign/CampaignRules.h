// The decisions of the Campaign screen, apart from its widgets, so that each
// is a function of the run and the player's state: what the stage browser
// shows for a stage, the order of the hero list and of the chosen team and
// the rows the team stands in, the start of a run, the launch of a battle,
// and what the screen does next on coming back to a run.
#pragma once

#include "game/model/ValueRecords.h"

#include <memory>
#include <optional>
#include <vector>

class DefenseStageInstance;
class DropReward;
class EnemyGroupTracker;
class GameController;
class Stage;
class StageAttempt;
class UnitInstance;

class CampaignRules {
public:
	CampaignRules() = delete;

	// The stage browser for the selected stage: the stepping arrows, whether
	// the stage can be entered (only the current one), how its art shows and
	// whether its enemies are greyed (a completed stage's are). A stage is
	// completed when it comes before the current one in play order.
	enum class StageArt { Current, Completed, Locked };
	struct StageInfo {
		bool previousShown = false;
		bool nextShown = false;
		bool enterShown = false;
		StageArt art = StageArt::Locked;
		bool enemiesGreyed = false;
	};
	static StageInfo Browse(const std::vector<const Stage*>& stages, const Stage* selected, const Stage* current);
	// The stage before or after one in play order; none past the ends or for
	// a stage that is not in the list.
	static const Stage* Step(const std::vector<const Stage*>& stages, const Stage* from, int by);

	// The chosen heroes in their rows. The team is sorted (stably) by range
	// first (ListHandler::SortUnitsByRange); a hero of positive melee priority prefers the front row, the
	// others the back row, and a full row sends the hero to the other one. A
	// hero neither row has room for stays chosen but is in no row.
	struct TeamRows {
		std::vector<UnitInstance*> front;
		std::vector<UnitInstance*> back;
	};
	static constexpr int teamSize = 4;
	static TeamRows PlaceTeam(std::vector<UnitInstance*>& chosen, int frontCards, int backCards);

	// A new run of the selected stage with the chosen heroes in their order:
	// from the defense face, a defense run of the offer's stage; from the
	// campaign's, a campaign run of the current stage, or a defense run of
	// the offer's stage; none for any other stage. An offer that rolled the
	// current stage thus gives either run, by the face it is entered from.
	// It is stored in the game and a save is asked for in every case.
	static std::shared_ptr<StageAttempt> BeginStageAttempt(GameController& game, const Stage* selected,
		const std::vector<UnitInstance*>& team, bool fromDefense = false);

	// What the Campaign does on coming back to a run, first match: nothing
	// but the map; the run ends (defeated with no revive left); the defeated
	// team's choice; the stage completed (its boss group cleared); a group
	// cleared; the next battle of the current group.
	enum class Return { MapOnly, OutOfRevives, TeamDefeated, StageCompleted, GroupCleared, NextBattle };
	static Return Dispatch(const StageAttempt& run, int maxRevives);

	// The group popup's battle button: a run is fought group by group, so
	// while one group is current the others are locked; a cleared group
	// cannot be fought again.
	struct BattleButton {
		bool locked = false;
		bool interactable = false;
	};
	static BattleButton GroupButton(const StageAttempt* run, const EnemyGroupTracker* group);
	// Battles won over the group's battles, within 0 to 1; 0 without battles.
	static float Progress(const EnemyGroupTracker* group);

	// Starting the group's next battle. Refused (nothing changes) when the
	// button would be: no battle left, another group current, the group
	// cleared. Without the energy it costs nothing changes either, and the
	// caller sends the player to get it. Otherwise, in this order: the team
	// counts as defeated until the battle reports a win (not while a
	// tutorial guides the battle), the group becomes current, the energy is
	// paid, the armory marker goes (which saves) and the battle is handed to
	// the battle scene.
	enum class Launch { Refused, NotEnoughEnergy, Launched };
	static Launch LaunchBattle(GameController& game, StageAttempt& run, EnemyGroupTracker& target, bool tutorial);

	// The price of the run's next revive: the first, second, ... entry of
	// the revive prices, the last one for every later revive; none without
	// prices.
	static const Cost* RevivePrice(const GameController& game, const StageAttempt& run);
	// A revive of a defeated team: refused (nothing changes) without a price,
	// for a team that is not defeated or with every revive of the run used;
	// without the currency nothing changes and the caller sends the player
	// to get it. Otherwise the price is paid once and the team revived: it
	// stands again, the armory marker is offered and the VIP level's revive
	// tokens go to the run.
	enum class Revive { Refused, NotEnoughCurrency, Revived };
	static Revive ReviveTeam(GameController& game, StageAttempt& run);

	// The run's end when it is quit: it is deleted and saved. What was
	// granted stays granted; the run's loot, tokens and revives go with it,
	// and a defense run uses up none of the day's defense runs.
	static void QuitStage(GameController& game);
	// The reward of a cleared group that is not the boss group, drawn from
	// the stage's table for its index and granted, and the group closed so
	// the next one can be fought (and its reward never paid again); nothing
	// is granted without a table or when the table gives nothing.
	static std::optional<Reward> ClearGroup(GameController& game, StageAttempt& run);

	// The end of a run whose boss group is cleared. Everything is granted at
	// once and the stage completed in the same step (the campaign's next
	// stage becomes current, or the day's defense runs count one more),
	// which deletes the run and saves: a game closed during the opening
	// cannot find the run still open and pay it again. The loot is opened
	// from the lowest rarity to the highest; the result keeps what the
	// screen then shows, container by container.
	struct Completion {
		std::vector<Reward> stageRewards;
		std::vector<const DropReward*> containers;
		// What each container held, in the containers' order; a container
		// whose table gives nothing holds nothing.
		std::vector<std::optional<Reward>> contents;
		bool defenseRun = false;
	};
	static Completion CompleteRun(GameController& game);

	// The loot opening's rhythm: the wait after container j (0-based) opens,
	// from 0.35 s down by 0.05 s to 0.1 s; the sound it plays, rising with
	// each container up to the one before last, the last container with the
	// last sound (none without sounds); and the strip's position after the
	// opening of container j, 190 units further left from the seventh on,
	// never past its end (limit, negative) nor right of 0.
	static float OpeningWait(int j);
	static int ContainerSound(int j, int containers, int sounds);
	static constexpr float scrollStep = 190.f;
	static float StripPosition(int j, float position, float limit);

	// The day's defense runs: left of the daily number (never below 0), and
	// whether the view offers entry or the paid refresh.
	struct DefenseAttempts {
		int left = 0;
		int perDay = 0;
		bool enterShown = false;
	};
	static DefenseAttempts Defense(const GameController& game);
};
