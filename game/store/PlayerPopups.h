// The player's popups. The player info popup (from Home's level medallion)
// shows the player's level, the hero level cap and energy maximum it gives,
// the experience towards the next level, the gem card's days left with a
// live countdown to its next payout (or the way to get it), and the game's
// dice sets. The player level-up popup, shown from the popup queue, counts
// the level up from the one before, and lists the new caps, what the level
// unlocks and what it gave; closing it tells the screen (ClosePlayerLevelUp).
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"

#include <memory>

namespace engine {
class Image;
class Object;
class Slider;
}
class LocaleObject;
class PlayerLevel;
class RewardCard;
class RewardCardTracker;

class PopupPlayerInfo : public Popup, public InitializedWith<const PlayerLevel*> {
public:
	static constexpr float countdownPeriod = 0.5f;

	// Sequences stop with the popup; the next opening starts the countdown anew.
	void OnDisable() override;

	void Initialize(const PlayerLevel* newPlayerLevel) override;
	// The gem card's countdown, while the popup is up and the card runs.
	engine::Task<> UpdateTimer();
	// Hides at once and opens the store on its gems tab.
	void GetGemCard();

	static engine::Object* Build(engine::Object* parent);

public:
	const PlayerLevel* playerLevel = nullptr;
	engine::Handle<LocaleObject> playerLevelText;
	engine::Handle<LocaleObject> heroLevelText;
	engine::Handle<LocaleObject> energyText;
	engine::Handle<LocaleObject> xpText;
	engine::Handle<engine::Object> maxLevelText;
	engine::Handle<engine::Slider> progressBar;
	const RewardCard* rewardCard = nullptr;
	std::shared_ptr<RewardCardTracker> rewardCardTracker;
	engine::Handle<engine::Object> cardUnlockedView;
	engine::Handle<engine::Object> cardLockedView;
	engine::Handle<LocaleObject> daysLeftText;
	engine::Handle<LocaleObject> timeRemainingText;
	// One row per dice set of the game, filled at the first opening.
	ObjectPooler combatDiceEntries;

private:
	bool counting = false;
};


class PopupPlayerLevelUp : public Popup, public InitializedWith<const PlayerLevel*> {
public:
	static constexpr int textRows = 4;
	static constexpr int rewardRows = 5;
	// Game seconds before the count reaches the new level.
	static constexpr float countDelay = 0.85f;

	void OnDisable() override;

	void Initialize(const PlayerLevel* newPlayerLevel) override;
	engine::Task<> DisplayRewards();

	static engine::Object* Build(engine::Object* parent);

public:
	const PlayerLevel* playerLevel = nullptr;
	engine::Handle<LocaleObject> playerLevelText;
	engine::Handle<LocaleObject> energyText;
	engine::Handle<LocaleObject> heroLevelText;
	ObjectPooler textEntries;
	ObjectPooler itemEntries;
};
