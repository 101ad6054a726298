// The stage armory headless, driven through its own controls as a player
// drives it: a run reaches it from the map's armory marker, buys into a free
// slot and over an occupied one (each tapped twice, as impatient fingers
// do), and the next battle's heroes wear what was bought; refreshes cost
// what they should, once per tap, and start over on the next visit; a hero
// card tapped selects its hero and held opens the hero's unit info.
#include "tests/game/campaign/CampaignTestSupport.h"

#include "engine/core/Numbers.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/armory/Armory2.h"
#include "game/armory/ArmoryHeroEntry.h"
#include "game/armory/ArmoryItemEntry2.h"
#include "game/armory/ArmoryRules.h"
#include "game/armory/PopupEquipItem.h"
#include "game/campaign/UnitEntry.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatBehaviour.h"
#include "game/combat/CombatController.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/TrayInput.h"
#include "game/heroes/HeroWidgets.h"
#include "game/heroes/PopupUnitInfo.h"
#include "game/model/AnalyticsController.h"
#include "game/model/CombatEffect.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"

#include <algorithm>
#include <vector>

using test::CampaignScenes;

namespace {

class ArmoryScenes : public CampaignScenes {
public:
	ArmoryScenes()
	{
		RegisterHeroWidgets();
		AnalyticsController::SetService(&analytics);
		equips = EventManager::OnItemEquipped.Subscribe([this](const BattleItem* item) { equipped.push_back(item); });
	}

	~ArmoryScenes()
	{
		AnalyticsController::SetService(nullptr);
	}

	GameController& Game()
	{
		return game.Controller();
	}

	Armory2* ActiveArmory() const
	{
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Armory));
		return object && scenes.ActiveSceneIndex() == SceneIndex::Armory ? object->GetComponent<Armory2>() : nullptr;
	}

	// From Home through the browser and the team selection to the run's map,
	// with every hero the list offers, up to four.
	void StartRun()
	{
		Load(SceneIndex::Home);
		ASSERT_TRUE(Tap("CampaignButton"));
		Campaign* campaign = ActiveCampaign();
		ASSERT_NE(campaign, nullptr);
		ASSERT_TRUE(Tap("EnterStageButton"));
		for(const engine::Handle<engine::Object>& card : campaign->unitEntries.objects) {
			if(card && card->ActiveInHierarchy()) {
				ASSERT_TRUE(Tap(*card.Get()));
			}
		}
		ASSERT_TRUE(Tap("StartStageButton"));
		ASSERT_NE(Game().stageAttempt, nullptr);
	}

	// The map offers the armory (as after a revive); its marker leads there.
	void EnterFromTheMap()
	{
		Game().stageAttempt->SetShowArmory(true);
		Load(SceneIndex::Campaign);
		Seconds(Campaign::markerDelay + Campaign::markerStep * Campaign::markerCount);
		ASSERT_TRUE(Tap("ArmoryMapEntry"));
		ASSERT_TRUE(game.engine.RunUntil([&]() { return ActiveArmory() != nullptr; }, 120));
		// The offers fill one after another.
		Seconds(Armory2::loadStep * 6.f);
	}

	// Two taps as fast as fingers go: both in one frame, or the second on
	// the frame after the first.
	void DoubleTap(std::string_view path, bool sameFrame)
	{
		engine::Object* object = Locate(path);
		ASSERT_NE(object, nullptr) << path;
		ASSERT_TRUE(object->ActiveInHierarchy()) << path;
		const engine::Vec2 at = driver.CenterOf(*object);
		for(int tap = 0; tap < 2; ++tap) {
			ui.PushInput({engine::InputEvent::Type::PointerDown, at, 0});
			ui.PushInput({engine::InputEvent::Type::PointerUp, at, 0});
			if(!sameFrame || tap == 1)
				game.engine.Step();
		}
		Seconds(0.5f);
	}

	int ItemEquippedEvents() const
	{
		return static_cast<int>(std::count_if(analytics.Events().begin(), analytics.Events().end(),
			[](const engine::AnalyticsEvent& event) { return event.name == "item_equipped"; }));
	}

	engine::RecordingAnalytics analytics;
	engine::Connection equips;
	std::vector<const BattleItem*> equipped;
};

ArmoryItemEntry2* Offer(Armory2& armory, size_t slot)
{
	return slot < armory.armoryItemEntries.size() ? armory.armoryItemEntries[slot].Get() : nullptr;
}

const BattleItem* OfferedItem(Armory2& armory, size_t slot)
{
	ArmoryItemEntry2* offer = Offer(armory, slot);
	return offer ? offer->item : nullptr;
}

// The lasting effect an item puts on its wearer in battle, if the unit has it.
PersistentEffectTracker* ItemEffectOn(const UnitController& unit, const BattleItem* item)
{
	if(!item || item->persistentEffects.empty())
		return nullptr;
	for(const auto& tracker : unit.persistentEffectTrackers)
		if(tracker && tracker->persistentEffect == item->persistentEffects.front())
			return tracker.get();
	return nullptr;
}

} // namespace



TEST(ArmoryScreen, ARunBuysIntoAFreeSlotAndOverAnOccupiedOneOnceEachAndTheNextBattleWearsIt)
{
	ArmoryScenes scenes;
	GameController& game = scenes.Game();
	scenes.StartRun();
	std::shared_ptr<StageAttempt> run = game.stageAttempt;
	ASSERT_GE(run->stageUnitTrackers.size(), 2u);
	constexpr int tokens = 200;
	run->combatTokens = tokens;
	scenes.EnterFromTheMap();
	Armory2* armory = scenes.ActiveArmory();
	ASSERT_NE(armory, nullptr);
	EXPECT_FALSE(run->ShowArmory());

	// One offer slot per equipment type, in the types' order.
	ASSERT_EQ(armory->armoryItemEntries.size(), game.globals->itemTypes.size());
	for(size_t slot = 0; slot < armory->armoryItemEntries.size(); ++slot)
		EXPECT_EQ(Offer(*armory, slot)->itemType, game.globals->itemTypes[slot]) << slot;
	// A new player owns two weapons and one armour: the weapon slot offers one
	// of the two, the armour slot its only armour, the others nothing.
	const std::vector<const BattleItem*>& starting = game.globals->startingItems;
	const BattleItem* firstWeapon = OfferedItem(*armory, 0);
	ASSERT_NE(firstWeapon, nullptr);
	EXPECT_NE(std::find(starting.begin(), starting.end(), firstWeapon), starting.end());
	const BattleItem* armour = OfferedItem(*armory, 1);
	ASSERT_NE(armour, nullptr);
	EXPECT_EQ(armour->itemType, game.globals->itemTypes[1]);
	for(size_t slot = 2; slot < armory->armoryItemEntries.size(); ++slot)
		EXPECT_EQ(OfferedItem(*armory, slot), nullptr) << slot;
	EXPECT_FALSE(scenes.Shown("Offer3/Details"));
	// Tapping an empty slot opens nothing.
	ASSERT_TRUE(scenes.Tap("Offer3", 10));
	EXPECT_FALSE(scenes.Shown("PopupEquipItem"));
	EXPECT_EQ(armory->selectedArmoryItem.Get(), Offer(*armory, 2));

	// The first hero is selected on entry; buying goes to it.
	StageUnitTracker* first = run->stageUnitTrackers[0].get();
	EXPECT_EQ(armory->selectedUnit, first);
	EXPECT_TRUE(scenes.Shown("HeroCard1/Glow"));
	EXPECT_FALSE(scenes.Shown("HeroCard2/Glow"));

	// Into the free weapon slot: Equip tapped twice in one frame pays once.
	const int firstCost = ArmoryRules::EquipCost(firstWeapon);
	ASSERT_TRUE(scenes.Tap("Offer1", 30));
	ASSERT_TRUE(scenes.Shown("PopupEquipItem"));
	scenes.DoubleTap("PopupEquipItem/Window/EquipRow/EquipButton", true);
	EXPECT_FALSE(scenes.Shown("PopupEquipItem"));
	EXPECT_FALSE(scenes.Shown("PopupReplaceItem"));
	EXPECT_EQ(run->combatTokens, tokens - firstCost);
	EXPECT_EQ(first->battleItems[0], firstWeapon);
	EXPECT_EQ(scenes.equipped, std::vector<const BattleItem*>{firstWeapon});
	ASSERT_EQ(scenes.ItemEquippedEvents(), 1);
	const engine::AnalyticsEvent sent{"item_equipped", {{"item_id", firstWeapon->name},
		{"item_rarity", firstWeapon->rarity->name}, {"item_type", firstWeapon->itemType->name}}};
	EXPECT_EQ(scenes.analytics.Events().back(), sent);
	// The card shows the power the item alone adds, on the hero's power without items.
	EXPECT_TRUE(scenes.Shown("HeroCard1/PowerGain/Text"));
	EXPECT_EQ(scenes.TextOf("HeroCard1/PowerGain/Text"),
		"+" + std::to_string(engine::RoundToInt(firstWeapon->PowerModifier * first->unitInstance->Power())));
	// The card shows it in the weapon slot; a tap there shows its tooltip.
	ASSERT_TRUE(scenes.Tap("HeroCard1/Items/Slot1", 20));
	EXPECT_TRUE(scenes.Shown("ItemTooltip"));
	EventManager::CloseTooltip();
	scenes.Seconds(0.2f);
	// The slot drew again: two candidates alternate.
	const BattleItem* secondWeapon = OfferedItem(*armory, 0);
	ASSERT_NE(secondWeapon, nullptr);
	EXPECT_NE(secondWeapon, firstWeapon);

	// Over the occupied slot: the replace popup asks first; its button,
	// tapped twice on consecutive frames, pays once; nothing is refunded.
	const int secondCost = ArmoryRules::EquipCost(secondWeapon);
	ASSERT_TRUE(scenes.Tap("Offer1", 30));
	ASSERT_TRUE(scenes.Tap("PopupEquipItem/Window/EquipRow/EquipButton", 30));
	EXPECT_FALSE(scenes.Shown("PopupEquipItem"));
	ASSERT_TRUE(scenes.Shown("PopupReplaceItem"));
	EXPECT_EQ(run->combatTokens, tokens - firstCost);
	scenes.DoubleTap("PopupReplaceItem/Window/ReplaceButton", false);
	EXPECT_FALSE(scenes.Shown("PopupReplaceItem"));
	EXPECT_EQ(run->combatTokens, tokens - firstCost - secondCost);
	EXPECT_EQ(first->battleItems[0], secondWeapon);
	EXPECT_EQ(ArmoryRules::TimesEquipped(run.get(), firstWeapon), 0);
	EXPECT_EQ(scenes.ItemEquippedEvents(), 2);

	// A request that reaches the screen again (a tutorial pressing Equip
	// itself) finds the offer gone and buys nothing.
	EventManager::ConfirmEquipItem(secondWeapon);
	scenes.game.engine.Step(3);
	EXPECT_EQ(run->combatTokens, tokens - firstCost - secondCost);
	EXPECT_EQ(scenes.ItemEquippedEvents(), 2);

	// The second hero, tapped, gets the armour.
	StageUnitTracker* second = run->stageUnitTrackers[1].get();
	ASSERT_TRUE(scenes.Tap("HeroCard2", 5));
	EXPECT_EQ(armory->selectedUnit, second);
	EXPECT_EQ(run->currentArmoryUnit.get(), second);
	EXPECT_TRUE(scenes.Shown("HeroCard2/Glow"));
	EXPECT_FALSE(scenes.Shown("HeroCard1/Glow"));
	ASSERT_TRUE(scenes.Tap("Offer2", 30));
	ASSERT_TRUE(scenes.Tap("PopupEquipItem/Window/EquipRow/EquipButton", 30));
	const int spent = firstCost + secondCost + ArmoryRules::EquipCost(armour);
	EXPECT_EQ(run->combatTokens, tokens - spent);
	EXPECT_EQ(second->battleItems[1], armour);
	EXPECT_EQ(first->battleItems[1], nullptr);
	EXPECT_EQ(scenes.equipped, (std::vector<const BattleItem*>{firstWeapon, secondWeapon, armour}));

	// What was bought is in the save.
	scenes.game.engine.Step(3);
	const std::optional<PlayerData> saved = scenes.Stored();
	ASSERT_TRUE(saved && saved->stageAttempt);
	EXPECT_EQ(saved->stageAttempt->combatTokens, tokens - spent);
	ASSERT_GE(saved->stageAttempt->stageUnitTrackers.size(), 2u);
	EXPECT_EQ(saved->stageAttempt->stageUnitTrackers[0]->battleItemIds[0], secondWeapon->id);
	EXPECT_EQ(saved->stageAttempt->stageUnitTrackers[1]->battleItemIds[1], armour->id);

	// Continue leads to the map, the map to the next battle, where the heroes
	// wear what they bought and nothing they lost.
	ASSERT_TRUE(scenes.Tap("ContinueButton"));
	ASSERT_TRUE(scenes.game.engine.RunUntil([&]() { return scenes.ActiveCampaign() != nullptr; }, 120));
	scenes.Seconds(Campaign::markerDelay + Campaign::markerStep * Campaign::markerCount);
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_NE(campaign, nullptr);
	ASSERT_TRUE(scenes.Tap(*campaign->enemyGroupEntries.objects.front().Get(), 30));
	ASSERT_TRUE(scenes.Tap("BattleButton"));
	BattleScreen* battle = nullptr;
	ASSERT_TRUE(scenes.game.engine.RunUntil([&]() {
		engine::Object* object = scenes.game.engine.Find(SceneIndex::Name(SceneIndex::Battle));
		battle = object && scenes.scenes.ActiveSceneIndex() == SceneIndex::Battle
			? object->GetComponent<BattleScreen>() : nullptr;
		return battle && battle->Combat() && battle->Input();
	}, 2000));
	const auto& units = battle->Combat()->Controller()->Battle().playerController->unitControllers;
	auto unitOf = [&](const StageUnitTracker* hero) -> const UnitController* {
		for(const UnitController* unit : units)
			if(unit && unit->GetStageUnitTracker() == hero)
				return unit;
		return nullptr;
	};
	const UnitController* firstUnit = unitOf(first);
	const UnitController* secondUnit = unitOf(second);
	ASSERT_NE(firstUnit, nullptr);
	ASSERT_NE(secondUnit, nullptr);
	// At collection level 1 an item adds its effect's own value.
	PersistentEffectTracker* weaponBonus = ItemEffectOn(*firstUnit, secondWeapon);
	ASSERT_NE(weaponBonus, nullptr);
	EXPECT_FLOAT_EQ(weaponBonus->EffectValue(), secondWeapon->persistentEffects.front()->value);
	EXPECT_EQ(ItemEffectOn(*firstUnit, firstWeapon), nullptr);
	EXPECT_EQ(ItemEffectOn(*firstUnit, armour), nullptr);
	PersistentEffectTracker* armourBonus = ItemEffectOn(*secondUnit, armour);
	ASSERT_NE(armourBonus, nullptr);
	EXPECT_FLOAT_EQ(armourBonus->EffectValue(), armour->persistentEffects.front()->value);
	EXPECT_EQ(ItemEffectOn(*secondUnit, secondWeapon), nullptr);
}



TEST(ArmoryScreen, RefreshesCostTheirPriceOncePerTapAndStartOverOnTheNextVisit)
{
	ArmoryScenes scenes;
	GameController& game = scenes.Game();
	scenes.StartRun();
	std::shared_ptr<StageAttempt> run = game.stageAttempt;
	// A VIP level with two free refreshes, a base price of 10 rising by 5.
	const auto vip = std::find_if(game.globals->vipLevels.begin(), game.globals->vipLevels.end(),
		[](const VIPLevel* level) { return level->armoryRefreshes == 2; });
	ASSERT_NE(vip, game.globals->vipLevels.end());
	game.vipLevel = *vip;
	ASSERT_EQ(game.globals->armoryRefreshCost, 10);
	ASSERT_EQ(game.globals->armoryRefreshCostIncrease, 5);
	constexpr int tokens = 40;
	run->combatTokens = tokens;

	// Twice, as a player comes back after the next battle.
	for(int visit = 0; visit < 2; ++visit) {
		SCOPED_TRACE(visit);
		scenes.EnterFromTheMap();
		Armory2* armory = scenes.ActiveArmory();
		ASSERT_NE(armory, nullptr);
		run->combatTokens = tokens;
		armory->UpdateUI();
		// Each refresh tapped twice in one frame: the second tap waits for
		// nothing, pays nothing. Free, free, 10, 15; then 20 is more than left.
		const std::vector<int> prices = {0, 0, 10, 15};
		int left = tokens;
		for(size_t i = 0; i < prices.size(); ++i) {
			SCOPED_TRACE(i);
			EXPECT_EQ(scenes.Shown("RefreshButton/Free"), prices[i] == 0);
			EXPECT_EQ(scenes.Shown("RefreshButton/Price"), prices[i] != 0);
			const BattleItem* before = OfferedItem(*armory, 0);
			scenes.DoubleTap("RefreshButton", true);
			// Asked for again while the offers are still being drawn, past the
			// button (as a developer hook asks): nothing.
			ASSERT_TRUE(armory->Refreshing());
			armory->ManualRefreshItems();
			ASSERT_TRUE(scenes.game.engine.RunUntil([&]() { return !armory->Refreshing(); }, 120));
			left -= prices[i];
			EXPECT_EQ(run->combatTokens, left);
			// Two weapons alternate: one redraw, one change.
			EXPECT_NE(OfferedItem(*armory, 0), before);
		}
		EXPECT_EQ(armory->refreshes.Price(), 20);
		EXPECT_FALSE(Interactable(scenes, "RefreshButton"));
		scenes.DoubleTap("RefreshButton", true);
		EXPECT_EQ(run->combatTokens, left);
		EXPECT_FALSE(armory->Refreshing());
		ASSERT_TRUE(scenes.Tap("ContinueButton"));
		ASSERT_TRUE(scenes.game.engine.RunUntil([&]() { return scenes.ActiveCampaign() != nullptr; }, 120));
	}
}



TEST(ArmoryScreen, AShortPressOnAHeroCardSelectsItAndAHeldOneOpensItsUnitInfo)
{
	ArmoryScenes scenes;
	scenes.StartRun();
	std::shared_ptr<StageAttempt> run = scenes.Game().stageAttempt;
	ASSERT_GE(run->stageUnitTrackers.size(), 2u);
	// The armory opens on the first hero whoever was picked last time.
	run->currentArmoryUnit = run->stageUnitTrackers[1];
	scenes.EnterFromTheMap();
	Armory2* armory = scenes.ActiveArmory();
	ASSERT_NE(armory, nullptr);
	EXPECT_EQ(armory->selectedUnit, run->stageUnitTrackers[0].get());
	EXPECT_EQ(run->currentArmoryUnit, run->stageUnitTrackers[0]);
	engine::Object* card = scenes.Locate("HeroCard2");
	ASSERT_NE(card, nullptr);
	StageUnitTracker* first = run->stageUnitTrackers[0].get();
	StageUnitTracker* second = run->stageUnitTrackers[1].get();

	// Twice, as a player looks at a hero, closes the card and looks again.
	for(int look = 0; look < 2; ++look) {
		SCOPED_TRACE(look);
		// Held for half a second: the unit info of that hero, no selection.
		const engine::Vec2 at = scenes.driver.CenterOf(*card);
		scenes.driver.Press(at);
		scenes.Seconds(ArmoryHeroEntry::holdTime);
		ASSERT_TRUE(scenes.Shown("PopupUnitInfo"));
		scenes.driver.Release(at);
		scenes.game.engine.Step(3);
		EXPECT_EQ(armory->selectedUnit, first);
		auto* info = scenes.Locate("PopupUnitInfo")->GetComponent<PopupUnitInfo>();
		ASSERT_NE(info, nullptr);
		EXPECT_EQ(info->stageUnitTracker, second);
		// Its stat icons open the stat tooltip for that hero on this screen.
		engine::Object* stat = scenes.driver.Find("Stat", info->GetObject());
		ASSERT_NE(stat, nullptr);
		ASSERT_TRUE(scenes.Tap(*stat->Find("Icon"), 20));
		EXPECT_TRUE(scenes.Shown("StatTooltip"));
		EventManager::CloseTooltip();
		scenes.Seconds(0.2f);
		info->ClosePopup();
		scenes.Seconds(0.3f);
		ASSERT_FALSE(scenes.Shown("PopupUnitInfo"));
	}

	// Released after 0.3 s: the hero is selected and no popup opens.
	const engine::Vec2 at = scenes.driver.CenterOf(*card);
	scenes.driver.Press(at);
	scenes.Seconds(0.3f);
	scenes.driver.Release(at);
	scenes.game.engine.Step(3);
	EXPECT_FALSE(scenes.Shown("PopupUnitInfo"));
	EXPECT_EQ(armory->selectedUnit, second);
	EXPECT_TRUE(scenes.Shown("HeroCard2/Glow"));
}



TEST(ArmoryScreen, TooFewTokensOrAnItemAlreadyWornBuyNothingWhicheverWayEquipIsPressed)
{
	struct Case {
		const char* name;
		// Tokens against the offer's price.
		int tokensOverPrice;
		bool alreadyWorn;
	};
	const Case cases[] = {
		{"one token short", -1, false},
		{"the hero wears that very item", 100, true},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ArmoryScenes scenes;
		scenes.StartRun();
		std::shared_ptr<StageAttempt> run = scenes.Game().stageAttempt;
		scenes.EnterFromTheMap();
		Armory2* armory = scenes.ActiveArmory();
		ASSERT_NE(armory, nullptr);
		const BattleItem* weapon = OfferedItem(*armory, 0);
		ASSERT_NE(weapon, nullptr);
		const int tokens = ArmoryRules::EquipCost(weapon) + c.tokensOverPrice;
		run->combatTokens = tokens;
		StageUnitTracker* hero = run->stageUnitTrackers[0].get();
		hero->battleItems[0] = c.alreadyWorn ? weapon : nullptr;
		armory->UpdateUI();

		ASSERT_TRUE(scenes.Tap("Offer1", 30));
		ASSERT_TRUE(scenes.Shown("PopupEquipItem"));
		EXPECT_FALSE(Interactable(scenes, "PopupEquipItem/Window/EquipRow/EquipButton"));
		EXPECT_EQ(scenes.Shown("PopupEquipItem/Window/AlreadyWorn/Text"), c.alreadyWorn);
		scenes.DoubleTap("PopupEquipItem/Window/EquipRow/EquipButton", true);
		// Pressed by code, as a tutorial does, past the button's state.
		auto* popup = scenes.Locate("PopupEquipItem")->GetComponent<PopupEquipItem>();
		ASSERT_NE(popup, nullptr);
		popup->EquipItem();
		scenes.game.engine.Step(3);
		EXPECT_FALSE(scenes.Shown("PopupReplaceItem"));
		EXPECT_EQ(run->combatTokens, tokens);
		EXPECT_EQ(hero->battleItems[0], c.alreadyWorn ? weapon : nullptr);
		EXPECT_TRUE(scenes.equipped.empty());
		EXPECT_EQ(scenes.ItemEquippedEvents(), 0);
		EXPECT_EQ(OfferedItem(*armory, 0), weapon);
	}
}
