#include "game/model/EconomyRecords.h"
#include "game/model/Globals.h"
#include "game/model/Tutorial.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// What the screens' tutorial drivers act on: every index they reach must be a
// step, and where Home points at one of its buttons the view must not take a
// tap (it would move on without leaving Home, and nothing would point any more).
struct Expected {
	const char* name;
	const Tutorial* Globals::*tutorial;
	int steps;
	std::set<int> pointerSteps;
};



TEST(TutorialContentTest, EveryTutorialHasTheStepsItsScreensPlay)
{
	const Globals& globals = test::GameFixture::Pack().globals;
	const Expected table[] = {
		{"stage", &Globals::stageTutorial, 12, {4, 6, 8, 9, 10}},
		{"stage info", &Globals::stageInfoTutorial, 8, {5, 6}},
		// The battle acts on index 34 too, past the last step.
		{"first combat", &Globals::firstCombatTutorial, 34, {}},
		// The steps the chest screen and the hero screen point at; the rows
		// further down hold the steps Home and the Campaign point at.
		{"basic chest on the chests", &Globals::basicChestTutorial, 15, {6, 8, 9, 11, 13}},
		{"premium chest on the chests", &Globals::premiumChestTutorial, 12, {4, 5, 6, 7, 9}},
		{"unlock hero on the hero screen", &Globals::unlockHeroTutorial, 8, {5, 6}},
		{"level up hero on the hero screen", &Globals::levelUpHeroTutorial, 11, {4}},
		{"second combat", &Globals::secondCombatTutorial, 15, {}},
		{"armory", &Globals::armoryTutorial, 22, {2, 6, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
		{"boss", &Globals::bossTutorial, 10, {0, 1, 3, 4}},
		{"boss battle", &Globals::bossBattleTutorial, 18, {16}},
		{"basic chest", &Globals::basicChestTutorial, 15, {0, 2}},
		// The chain to the heroes fires at index 12, past the last step.
		{"premium chest", &Globals::premiumChestTutorial, 12, {0}},
		{"unlock hero", &Globals::unlockHeroTutorial, 8, {0}},
		{"level up hero", &Globals::levelUpHeroTutorial, 11, {0}},
		{"market", &Globals::marketTutorial, 8, {0, 4, 5}},
		{"inventory", &Globals::inventoryTutorial, 13, {0, 1, 4, 7, 8, 10}},
		{"daily tasks", &Globals::dailyTasksTutorial, 7, {1, 2, 5}},
		{"heroic chest", &Globals::heroicChestTutorial, 7, {2}},
		{"conditions", &Globals::conditionsTutorial, 3, {}},
		{"second stage", &Globals::secondStageTutorial, 9, {0, 1, 2, 3, 4, 5, 6, 7}},
	};
	std::set<const Tutorial*> named;
	for(const Expected& e : table) {
		SCOPED_TRACE(e.name);
		const Tutorial* tutorial = globals.*e.tutorial;
		ASSERT_NE(tutorial, nullptr);
		named.insert(tutorial);
		EXPECT_GE(static_cast<int>(tutorial->tutorialSteps.size()), e.steps);
		for(const int index : e.pointerSteps) {
			ASSERT_LT(index, static_cast<int>(tutorial->tutorialSteps.size()));
			EXPECT_TRUE(tutorial->tutorialSteps[index].pointer) << "step " << index;
		}
		// Home shows the stage tutorial's first steps as lines to tap through.
		if(tutorial == globals.stageTutorial) {
			for(const int index : {1, 2, 3})
				EXPECT_FALSE(tutorial->tutorialSteps[index].pointer) << "step " << index;
		}
		for(const TutorialStep& step : tutorial->tutorialSteps)
			EXPECT_GE(step.delay, 0.f);
	}
	// Seventeen different tutorials, each found by its saved id.
	EXPECT_EQ(named.size(), 17u);
	std::set<int> ids;
	for(const Tutorial* tutorial : globals.tutorials)
		EXPECT_TRUE(ids.insert(tutorial->id).second) << tutorial->name;
}

} // namespace



TEST(TutorialContentTest, TheMarketTutorialsOfferIsInEveryDrawAndItsGoldPaysForIt)
{
	// The tutorial points at the offer in the market's first shop: one of
	// that shop's lists must hold it alone, so that every day's draw has it.
	const Globals& globals = test::GameFixture::Pack().globals;
	const ShopItem* offer = globals.marketTutorialShopItem;
	ASSERT_NE(offer, nullptr);
	ASSERT_NE(globals.defaultShop, nullptr);
	bool alwaysDrawn = false;
	for(const ShopItemList& list : globals.defaultShop->shopItemLists)
		alwaysDrawn = alwaysDrawn || (list.shopItems.size() == 1 && list.shopItems.front().shopItem == offer);
	EXPECT_TRUE(alwaysDrawn);
	EXPECT_EQ(globals.marketTutorialGold.item, offer->cost.currency);
	EXPECT_GE(globals.marketTutorialGold.quantity, offer->cost.quantity);
}
