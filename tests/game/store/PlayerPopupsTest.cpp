// Home's player popups and the starter pack: the pack opening by itself once
// under its rule and bought through the sandbox store, the player info popup
// from the level medallion (experience, the last level, the gem card), and the
// level-up popup counting up to the level reached.
#include "StoreTestSupport.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/Stage.h"
#include "game/model/TimeHandler.h"
#include "game/model/Tutorial.h"
#include "game/text/TextHandler.h"
#include "game/ui/CombatDiceEntry.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <string>

namespace {

// Runs the real Home scene against the game's own controller: a test sets the player's state,
// loads the scene, taps objects by their path and reads back texts, visibility and bar values. The
// popups and the tests share that controller, so what one step leaves there, such as the pack
// having been shown, holds for the steps after it. State is set before the popup opens, since an
// open popup is not expected to take up a change other than the passing of time. The frames
// stepped after a load or a tap give popups and counters time to appear and settle before anything
// is checked.
class PlayerPopupsTest : public test::StoreTest {
protected:
	// Searches by the level's own number, not by its place in the list; null when no level carries
	// that number.
	const PlayerLevel* Level(int number) const
	{
		for(const PlayerLevel* level : game.environment.content->globals.playerLevels)
			if(level->level == number)
				return level;
		return nullptr;
	}

	// Gives -1 when the object or its slider is missing. No expected bar value is negative, so a
	// wrong path fails the comparison instead of crashing.
	float Bar(std::string_view path) const
	{
		engine::Object* object = Locate(path);
		auto* slider = object ? object->GetComponent<engine::Slider>() : nullptr;
		return slider ? slider->Value() : -1.f;
	}
};

} // namespace



TEST_F(PlayerPopupsTest, TheStarterPackOpensByItselfOnceAndThenOnlyFromItsButton)
{
	GameController& controller = game.Controller();
	// Without an offer running, the rows that expect no popup would pass for the wrong reason.
	ASSERT_TRUE(controller.StarterPackAvailable());
	struct Case {
		const char* what;
		int stage;
		bool tutorial;
		bool opens;
	};
	// The order of the rows matters, as they share one controller: the third opens the pack and so
	// marks it as shown. The fourth meets the stage rule with no tutorial running, so only that
	// mark can keep the popup closed.
	const Case cases[] = {
		{"before the third stage", 2, false, false},
		{"while a tutorial runs", 3, true, false},
		{"from the third stage on", 3, false, true},
		{"never a second time", 4, false, false},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		controller.currentStage = controller.GetStage(c.stage);
		controller.currentTutorial = c.tutorial ? controller.globals->tutorials.front() : nullptr;
		Load(SceneIndex::Home);
		game.engine.Step(30);
		EXPECT_EQ(Shown("PopupStarterPack"), c.opens);
		if(c.opens) {
			EXPECT_TRUE(controller.StarterPackShowed());
			ASSERT_TRUE(Tap("PopupStarterPack/Window/CloseButton", 10));
		}
		// The button is there in all four rows, even at stage 2: the stage and tutorial rule
		// limits only the opening by itself.
		EXPECT_TRUE(Shown("StarterPackButton"));
		// Leaves Home, so that the next row enters it from another scene.
		Load(SceneIndex::Campaign);
	}
	controller.currentTutorial = nullptr;
	// The player may still open it while the offer runs; nothing can be bought on this build.
	Load(SceneIndex::Home);
	ASSERT_TRUE(Tap("StarterPackButton", 30));
	ASSERT_TRUE(Shown("PopupStarterPack"));
	EXPECT_TRUE(Shown("PopupStarterPack/Window/DefaultView"));
	EXPECT_FALSE(Locate("PopupStarterPack/Window/DefaultView/PurchaseButton")->GetComponent<engine::Button>()
		->Interactable());
	EXPECT_EQ(TextOf("PopupStarterPack/Window/DefaultView/PurchaseButton/NoPrice/Text"), "Unavailable");
	const IAPItem* pack = controller.globals->starterPackIap;
	ASSERT_TRUE(pack);
	// The expected text goes through the game's own formatter with the first reward's quantity. If
	// formatting fails, "?" takes its place and the comparison fails rather than throwing.
	EXPECT_EQ(TextOf("PopupStarterPack/Window/DefaultView/Reward1/Amount/Text"),
		TextHandler::UpdateCurrencyString(controller.language, UIBuilder::FindText("store.amount"),
			pack->rewards.front().quantity).value_or("?"));
}



TEST_F(PlayerPopupsTest, BuyingTheStarterPackShowsThanksAndEndsTheOffer)
{
	// Put in place before Home loads, so that the popup finds a store that can price the pack;
	// with none, its button reads "Unavailable".
	engine::SandboxPurchases& sandbox = UseSandboxPurchases();
	GameController& controller = game.Controller();
	const IAPItem* pack = controller.globals->starterPackIap;
	ASSERT_TRUE(pack);
	const Item* first = pack->rewards.front().item;
	// The player may own some of this item already, so the grant is checked as a difference.
	const int before = controller.GetItemQuantity(first);
	Load(SceneIndex::Home);
	ASSERT_TRUE(Tap("StarterPackButton", 30));
	EXPECT_EQ(TextOf("PopupStarterPack/Window/DefaultView/PurchaseButton/Price/Text"),
		std::string(engine::SandboxPurchases::testPrice));
	ASSERT_TRUE(Tap("PopupStarterPack/Window/DefaultView/PurchaseButton", 5));
	// The first tap only asks for the purchase; it stays pending until this button completes it.
	ASSERT_TRUE(Tap("TestPurchasePopup/CompleteButton", 40));
	EXPECT_FALSE(sandbox.Pending());
	EXPECT_TRUE(controller.StarterPackPurchased());
	EXPECT_EQ(controller.GetItemQuantity(first), before + pack->rewards.front().quantity);
	EXPECT_TRUE(Shown("PopupStarterPack/Window/PurchasedView"));
	EXPECT_FALSE(Shown("PopupStarterPack/Window/DefaultView"));
	EXPECT_FALSE(Shown("StarterPackButton"));
	ASSERT_TRUE(Tap("PopupStarterPack/Window/CloseButton", 10));
	// A fresh Home must still hide the offer, which shows that the purchase is remembered outside
	// the popup.
	Load(SceneIndex::Home);
	game.engine.Step(30);
	EXPECT_FALSE(Shown("StarterPackButton"));
	EXPECT_FALSE(Shown("PopupStarterPack"));
}



TEST_F(PlayerPopupsTest, PlayerInfoShowsTheLevelTheExperienceAndTheGemCard)
{
	GameController& controller = game.Controller();
	const Globals& globals = *controller.globals;
	const PlayerLevel* third = Level(3);
	ASSERT_TRUE(third && third->nextLevel);
	// The experience needed to leave level three is stored on the level after it, as that level's
	// unlock requirement.
	const int required = third->nextLevel->unlockRequirement.quantity;
	const Currency* xp = third->nextLevel->unlockRequirement.currency;
	struct Case {
		const char* what;
		const PlayerLevel* level;
		int owned;
		const char* xpText;
		float bar;
		bool max;
	};
	// Using the count as a number relies on levels numbered from 1 without gaps; the assertion
	// below confirms that nothing follows this one.
	const PlayerLevel* last = Level(static_cast<int>(globals.playerLevels.size()));
	ASSERT_TRUE(last && !last->nextLevel);
	const std::string need = std::to_string(required);
	// The table keeps bare pointers into these strings, so they must outlive it. If 125 were
	// required, the texts would be "175 / 125" and "62 / 125"; the bar would stop at 1 for the
	// first and stand at 62/125 = 0.496 for the second, as the half is rounded down before the
	// division.
	const std::string above = std::to_string(required + 50) + " / " + need;
	const std::string half = std::to_string(required / 2) + " / " + need;
	const Case cases[] = {
		{"half way", third, required / 2, half.c_str(), static_cast<float>(required / 2) / required, false},
		{"more than the next level asks", third, required + 50, above.c_str(), 1.f, false},
		{"the last level", last, 10, nullptr, 1.f, true},
	};
	auto card = controller.GetRewardCardTracker(globals.rewardCards.front());
	ASSERT_TRUE(card);
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		controller.playerLevel = c.level;
		card->rewardsLeft = 0;
		Load(SceneIndex::Home);
		// Set behind the wallet's back, so that no level-up takes it.
		controller.GetCurrencyFromWallet(xp)->quantity = c.owned;
		ASSERT_TRUE(Tap("PlayerInfoButton", 30));
		ASSERT_TRUE(Shown("PopupPlayerInfo"));
		EXPECT_EQ(TextOf("PopupPlayerInfo/Window/PlayerLevel/Text"), "Level " + std::to_string(c.level->level));
		EXPECT_EQ(TextOf("PopupPlayerInfo/Window/Energy/Text"), "Max energy: " + std::to_string(c.level->maxEnergy));
		EXPECT_EQ(Shown("PopupPlayerInfo/Window/ProgressBar/MaxLevelText"), c.max);
		EXPECT_EQ(Shown("PopupPlayerInfo/Window/ProgressBar/XpText"), !c.max);
		// The last level has no text to compare, as the maximum label takes its place.
		if(c.xpText) {
			EXPECT_EQ(TextOf("PopupPlayerInfo/Window/ProgressBar/XpText"), c.xpText);
		}
		EXPECT_FLOAT_EQ(Bar("PopupPlayerInfo/Window/ProgressBar"), c.bar);
		// No payouts left: the card is on offer, no countdown.
		EXPECT_TRUE(Shown("PopupPlayerInfo/Window/GemCard/CardLockedView"));
		EXPECT_FALSE(Shown("PopupPlayerInfo/Window/GemCard/CardUnlockedView"));
		ASSERT_TRUE(Tap("PopupPlayerInfo/Window/CloseButton", 10));
	}

	// The game's dice sets, the one in use checked.
	Load(SceneIndex::Home);
	ASSERT_TRUE(Tap("PlayerInfoButton", 30));
	ASSERT_FALSE(globals.combatDice.empty());
	// Object names count from one and the list from zero: DiceSet1 must hold combatDice[0].
	for(size_t i = 0; i < globals.combatDice.size(); ++i) {
		engine::Object* entry = Locate("PopupPlayerInfo/Window/DiceSets/DiceSet" + std::to_string(i + 1));
		ASSERT_TRUE(entry && entry->ActiveInHierarchy()) << i;
		auto* dice = entry->GetComponent<CombatDiceEntry>();
		EXPECT_EQ(dice->combatDie, globals.combatDice[i]);
		EXPECT_EQ(dice->checkIcon->ActiveSelf(), globals.combatDice[i] == controller.CurrentCombatDie()) << i;
	}
	ASSERT_TRUE(Tap("PopupPlayerInfo/Window/CloseButton", 10));

	// A running card: the days left and the time to the next local midnight.
	card->rewardsLeft = 12;
	Load(SceneIndex::Home);
	ASSERT_TRUE(Tap("PlayerInfoButton", 30));
	EXPECT_TRUE(Shown("PopupPlayerInfo/Window/GemCard/CardUnlockedView"));
	EXPECT_EQ(TextOf("PopupPlayerInfo/Window/GemCard/CardUnlockedView/DaysLeft/Text"), "Gem card: 12 days left");
	// A function rather than a stored string, because the time left has to be worked out anew
	// after each move of the clock.
	const auto expected = [&]() {
		return TextHandler::UpdateStringTime(controller.language, UIBuilder::FindText("player.card_next"),
			TimeHandler::GetTimeInSeconds(controller.TimeUntilNextRefresh())).value_or("?");
	};
	EXPECT_EQ(TextOf("PopupPlayerInfo/Window/GemCard/CardUnlockedView/TimeRemaining/Text"), expected());
	game.clock.AdvanceSeconds(3600.0);
	// The clock jumps an hour at once; these frames give the open popup time to rewrite its
	// countdown.
	game.engine.Step(40);
	EXPECT_EQ(TextOf("PopupPlayerInfo/Window/GemCard/CardUnlockedView/TimeRemaining/Text"), expected());
	// Opened again, the countdown runs again.
	ASSERT_TRUE(Tap("PopupPlayerInfo/Window/CloseButton", 10));
	ASSERT_TRUE(Tap("PlayerInfoButton", 30));
	game.clock.AdvanceSeconds(3600.0);
	game.engine.Step(40);
	EXPECT_EQ(TextOf("PopupPlayerInfo/Window/GemCard/CardUnlockedView/TimeRemaining/Text"), expected());

	// Without the card, its button leads to the store's gems tab.
	card->rewardsLeft = 0;
	// Closed and opened again so that the popup takes up the count of zero and offers the card.
	ASSERT_TRUE(Tap("PopupPlayerInfo/Window/CloseButton", 10));
	ASSERT_TRUE(Tap("PlayerInfoButton", 30));
	ASSERT_TRUE(Tap("GetGemCardButton", 30));
	EXPECT_FALSE(Shown("PopupPlayerInfo"));
	EXPECT_TRUE(Shown("PopupStore"));
	EXPECT_TRUE(Shown("PopupPanel"));
}



TEST_F(PlayerPopupsTest, ALevelUpCountsFromTheLevelBeforeToTheLevelReached)
{
	GameController& controller = game.Controller();
	const PlayerLevel* fifth = Level(5);
	ASSERT_TRUE(fifth);
	// Starts one level below, so that the fifth level's full requirement, added below, brings the
	// player to it.
	controller.playerLevel = Level(4);
	int closed = 0;
	// Declared after the counter it captures by reference, so the counter is destroyed last.
	engine::Connection heard = EventManager::OnPlayerLevelUpClosed.Subscribe([&closed]() { ++closed; });
	Load(SceneIndex::Home);
	controller.AddCurrency(fifth->unlockRequirement);
	// The level changes within the call, before any frame runs. The popup catches up later: it
	// still reads 4 after three frames and 5 after sixty more.
	EXPECT_EQ(controller.playerLevel, fifth);
	game.engine.Step(3);
	ASSERT_TRUE(Shown("PlayerLevelUpPopup"));
	EXPECT_EQ(TextOf("PlayerLevelUpPopup/Window/PlayerLevel/Text"), "Level 4");
	game.engine.Step(60);
	EXPECT_EQ(TextOf("PlayerLevelUpPopup/Window/PlayerLevel/Text"), "Level 5");
	EXPECT_EQ(TextOf("PlayerLevelUpPopup/Window/Energy/Text"), "Max energy: " + std::to_string(fifth->maxEnergy));
	int lines = 0;
	// Counts only rows whose text is active, since unused rows may remain in the popup. It has
	// room for four: six unlocks would show 4 lines, two would show 2.
	for(const auto& row : Locate("PlayerLevelUpPopup/Window/Unlocks")->Children())
		lines += row->Find("Text") && row->Find("Text")->ActiveSelf() ? 1 : 0;
	EXPECT_EQ(lines, static_cast<int>(std::min<size_t>(fifth->unlockLocales.size(), 4)));
	ASSERT_TRUE(Tap("PlayerLevelUpPopup/Window/OkButton", 10));
	EXPECT_FALSE(Shown("PlayerLevelUpPopup"));
	EXPECT_EQ(closed, 1);
}
