// The decisions of the chest screen, apart from its widgets: which chests
// are listed, which way a chest opens now (free on its timer, with its keys,
// or for its price), the opening itself, and the container a reward is
// revealed in.
//
// An opening is one step: it tests again what the card showed (a free
// opening only while the timer allows it, a price only while the wallet
// holds it), pays, draws one reward from each of the chest's tables, grants
// them and writes the save before anything is shown, so that closing the
// game during the reveal loses nothing and a second tap on a stale card
// gets nothing for free.
#pragma once

#include "game/model/ValueRecords.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Random;
}
class Currency;
class GachaItem;
class GachaItemTracker;
class GameController;
class Globals;
class ItemContainer;
class ProbabilityList;
class ProbabilityReward;

class ChestRules {
public:
	ChestRules() = delete;

	// The chests the screen lists: the tutorial chests while the basic chest
	// tutorial or the second combat tutorial is the current one, else the
	// normal ones.
	static const std::vector<const GachaItem*>& ChestList(const GameController& game);
	// The tracker whose timer a chest's free openings follow: its base
	// chest's for a tutorial chest; none when there is none.
	static std::shared_ptr<GachaItemTracker> TrackerOf(const GameController& game, const GachaItem* chest);

	// How a chest opens now: free while its timer allows, else with keys
	// when the wallet holds enough of them (exactly enough will do), else for
	// its price. The cost is empty for a free opening.
	enum class Way { Free, Keys, Price };
	struct Offer {
		Way way = Way::Price;
		Cost cost;
	};
	static Offer CurrentOffer(const GameController& game, const GachaItem& chest);
	// Seconds until the next free opening (0 or less: due); none for a chest
	// that never opens free.
	static std::optional<float> RemainingFreeTime(const GameController& game, const GachaItem& chest);
	// The same without the free opening: buying again is always paid.
	static Offer PaidOffer(const GameController& game, const GachaItem& chest);

	// The three reward slots of an opening, left, centre and right; a table
	// the chest lacks leaves its slot empty.
	using Rewards = std::array<std::optional<Reward>, 3>;
	static std::array<const ProbabilityList*, 3> Tables(const GachaItem& chest);
	static Rewards Draw(const GachaItem& chest, engine::Random& random);

	// Open a chest with the cost the card offered (empty: the free opening).
	// Opened: paid (or the timer restarted), drawn, granted, counted and
	// saved. Refused, nothing changes: NotAffordable names the currency the
	// wallet lacks; NotFree is a free opening whose timer has not run out;
	// NotOffered is a cost that is neither the chest's keys nor its price.
	enum class Outcome { Opened, NotAffordable, NotFree, NotOffered, NoChest };
	struct Opening {
		Outcome outcome = Outcome::NoChest;
		Rewards rewards;
		const Currency* missing = nullptr;
	};
	static Opening Open(GameController& game, const GachaItem* chest, const Cost& cost);
	// The tutorial's opening of one of its chests: free whatever the timer
	// says, and counted as an opening of its base chest, whose free opening
	// it uses up when one is due; a chest without a base chest counts nothing.
	static Opening OpenTutorialChest(GameController& game, const GachaItem* chest);

	// The container a reward is revealed in: the first of the design list
	// with the reward item's rarity and item type; none for an empty reward
	// or when none matches.
	static const ItemContainer* GetItemContainer(const Globals& globals, const Reward& reward);
	// The odds of one table as the chest's odds list shows them: every
	// reward a draw can give, with its chance, rarest first.
	static std::vector<ProbabilityReward> Odds(const ProbabilityList* table);

private:
	// Draw, grant, count and save an opening that may go ahead.
	static void Grant(GameController& game, const GachaItem& chest, const GachaItem* counted, bool paid,
		engine::Random& random, Opening& opening);
};
