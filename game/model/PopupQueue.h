// The popups waiting to be shown, one at a time, by the screen that is up.
// The game model queues them (a level-up, a reward-card payout, a purchase)
// and keeps them across scenes, so that an entry one screen cannot show waits
// for the next; the screen base asks for the next entry when it starts and
// whenever a popup closes, and takes it out once it has shown it.
#pragma once

#include "game/model/PopupType.h"

#include <optional>
#include <vector>

class PopupQueue {
public:
	PopupQueue() = default;
	explicit PopupQueue(std::vector<PopupType> entries);

	// Queues a popup once: a type already waiting is not queued again, except
	// reward-card payouts, each of which has its own popup.
	void Add(PopupType popupType);
	// Queues a popup even when one of its type is already waiting.
	void Append(PopupType popupType);

	// The entry to show next, the queue sorted by rank first (equal ranks keep
	// their order); none when nothing waits. A purchase confirmation needs the
	// purchase it confirms, which only a purchase made in this run can hand
	// over: without it at hand it is dropped when it comes first, rather than
	// holding up the popups behind it for good, and this call then gives none.
	std::optional<PopupType> Next(bool iapPurchaseAtHand = false, bool storePurchaseAtHand = false);
	// Takes out the entry Next gave, once it is shown or used up.
	void Pop();
	void Clear();

	bool Empty() const;
	const std::vector<PopupType>& Entries() const;

	// The order of showing: lower ranks first.
	static int Rank(PopupType popupType);

private:
	std::vector<PopupType> entries;
};
