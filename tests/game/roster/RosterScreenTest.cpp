// The roster and the hero screen headless, driven through their own
// controls as a player drives them: from Home to the roster to a hero, its
// unlock, a level-up and an evolution, and the save on disk holding them;
// the refusals and what they open; the arrows following the roster's order;
// the screen's and the cards' states; the ability rows; and the cards' fade-in.
#include "../campaign/CampaignTestSupport.h"

#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/economy/PopupNotEnoughCurrency.h"
#include "game/heroes/AbilityEntry.h"
#include "game/heroes/HeroWidgets.h"
#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/model/AnalyticsController.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/SceneParameters.h"
#include "game/model/UnitInstance.h"
#include "game/roster/PopupHeroEvolved.h"
#include "game/roster/Roster.h"
#include "game/roster/RosterScreens.h"
#include "game/roster/RosterUnitEntry.h"
#include "game/roster/UnitInfo.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/ManaIcon.h"
#include "game/text/TextHandler.h"
#include "game/ui/PopupGeneric.h"
#include "game/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every test gets its own recorder, scenes and game. SceneParameters and the analytics service are
// reached statically and would outlive a test, so both are set up in the constructor and put back
// in the destructor.
class RosterScreenTest : public testing::Test {
protected:
	RosterScreenTest()
	{
		RegisterHeroWidgets();
		RegisterRosterScreens();
		AnalyticsController::SetService(&analytics);
		SceneParameters::Reset();
	}

	~RosterScreenTest() override
	{
		// The destructor's body runs before the members are destroyed, so the service lets go of
		// the recorder while it still exists.
		AnalyticsController::SetService(nullptr);
		SceneParameters::Reset();
	}

	// Gives null unless the scene's object exists and that scene is the active one. Tests rely on
	// this to tell that a screen has really opened, and the fade-in test to skip the frames before
	// the roster is up.
	template <class T>
	T* Active(int scene) const
	{
		engine::Object* object = scenes.game.engine.Find(SceneIndex::Name(scene));
		return object && scenes.scenes.ActiveSceneIndex() == scene ? object->GetComponent<T>() : nullptr;
	}

	UnitInfo* HeroScreen() const
	{
		return Active<UnitInfo>(SceneIndex::HeroDetail);
	}

	// The heroes of the roster's cards, in the order shown.
	std::vector<UnitInstance*> Cards() const
	{
		std::vector<UnitInstance*> heroes;
		// Without an active roster the list stays empty, so callers check its size before taking
		// the front. The pointers are borrowed from heroes the game owns and stay usable after the
		// roster is left.
		if(Roster* roster = Active<Roster>(SceneIndex::Roster))
			for(const engine::Handle<engine::Object>& card : roster->unitEntries)
				heroes.push_back(card->GetComponent<RosterUnitEntry>()->unitInstance);
		return heroes;
	}

	bool Interactable(std::string_view path) const
	{
		// False covers a missing object, an object without a button and a button switched off
		// alike.
		engine::Object* object = scenes.Locate(path);
		auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
		return button && button->Interactable();
	}

	// The player's first locked hero, given what unlocking it costs and
	// the given number of shards more.
	std::shared_ptr<UnitInstance> UnlockableHero(int extra)
	{
		for(const std::shared_ptr<UnitInstance>& hero : game.unitInstances)
			if(!hero->unlocked) {
				// The quantity is set, not added to, so shards held before do not count. The first
				// locked hero in the game's own list is taken, and null comes back when all are
				// unlocked.
				game.SetItemQuantity(hero->unit->shardType, game.GetUnitUnlockRequirementCount(*hero) + extra);
				return hero;
			}
		return nullptr;
	}

	// Open the hero screen on a hero, as the roster does.
	void Open(const std::shared_ptr<UnitInstance>& hero)
	{
		// The hero is handed over through SceneParameters, so it has to be in place before the
		// load.
		SceneParameters::selectedUnit = hero;
		scenes.Load(SceneIndex::HeroDetail);
	}

	int Events(const std::string& name) const
	{
		int count = 0;
		// Counts over the whole test, because the recorder is not emptied between steps or cases.
		for(const engine::AnalyticsEvent& event : analytics.Events())
			count += event.name == name;
		return count;
	}

	const engine::AnalyticsValue* LastValue(const std::string& name, std::string_view key) const
	{
		// Each match overwrites the one before, so the answer comes from the latest event of that
		// name.
		const engine::AnalyticsValue* value = nullptr;
		for(const engine::AnalyticsEvent& event : analytics.Events())
			if(event.name == name)
				value = event.Find(key);
		return value;
	}

	// The order of these members matters. The recorder is declared before the scenes and so is
	// destroyed after them, and the two references below can only be bound once the scenes exist.
	engine::RecordingAnalytics analytics;
	test::CampaignScenes scenes;
	GameController& game = scenes.game.Controller();
	const Globals& globals = *game.globals;
};

} // namespace



TEST_F(RosterScreenTest, FromHomeThroughTheRosterAHeroIsUnlockedLevelledUpAndEvolvedAndTheSaveOnDiskHoldsIt)
{
	// A locked hero whose shards unlock it and pay for its next evolution too.
	std::shared_ptr<UnitInstance> hero = UnlockableHero(0);
	ASSERT_NE(hero, nullptr);
	const int start = hero->evoLevel;
	// The entry at index n is the price of going from evolution n to n + 1. For a hero that starts
	// at 3, the unlock costs entries 0, 1 and 2 together, and this next step costs entry 3.
	const int evolvePrice = globals.evoCosts.at(static_cast<size_t>(start)).shardQuantity;
	// Replaces the amount the helper set: the evolution's price depends on which hero it returned,
	// so the sum can only be made now.
	game.SetItemQuantity(hero->unit->shardType, game.GetUnitUnlockRequirementCount(*hero) + evolvePrice);
	const LevelUpCost& price = globals.levelUpCosts.at(0);
	// The odd remainders, 7 gold and 3 experience, show that the price was paid exactly and that
	// neither currency was charged the other's amount.
	game.SetItemQuantity(globals.softCurrency, price.goldCost.quantity + 7);
	game.SetItemQuantity(globals.unitXP, price.xpCost.quantity + 3);
	int heroesUnlocked = 0;
	// Declared after the counter it captures by reference, so the subscription is destroyed first.
	auto counted = EventManager::OnHeroUnlocked.Subscribe([&]() { ++heroesUnlocked; });

	scenes.Load(SceneIndex::Home);
	ASSERT_TRUE(scenes.Tap("HeroesButton"));
	ASSERT_EQ(scenes.scenes.ActiveSceneIndex(), SceneIndex::Roster);
	// A hero the player can unlock now heads the roster.
	ASSERT_EQ(Cards().size(), game.unitInstances.size());
	EXPECT_EQ(Cards().front(), hero.get());
	EXPECT_TRUE(scenes.Shown("HeroCard1/Unlock"));
	ASSERT_TRUE(scenes.Tap("HeroCard1"));
	UnitInfo* screen = HeroScreen();
	ASSERT_NE(screen, nullptr);
	ASSERT_EQ(screen->currentUnit, hero);

	// The unlock.
	EXPECT_TRUE(scenes.Shown("EvolveButton/UnlockLabel"));
	ASSERT_TRUE(Interactable("EvolveButton"));
	ASSERT_TRUE(scenes.Tap("EvolveButton", 30));
	EXPECT_TRUE(hero->unlocked);
	// An unlock leaves the evolution where it was and takes only the unlock's shards. What remains
	// is exactly the price of the evolution further down.
	EXPECT_EQ(hero->evoLevel, start);
	EXPECT_EQ(game.GetItemQuantity(hero->unit->shardType), evolvePrice);
	EXPECT_EQ(heroesUnlocked, 1);
	EXPECT_TRUE(scenes.Shown("PopupHeroUnlocked"));
	ASSERT_TRUE(scenes.Tap("PopupHeroUnlocked/OkButton", 30));
	EXPECT_FALSE(scenes.Shown("PopupHeroUnlocked"));

	// The level-up pays level 1's price, once.
	EXPECT_TRUE(scenes.Shown("EvolveButton/EvolveLabel"));
	ASSERT_TRUE(Interactable("LevelUpButton"));
	ASSERT_TRUE(scenes.Tap("LevelUpButton"));
	EXPECT_EQ(hero->level, 2);
	EXPECT_EQ(game.GetItemQuantity(globals.softCurrency), 7);
	EXPECT_EQ(game.GetItemQuantity(globals.unitXP), 3);
	EXPECT_TRUE(scenes.Shown("Stats/Gains"));

	// The evolution takes the step's shards and opens its popup.
	ASSERT_TRUE(Interactable("EvolveButton"));
	ASSERT_TRUE(scenes.Tap("EvolveButton", 30));
	EXPECT_EQ(hero->evoLevel, start + 1);
	EXPECT_EQ(game.GetItemQuantity(hero->unit->shardType), 0);
	EXPECT_TRUE(scenes.Shown("PopupHeroEvolved"));
	// The evolution used the last shard, so there is nothing to pay the next step with and the
	// control goes off.
	EXPECT_FALSE(Interactable("EvolveButton"));
	// Still one: an evolution must not be announced as an unlock.
	EXPECT_EQ(heroesUnlocked, 1);

	EXPECT_EQ(Events("hero_leveled_up"), 1);
	ASSERT_NE(LastValue("hero_leveled_up", "level"), nullptr);
	// The event carries the level reached, 2, and not the level whose price was paid.
	EXPECT_EQ(*LastValue("hero_leveled_up", "level"), engine::AnalyticsValue(2));
	// The unlock sends it too.
	EXPECT_EQ(Events("hero_evolved"), 2);
	ASSERT_NE(LastValue("hero_evolved", "evo_level"), nullptr);
	EXPECT_EQ(*LastValue("hero_evolved", "evo_level"), engine::AnalyticsValue(start + 1));

	// The file on disk, read back.
	scenes.Seconds(0.5f);
	const std::optional<PlayerData> stored = scenes.Stored();
	ASSERT_TRUE(stored.has_value());
	// Points into the stored data, which stays alive to the end of the test.
	const UnitData* saved = nullptr;
	for(const std::shared_ptr<UnitData>& unit : stored->units)
		if(unit && unit->id == hero->unit->id)
			saved = unit.get();
	ASSERT_NE(saved, nullptr);
	EXPECT_TRUE(saved->unlocked);
	EXPECT_EQ(saved->level, 2);
	EXPECT_EQ(saved->evoLevel, start + 1);
	// The quantity is checked only where the save has an entry for these shards; a save that lists
	// none of them passes too.
	for(const std::shared_ptr<ItemData>& shards : stored->unitShards)
		if(shards && shards->id == hero->unit->shardType->id) {
			EXPECT_EQ(shards->quantity, 0);
		}

	// Back to the roster: the hero is listed as unlocked now.
	ASSERT_TRUE(scenes.Tap("PopupHeroEvolved/OkButton", 30));
	ASSERT_TRUE(scenes.Tap("BackButton"));
	ASSERT_EQ(scenes.scenes.ActiveSceneIndex(), SceneIndex::Roster);
	bool listed = false;
	// The hero no longer heads the list once it is unlocked, so its card is searched for. Card
	// names count from 1 while the list counts from 0, and the flag keeps the loop from passing
	// without having met the hero.
	for(int i = 1; i <= static_cast<int>(Cards().size()); ++i)
		if(Cards()[static_cast<size_t>(i - 1)] == hero.get()) {
			listed = true;
			EXPECT_FALSE(scenes.Shown("HeroCard" + std::to_string(i) + "/Unlock"));
			EXPECT_FALSE(scenes.Shown("HeroCard" + std::to_string(i) + "/Locked"));
		}
	EXPECT_TRUE(listed);
}



TEST_F(RosterScreenTest, ARefusedLevelUpChangesNothingAndSaysWhy)
{
	std::shared_ptr<UnitInstance> hero = game.unitInstances.front();
	// A locked hero would be refused for being locked, and none of the reasons below would be
	// reached.
	ASSERT_TRUE(hero->unlocked);
	const LevelUpCost& price = globals.levelUpCosts.at(0);

	struct Case {
		const char* what;
		int level;
		int gold;
		int experience;
		// The popup that opens, and for the missing currency which one.
		const char* popup;
		// Null marks the refusal that is not about money; the test then checks the generic popup's
		// title instead of a currency.
		const Currency* missing;
	};
	const int cap = game.playerLevel->maxHeroLevel;
	// Each row leaves one reason to be met first. The second has exactly the gold needed, so the
	// check gets as far as the experience, and the third has plenty of both, so only the cap can
	// refuse.
	const Case cases[] = {
		{"short of gold and experience: gold is asked for", 1, 0, 0, "PopupNotEnoughCurrency", globals.softCurrency},
		{"short of experience", 1, price.goldCost.quantity, price.xpCost.quantity - 1, "PopupNotEnoughCurrency",
			globals.unitXP},
		{"at the player level's cap", cap, 900000, 900000, "PopupGeneric", nullptr},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		hero->level = c.level;
		game.SetItemQuantity(globals.softCurrency, c.gold);
		game.SetItemQuantity(globals.unitXP, c.experience);
		// Opened anew for each case, after the level and the wallet are set, so the screen is
		// built from this case's values.
		Open(hero);
		// The cap leaves the control on, with its price, and no badge.
		EXPECT_TRUE(Interactable("LevelUpButton"));
		EXPECT_TRUE(scenes.Shown("LevelPanel/Cost"));
		ASSERT_TRUE(scenes.Tap("LevelUpButton", 30));
		EXPECT_EQ(hero->level, c.level);
		EXPECT_EQ(game.GetItemQuantity(globals.softCurrency), c.gold);
		EXPECT_EQ(game.GetItemQuantity(globals.unitXP), c.experience);
		EXPECT_TRUE(scenes.Shown(c.popup));
		if(c.missing) {
			engine::Object* popup = scenes.Locate(c.popup);
			ASSERT_NE(popup, nullptr);
			EXPECT_EQ(popup->GetComponent<PopupNotEnoughCurrency>()->currency, c.missing);
		}
		else
			EXPECT_EQ(scenes.TextOf("PopupGeneric/Window/TitleRow/Title"),
				*TextHandler::GetLocaleString(game.language, UIBuilder::FindText("heroscreen.cap.title")));
		// The recorder keeps its events across the cases, so zero here also covers the refusals
		// before this one.
		EXPECT_EQ(Events("hero_leveled_up"), 0);
	}
}



TEST_F(RosterScreenTest, TheArrowsFollowTheRostersOrderAndWrapAtBothEnds)
{
	// Something for the roster to reorder: a locked hero ready to unlock.
	ASSERT_NE(UnlockableHero(0), nullptr);
	scenes.Load(SceneIndex::Home);
	ASSERT_TRUE(scenes.Tap("HeroesButton"));
	// Kept as the reference order. The roster is left after this, but the heroes belong to the
	// game, so the pointers can still be compared.
	const std::vector<UnitInstance*> shown = Cards();
	ASSERT_GE(shown.size(), 3u);
	// The tutorial's way in: the first card's hero, as a tap on it opens it.
	Active<Roster>(SceneIndex::Roster)->SelectFirstUnit();
	scenes.game.engine.Step(3);
	// This one pointer serves for all the taps below: the arrows change the hero on the open
	// screen and do not load another.
	UnitInfo* screen = HeroScreen();
	ASSERT_NE(screen, nullptr);
	ASSERT_EQ(screen->currentUnit.get(), shown.front());

	// Round the whole list and once more past the end, then back.
	std::vector<UnitInstance*> visited = {screen->currentUnit.get()};
	// One tap per hero, which with the starting hero gives one entry more than the list. With
	// three heroes A, B and C the visits are A, B, C, A, so the last tap is the wrap at the end.
	for(size_t i = 0; i < shown.size(); ++i) {
		ASSERT_TRUE(scenes.Tap("NextHeroButton"));
		visited.push_back(screen->currentUnit.get());
	}
	std::vector<UnitInstance*> expected = shown;
	expected.push_back(shown.front());
	EXPECT_EQ(visited, expected);
	// The screen stands on the first hero again, so one step back must wrap to the last, and the
	// next step forward wraps the other way.
	ASSERT_TRUE(scenes.Tap("PrevHeroButton"));
	EXPECT_EQ(screen->currentUnit.get(), shown.back());
	ASSERT_TRUE(scenes.Tap("NextHeroButton"));
	EXPECT_EQ(screen->currentUnit.get(), shown.front());

	// Only the hero shown has its body up, and the name is its own.
	int bodies = 0;
	for(const UnitInfo::HeroBody& body : screen->unitObjects)
		if(body.object->ActiveSelf()) {
			++bodies;
			EXPECT_EQ(body.unit, screen->currentUnit->unit);
		}
	EXPECT_EQ(bodies, 1);
	EXPECT_EQ(scenes.TextOf("HeroName/Text"),
		*TextHandler::GetLocaleString(game.language, screen->currentUnit->unit->characterName));
}



TEST_F(RosterScreenTest, TheHeroScreensControlsFollowTheHerosState)
{
	std::shared_ptr<UnitInstance> hero = game.unitInstances.front();
	const UnitShard* shards = hero->unit->shardType;
	const int cap = game.playerLevel->maxHeroLevel;
	game.SetItemQuantity(globals.softCurrency, 900000);
	game.SetItemQuantity(globals.unitXP, 900000);
	// A copy, because the cap of the real player level must stay as it is. It lives outside the
	// loop and lies above the game's own cap, so the game's cap is the one met.
	PlayerLevel generous = *game.playerLevel;
	generous.maxHeroLevel = globals.maxHeroLevel + 10;

	struct Case {
		const char* what;
		bool unlocked;
		int level;
		int evoLevel;
		int shards;
		bool generousCap;
		// What shows.
		bool levelUp;
		// Differs from the control's own state only at the player level's cap: there the control
		// stays on, so that a tap can explain the refusal, but nothing invites the tap. The
		// evolution badge needs no field, as it follows the evolve control.
		bool levelBadge;
		bool cost;
		bool maxLevel;
		bool evolve;
		bool unlockLabel;
		bool maxEvolution;
	};
	// The price from evolution 2 to 3. Every unlocked case that shows a shard count stands at
	// evolution 2, so this one number serves them all.
	const int step = globals.evoCosts[2].shardQuantity;
	// Asked of a temporary locked instance of the same hero, because the real one is unlocked at
	// this point and is not to be changed for the question.
	const int unlock = [&]() {
		UnitInstance locked(hero->unit, false);
		return game.GetUnitUnlockRequirementCount(locked);
	}();
	const Case cases[] = {
		{"locked, short of its shards", false, 1, hero->unit->startingEvoLevel, unlock - 1, false,
			false, false, false, false, false, true, false},
		{"locked, its shards enough", false, 1, hero->unit->startingEvoLevel, unlock, false,
			false, false, false, false, true, true, false},
		{"below both caps, a step's shards", true, 3, 2, step, false, true, true, true, false, true, false, false},
		{"at the player level's cap", true, cap, 2, 0, false, true, false, true, false, false, false, false},
		{"at the game's cap", true, globals.maxHeroLevel, 2, 0, true, false, false, false, true, false, false, false},
		{"every star", true, 3, 7, 100000, false, true, true, true, false, false, false, true},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// The state is written straight into the hero, past every price and check, so that each
		// row can start from any combination.
		hero->unlocked = c.unlocked;
		hero->level = c.level;
		hero->evoLevel = c.evoLevel;
		game.SetItemQuantity(shards, c.shards);
		const PlayerLevel* real = game.playerLevel;
		if(c.generousCap)
			game.playerLevel = &generous;
		Open(hero);
		EXPECT_EQ(Interactable("LevelUpButton"), c.levelUp);
		EXPECT_EQ(scenes.Shown("LevelUpButton/Badge"), c.levelBadge);
		EXPECT_EQ(scenes.Shown("LevelPanel/Cost"), c.cost);
		EXPECT_EQ(scenes.Shown("LevelPanel/MaxLevel"), c.maxLevel);
		EXPECT_EQ(Interactable("EvolveButton"), c.evolve);
		EXPECT_EQ(scenes.Shown("EvolveButton/Badge"), c.evolve);
		EXPECT_EQ(scenes.Shown("EvolveButton/UnlockLabel"), c.unlockLabel);
		EXPECT_EQ(scenes.Shown("EvolveButton/EvolveLabel"), !c.unlockLabel);
		EXPECT_EQ(scenes.Shown("ShardsBar/MaxEvolution"), c.maxEvolution);
		EXPECT_EQ(scenes.Shown("ShardsBar/Shards/Text"), !c.maxEvolution);
		if(!c.maxEvolution) {
			EXPECT_EQ(scenes.TextOf("ShardsBar/Shards/Text"),
				std::to_string(c.shards) + "/" + std::to_string(c.unlocked ? step : unlock));
		}
		// The second number is the player level's cap even where the game's cap is the one
		// reached, so the generous level must still be in place when this line is checked.
		EXPECT_EQ(scenes.TextOf("LevelPanel/Level/Text"), *TextHandler::UpdateStringDoubleInt(game.language,
			UIBuilder::FindText("heroscreen.level"), c.level, game.playerLevel->maxHeroLevel));
		// Lit stars: the evolution.
		int lit = 0;
		for(const engine::Handle<engine::Image>& star : HeroScreen()->starIcons)
			lit += star->Sprite().string().find("star_filled") != std::string::npos;
		EXPECT_EQ(lit, c.evoLevel);
		// Put back in every round, before the local copy goes out of scope. The loop uses only
		// EXPECT, which does not return on failure; an ASSERT here could leave the game pointing
		// at a dead local.
		game.playerLevel = real;
	}
	// The hero's state was made up by hand, so the pending save is called off before the game goes
	// down.
	game.CancelInvoke("Save");
}



TEST_F(RosterScreenTest, ACardShowsWhatTheHeroIsAndWhatCanBeDone)
{
	std::shared_ptr<UnitInstance> locked;
	// Runs on without a break, so the last locked hero in the list is taken.
	for(const std::shared_ptr<UnitInstance>& hero : game.unitInstances)
		if(!hero->unlocked)
			locked = hero;
	ASSERT_NE(locked, nullptr);
	// Read before the cases begin to change the hero's state.
	const int unlock = game.GetUnitUnlockRequirementCount(*locked);

	struct Case {
		const char* what;
		bool unlocked;
		int evoLevel;
		int shards;
		bool lockedMark;
		bool unlockMark;
		bool level;
		bool max;
		bool badge;
	};
	// Only the hero short of shards carries no badge. Both unlocked rows hold no shards at all, so
	// their badge does not depend on having some.
	const Case cases[] = {
		{"locked", false, locked->unit->startingEvoLevel, unlock - 1, true, false, false, false, false},
		{"ready to unlock", false, locked->unit->startingEvoLevel, unlock, false, true, false, false, true},
		{"unlocked", true, 2, 0, false, false, true, false, true},
		{"every star", true, 7, 0, false, false, true, true, true},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		locked->unlocked = c.unlocked;
		locked->evoLevel = c.evoLevel;
		locked->level = 1;
		game.SetItemQuantity(locked->unit->shardType, c.shards);
		scenes.Load(SceneIndex::Roster);
		const std::vector<UnitInstance*> cards = Cards();
		// The roster sorts by what can be done with a hero, so the card's place changes from case
		// to case and has to be found again after each load.
		size_t at = 0;
		while(at < cards.size() && cards[at] != locked.get())
			++at;
		ASSERT_LT(at, cards.size());
		const std::string card = "HeroCard" + std::to_string(at + 1);
		EXPECT_EQ(scenes.Shown(card + "/Locked"), c.lockedMark);
		EXPECT_EQ(scenes.Shown(card + "/Unlock"), c.unlockMark);
		EXPECT_EQ(scenes.Shown(card + "/Portrait/Level"), c.level);
		EXPECT_EQ(scenes.Shown(card + "/ShardsBar/Max"), c.max);
		EXPECT_EQ(scenes.Shown(card + "/ShardsBar/Shards/Text"), !c.max);
		EXPECT_EQ(scenes.Shown(card + "/Badge"), c.badge);
		// A locked hero shows its base power and its starting stars.
		const float power = c.unlocked ? locked->Power() : locked->unit->basePower;
		EXPECT_EQ(scenes.TextOf(card + "/Power/Value/Text"), *TextHandler::UpdateStringSingleFloat(game.language,
			UIBuilder::FindText("widget.unit_info.value"), power));
		auto* entry = scenes.Locate(card)->GetComponent<RosterUnitEntry>();
		int lit = 0;
		for(const engine::Handle<engine::Image>& star : entry->starIcons)
			lit += star->Sprite().string().find("star_filled") != std::string::npos;
		EXPECT_EQ(lit, c.unlocked ? c.evoLevel : locked->unit->startingEvoLevel);
	}
	game.CancelInvoke("Save");
}



TEST_F(RosterScreenTest, AbilityRowsInTheirOrderWithManaBadgesAndTheCriticalLock)
{
	// The badge slots by cost: one in the middle, a pair, a row of three.
	const struct {
		int cost;
		// Slots 0 to 2 form the row of three, whose middle one, slot 1, also serves a cost of 1;
		// slots 3 and 4 are the pair. An empty initialiser means all false, so costs of 0 and 4
		// light nothing.
		std::array<bool, AbilityEntry::manaSlots> slots;
	} slots[] = {
		{1, {false, true, false, false, false}},
		{2, {false, false, false, true, true}},
		{3, {true, true, true, false, false}},
		{4, {}},
		{0, {}},
	};
	for(const auto& c : slots)
		EXPECT_EQ(AbilityEntry::ManaSlotsFor(c.cost), c.slots) << "cost " << c.cost;

	// A hero with secondary abilities and a critical one.
	std::shared_ptr<UnitInstance> hero;
	for(const std::shared_ptr<UnitInstance>& candidate : game.unitInstances)
		if(!candidate->unit->secondaryAbilities.empty() && candidate->unit->criticalAbility)
			hero = candidate;
	ASSERT_NE(hero, nullptr);
	const Adventurer& unit = *hero->unit;
	// The order the rows must have: passive, main ability, the secondary ones, then the critical.
	// The first two may be null and are left out.
	std::vector<const Ability*> expected;
	for(const Ability* ability : {unit.passiveAbility, unit.ability})
		if(ability)
			expected.push_back(ability);
	expected.insert(expected.end(), unit.secondaryAbilities.begin(), unit.secondaryAbilities.end());
	expected.push_back(unit.criticalAbility);
	// The screen has a fixed number of rows, and the list is cut from its end, so the critical
	// ability is the first to drop out.
	if(expected.size() > UnitInfo::abilityRows)
		expected.resize(UnitInfo::abilityRows);

	const int unlockLevel = globals.criticalAbilityUnlockLevel;
	ASSERT_GT(unlockLevel, 1);
	// One level below the threshold and the threshold itself: the lock must be gone on reaching
	// the level, not one level later. The check above keeps the lower of the two at 1 or more.
	for(int level : {unlockLevel - 1, unlockLevel}) {
		SCOPED_TRACE(level);
		hero->level = level;
		Open(hero);
		std::vector<const Ability*> rows;
		for(const engine::Handle<engine::Object>& row : HeroScreen()->abilityEntries.objects) {
			// Rows switched off are not on show and must not count towards the order.
			if(!row->ActiveSelf())
				continue;
			auto* entry = row->GetComponent<AbilityEntry>();
			rows.push_back(entry->ability);
			const bool special = entry->ability->abilityType == AbilityType::SpecialAbility;
			EXPECT_EQ(entry->manaIconsTransform->ActiveSelf(), special);
			if(special) {
				for(size_t i = 0; i < entry->manaIcons.size(); ++i)
					EXPECT_EQ(entry->manaIcons[i]->GetObject()->ActiveSelf(),
						AbilityEntry::ManaSlotsFor(entry->ability->cost)[i]);
			}
			const bool lockedCritical = entry->ability->abilityType == AbilityType::CriticalAbility
				&& level < unlockLevel;
			EXPECT_EQ(entry->lockedView->ActiveSelf(), lockedCritical);
			if(lockedCritical) {
				EXPECT_EQ(entry->unlocksAtText->text->text, *TextHandler::UpdateStringSingleInt(game.language,
					UIBuilder::FindText("widget.ability.unlocks_at"), unlockLevel));
			}
		}
		// Compares the abilities by identity and order, so a row too many, missing or out of place
		// fails.
		EXPECT_EQ(rows, expected);
	}

	// A tap on a row opens the ability tooltip for this hero.
	ASSERT_TRUE(scenes.Tap("AbilityEntry"));
	EXPECT_TRUE(HeroScreen()->Instance(SharedObject::AbilityTooltip)->ActiveSelf());
	game.CancelInvoke("Save");
}



TEST_F(RosterScreenTest, TheEvolutionPopupCountsTheStatsUpFromTheirEarlierValues)
{
	std::shared_ptr<UnitInstance> hero = game.unitInstances.front();
	hero->level = 5;
	hero->evoLevel = 2;
	game.SetItemQuantity(hero->unit->shardType, globals.evoCosts[2].shardQuantity);
	Open(hero);
	const float before = hero->MaxHealth();
	// Twice, as a player evolves a hero again after closing the first popup.
	for(int evolution : {3, 4}) {
		SCOPED_TRACE(evolution);
		// Followed by a short run only, because the popup's starting values are read before its
		// count moves on.
		ASSERT_TRUE(scenes.Tap("EvolveButton", 2));
		ASSERT_EQ(hero->evoLevel, evolution);
		auto* popup = scenes.Locate("PopupHeroEvolved")->GetComponent<PopupHeroEvolved>();
		ASSERT_NE(popup, nullptr);
		const std::string earlier = *TextHandler::UpdateStringSingleFloat(game.language,
			UIBuilder::FindText("widget.unit_info.value"), hero->OldHealth());
		const std::string now = *TextHandler::UpdateStringSingleFloat(game.language,
			UIBuilder::FindText("widget.unit_info.value"), hero->MaxHealth());
		// Were both values to read the same once formatted, the checks before and after the count
		// could not tell whether it had run.
		ASSERT_NE(earlier, now);
		EXPECT_EQ(popup->healthText->text->text, earlier);
		// The stars the hero had, lit at once; the new one comes with the highlight.
		int lit = 0;
		for(const engine::Handle<engine::Object>& star : popup->stars)
			lit += star->ActiveSelf();
		EXPECT_EQ(lit, evolution - 1);
		// The popup waits for the highlight, then for the count, then counts. The wait covers all
		// three and half a second to spare.
		scenes.Seconds(PopupHeroEvolved::highlightDelay + PopupHeroEvolved::countDelay + PopupHeroEvolved::countTime
			+ 0.5f);
		EXPECT_EQ(popup->healthText->text->text, now);
		EXPECT_FALSE(popup->healthGainText->GetObject()->ActiveSelf());
		ASSERT_TRUE(scenes.Tap("PopupHeroEvolved/OkButton", 30));
		EXPECT_FALSE(scenes.Shown("PopupHeroEvolved"));
		// Pays for the second round, from evolution 3 to 4, whose price is the entry at index 3.
		game.SetItemQuantity(hero->unit->shardType, globals.evoCosts[3].shardQuantity);
	}
	EXPECT_GT(hero->MaxHealth(), before);
}



TEST_F(RosterScreenTest, TheCardsFadeInOneAfterAnotherInTheirOrder)
{
	scenes.game.engine.Step();
	// Loaded directly, leaving the frames to the loop below, so that the first frame of every card
	// can be seen.
	ASSERT_TRUE(scenes.scenes.LoadScene(SceneIndex::Roster));
	// The frame on which each card begins to show.
	std::vector<int> started;
	for(int frame = 0; frame < 120; ++frame) {
		scenes.game.engine.Step();
		Roster* roster = Active<Roster>(SceneIndex::Roster);
		if(!roster)
			continue;
		// Sized once, when the roster first appears. A value of -1 means not seen yet, and once a
		// frame is noted the test below no longer overwrites it.
		if(started.empty())
			started.assign(roster->unitEntries.size(), -1);
		for(size_t i = 0; i < roster->unitEntries.size(); ++i)
			if(started[i] < 0 && roster->unitEntries[i]->GetComponent<engine::CanvasGroup>()->alpha > 0.f)
				started[i] = frame;
	}
	ASSERT_GE(started.size(), 3u);
	for(size_t i = 0; i < started.size(); ++i) {
		ASSERT_GE(started[i], 0) << "card " << i + 1 << " never showed";
		if(i > 0) {
			EXPECT_GE(started[i], started[i - 1]) << "card " << i + 1;
		}
	}
	// Between two cards 0.03 s of game time, which is as many whole frames as
	// it takes: the last begins that many after the first for each card before it.
	const int framesPerCard = static_cast<int>(std::ceil(Roster::fadeStep / engine::Engine::fixedStep));
	EXPECT_EQ(started.back() - started.front(), framesPerCard * static_cast<int>(started.size() - 1));
}
