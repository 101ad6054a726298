// Start-up of the game model on a new install, the single instance, and the
// lookups by id.
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/ItemQuantity.h"
#include "game/model/ObjectPooler.h"
#include "game/model/SceneParameters.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

template <class List, class Value>
bool Has(const List& list, const Value& value)
{
	// Compares with ==, which for lists of pointers means the same object, not equal content.
	return std::find(list.begin(), list.end(), value) != list.end();
}

// googletest builds a new object of this class for each test, so changes to one game never reach
// the next test. The globals are the pack's definitions and are only read here.
class GameControllerTest : public testing::Test {
protected:
	test::GameFixture game;
	const Globals& globals = test::GameFixture::Pack().globals;
};

} // namespace



// Expected values come from the pack's definitions wherever possible, so new content does not
// break the test. Lists are matched index by index, which makes their order part of the check, and
// the size assertions come first because the loops index several lists at once.
TEST_F(GameControllerTest, NewInstallReachesTheStartingState)
{
	GameController& controller = game.Controller();
	// The timers are later compared with this value for equality, which holds only while the game
	// clock stands still between start-up and this read.
	const auto now = game.clock.NowTicks();

	// The single instance, kept across scene loads.
	EXPECT_EQ(GameController::instance.Get(), &controller);
	EXPECT_TRUE(controller.GetObject()->KeptAcrossScenes());

	// Defaults for what the save did not hold.
	EXPECT_EQ(controller.playerLevel, globals.defaultPlayerLevel);
	EXPECT_EQ(controller.vipLevel, globals.defaultVIPLevel);
	// Stops the test here, because front() on an empty list is undefined.
	ASSERT_FALSE(globals.stages.empty());
	EXPECT_EQ(controller.currentStage, globals.stages.front());
	EXPECT_EQ(controller.language, globals.defaultLanguage);

	// One hero per design hero, unlocked exactly for the starting heroes.
	ASSERT_EQ(controller.unitInstances.size(), globals.adventurers.size());
	// Locked heroes also start at level 1, so the unlocked flag alone tells them apart.
	for(size_t i = 0; i < globals.adventurers.size(); ++i) {
		EXPECT_EQ(controller.unitInstances[i]->unit, globals.adventurers[i]);
		EXPECT_EQ(controller.unitInstances[i]->unlocked, Has(globals.startingHeroes, globals.adventurers[i]));
		EXPECT_EQ(controller.unitInstances[i]->level, 1);
	}
	EXPECT_EQ(controller.UnlockedHeroes(), static_cast<int>(globals.startingHeroes.size()));

	// One entry per item of each kind; starting items owned once, at collection level 1.
	ASSERT_EQ(controller.battleItems.size(), globals.battleItems.size());
	ASSERT_EQ(controller.collectionItems.size(), globals.battleItems.size());
	// One index serves three lists: a starting item reads 1 for quantity, level and collected
	// count, any other item reads 0 for all three.
	for(size_t i = 0; i < globals.battleItems.size(); ++i) {
		bool starting = Has(globals.startingItems, globals.battleItems[i]);
		EXPECT_EQ(controller.battleItems[i]->quantity, starting ? 1 : 0);
		EXPECT_EQ(controller.collectionItems[i]->itemLevel, starting ? 1 : 0);
		EXPECT_EQ(controller.collectionItems[i]->itemsCollected, starting ? 1 : 0);
	}
	EXPECT_EQ(controller.itemShards.size(), globals.itemShards.size());
	EXPECT_EQ(controller.unitShards.size(), globals.unitShards.size());
	ASSERT_EQ(controller.currencies.size(), globals.currencies.size());
	// Energy starts full, at the maximum of the starting player level, and every other currency
	// starts at 0.
	for(const auto& entry : controller.currencies)
		EXPECT_EQ(entry->quantity, entry->item == globals.pveEnergy ? controller.playerLevel->maxEnergy : 0);

	// One tracker per daily task, achievement, chest, shop and reward card.
	EXPECT_EQ(controller.dailyTasks.size(), globals.dailyTasks.size());
	EXPECT_EQ(controller.achievements.size(), globals.achievements.size());
	// The active quests join both kinds: 3 daily tasks and 5 achievements would give 8.
	EXPECT_EQ(controller.activeQuests.size(), globals.dailyTasks.size() + globals.achievements.size());
	EXPECT_EQ(controller.gachaItemTrackers.size(), globals.gachaItems.size());
	ASSERT_EQ(controller.shopTrackers.size(), globals.shops.size());
	// Each item list of a shop has its own tracker, and start-up must already have picked an offer
	// for it.
	for(const auto& shop : controller.shopTrackers) {
		EXPECT_EQ(shop->shopItemTrackers.size(), shop->shop->shopItemLists.size());
		for(const auto& offer : shop->shopItemTrackers)
			EXPECT_NE(offer->shopItem, nullptr);
	}
	EXPECT_EQ(controller.rewardCardTrackers.size(), globals.rewardCards.size());

	// Exactly the four timers stamped; the rating timer is left alone.
	EXPECT_EQ(controller.dailyTasksGenerated, now);
	EXPECT_EQ(controller.defenseAttemptsRefreshed, now);
	EXPECT_EQ(controller.starterPackTimer, now);
	EXPECT_EQ(controller.lootLastCollected, now);
	EXPECT_EQ(controller.ratingRequestTimer, 0u);

	// Daily rewards from the first set, and the starting dice equipped.
	ASSERT_TRUE(controller.dailyRewardsTracker);
	ASSERT_FALSE(globals.dailyRewards.empty());
	EXPECT_EQ(controller.dailyRewardsTracker->dailyRewards, globals.dailyRewards.front());
	EXPECT_EQ(controller.dailyRewardsTracker->currentDay, 0);
	// Checked first, since with a null starting die the last comparison would pass even with no
	// die equipped.
	ASSERT_NE(globals.startingDice, nullptr);
	EXPECT_EQ(controller.combatDice, std::vector<const CombatDie*>{globals.startingDice});
	EXPECT_EQ(controller.CurrentCombatDie(), globals.startingDice);
}



TEST_F(GameControllerTest, ASecondControllerDestroysItselfAndChangesNothing)
{
	GameController& first = game.Controller();
	// The queued popup and the copied hero list are the marks that would betray a second start-up:
	// the copy holds the same shared pointers, so rebuilt heroes would compare unequal even with
	// equal values.
	first.AddPopupQueue(PopupType::PlayerLevelUp);
	auto heroes = first.unitInstances;

	// A handle reads as false once its object is destroyed, where a raw pointer would be left
	// dangling.
	engine::Handle<GameController> second(game.CreateController());
	EXPECT_FALSE(second);
	EXPECT_EQ(GameController::instance.Get(), &first);
	EXPECT_EQ(first.unitInstances, heroes);
	EXPECT_EQ(first.popupQueue.Entries(), std::vector<PopupType>{PopupType::PlayerLevelUp});
	// A frame is run after the destruction to show that the second controller's end does not clear
	// the shared instance.
	game.engine.Step();
	EXPECT_EQ(GameController::instance.Get(), &first);
}



TEST_F(GameControllerTest, LookupsFindEveryDefinitionAndLogWhatIsMissing)
{
	GameController& controller = game.Controller();
	// Each definition must come back as the same pointer, so two entries of a list sharing one id
	// would fail here too.
	for(const Stage* stage : globals.stages)
		EXPECT_EQ(controller.GetStage(stage->id), stage);
	for(const Adventurer* hero : globals.adventurers)
		EXPECT_EQ(controller.GetAdventurer(hero->id), hero);
	for(const Currency* currency : globals.currencies)
		EXPECT_EQ(controller.GetCurrency(currency->id), currency);
	for(const Item* item : globals.inventory)
		EXPECT_EQ(controller.GetItem(item->id), item);
	for(const BattleItem* item : globals.battleItems)
		EXPECT_EQ(controller.GetBattleItem(item->id), item);
	for(const PlayerLevel* level : globals.playerLevels)
		EXPECT_EQ(controller.GetPlayerLevel(level->id), level);
	for(const EnemyGroup* group : globals.enemyGroups)
		EXPECT_EQ(controller.GetEnemyGroup(group->id), group);
	// Products are looked up by their purchase id, a string, and the collections below by item
	// type, not by a number.
	for(const IAPItem* product : globals.iapItems)
		EXPECT_EQ(controller.GetIAPItem(product->androidPurchaseId), product);
	for(const ItemTypeCollection* collection : globals.itemTypeCollections)
		EXPECT_EQ(controller.GetItemTypeCollection(collection->itemType), collection);

	// The lookups return different types, so each is wrapped to answer only whether it came back
	// empty, and one loop can run them all.
	struct Missing {
		const char* line;
		std::function<bool()> lookupIsEmpty;
	};
	// Must stay unequal to every id in the pack, or a lookup would succeed and fail its case.
	const int unknown = 987654;
	std::vector<Missing> cases = {
		{"Stage ID not found!", [&]() { return !controller.GetStage(unknown); }},
		{"Item ID not found!", [&]() { return !controller.GetItem(unknown); }},
		{"Unit ID not found!", [&]() { return !controller.GetAdventurer(unknown); }},
		{"Currency ID not found!", [&]() { return !controller.GetCurrency(unknown); }},
		{"Player Level ID not found!", [&]() { return !controller.GetPlayerLevel(unknown); }},
		{"Unit Instance not found!", [&]() { return !controller.GetUnitInstance(unknown); }},
		{"Tutorial ID not found!", [&]() { return !controller.GetTutorial(unknown); }},
		{"IAPItem not found!", [&]() { return !controller.GetIAPItem("no_such_product"); }},
	};
	for(const auto& c : cases) {
		// A new capture for each case keeps a line logged by an earlier lookup from satisfying
		// this one.
		engine::LogCapture log;
		EXPECT_TRUE(c.lookupIsEmpty()) << c.line;
		EXPECT_TRUE(log.Contains(c.line)) << c.line;
	}
	// Lookups with no line of their own stay silent.
	engine::LogCapture log;
	EXPECT_EQ(controller.GetBattleItem(unknown), nullptr);
	// Relies on the pack having no collection for the consumable type.
	EXPECT_EQ(controller.GetItemTypeCollection(globals.consumableItemType), nullptr);
	EXPECT_TRUE(log.Lines().empty());
}



TEST_F(GameControllerTest, PopupQueueKeepsOneOfEachButEveryCardPayout)
{
	GameController& controller = game.Controller();
	// Four calls leave three entries: the second level-up is dropped, both card payouts stay, and
	// the order of adding is kept.
	controller.AddPopupQueue(PopupType::PlayerLevelUp);
	controller.AddPopupQueue(PopupType::PlayerLevelUp);
	controller.AddPopupQueue(PopupType::RewardCardReward);
	controller.AddPopupQueue(PopupType::RewardCardReward);
	EXPECT_EQ(controller.popupQueue.Entries(), (std::vector<PopupType>{PopupType::PlayerLevelUp,
		PopupType::RewardCardReward, PopupType::RewardCardReward}));
}



TEST_F(GameControllerTest, ChallengeModifierIsOneBeforeItsUnlockStage)
{
	GameController& controller = game.Controller();
	ASSERT_NE(globals.challengeModifierUnlock, nullptr);
	// Written straight to the field, so the getter's dependence on the stage is tested apart from
	// the setter's lower bound.
	controller.challengeModifier = 1.5f;
	controller.currentStage = globals.stages.front();
	// Stages are ordered by id here. If the first stage is itself the unlock stage, no earlier one
	// exists and the check is skipped.
	if(globals.stages.front()->id < globals.challengeModifierUnlock->id) {
		EXPECT_EQ(controller.ChallengeModifier(), 1.f);
	}
	// The unlock stage itself already counts as unlocked, so the stored 1.5 comes through.
	controller.currentStage = globals.challengeModifierUnlock;
	EXPECT_EQ(controller.ChallengeModifier(), 1.5f);
	// The setter raises 0.5 to 1, and the field is read directly to show that the stored value
	// changed, not just the reported one.
	controller.SetChallengeModifier(0.5f);
	EXPECT_EQ(controller.challengeModifier, 1.f);
}



TEST_F(GameControllerTest, CompletedTutorialsAreKeptOnceAndTheCurrentOneCleared)
{
	GameController& controller = game.Controller();
	ASSERT_FALSE(globals.tutorials.empty());
	const Tutorial* tutorial = globals.tutorials.front();
	// Set again before each call, so every call has to clear it by itself: the first completion,
	// the repeated one, and the null one, which adds nothing to the list.
	controller.currentTutorial = tutorial;
	controller.CompleteTutorial(tutorial);
	controller.currentTutorial = tutorial;
	controller.CompleteTutorial(tutorial);
	controller.currentTutorial = tutorial;
	controller.CompleteTutorial(nullptr);
	EXPECT_EQ(controller.completedTutorials, std::vector<const Tutorial*>{tutorial});
	EXPECT_EQ(controller.currentTutorial, nullptr);
}



TEST_F(GameControllerTest, BackButtonReturnsToTheSceneLeftLast)
{
	engine::SceneManager scenes(game.engine);
	for(int index : {1, 3, 5})
		scenes.Register(index, "scene", []() {});
	GameController& controller = game.Controller();
	scenes.LoadScene(1);
	game.engine.Step();
	controller.LoadScene(3);
	game.engine.Step();
	EXPECT_EQ(controller.lastScene, 1);
	// Going back from 3 loads 1 and must leave the remembered scene at 1. Were 3 remembered
	// instead, the second call would bounce forward to it.
	controller.LoadLastScene();
	game.engine.Step();
	controller.LoadLastScene();
	game.engine.Step();
	EXPECT_EQ(scenes.ActiveSceneIndex(), 1);
	EXPECT_EQ(controller.lastScene, 1);
}



TEST_F(GameControllerTest, HeroStepsWrapAroundTheList)
{
	GameController& controller = game.Controller();
	const auto& heroes = controller.unitInstances;
	// Two heroes are needed for the steps to be distinguishable and for the index 1 used below to
	// exist.
	ASSERT_GE(heroes.size(), 2u);
	SceneParameters::selectedUnit = heroes.back();
	SceneParameters::NextHero();
	EXPECT_EQ(SceneParameters::selectedUnit, heroes.front());
	SceneParameters::PreviousHero();
	EXPECT_EQ(SceneParameters::selectedUnit, heroes.back());
	// A hero that is not in the list counts as the first.
	SceneParameters::selectedUnit = std::make_shared<UnitInstance>();
	SceneParameters::NextHero();
	EXPECT_EQ(SceneParameters::selectedUnit, heroes[1]);
	// The step before replaced the unlisted hero with a listed one, so a new one is needed.
	// Treated as index 0, its predecessor wraps to the last hero.
	SceneParameters::selectedUnit = std::make_shared<UnitInstance>();
	SceneParameters::PreviousHero();
	EXPECT_EQ(SceneParameters::selectedUnit, heroes.back());
}



TEST(ObjectPoolerTest, HandsOutFreeObjectsAndNeverGrows)
{
	engine::Engine engine;
	ObjectPooler pool;
	engine::Object* list = engine::Object::Create("list");
	pool.Add(engine::Object::Create("row0", list));
	pool.Add(engine::Object::Create("row1", list));
	engine::Object* first = pool.GetObject();
	ASSERT_NE(first, nullptr);
	// A row counts as taken while it is active, so each is activated before the next is requested.
	// With both in use the pool returns null instead of making a third.
	first->SetActive(true);
	engine::Object* second = pool.GetObject();
	ASSERT_NE(second, nullptr);
	EXPECT_NE(first, second);
	second->SetActive(true);
	EXPECT_EQ(pool.GetObject(), nullptr);
	// A row under a hidden parent is free again.
	list->SetActive(false);
	EXPECT_NE(pool.GetObject(), nullptr);
	// Showing the parent makes both rows count as taken again, so the free row found next is the
	// work of the reset. The search starts from the row added first.
	list->SetActive(true);
	pool.ResetObjects();
	EXPECT_EQ(pool.GetObject(), first);
	EXPECT_EQ(pool.Size(), 2u);
}
