/*
 * Runs an armory screen that sells the offers in its item slots to the heroes of a stage run.
 * Start sets up heroes and refresh prices through Initialize, then a sequence fills the slots one
 * after another. A purchase needs two events from the tapped slot, one that remembers the slot and
 * one that opens the popup, before the confirmation reaches ConfirmEquipItem, which buys the item
 * and draws a new offer in that slot. The refreshing and leaving flags block selection and
 * refreshes while a sequence runs, and UpdateUI is called after each change to them so the refresh
 * button follows.
 */
#include "game/armory/Armory2.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/armory/ArmoryHeroEntry.h"
#include "game/armory/ArmoryItemEntry2.h"
#include "game/armory/ArmoryLook.h"
#include "game/armory/ArmoryTutorial.h"
#include "game/armory/PopupEquipItem.h"
#include "game/armory/PopupReplaceItem.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Levels.h"
#include "game/model/Rarity.h"
#include "game/model/SceneParameters.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/services/AudioController.h"
#include "game/text/TextHandler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITemplates.h"

#include <algorithm>
#include <string>

Armory2::Armory2()
{
	Make({SharedObject::ItemTooltip, SharedObject::StatTooltip, SharedObject::AbilityTooltip});
	Make(SharedGroup::globalPopups);
}



void Armory2::OnEnable()
{
	BaseState::OnEnable();
	armorySubscriptions += EventManager::OnItemEquipConfirmed.Subscribe(this, &Armory2::ConfirmEquipItem);
	// SelectItem and SelectUnit are overloaded for an index, so lambdas choose the version that
	// takes the event's argument.
	armorySubscriptions += EventManager::OnItemSelected.Subscribe(
		[this](const Item* item) { SelectItem(item); });
	armorySubscriptions += EventManager::OnStageUnitSelected.Subscribe(
		[this](StageUnitTracker* hero) { SelectUnit(hero); });
	// The deselect event of a hero opens that hero's info popup, as the one for items below opens
	// a tooltip.
	armorySubscriptions += EventManager::OnStageUnitDeselected.Subscribe(this, &Armory2::OpenUnitInfoPopup);
	armorySubscriptions += EventManager::OnItemDeselected.Subscribe(this, &Armory2::DeselectItem);
	armorySubscriptions += EventManager::OnArmoryItemSelected.Subscribe(this, &Armory2::SelectArmoryItem);
	armorySubscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &Armory2::UpdateUI);
	armorySubscriptions += EventManager::OnStatSelected.Subscribe(
		[this](const Stat* stat) { ShowStatTooltip(stat); });
	armorySubscriptions += EventManager::OnStageUnitAbilitySelected.Subscribe(
		[this](StageUnitTracker* hero, const Ability* ability) { ShowAbilityTooltip(hero, ability); });
	armorySubscriptions += EventManager::OnStageUnitStatSelected.Subscribe(
		[this](const Stat* stat, StageUnitTracker* hero) { ShowStatTooltip(stat, hero); });
	armorySubscriptions += EventManager::OnCollectionItemSelected.Subscribe(
		[this](CollectionItem* record) { ShowItemTooltip(record); });
	armorySubscriptions += EventManager::OnItemReplaced.Subscribe(this, &Armory2::ReplaceItem);
}



void Armory2::OnDisable()
{
	// OnEnable subscribes again each time, so connections left here would run every handler twice
	// after the next activation.
	armorySubscriptions.DisconnectAll();
	BaseState::OnDisable();
}



void Armory2::Start()
{
	BaseState::Start();
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Restart("fadein", fadeAnimation.Get());
	GameController* game = GameController::instance.Get();
	Initialize(game ? game->stageAttempt : nullptr);
	// The slots are filled after Initialize has stored the run and announced the first hero.
	// Without a run they are left alone.
	if(stageAttempt)
		StartSequence(LoadItems());
}



void Armory2::InstantiateTemplates()
{
	BaseState::InstantiateTemplates();
	// Made after the shared popups, so that the dim panel lies under them.
	engine::Object* layer = popupsTransform.Get();
	popupEquipItemInstance = PopupEquipItem::Build(layer);
	popupEquipItemInstance->SetActive(false);
	if(ArmoryTutorial* tutorial = armoryTutorial.Get())
		tutorial->popupEquipItem = popupEquipItemInstance->GetComponent<PopupEquipItem>();
	popupReplaceItemInstance = PopupReplaceItem::Build(layer);
	popupReplaceItemInstance->SetActive(false);
	// Without templates this popup's handle stays empty.
	if(templates)
		popupUnitInfoInstance = Instantiate(templates->unitInfoPopup, layer);
}



void Armory2::Initialize(std::shared_ptr<StageAttempt> newStageAttempt)
{
	stageAttempt = std::move(newStageAttempt);
	armoryHeroEntries.ResetObjects();
	const GameController* game = GameController::instance.Get();
	const Globals* globals = game ? game->globals : nullptr;
	// A missing VIP level means no free refreshes, and missing globals mean a cost and an increase
	// of zero.
	refreshes = ArmoryRefreshes{game && game->vipLevel ? game->vipLevel->armoryRefreshes : 0,
		globals ? globals->armoryRefreshCost : 0, globals ? globals->armoryRefreshCostIncrease : 0};
	if(LocaleObject* battles = battlesRemainingText.Get())
		battles->UpdateText(TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), battles->locale,
			stageAttempt ? stageAttempt->BattlesRemaining() : 0).value_or(std::string()));

	if(stageAttempt && !selectedUnit) {
		const auto& team = stageAttempt->stageUnitTrackers;
		ArmoryHeroEntry* first = nullptr;
		for(const std::shared_ptr<StageUnitTracker>& hero : team) {
			engine::Object* card = armoryHeroEntries.GetObject();
			// The pool has no card left, so the remaining heroes are not shown.
			if(!card)
				break;
			card->SetActive(true);
			ArmoryHeroEntry* entry = HeroEntry(card);
			if(!entry)
				continue;
			entry->Initialize(hero.get());
			if(!first)
				first = entry;
		}
		// The armory always opens on the first hero, whoever was picked last time.
		selectedHeroEntry = first;
		// selectedUnit is not set here: SelectUnit sets it when this event comes back. The
		// subscriptions from OnEnable must therefore be in place before this runs.
		if(first && first->CurrentStageUnitTracker())
			EventManager::SelectStageUnit(first->CurrentStageUnitTracker());
	}
	if(stageAttempt)
		stageAttempt->SetShowArmory(false);
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Complete("equip", false, GetObject());
	// Comes last because it reads the run and the refresh prices set above.
	UpdateUI();
}



void Armory2::UpdateUI()
{
	const Language* language = LocaleObject::CurrentLanguage();
	if(LocaleObject* tokens = tokensText.Get())
		tokens->UpdateText(TextHandler::UpdateStringSingleInt(language, tokens->locale,
			stageAttempt ? stageAttempt->combatTokens : 0).value_or(std::string()));
	const bool free = refreshes.ShownFree();
	// The free label and the cost are exclusive; one of them shows at any time.
	ArmoryLook::Show(freeRefreshText, free);
	ArmoryLook::Show(refreshCostView, !free);
	if(LocaleObject* price = refreshButtonText.Get())
		price->UpdateText(TextHandler::UpdateStringSingleInt(language, price->locale, refreshes.Price())
			.value_or(std::string()));

	engine::Button* button = refreshButton.Get();
	const GameController* game = GameController::instance.Get();
	if(!button)
		return;
	// Without a run there are no tokens to spend, so the button is switched off before the run is
	// read.
	if(!stageAttempt) {
		button->SetInteractable(false);
		return;
	}
	// Having exactly the price is enough: 10 tokens cover a price of 10, and 9 do not.
	const bool affordable = stageAttempt->combatTokens >= refreshes.Price();
	button->SetInteractable(affordable && !refreshing && !leaving);
	// The colour follows the tokens alone, so an affordable price keeps its normal colour while a
	// refresh has the button switched off.
	if(LocaleObject* price = refreshButtonText.Get(); price && game && game->globals)
		price->UpdateColor(UIBuilder::ToColor(affordable ? game->globals->whiteTextColor
			: game->globals->redTextColor));
}



void Armory2::ManualRefreshItems()
{
	// The button's look is not the only guard: a second tap in the same frame,
	// a refresh still running or a price the tokens no longer cover buy nothing.
	if(refreshing || leaving || !stageAttempt)
		return;
	// Read once, before Advance moves on to the next refresh, so the amount checked is the amount
	// taken.
	const int price = refreshes.Price();
	if(stageAttempt->combatTokens < price)
		return;
	// Set before UpdateUI, which then switches the button off and shows the next price.
	// RefreshItems clears it at its end.
	refreshing = true;
	stageAttempt->RemoveTokens(price);
	refreshes.Advance();
	UpdateUI();
	StartSequence(RefreshItems());
}



bool Armory2::Refreshing() const
{
	return refreshing;
}



void Armory2::SelectItem(int index)
{
	// An index outside the slots is ignored, and so is a slot whose entry is gone.
	if(index < 0 || static_cast<size_t>(index) >= armoryItemEntries.size())
		return;
	if(ArmoryItemEntry2* entry = armoryItemEntries[static_cast<size_t>(index)].Get())
		entry->SelectItem();
}



void Armory2::SelectItem(const Item* item)
{
	const auto* battleItem = dynamic_cast<const BattleItem*>(item);
	// Offers being drawn anew are not for sale until they show.
	if(!battleItem || refreshing || leaving)
		return;
	OpenEquipItemPopup(battleItem);
}



void Armory2::OpenEquipItemPopup(const BattleItem* battleItem)
{
	ShowInstance<PopupEquipItem>(popupEquipItemInstance, battleItem, selectedUnit);
}



void Armory2::SelectArmoryItem(ArmoryItemEntry2* newArmoryItemEntry)
{
	// The slot is kept, not just its item, because ConfirmEquipItem must draw the new offer in the
	// very slot that was tapped.
	selectedArmoryItem = newArmoryItemEntry;
}



void Armory2::DeselectItem(const Item* item)
{
	ShowItemTooltip(item);
}



void Armory2::SelectUnit(StageUnitTracker* stageUnitTracker)
{
	if(!stageUnitTracker || !stageAttempt)
		return;
	const auto& team = stageAttempt->stageUnitTrackers;
	// The event carries a raw pointer while currentArmoryUnit is assigned from the team's shared
	// pointer, so the hero is looked up in the team. A hero from outside this run is ignored.
	const auto member = std::find_if(team.begin(), team.end(),
		[stageUnitTracker](const std::shared_ptr<StageUnitTracker>& hero) { return hero.get() == stageUnitTracker; });
	if(member == team.end())
		return;
	selectedUnit = stageUnitTracker;
	stageAttempt->currentArmoryUnit = *member;
	// Finds the card showing this hero, which ConfirmEquipItem later updates with the bought item.
	// If none matches, the previous card stays selected.
	for(const engine::Handle<engine::Object>& card : armoryHeroEntries.objects)
		if(ArmoryHeroEntry* entry = HeroEntry(card.Get()); entry && entry->CurrentStageUnitTracker() == stageUnitTracker)
			selectedHeroEntry = entry;
}



void Armory2::SelectUnit(int index)
{
	if(index < 0 || static_cast<size_t>(index) >= armoryHeroEntries.objects.size())
		return;
	engine::Object* card = armoryHeroEntries.objects[static_cast<size_t>(index)].Get();
	// An inactive card is not on show, so its index selects nobody.
	ArmoryHeroEntry* entry = card && card->ActiveSelf() ? HeroEntry(card) : nullptr;
	// Goes through the event, so that every listener learns of the choice and not this screen
	// alone.
	if(entry && entry->CurrentStageUnitTracker())
		EventManager::SelectStageUnit(entry->CurrentStageUnitTracker());
}



void Armory2::OpenUnitInfoPopup(StageUnitTracker* targetStageUnitTracker)
{
	if(targetStageUnitTracker)
		ShowInstance<InitializedWith<StageUnitTracker*>>(popupUnitInfoInstance, targetStageUnitTracker);
}



void Armory2::ConfirmEquipItem(const BattleItem* item)
{
	if(leaving || !stageAttempt)
		return;
	// Only the offer tapped, while it is still offered: once bought it is
	// drawn anew and forgotten, so a second request finds nothing to buy.
	ArmoryItemEntry2* offer = selectedArmoryItem.Get();
	// The item is compared as well as the slot, because a refresh can put another offer into a
	// slot that is still remembered.
	if(!offer || !item || offer->item != item) {
		engine::Log::Info("The armory no longer offers that item");
		return;
	}
	const ArmoryRules::Purchase purchase = ArmoryRules::Buy(*stageAttempt, selectedUnit, item);
	// Nothing has changed on screen yet, so a refusal leaves the offer up and still remembered for
	// another try.
	if(!ArmoryRules::Done(purchase)) {
		engine::Log::Info("The armory refused the purchase");
		return;
	}
	if(ArmoryHeroEntry* card = selectedHeroEntry.Get())
		card->EquipItem(StageUnitTracker::SlotOf(item->itemType));
	if(AudioController* audio = AudioController::instance)
		audio->PlaySound(audio->equipSfx);
	// Forgotten before the slot draws again; the local pointer still reaches it for the next line.
	selectedArmoryItem = {};
	offer->SelectRandomItem();
	// Saved once the purchase is made and the new offer drawn.
	if(GameController* game = GameController::instance.Get())
		game->InvokeSave();
	// Rarity and type may be missing; they are then reported as empty names.
	AnalyticsController::ItemEquipped(item->name, item->rarity ? item->rarity->name : std::string(),
		item->itemType ? item->itemType->name : std::string());
	// Raised after the purchase, the card and the slot are settled, so listeners see the finished
	// state.
	EventManager::EquipItem(item);
	EventManager::UpdateStageUnit(selectedUnit, item);
	EventManager::UpdateItemAvailableQuantities();
}



// Opens the popup with both items; the replacement itself is not made here.
void Armory2::ReplaceItem(const BattleItem* battleItem1, const BattleItem* battleItem2)
{
	ShowInstance<PopupReplaceItem>(popupReplaceItemInstance, battleItem1, battleItem2);
}



void Armory2::ExitArmory()
{
	if(leaving)
		return;
	leaving = true;
	// Switches the refresh button off for the time the exit takes.
	UpdateUI();
	StartSequence(LoadCampaign());
}



// Fills the slots in order, one wait apart. An empty handle still takes its wait, so the pace does
// not depend on which slots exist.
engine::Task<> Armory2::LoadItems()
{
	for(const engine::Handle<ArmoryItemEntry2>& slot : armoryItemEntries) {
		if(ArmoryItemEntry2* entry = slot.Get())
			entry->Initialize();
		co_await engine::Wait(loadStep);
	}
}



// Fades the slots from last to first, pauses, then draws new offers from first to last. With five
// slots that is ten step waits plus the pause, and refreshing stays set throughout, so no offer
// can be opened halfway.
engine::Task<> Armory2::RefreshItems()
{
	for(auto slot = armoryItemEntries.rbegin(); slot != armoryItemEntries.rend(); ++slot) {
		if(ArmoryItemEntry2* entry = slot->Get())
			entry->FadeOut();
		co_await engine::Wait(refreshStep);
	}
	co_await engine::Wait(refreshPause);
	for(const engine::Handle<ArmoryItemEntry2>& slot : armoryItemEntries) {
		if(ArmoryItemEntry2* entry = slot.Get())
			entry->SelectRandomItem();
		co_await engine::Wait(refreshStep);
	}
	// Cleared after the last slot's wait; UpdateUI must follow, or the button would stay off.
	refreshing = false;
	UpdateUI();
}



engine::Task<> Armory2::LoadCampaign()
{
	// Started before the wait so that the fade plays during the exit delay.
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Restart("fadeout", fadeAnimation.Get());
	SceneParameters::exitFromCombat = true;
	co_await engine::Wait(exitDelay);
	// Looked up after the wait, as the controller may have gone in the meantime.
	if(GameController* game = GameController::instance.Get())
		game->LoadScene(SceneIndex::Campaign);
}



// Accepts null, so callers can pass an expired card handle's result and test the entry alone.
ArmoryHeroEntry* Armory2::HeroEntry(engine::Object* card) const
{
	return card ? card->GetComponent<ArmoryHeroEntry>() : nullptr;
}
