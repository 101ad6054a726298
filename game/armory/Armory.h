// The owned-items armory: an armory for a stage run that equips items the
// player owns instead of random offers. Nothing in the game switches to it;
// it has a scene of its own (SceneIndex::OwnedArmory) for whoever loads it.
//
// It shows the run's heroes as cards, one suggestion per equipment type for
// the selected hero (the hero's preferred items among those owned), the
// owned items with the copies still free in the run, filtered by type, and
// the hero's suggested lists by rarity. Buying still costs the item's equip
// price in combat tokens and goes through the equip popup, into a free slot
// only: the replace popup is not offered here, so an occupied slot buys
// nothing. Copies are not consumed; a row with no free copy can be bought.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/BaseState.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
class ScrollRect;
}
class ArmoryHeroEntry;
class ArmoryTutorial;
class BattleItem;
class Item;
class ItemQuantity;
class ItemType;
class LocaleObject;
class PreferredItemEntry;
class StageAttempt;
class StageUnitTracker;
class TabEntry;

class Armory : public BaseState {
public:
	static constexpr int heroCards = 4;
	static constexpr int recommendedLists = 8;
	static constexpr float exitDelay = 0.35f;

	Armory();

	// Engine hooks: activation adds the screen's subscriptions; start shows
	// the game's run.
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;
	void InstantiateTemplates() override;

	// Show a run; the first hero is selected unless one already is.
	void Initialize(std::shared_ptr<StageAttempt> newStageAttempt);

	// Controls.
	void SelectItemType(const ItemType* itemType);
	void NextHero();
	void PreviousHero();
	void SelectUnit(int index);
	void SelectRecommendedItem(int index);
	void ShowRecommendedItems();
	void ShowAllItems();
	void InitializeRecommendedItems(const ItemType* itemType);
	void SelectEquippedItem(const Item* item);
	// Refill the suggestions and the owned list for the selected hero.
	void UpdateSelectedHero();
	// Continue: back to the run's map.
	void ExitArmory();

	// Handlers.
	void EquipItem(const BattleItem* item);
	void SelectItem(const Item* item);
	void SelectTab(TabEntry* tabEntry);
	void SelectUnit(StageUnitTracker* stageUnitTracker);
	void DeselectItem(const Item* item);

	int GetHeroNum() const;
	void OpenEquipItemPopup(const BattleItem* battleItem);
	// The owned list for a type, or all types for none.
	void UpdateItemEntries(const ItemType* itemType);

public:
	engine::Handle<engine::Object> recommendedItemsView;
	engine::Handle<engine::Object> itemsView;
	engine::Handle<engine::ScrollRect> itemsScroll;
	ObjectPooler armoryHeroEntries;
	std::vector<engine::Handle<PreferredItemEntry>> preferredItemEntries;
	engine::Handle<engine::Object> popupEquipItemInstance;
	ObjectPooler itemEntries;
	ObjectPooler recommendedItemEntries;
	engine::Handle<LocaleObject> tokensText;
	engine::Handle<ArmoryTutorial> armoryTutorial;

	const ItemType* currentItemType = nullptr;
	StageUnitTracker* selectedUnit = nullptr;
	engine::Handle<ArmoryHeroEntry> selectedHeroEntry;
	TabEntry* selectedTab = nullptr;
	std::shared_ptr<StageAttempt> stageAttempt;

protected:
	void Build() override;

private:
	engine::Task<> LoadCampaign();
	void UpdateTokens();

	engine::ConnectionList armorySubscriptions;
	bool leaving = false;
};
