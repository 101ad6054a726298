/*
 * Decides how a chest can be opened, takes the payment or restarts the free timer, and hands out
 * what was drawn. CurrentOffer gives the way a card should show: free first, then keys, then the
 * price. Open takes the cost from that card and checks it again before changing anything, while
 * OpenTutorialChest skips the offer. Both end in Grant, which draws, adds the rewards, reports the
 * opening and saves. A tutorial chest shares the tracker of its base chest, so the two have one
 * free timer between them.
 */
#include "game/chests/ChestRules.h"

#include "engine/platform/Log.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemRecords.h"
#include "game/model/ListHandler.h"
#include "game/model/ProbabilityController.h"
#include "game/model/RewardController.h"
#include "game/model/Tutorial.h"

#include <algorithm>

namespace {
	// The currency is compared by pointer, so both costs must refer to the same item record.
	bool SameCost(const Cost& a, const Cost& b)
	{
		return a.currency == b.currency && a.quantity == b.quantity;
	}

	// A chest without a key currency cannot be opened with keys, whatever its key quantity says.
	bool HoldsKeys(const GameController& game, const GachaItem& chest)
	{
		return chest.keyCost.currency && game.GetItemQuantity(chest.keyCost.currency) >= chest.keyCost.quantity;
	}
}



const std::vector<const GachaItem*>& ChestRules::ChestList(const GameController& game)
{
	// Static because the method returns a reference, which must outlive the call.
	static const std::vector<const GachaItem*> none;
	const Globals* globals = game.globals;
	if(!globals)
		return none;
	const Tutorial* current = game.currentTutorial;
	const bool tutorial = current
		&& (current == globals->basicChestTutorial || current == globals->secondCombatTutorial);
	engine::Log::Info(tutorial ? "Gacha Tutorial In Progress!" : "Gacha Tutorial NOT in Progress!");
	return tutorial ? globals->tutorialGachaItems : globals->gachaItems;
}



std::shared_ptr<GachaItemTracker> ChestRules::TrackerOf(const GameController& game, const GachaItem* chest)
{
	if(!chest)
		return nullptr;
	return game.GetGachaItemTracker(chest->baseGacha ? chest->baseGacha : chest);
}



ChestRules::Offer ChestRules::CurrentOffer(const GameController& game, const GachaItem& chest)
{
	// The tracker's period and stamp, both the base chest's for a tutorial
	// chest: the free opening is then exactly the one its timer restarts.
	const std::shared_ptr<GachaItemTracker> tracker = TrackerOf(game, &chest);
	if(tracker && tracker->FreePullAvailable())
		return {Way::Free, {}};
	return PaidOffer(game, chest);
}



// No value means the chest has no timed free opening: there is no tracker, no chest on it, or a
// period of zero or less. The period and the stamp come from the same tracker, so they belong
// together.
std::optional<float> ChestRules::RemainingFreeTime(const GameController& game, const GachaItem& chest)
{
	const std::shared_ptr<GachaItemTracker> tracker = TrackerOf(game, &chest);
	const GachaItem* timed = tracker ? tracker->gachaItem : nullptr;
	if(!timed || timed->freePullFrequency.TotalSeconds() <= 0)
		return std::nullopt;
	return game.GetRemainingTime(timed->freePullFrequency, tracker->lastFreePull);
}



// Keys come first even when the player could also pay the price. With a key cost of 1, holding one
// key offers keys and holding none offers the price, without testing whether that can be paid.
ChestRules::Offer ChestRules::PaidOffer(const GameController& game, const GachaItem& chest)
{
	if(HoldsKeys(game, chest))
		return {Way::Keys, chest.keyCost};
	return {Way::Price, chest.cost};
}



std::array<const ProbabilityList*, 3> ChestRules::Tables(const GachaItem& chest)
{
	return {chest.leftReward, chest.centerReward, chest.rightReward};
}



// The place in the result is the place of the table. If the center table is missing or gives
// nothing, slot 1 stays empty and the right reward is still in slot 2.
ChestRules::Rewards ChestRules::Draw(const GachaItem& chest, engine::Random& random)
{
	Rewards rewards;
	const std::array<const ProbabilityList*, 3> tables = Tables(chest);
	for(size_t i = 0; i < tables.size(); ++i)
		if(tables[i])
			if(const ProbabilityReward* drawn = ProbabilityController::GetGachaReward(tables[i], random))
				rewards[i] = Reward(drawn);
	return rewards;
}



// A cost without a currency asks for the free opening; any other is a payment. Each refusal
// returns before a payment, a timer restart or a grant, so the player's state is as it was.
ChestRules::Opening ChestRules::Open(GameController& game, const GachaItem* chest, const Cost& cost)
{
	Opening opening;
	engine::Random* random = game.Environment().random;
	// Checked before any payment, since without a random source there would be nothing to draw.
	if(!chest || !random)
		return opening;
	engine::Log::Info("Gacha Item = " + chest->name);

	// The chest whose timer a free opening restarts, and which the quests
	// count: the base chest of a tutorial chest.
	const GachaItem* counted = chest;
	const bool paid = cost.currency != nullptr;
	if(paid) {
		// Either of the chest's two costs is accepted, even if the other would be offered by now.
		// A cost matching neither, such as one from a card drawn before a price change, is
		// refused.
		if(!SameCost(cost, chest->keyCost) && !SameCost(cost, chest->cost)) {
			opening.outcome = Outcome::NotOffered;
			return opening;
		}
		if(!game.CheckCurrencyCost(cost)) {
			opening.outcome = Outcome::NotAffordable;
			opening.missing = cost.currency;
			return opening;
		}
		game.RemoveCurrency(cost);
	}
	else {
		// The card's empty price is only what it showed: the timer decides.
		if(CurrentOffer(game, *chest).way != Way::Free) {
			opening.outcome = Outcome::NotFree;
			return opening;
		}
		if(chest->baseGacha)
			counted = chest->baseGacha;
		// A paid opening does not come here, so it leaves the free timer running.
		game.ResetGachaItemTimer(counted);
	}

	Grant(game, *chest, counted, paid, *random, opening);
	return opening;
}



// Opens without asking for a cost or testing the offer, and is reported as unpaid. Without a base
// chest no timer is touched and no opening event is raised.
ChestRules::Opening ChestRules::OpenTutorialChest(GameController& game, const GachaItem* chest)
{
	Opening opening;
	engine::Random* random = game.Environment().random;
	if(!chest || !random)
		return opening;
	engine::Log::Info("Gacha Item = " + chest->name);
	// The timer restarts only when its free opening was due.
	if(chest->baseGacha)
		game.ResetGachaItemTimer(chest->baseGacha);
	Grant(game, *chest, chest->baseGacha, false, *random, opening);
	return opening;
}



// Cannot refuse, so callers finish their checks, payment and timer first. The save at the end then
// covers those changes together with the rewards.
void ChestRules::Grant(GameController& game, const GachaItem& chest, const GachaItem* counted, bool paid,
	engine::Random& random, Opening& opening)
{
	opening.outcome = Outcome::Opened;
	opening.rewards = Draw(chest, random);
	// Empty slots are passed over; a chest may give fewer than three rewards.
	for(const std::optional<Reward>& reward : opening.rewards)
		if(reward)
			game.AddItemQuantity(*reward);
	AnalyticsController::ChestOpened(chest.name, paid);
	if(counted)
		EventManager::OpenGachaItem(counted);
	// Written now rather than after the save's short delay: the reveal that
	// follows only shows what the player already has.
	game.Save();
}



const ItemContainer* ChestRules::GetItemContainer(const Globals& globals, const Reward& reward)
{
	const Item* item = reward.item;
	if(!item)
		return nullptr;
	// Rarity and type must both match. Null entries are skipped, and the first of several matches
	// wins.
	const auto found = std::find_if(globals.itemContainers.begin(), globals.itemContainers.end(),
		[item](const ItemContainer* container) {
			return container && container->rarity == item->rarity && container->itemType == item->itemType;
		});
	return found != globals.itemContainers.end() ? *found : nullptr;
}



std::vector<ProbabilityReward> ChestRules::Odds(const ProbabilityList* table)
{
	std::vector<ProbabilityReward> odds = RewardController::GetProbabilityRewards(table);
	// A reward no draw can give is not offered to the player as a chance.
	std::erase_if(odds, [](const ProbabilityReward& reward) { return reward.probability <= 0.f || !reward.item; });
	// The comparison returns a signed number, and below zero puts the first reward ahead. The
	// stable sort keeps rewards that compare equal in the table's order, so the list does not
	// shuffle between calls.
	std::stable_sort(odds.begin(), odds.end(), [](const ProbabilityReward& a, const ProbabilityReward& b) {
		return ListHandler::SortRewardsByProbability(a, b) < 0;
	});
	return odds;
}
