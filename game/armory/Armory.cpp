/*
 * Runs an armory screen where the selected hero of a stage run buys items from the player's owned
 * list. Start passes the run to Initialize, which fills the hero cards and then the lists through
 * UpdateSelectedHero, the refresh shared by every change of hero. Choices arrive as EventManager
 * events, subscribed to while the screen is enabled. A purchase goes from SelectItem to the equip
 * popup, comes back as a confirmation to EquipItem, and is announced after it succeeds. The
 * selected hero is a raw pointer into the run's team, which the shared stageAttempt keeps alive.
 */
#include "game/armory/Armory.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/armory/ArmoryHeroEntry.h"
#include "game/armory/ArmoryItemEntry.h"
#include "game/armory/ArmoryRules.h"
#include "game/armory/ArmoryTutorial.h"
#include "game/armory/PopupEquipItem.h"
#include "game/armory/PreferredItemEntry.h"
#include "game/armory/RecommendedItemsEntry.h"
#include "game/model/Adventurer.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/ListHandler.h"
#include "game/model/SceneParameters.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/services/AudioController.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"

#include <algorithm>
#include <string>

Armory::Armory()
{
	Make({SharedObject::ItemTooltip, SharedObject::StatTooltip, SharedObject::AbilityTooltip});
	Make(SharedGroup::globalPopups);
}



void Armory::OnEnable()
{
	BaseState::OnEnable();
	// The equip popup asks for the purchase; the screen raises OnItemEquipped
	// itself once the item is bought, as the quests count it.
	armorySubscriptions += EventManager::OnItemEquipConfirmed.Subscribe(this, &Armory::EquipItem);
	armorySubscriptions += EventManager::OnItemSelected.Subscribe(this, &Armory::SelectItem);
	armorySubscriptions += EventManager::OnTabSelected.Subscribe(this, &Armory::SelectTab);
	// A lambda picks the tracker overload; SelectUnit also exists for an index.
	armorySubscriptions += EventManager::OnStageUnitSelected.Subscribe(
		[this](StageUnitTracker* hero) { SelectUnit(hero); });
	armorySubscriptions += EventManager::OnItemDeselected.Subscribe(this, &Armory::DeselectItem);
	armorySubscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &Armory::UpdateTokens);
}



void Armory::OnDisable()
{
	// Dropped on every disable, since OnEnable subscribes afresh and a second activation would
	// otherwise handle each event twice.
	armorySubscriptions.DisconnectAll();
	BaseState::OnDisable();
}



void Armory::Start()
{
	BaseState::Start();
	GameController* game = GameController::instance.Get();
	// Without a game controller or a run the screen still initializes, with no heroes and zero
	// tokens.
	Initialize(game ? game->stageAttempt : nullptr);
}



void Armory::InstantiateTemplates()
{
	BaseState::InstantiateTemplates();
	// One popup is built hidden and reused for each item; the tutorial gets the same instance.
	popupEquipItemInstance = PopupEquipItem::Build(popupsTransform.Get());
	popupEquipItemInstance->SetActive(false);
	if(ArmoryTutorial* tutorial = armoryTutorial.Get())
		tutorial->popupEquipItem = popupEquipItemInstance->GetComponent<PopupEquipItem>();
}



void Armory::Initialize(std::shared_ptr<StageAttempt> newStageAttempt)
{
	stageAttempt = std::move(newStageAttempt);
	armoryHeroEntries.ResetObjects();
	if(stageAttempt) {
		const auto& team = stageAttempt->stageUnitTrackers;
		// An earlier selection is kept, so calling this again does not jump back to the first
		// hero.
		if(!selectedUnit && !team.empty())
			selectedUnit = team.front().get();
		ArmoryHeroEntry* first = nullptr;
		for(const std::shared_ptr<StageUnitTracker>& hero : team) {
			engine::Object* card = armoryHeroEntries.GetObject();
			// The pool is out of cards; heroes beyond its size get none.
			if(!card)
				break;
			card->SetActive(true);
			auto* entry = card->GetComponent<ArmoryHeroEntry>();
			entry->Initialize(hero.get());
			if(!first)
				first = entry;
		}
		if(first && !selectedHeroEntry) {
			selectedHeroEntry = first;
			// SelectUnit ignores a hero who is already selected, so on a first opening this event
			// does not fill the lists here. The UpdateSelectedHero call below does.
			EventManager::SelectStageUnit(first->CurrentStageUnitTracker());
		}
	}
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Complete("equip", false, GetObject());
	UpdateTokens();
	UpdateSelectedHero();
	EventManager::SelectAllTabs();
}



void Armory::UpdateSelectedHero()
{
	if(!selectedUnit)
		return;
	for(const engine::Handle<PreferredItemEntry>& entry : preferredItemEntries)
		if(PreferredItemEntry* preferred = entry.Get())
			preferred->Initialize(selectedUnit);
	// Must come before SelectItemType. It hides the suggested lists, and with those still active
	// SelectItemType would call back into this method without end.
	ShowAllItems();
	// Null clears the type filter whatever it was, so a new hero starts with every type shown.
	SelectItemType(nullptr);
}



void Armory::ShowRecommendedItems()
{
	// The suggested lists take the owned list's place until a type tab or
	// another hero brings the owned list back.
	if(!selectedUnit)
		return;
	for(const engine::Handle<PreferredItemEntry>& entry : preferredItemEntries)
		if(PreferredItemEntry* preferred = entry.Get())
			preferred->Initialize(selectedUnit);
	if(engine::Object* view = itemsView.Get())
		view->SetActive(false);
	if(engine::Object* view = recommendedItemsView.Get())
		view->SetActive(true);
	// The type filter in force carries over to the suggested lists.
	InitializeRecommendedItems(currentItemType);
	EventManager::SelectAllTabs();
	EventManager::UpdateItemAvailableQuantities();
}



void Armory::ShowAllItems()
{
	if(engine::Object* view = recommendedItemsView.Get())
		view->SetActive(false);
	if(engine::Object* view = itemsView.Get())
		view->SetActive(true);
	UpdateItemEntries(nullptr);
	EventManager::UpdateItemAvailableQuantities();
}



void Armory::InitializeRecommendedItems(const ItemType* itemType)
{
	recommendedItemEntries.ResetObjects();
	// A hero without unit data leaves the lists empty, the old rows having been reset already.
	if(!selectedUnit || !selectedUnit->unitInstance || !selectedUnit->unitInstance->unit)
		return;
	for(const RecommendedItems& list : selectedUnit->unitInstance->unit->recommendedItems) {
		engine::Object* free = recommendedItemEntries.GetObject();
		if(!free)
			break;
		free->SetActive(true);
		free->GetComponent<RecommendedItemsEntry>()->Initialize(list, selectedUnit, itemType);
	}
}



void Armory::UpdateItemEntries(const ItemType* itemType)
{
	itemEntries.ResetObjects();
	GameController* game = GameController::instance.Get();
	if(!game)
		return;
	// Sorts the game's own list in place, so the new order outlasts this screen's refresh. The
	// helper compares three ways, and a negative result puts the first item ahead.
	std::stable_sort(game->battleItems.begin(), game->battleItems.end(),
		[](const std::shared_ptr<ItemQuantity>& a, const std::shared_ptr<ItemQuantity>& b) {
			return ListHandler::SortItemsByRarityAndOwned(a.get(), b.get()) < 0;
		});
	if(engine::ScrollRect* scroll = itemsScroll.Get())
		scroll->SetNormalizedPosition({0.f, 1.f});
	for(const std::shared_ptr<ItemQuantity>& entry : game->battleItems) {
		const auto* item = entry ? dynamic_cast<const BattleItem*>(entry->item) : nullptr;
		// Leaves out entries that are not battle items, those with no copy owned and, when a type
		// is given, every other type. A null type lets all of them through.
		if(!item || entry->quantity < 1 || (itemType && item->itemType != itemType))
			continue;
		engine::Object* free = itemEntries.GetObject();
		if(!free)
			continue;
		free->SetActive(true);
		free->GetComponent<ArmoryItemEntry>()->Initialize(entry);
	}
}



void Armory::SelectItemType(const ItemType* itemType)
{
	// Read before anything changes, as UpdateSelectedHero hides this view.
	const bool recommended = recommendedItemsView && recommendedItemsView->ActiveSelf();
	// Choosing the active type again switches the filter off: from none, picking a type twice sets
	// it and then returns to null.
	currentItemType = itemType == currentItemType ? nullptr : itemType;
	// From the suggested lists this brings back the owned list unfiltered: UpdateSelectedHero
	// calls this method again with null, which clears the type just set.
	if(recommended)
		UpdateSelectedHero();
	else
		UpdateItemEntries(currentItemType);
}



void Armory::SelectTab(TabEntry* tabEntry)
{
	engine::Log::Info("SelectTab: tabEntry = {}, selectedTab = {}", static_cast<const void*>(tabEntry),
		static_cast<const void*>(selectedTab));
	// Null and a second tap on the selected tab both mean no tab is selected.
	if(!tabEntry || tabEntry == selectedTab) {
		engine::Log::Info("selectedTab == tabEntry || tabEntry == null");
		selectedTab = nullptr;
		EventManager::SelectAllTabs();
		return;
	}
	engine::Log::Info("else!");
	EventManager::EnableTab(tabEntry);
	selectedTab = tabEntry;
}



void Armory::SelectUnit(StageUnitTracker* stageUnitTracker)
{
	// Returning early for the current hero keeps that hero's tab and type filter as they are.
	if(!stageUnitTracker || stageUnitTracker == selectedUnit)
		return;
	selectedUnit = stageUnitTracker;
	for(const engine::Handle<engine::Object>& card : armoryHeroEntries.objects)
		if(auto* entry = card ? card->GetComponent<ArmoryHeroEntry>() : nullptr;
			entry && entry->CurrentStageUnitTracker() == stageUnitTracker)
			selectedHeroEntry = entry;
	// The tab is dropped along with the filter that UpdateSelectedHero clears, so the two stay in
	// step.
	SelectTab(nullptr);
	UpdateSelectedHero();
}



void Armory::SelectUnit(int index)
{
	if(index < 0 || static_cast<size_t>(index) >= armoryHeroEntries.objects.size())
		return;
	engine::Object* card = armoryHeroEntries.objects[static_cast<size_t>(index)].Get();
	auto* entry = card && card->ActiveSelf() ? card->GetComponent<ArmoryHeroEntry>() : nullptr;
	// Raises the event instead of setting the hero here, so other listeners hear of the choice too
	// and this screen reacts through its own subscription.
	if(entry && entry->CurrentStageUnitTracker())
		EventManager::SelectStageUnit(entry->CurrentStageUnitTracker());
}



// Gives 0 when there is no run or the selected hero is not in it, the same answer as for the first
// hero.
int Armory::GetHeroNum() const
{
	if(!stageAttempt)
		return 0;
	const auto& team = stageAttempt->stageUnitTrackers;
	for(size_t i = 0; i < team.size(); ++i)
		if(team[i].get() == selectedUnit)
			return static_cast<int>(i);
	return 0;
}



void Armory::NextHero()
{
	if(!stageAttempt || stageAttempt->stageUnitTrackers.empty())
		return;
	const auto& team = stageAttempt->stageUnitTrackers;
	// Wraps from last to first: in a team of four, index 3 gives 4 % 4, which is 0.
	selectedUnit = team[(static_cast<size_t>(GetHeroNum()) + 1) % team.size()].get();
	UpdateSelectedHero();
}



void Armory::PreviousHero()
{
	if(stageAttempt && !stageAttempt->stageUnitTrackers.empty()) {
		const auto& team = stageAttempt->stageUnitTrackers;
		// The team size is added before subtracting because the index is unsigned: from 0 in a
		// team of four, 0 + 4 - 1 gives 3, the last hero.
		selectedUnit = team[(static_cast<size_t>(GetHeroNum()) + team.size() - 1) % team.size()].get();
	}
	UpdateSelectedHero();
}



void Armory::SelectRecommendedItem(int index)
{
	if(index < 0 || static_cast<size_t>(index) >= preferredItemEntries.size())
		return;
	if(PreferredItemEntry* entry = preferredItemEntries[static_cast<size_t>(index)].Get())
		entry->SelectItem();
}



void Armory::SelectItem(const Item* item)
{
	// Null and items of other kinds fail the cast and are ignored, and no popup opens once the
	// screen is leaving.
	if(const auto* battleItem = dynamic_cast<const BattleItem*>(item); battleItem && !leaving)
		OpenEquipItemPopup(battleItem);
}



void Armory::OpenEquipItemPopup(const BattleItem* battleItem)
{
	ShowInstance<PopupEquipItem>(popupEquipItemInstance, battleItem, selectedUnit);
}



// The event opens the item's tooltip; the selection itself does not change.
void Armory::DeselectItem(const Item* item)
{
	ShowItemTooltip(item);
}



void Armory::SelectEquippedItem(const Item* item)
{
	engine::Log::Info("Selecting equipped item!");
	ShowItemTooltip(item);
	EventManager::OpenTooltip();
}



void Armory::EquipItem(const BattleItem* item)
{
	engine::Log::Info("Armory - EquipItem");
	if(leaving || !stageAttempt)
		return;
	// The rules re-test the tokens and the free slot, whoever asked.
	if(selectedUnit && item) {
		// A refusal returns before the save and the events, so nothing is recorded or announced
		// for an item that was not bought.
		if(!ArmoryRules::Done(ArmoryRules::Buy(*stageAttempt, selectedUnit, item))) {
			engine::Log::Info("The armory refused the purchase");
			return;
		}
		if(ArmoryHeroEntry* card = selectedHeroEntry.Get())
			card->EquipItem(StageUnitTracker::SlotOf(item->itemType));
		if(AudioController* audio = AudioController::instance)
			audio->PlaySound(audio->equipSfx);
		// The purchase may change what is suggested, so the lists are refilled; this also clears
		// the type filter.
		UpdateSelectedHero();
	}
	if(GameController* game = GameController::instance.Get())
		game->InvokeSave();
	if(item)
		EventManager::EquipItem(item);
	EventManager::UpdateStageUnit(selectedUnit, item);
	EventManager::UpdateItemAvailableQuantities();
}



void Armory::ExitArmory()
{
	if(leaving)
		return;
	// Stays set, so a second tap cannot start another exit and nothing can be bought during the
	// delay.
	leaving = true;
	StartSequence(LoadCampaign());
}



engine::Task<> Armory::LoadCampaign()
{
	SceneParameters::exitFromCombat = true;
	co_await engine::Wait(exitDelay);
	// Fetched after the wait, not before it, since the controller may be gone by then.
	if(GameController* game = GameController::instance.Get())
		game->LoadScene(SceneIndex::Campaign);
}



void Armory::UpdateTokens()
{
	// Shows 0 without a run, and an empty text when the formatter returns no value.
	if(LocaleObject* tokens = tokensText.Get())
		tokens->UpdateText(TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), tokens->locale,
			stageAttempt ? stageAttempt->combatTokens : 0).value_or(std::string()));
}
