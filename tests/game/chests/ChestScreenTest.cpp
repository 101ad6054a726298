// The chest screen headless, driven through its own buttons as a player
// drives it: from Home to the chests; each way of opening (free on the
// timer, with keys, for gems, and none affordable); a double tap; the
// rewards on disk before the reveal; the reveal container by container and
// back to the list, twice; the timer of a free chest restarting; and the
// odds popup, whose chances are those of the draw.
#include "tests/game/campaign/CampaignTestSupport.h"

#include "engine/services/AnalyticsService.h"
#include "engine/ui/Image.h"
#include "game/chests/ChestRules.h"
#include "game/chests/Gacha.h"
#include "game/chests/GachaEntry.h"
#include "game/chests/GachaItemContainer.h"
#include "game/chests/PopupGachaItems.h"
#include "game/items/ItemEntry.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemRecords.h"
#include "game/model/ProbabilityController.h"
#include "game/model/TimeHandler.h"
#include "game/store/StoreScreens.h"
#include "game/model/Tutorial.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

using test::CampaignScenes;

namespace {

// The time from the tap to the last container being up: the chest's two
// waits and the pauses between containers, with a frame to spare.
constexpr float spawnTime = Gacha::chestDelay + Gacha::chestOpenTime + 3.f * Gacha::gachaContainerInterval + 0.1f;

// A visit to the chest screen from Home, with the analytics and the quest
// engine's event recorded.
class ChestVisit {
public:
	ChestVisit()
	{
		// The store, where the missing-currency popup sends the player.
		RegisterStoreScreens();
		AnalyticsController::SetService(&analytics);
		subscriptions += EventManager::OnGachaItemOpened.Subscribe(
			[this](const GachaItem* chest) { counted.push_back(chest); });
	}

	~ChestVisit()
	{
		AnalyticsController::SetService(nullptr);
	}

	GameController& Game()
	{
		return scenes.game.Controller();
	}

	const GachaItem* Chest(size_t index)
	{
		return Game().globals->gachaItems.at(index);
	}

	// The wallet and the chest's timer as a case sets them, before the screen opens.
	void Prepare(const GachaItem* chest, bool freeDue, int keys, int gems)
	{
		scenes.Load(SceneIndex::Home);
		GameController& game = Game();
		game.SetItemQuantity(chest->keyCost.currency, keys);
		game.SetItemQuantity(chest->cost.currency, gems);
		auto tracker = game.GetGachaItemTracker(chest);
		ASSERT_NE(tracker, nullptr);
		tracker->lastFreePull = freeDue ? 0 : game.Now();
		tracker->freePullReady = false;
	}

	// Home's Chests button, and the cards come up.
	Gacha* Open()
	{
		if(!scenes.Tap("ChestsButton", 10))
			return nullptr;
		scenes.Seconds(0.5f);
		engine::Object* object = scenes.game.engine.Find(SceneIndex::Name(SceneIndex::Chests));
		return object && scenes.scenes.ActiveSceneIndex() == SceneIndex::Chests ? object->GetComponent<Gacha>()
			: nullptr;
	}

	GachaEntry* Card(size_t index)
	{
		engine::Object* card = scenes.Locate("GachaEntry" + std::to_string(index + 1));
		return card ? card->GetComponent<GachaEntry>() : nullptr;
	}

	std::string Card(size_t index, const char* part)
	{
		return "GachaEntry" + std::to_string(index + 1) + "/" + part;
	}

	// The shown containers of the opening, in pool order.
	std::vector<GachaItemContainer*> Containers()
	{
		std::vector<GachaItemContainer*> shown;
		for(int i = 1; i <= 3; ++i)
			if(engine::Object* object = scenes.Locate("GachaItemContainer" + std::to_string(i));
					object && object->ActiveInHierarchy())
				shown.push_back(object->GetComponent<GachaItemContainer>());
		return shown;
	}

	// Tap every container, each as the player does, and wait for the reveal.
	void RevealAll()
	{
		for(GachaItemContainer* container : Containers()) {
			if(!container->Opened()) {
				ASSERT_TRUE(scenes.Tap(*container->containerObject.Get(), 2));
			}
		}
		scenes.Seconds(GachaItemContainer::revealDelay + 0.1f);
	}

	// What the player holds of every item now.
	std::map<const Item*, int> Holdings()
	{
		std::map<const Item*, int> held;
		GameController& game = Game();
		for(const auto* list : {&game.battleItems, &game.currencies, &game.unitShards, &game.itemShards})
			for(const auto& entry : *list)
				if(entry && entry->item)
					held[entry->item] = entry->quantity;
		return held;
	}

	// The same as the save on disk has it.
	std::map<int, int> Stored()
	{
		std::map<int, int> held;
		const std::optional<PlayerData> stored = scenes.Stored();
		if(!stored)
			return held;
		for(const auto* list : {&stored->battleItems, &stored->currencies, &stored->unitShards, &stored->itemShards})
			for(const auto& entry : *list)
				if(entry)
					held[entry->id] = entry->quantity;
		return held;
	}

	// What the quests that count openings of the chest have counted.
	std::vector<int> QuestCounts(const GachaItem* chest)
	{
		std::vector<int> counts;
		GameController& game = Game();
		for(const auto* list : {&game.dailyTasks, &game.achievements})
			for(const auto& tracker : *list)
				if(tracker && tracker->quest && tracker->quest->questType == Quest::QuestType::DoGacha
						&& tracker->quest->gachaItem == chest)
					counts.push_back(tracker->quantity);
		return counts;
	}

	// The "chest_opened" events sent, as (chest name, paid).
	std::vector<std::pair<std::string, bool>> ChestEvents() const
	{
		std::vector<std::pair<std::string, bool>> events;
		for(const engine::AnalyticsEvent& event : analytics.Events()) {
			if(event.name != "chest_opened")
				continue;
			const auto* name = event.Find("chest_name");
			const auto* paid = event.Find("paid");
			events.emplace_back(name ? std::get<std::string>(*name) : "", paid && std::get<bool>(*paid));
		}
		return events;
	}

	CampaignScenes scenes;
	engine::RecordingAnalytics analytics;
	engine::ConnectionList subscriptions;
	std::vector<const GachaItem*> counted;
};

// The holdings grown by an opening's rewards.
std::map<const Item*, int> WithRewards(std::map<const Item*, int> held, const ChestRules::Rewards& rewards)
{
	for(const std::optional<Reward>& reward : rewards)
		if(reward)
			held[reward->item] += reward->quantity;
	return held;
}

} // namespace



TEST(ChestScreen, EachWayOfOpeningPaysWhatItShowsOrNothing)
{
	enum class Pays { Nothing, Keys, Gems, Refused };
	struct Case {
		const char* what;
		bool freeDue;
		// Keys and gems as offsets from the chest's key cost and price.
		int keysOver;
		int gemsOver;
		bool freeShown;
		Pays pays;
	};
	const Case cases[] = {
		{"free on its timer, keys and gems held", true, 0, 0, true, Pays::Nothing},
		{"exactly the keys", false, 0, 0, false, Pays::Keys},
		{"one key fewer: the price in gems", false, -1, 0, false, Pays::Gems},
		{"one key and one gem fewer: none affordable", false, -1, -1, false, Pays::Refused},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ChestVisit visit;
		const GachaItem* chest = visit.Chest(0);
		const int keys = chest->keyCost.quantity + c.keysOver;
		const int gems = chest->cost.quantity + c.gemsOver;
		visit.Prepare(chest, c.freeDue, keys, gems);
		Gacha* screen = visit.Open();
		ASSERT_NE(screen, nullptr);
		ASSERT_EQ(visit.Card(0)->gachaItem, chest);
		EXPECT_EQ(visit.scenes.Shown(visit.Card(0, "BuyButton/FreeText")), c.freeShown);
		EXPECT_EQ(visit.scenes.Shown(visit.Card(0, "BuyButton/CostView")), !c.freeShown);

		GameController& game = visit.Game();
		const std::map<const Item*, int> before = visit.Holdings();
		const std::uint64_t openedAt = game.Now();
		const std::uint64_t stampBefore = game.GetGachaItemTracker(chest)->lastFreePull;
		std::vector<int> quests = visit.QuestCounts(chest);
		ASSERT_FALSE(quests.empty()) << "the pack counts openings of this chest";
		ASSERT_TRUE(visit.scenes.Tap(visit.Card(0, "BuyButton")));

		if(c.pays == Pays::Refused) {
			EXPECT_TRUE(visit.scenes.Shown("PopupNotEnoughCurrency"));
			EXPECT_TRUE(visit.scenes.Shown("DefaultView"));
			EXPECT_FALSE(visit.scenes.Shown("GachaRewards"));
			EXPECT_EQ(visit.Holdings(), before);
			EXPECT_TRUE(visit.ChestEvents().empty());
			EXPECT_TRUE(visit.counted.empty());
			EXPECT_EQ(visit.QuestCounts(chest), quests);
			// Its button leads to the store, on the chest screen too.
			ASSERT_TRUE(visit.scenes.Tap("GetCurrencyButton", 30));
			EXPECT_TRUE(visit.scenes.Shown("PopupStore"));
			continue;
		}
		for(int& count : quests)
			++count;
		EXPECT_EQ(visit.QuestCounts(chest), quests);
		EXPECT_FALSE(visit.scenes.Shown("PopupNotEnoughCurrency"));
		EXPECT_TRUE(visit.scenes.Shown("GachaRewards"));
		std::map<const Item*, int> expected = WithRewards(before, screen->rewards);
		if(c.pays == Pays::Keys)
			expected[chest->keyCost.currency] -= chest->keyCost.quantity;
		if(c.pays == Pays::Gems)
			expected[chest->cost.currency] -= chest->cost.quantity;
		EXPECT_EQ(visit.Holdings(), expected);
		int drawn = 0;
		for(const std::optional<Reward>& reward : screen->rewards)
			drawn += reward.has_value();
		EXPECT_EQ(drawn, 3);
		const std::vector<std::pair<std::string, bool>> sent = {{chest->name, c.pays != Pays::Nothing}};
		EXPECT_EQ(visit.ChestEvents(), sent);
		EXPECT_EQ(visit.counted, std::vector<const GachaItem*>{chest});
		// A free opening restarts the timer; a paid one leaves it as it was.
		const std::uint64_t stamp = game.GetGachaItemTracker(chest)->lastFreePull;
		EXPECT_EQ(stamp, c.pays == Pays::Nothing ? openedAt : stampBefore);
		EXPECT_FALSE(ChestRules::CurrentOffer(game, *chest).way == ChestRules::Way::Free);
	}
}



TEST(ChestScreen, ADoubleTapOrAStaleOfferOpensOnce)
{
	ChestVisit visit;
	const GachaItem* chest = visit.Chest(0);
	// Enough gems for two openings, no keys, the free one taken.
	visit.Prepare(chest, false, 0, 2 * chest->cost.quantity);
	Gacha* screen = visit.Open();
	ASSERT_NE(screen, nullptr);
	GameController& game = visit.Game();

	// Two taps on the same spot, a frame apart, as a quick finger gives them.
	engine::Object* buy = visit.scenes.Locate(visit.Card(0, "BuyButton"));
	ASSERT_NE(buy, nullptr);
	const engine::Vec2 at = visit.scenes.driver.CenterOf(*buy);
	for(int tap = 0; tap < 2; ++tap) {
		visit.scenes.driver.Press(at);
		visit.scenes.driver.Release(at);
	}
	// The card pressed again from code while the rewards come up (a stale
	// card, a tutorial's hook) opens nothing either.
	visit.Card(0)->PurchaseGachaItem();
	EXPECT_EQ(game.GetItemQuantity(chest->cost.currency), chest->cost.quantity);
	EXPECT_EQ(visit.ChestEvents().size(), 1u);
	EXPECT_EQ(visit.counted.size(), 1u);

	// Once all are shown, buying again is the one more opening it pays for;
	// its button tapped twice still opens once.
	visit.scenes.Seconds(spawnTime);
	visit.RevealAll();
	ASSERT_TRUE(visit.scenes.Shown("GachaResultButtons"));
	engine::Object* again = visit.scenes.Locate("PurchaseAgainButton");
	const engine::Vec2 againAt = visit.scenes.driver.CenterOf(*again);
	for(int tap = 0; tap < 2; ++tap) {
		visit.scenes.driver.Press(againAt);
		visit.scenes.driver.Release(againAt);
	}
	EXPECT_EQ(game.GetItemQuantity(chest->cost.currency), 0);
	EXPECT_EQ(visit.ChestEvents().size(), 2u);

	// With nothing left to pay, buying again asks for gems and the opening
	// stays as it was, its buttons up.
	visit.scenes.Seconds(spawnTime);
	visit.RevealAll();
	const std::map<const Item*, int> spent = visit.Holdings();
	ASSERT_TRUE(visit.scenes.Tap("PurchaseAgainButton", 30));
	EXPECT_TRUE(visit.scenes.Shown("PopupNotEnoughCurrency"));
	EXPECT_TRUE(visit.scenes.Shown("GachaResultButtons"));
	EXPECT_EQ(visit.Holdings(), spent);
	EXPECT_EQ(visit.ChestEvents().size(), 2u);
	ASSERT_TRUE(visit.scenes.Tap("PopupNotEnoughCurrency/CloseButton", 10));

	// A free opening asked for on a card whose free label is stale: the
	// timer is tested again in the opening itself, and nothing is given.
	ASSERT_TRUE(visit.scenes.Tap("ResetChestsButton"));
	game.SetItemQuantity(chest->cost.currency, chest->cost.quantity);
	const std::map<const Item*, int> before = visit.Holdings();
	EventManager::PurchaseGachaItem(chest, Cost{});
	// And a price that is neither the chest's keys nor its price.
	EventManager::PurchaseGachaItem(chest, Cost{chest->cost.currency, 1});
	visit.scenes.game.engine.Step(2);
	EXPECT_EQ(visit.Holdings(), before);
	EXPECT_EQ(visit.ChestEvents().size(), 2u);
	EXPECT_TRUE(visit.scenes.Shown("DefaultView"));
}



TEST(ChestScreen, TheRewardsAreOnDiskBeforeTheRevealAndTheRevealGoesContainerByContainer)
{
	ChestVisit visit;
	const GachaItem* chest = visit.Chest(0);
	visit.Prepare(chest, false, 0, 5 * chest->cost.quantity);
	Gacha* screen = visit.Open();
	ASSERT_NE(screen, nullptr);
	GameController& game = visit.Game();
	const Globals& globals = *game.globals;

	// Twice round, as a player opens one chest after another.
	for(int round = 0; round < 2; ++round) {
		SCOPED_TRACE(round);
		const std::map<const Item*, int> before = visit.Holdings();
		// No frame after the tap: the save's usual short delay has not run.
		ASSERT_TRUE(visit.scenes.Tap(visit.Card(0, "BuyButton"), 0));
		// Nothing is up yet, and the file already holds the opening: a
		// game closed now loses neither the price nor the rewards.
		EXPECT_TRUE(visit.Containers().empty());
		const std::map<const Item*, int> after = WithRewards(before, screen->rewards);
		std::map<const Item*, int> expected = after;
		expected[chest->cost.currency] -= chest->cost.quantity;
		EXPECT_EQ(visit.Holdings(), expected);
		const std::map<int, int> stored = visit.Stored();
		for(const auto& [item, quantity] : expected) {
			const auto found = stored.find(item->id);
			EXPECT_EQ(found == stored.end() ? 0 : found->second, quantity) << item->name;
		}

		// The containers come up one by one after the chest opens, each in
		// the art of its reward's rarity and type.
		visit.scenes.Seconds(Gacha::chestDelay + Gacha::chestOpenTime + 0.05f);
		EXPECT_EQ(visit.Containers().size(), 1u);
		visit.scenes.Seconds(2.f * Gacha::gachaContainerInterval + 0.1f);
		const std::vector<GachaItemContainer*> containers = visit.Containers();
		ASSERT_EQ(containers.size(), 3u);
		for(size_t i = 0; i < containers.size(); ++i) {
			ASSERT_TRUE(screen->rewards[i]);
			EXPECT_EQ(containers[i]->reward.item, screen->rewards[i]->item);
			const ItemContainer* art = ChestRules::GetItemContainer(globals, *screen->rewards[i]);
			ASSERT_NE(art, nullptr) << screen->rewards[i]->item->name;
			EXPECT_EQ(art->rarity, screen->rewards[i]->item->rarity);
			EXPECT_EQ(containers[i]->containerBase->Sprite(), art->icon.sprite);
			EXPECT_FALSE(visit.scenes.Shown("GachaItemContainer" + std::to_string(i + 1) + "/ItemEntry"));
		}

		// Each tap reveals one; a second tap on a bursting one does nothing;
		// the result buttons come with the last.
		ASSERT_TRUE(visit.scenes.Tap(*containers[0]->containerObject.Get(), 1));
		containers[0]->OpenContainer();
		visit.scenes.Seconds(GachaItemContainer::revealDelay + 0.05f);
		EXPECT_TRUE(containers[0]->Opened());
		EXPECT_TRUE(visit.scenes.Shown("GachaItemContainer1/ItemEntry"));
		EXPECT_FALSE(visit.scenes.Shown("GachaResultButtons"));
		// Back to the list only once all are shown.
		screen->ResetChests();
		EXPECT_TRUE(visit.scenes.Shown("GachaRewards"));
		visit.RevealAll();
		EXPECT_TRUE(visit.scenes.Shown("GachaResultButtons"));
		EXPECT_EQ(visit.Holdings(), expected);
		// Each shows its reward's amount (all below a thousand in this chest).
		for(size_t i = 0; i < containers.size(); ++i)
			EXPECT_EQ(visit.scenes.TextOf("GachaItemContainer" + std::to_string(i + 1) + "/ItemEntry/Quantity/Text"),
				std::to_string(screen->rewards[i]->quantity));

		ASSERT_TRUE(visit.scenes.Tap("ResetChestsButton"));
		EXPECT_TRUE(visit.scenes.Shown("DefaultView"));
		EXPECT_FALSE(visit.scenes.Shown("GachaRewards"));
		EXPECT_EQ(screen->selectedGachaItem, nullptr);
	}

	// Leaving in the middle of a reveal keeps what was opened, and coming
	// back the screen opens chests as before.
	ASSERT_TRUE(visit.scenes.Tap(visit.Card(0, "BuyButton")));
	const std::map<const Item*, int> opened = visit.Holdings();
	visit.scenes.Seconds(spawnTime);
	ASSERT_TRUE(visit.scenes.Tap(*visit.Containers().front()->containerObject.Get(), 1));
	ASSERT_TRUE(visit.scenes.Tap("BackButton", 10));
	ASSERT_EQ(visit.scenes.scenes.ActiveSceneIndex(), SceneIndex::Home);
	EXPECT_EQ(visit.Holdings(), opened);
	screen = visit.Open();
	ASSERT_NE(screen, nullptr);
	ASSERT_TRUE(visit.scenes.Tap(visit.Card(0, "BuyButton")));
	EXPECT_TRUE(visit.scenes.Shown("GachaRewards"));
	// Five prices held: two rounds, the one left mid-reveal and this one.
	EXPECT_EQ(game.GetItemQuantity(chest->cost.currency), chest->cost.quantity);
}



TEST(ChestScreen, AFreeChestOpensWhenDueAndItsTimerStartsAgain)
{
	ChestVisit visit;
	const GachaItem* chest = visit.Chest(0);
	const float period = static_cast<float>(chest->freePullFrequency.TotalSeconds());
	ASSERT_GT(period, 0.f);
	// Nothing to pay with: only the free opening can open it.
	visit.Prepare(chest, true, 0, 0);
	ASSERT_NE(visit.Open(), nullptr);
	GameController& game = visit.Game();
	engine::FakeClock& clock = visit.scenes.game.clock;

	for(int round = 0; round < 2; ++round) {
		SCOPED_TRACE(round);
		EXPECT_TRUE(visit.scenes.Shown(visit.Card(0, "BuyButton/FreeText")));
		EXPECT_FALSE(visit.scenes.Shown(visit.Card(0, "FreeInText/Text")));
		const std::uint64_t openedAt = game.Now();
		ASSERT_TRUE(visit.scenes.Tap(visit.Card(0, "BuyButton")));
		EXPECT_TRUE(visit.scenes.Shown("GachaRewards"));
		EXPECT_EQ(game.GetGachaItemTracker(chest)->lastFreePull, openedAt);
		visit.scenes.Seconds(spawnTime);
		visit.RevealAll();
		ASSERT_TRUE(visit.scenes.Tap("ResetChestsButton"));

		// The card offers the price now and counts down to the next free one.
		visit.scenes.Seconds(1.1f);
		EXPECT_TRUE(visit.scenes.Shown(visit.Card(0, "BuyButton/CostView")));
		EXPECT_TRUE(visit.scenes.Shown(visit.Card(0, "FreeInText/Text")));
		ASSERT_TRUE(visit.scenes.Tap(visit.Card(0, "BuyButton")));
		EXPECT_TRUE(visit.scenes.Shown("PopupNotEnoughCurrency"));
		ASSERT_TRUE(visit.scenes.Tap("PopupNotEnoughCurrency/CloseButton", 10));

		// A second short of the period it is still paid; at the period, free.
		clock.AdvanceSeconds(period - 1.f);
		visit.scenes.Seconds(1.1f);
		EXPECT_TRUE(visit.scenes.Shown(visit.Card(0, "BuyButton/CostView")));
		clock.AdvanceSeconds(1.f);
		visit.scenes.game.engine.Step(2);
		EXPECT_TRUE(visit.scenes.Shown(visit.Card(0, "BuyButton/FreeText")));
		EXPECT_EQ(visit.ChestEvents().size(), static_cast<size_t>(round + 1));
	}
	EXPECT_EQ(visit.counted, (std::vector<const GachaItem*>{chest, chest}));
	ASSERT_TRUE(visit.scenes.Tap("BackButton", 10));
	EXPECT_EQ(visit.scenes.scenes.ActiveSceneIndex(), SceneIndex::Home);
}



TEST(ChestRules, TheTutorialChestsAreListedOnlyDuringTheirTutorials)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const Globals& globals = *game.globals;
	ASSERT_NE(globals.basicChestTutorial, nullptr);
	const struct {
		const Tutorial* current;
		const std::vector<const GachaItem*>* listed;
	} cases[] = {
		{nullptr, &globals.gachaItems},
		{globals.basicChestTutorial, &globals.tutorialGachaItems},
		{globals.secondCombatTutorial, &globals.tutorialGachaItems},
		{globals.premiumChestTutorial, &globals.gachaItems},
		{globals.firstCombatTutorial, &globals.gachaItems},
	};
	for(const auto& c : cases) {
		game.currentTutorial = c.current;
		EXPECT_EQ(&ChestRules::ChestList(game), c.listed) << (c.current ? c.current->name : "none");
	}
}
