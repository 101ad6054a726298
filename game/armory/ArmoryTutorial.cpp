/*
 * Drives the armory lessons by turning each tutorial step into an overlay to point at, or into a
 * move to the next step when there is nothing to press. Attached runs against one of two armory
 * screens and hides their differences behind callbacks, which the overlays and the step code then
 * use. Start decides whether the armory tutorial begins, resumes, is marked complete or stays out
 * of view. From there PlayTutorialStep picks the target by step number, and the equip steps depend
 * on the popup that the screen has put in popupEquipItem.
 */
#include "game/armory/ArmoryTutorial.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "game/armory/Armory.h"
#include "game/armory/Armory2.h"
#include "game/armory/ArmoryItemEntry2.h"
#include "game/armory/PopupEquipItem.h"
#include "game/armory/PreferredItemEntry.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/ItemType.h"
#include "game/model/Tutorial.h"
#include "game/tutorial/TutorialOverlay.h"

#include <algorithm>
#include <string>

namespace {
	// The equipment type each offer overlay stands for, by the types' names.
	constexpr const char* offerTypes[ArmoryTutorial::OfferCount] = {"Weapon", "Armor", "Artifact", "Gear", "Trinket"};

	// A null tutorial counts as not completed.
	bool Completed(const GameController& game, const Tutorial* tutorial)
	{
		const auto& done = game.completedTutorials;
		return tutorial && std::find(done.begin(), done.end(), tutorial) != done.end();
	}

	// The slot of an offer's type in the equipment slots; -1 without one.
	int SlotOf(int offer)
	{
		// The slot is the type's position in the globals' list, not the Offer value. With the
		// types Weapon, Armor, Trinket, the Trinket offer has value 4 but slot 2. The names in
		// offerTypes must therefore keep the order of the Offer enum.
		const GameController* game = GameController::instance.Get();
		if(!game || !game->globals)
			return -1;
		const auto& types = game->globals->itemTypes;
		for(size_t i = 0; i < types.size(); ++i)
			if(types[i] && types[i]->name == offerTypes[offer])
				return static_cast<int>(i);
		return -1;
	}
}



// On a screen that is neither armory this returns before making an overlay, and offerFilled and
// secondHeroShown stay empty. That is why the step code tests both before calling them.
void ArmoryTutorial::Attached(BaseState& screen)
{
	// The two armories differ in what stands for an offer: a random offer of
	// the stage armory, or the hero's suggestion of the owned-items one.
	std::function<engine::Object*(int)> offerObject;
	std::function<void(int)> pressOffer;
	std::function<void()> pressSecondHero;
	std::function<void()> pressContinue;
	if(auto* stage = dynamic_cast<Armory2*>(&screen)) {
		// The callbacks keep a handle and look the screen up at each call, so a press that finds
		// no screen does nothing.
		engine::Handle<Armory2> held(stage);
		offerObject = [held](int slot) -> engine::Object* {
			Armory2* armory = held.Get();
			// SlotOf's -1 for a missing type ends here, before the cast to an unsigned index.
			if(!armory || slot < 0 || static_cast<size_t>(slot) >= armory->armoryItemEntries.size())
				return nullptr;
			ArmoryItemEntry2* entry = armory->armoryItemEntries[static_cast<size_t>(slot)].Get();
			return entry ? entry->GetObject() : nullptr;
		};
		// Unlike the local callbacks, which live on inside the overlays, this one is a member
		// because PointAtOffer asks it at the moment of pointing.
		offerFilled = [held](int slot) {
			Armory2* armory = held.Get();
			return armory && slot >= 0 && static_cast<size_t>(slot) < armory->armoryItemEntries.size()
				&& armory->armoryItemEntries[static_cast<size_t>(slot)]
				&& armory->armoryItemEntries[static_cast<size_t>(slot)]->item;
		};
		pressOffer = [held](int slot) {
			if(Armory2* armory = held.Get())
				armory->SelectItem(slot);
		};
		pressSecondHero = [held]() {
			if(Armory2* armory = held.Get())
				armory->SelectUnit(1);
		};
		pressContinue = [held]() {
			if(Armory2* armory = held.Get())
				armory->ExitArmory();
		};
	}
	else if(auto* owned = dynamic_cast<Armory*>(&screen)) {
		engine::Handle<Armory> held(owned);
		auto entryAt = [held](int slot) -> PreferredItemEntry* {
			Armory* armory = held.Get();
			if(!armory || slot < 0 || static_cast<size_t>(slot) >= armory->preferredItemEntries.size())
				return nullptr;
			return armory->preferredItemEntries[static_cast<size_t>(slot)].Get();
		};
		offerObject = [entryAt](int slot) -> engine::Object* {
			PreferredItemEntry* entry = entryAt(slot);
			return entry ? entry->GetObject() : nullptr;
		};
		// Here an offer counts as filled when the suggestion entry holds an item; an entry without
		// one is treated like a missing slot.
		offerFilled = [entryAt](int slot) {
			PreferredItemEntry* entry = entryAt(slot);
			return entry && entry->battleItem;
		};
		pressOffer = [held](int slot) {
			if(Armory* armory = held.Get())
				armory->SelectRecommendedItem(slot);
		};
		pressSecondHero = [held]() {
			if(Armory* armory = held.Get())
				armory->SelectUnit(1);
		};
		pressContinue = [held]() {
			if(Armory* armory = held.Get())
				armory->ExitArmory();
		};
	}
	else
		return;

	for(int offer = 0; offer < OfferCount; ++offer) {
		// The slot is fixed when the overlay is made, but the object in it is looked up again
		// whenever the overlay asks.
		const int slot = SlotOf(offer);
		offerButtons[static_cast<size_t>(offer)] = MakeOverlay("Tutorial" + std::string(offerTypes[offer]),
			[offerObject, slot]() { return offerObject(slot); }, [pressOffer, slot]() { pressOffer(slot); });
	}
	secondUnitButton = MakeOverlay("TutorialSecondHero", TutorialOverlay::Find(screen, "HeroCard2"), pressSecondHero);
	// A card that exists but is inactive, itself or through a parent, counts as no second hero;
	// step 13 relies on this.
	secondHeroShown = [lookup = TutorialOverlay::Find(screen, "HeroCard2")]() {
		engine::Object* card = lookup();
		return card && card->ActiveInHierarchy();
	};
	// The path must match the object names that PopupEquipItem::Build and its window give. The
	// press goes through popupEquipItem, so it reaches whichever popup the screen handed over
	// last.
	equipButton = MakeOverlay("TutorialEquip", TutorialOverlay::Find(screen, "PopupEquipItem/Window/EquipRow/EquipButton"),
		[this]() { EquipItem(); });
	// Continue leaves the screen: the tutorial goes on where it leads.
	continueButton = MakeOverlay("TutorialContinue", TutorialOverlay::Find(screen, "ContinueButton"), pressContinue,
		false);
}



void ArmoryTutorial::Start()
{
	TutorialController::Start();
	GameController* game = Game();
	const Globals* globals = GameGlobals();
	if(!globals)
		return;
	// Three outcomes follow: no current tutorial and the armory one not done begins or completes
	// it, the armory one already current resumes it, and everything else turns the view off.
	const Tutorial* current = game->currentTutorial;
	if(!current && !Completed(*game, globals->armoryTutorial)) {
		engine::Log::Info("Current Tutorial == Null && Completed Tutorials Don't Include Armory Tutorial");
		if(Completed(*game, globals->secondCombatTutorial)) {
			// A player past the second combat has bought in the armory before.
			engine::Log::Info("Completing Armory Tutorial!");
			game->CompleteTutorial(globals->armoryTutorial);
		}
		else {
			EnableTutorialView();
			engine::Log::Info("Completed Tutorials Don't Include Second Combat Tutorial!");
			StartTutorial(globals->armoryTutorial, 2);
		}
	}
	else if(current && current == globals->armoryTutorial) {
		engine::Log::Info("Current Tutorial == Armory Tutorial!");
		EnableTutorialView();
		// Resuming enters at step 3, while a fresh start enters at step 2.
		PlayStepAt(3);
	}
	else
		DisableTutorialView();
}



void ArmoryTutorial::EquipItem()
{
	// The popup's own tests decide whether the purchase happens; without a popup the press is
	// ignored.
	if(PopupEquipItem* popup = popupEquipItem.Get())
		popup->EquipItem();
}



void ArmoryTutorial::PlayTutorialStep()
{
	TutorialController::PlayTutorialStep();
	GameController* game = Game();
	const Tutorial* tutorial = CurrentTutorial();
	const Globals* globals = GameGlobals();
	if(!tutorial || !globals)
		return;
	const int step = CurrentTutorialStep();

	// These two tutorials have a single target on this screen, so the step number does not matter
	// for them.
	if(tutorial == globals->secondCombatTutorial || tutorial == globals->bossTutorial) {
		PointAt(continueButton);
		return;
	}
	if(tutorial != globals->armoryTutorial)
		return;
	// Step numbers without a case, such as 5 and 10, add no pointing here. The purchases follow
	// one pattern: point at the offer, then hide that overlay and point at Equip, then hide Equip
	// in the step after.
	switch(step) {
		case 2:
			engine::Log::Info("Armory Tutorial - Step 2");
			HidePointer();
			// A line to tap through here, whatever the map made of this step.
			EnableTutorialButton();
			break;
		case 3:
			engine::Log::Info("Armory Tutorial - Step 3");
			break;
		case 4:
			engine::Log::Info("Armory Tutorial - Step 4");
			break;
		case 6:
			PointAtOffer(Armor);
			break;
		case 7:
			HidePointer();
			Hide(offerButtons[Armor]);
			// The popup's line, only while the popup shows something to buy.
			if(!EquipOpen())
				AdvanceAtOnce();
			break;
		case 8:
			PointAtEquip();
			break;
		case 9:
			HidePointer();
			Hide(equipButton);
			// Completion is called for after the first purchase, not at the end. The cases from 11
			// on still run only while CurrentTutorial returns the armory tutorial.
			CompleteTutorial();
			break;
		case 11:
			PointAtOffer(Trinket);
			break;
		case 12:
			Hide(offerButtons[Trinket]);
			PointAtEquip();
			break;
		case 13:
			Hide(equipButton);
			// With one hero there is no card to press, so the step passes on to 14, where the
			// weapon offer gets its own test.
			if(secondHeroShown && secondHeroShown())
				PointAt(secondUnitButton);
			else
				AdvanceAtOnce();
			break;
		case 14:
			Hide(secondUnitButton);
			PointAtOffer(Weapon);
			break;
		case 15:
			Hide(offerButtons[Weapon]);
			PointAtEquip();
			break;
		case 16:
			Hide(equipButton);
			PointAtOffer(Artifact);
			break;
		case 17:
			Hide(offerButtons[Artifact]);
			PointAtEquip();
			break;
		case 18:
			Hide(equipButton);
			PointAtOffer(Gear);
			break;
		case 19:
			Hide(offerButtons[Gear]);
			PointAtEquip();
			break;
		case 20:
			Hide(equipButton);
			HidePointer();
			break;
		case 21:
			// The first unfinished of the two follow-up tutorials starts from step 0; when both
			// are done, none starts.
			if(!Completed(*game, globals->secondCombatTutorial))
				StartTutorial(globals->secondCombatTutorial, 0);
			else if(!Completed(*game, globals->bossTutorial))
				StartTutorial(globals->bossTutorial, 0);
			break;
		default:
			if(step > 21)
				AdvanceAtOnce();
			break;
	}
}



void ArmoryTutorial::PointAtOffer(Offer offer)
{
	// The offer is tested when its step comes up. A missing type gives slot -1, which offerFilled
	// rejects, so that step is skipped just like an empty slot.
	const int slot = SlotOf(offer);
	if(!offerFilled || !offerFilled(slot)) {
		engine::Log::Info("Armory Tutorial - no {} offer", offerTypes[offer]);
		AdvanceAtOnce();
		return;
	}
	PointAt(offerButtons[static_cast<size_t>(offer)]);
}



void ArmoryTutorial::PointAtEquip()
{
	PopupEquipItem* popup = popupEquipItem.Get();
	// Say the price is 30 and the run has 20 tokens: EquipOpen is false, the popup closes and the
	// tutorial advances. Closing comes first so that the next step does not point at something
	// behind an open popup.
	if(!EquipOpen()) {
		// Nothing the run can buy: the popup (if any) closes and the steps go on.
		if(popup && popup->GetObject()->ActiveSelf())
			popup->ClosePopup();
		AdvanceAtOnce();
		return;
	}
	equipButton->Dress();
	PointAt(equipButton);
}



// True only when a press on Equip has something to buy: the popup is visible with its parents,
// holds an item, the run can pay and the hero does not wear it yet.
bool ArmoryTutorial::EquipOpen() const
{
	const PopupEquipItem* popup = popupEquipItem.Get();
	return popup && popup->GetObject()->ActiveInHierarchy() && popup->battleItem && popup->CanAffordItem()
		&& !popup->AlreadyWorn();
}



void ArmoryTutorial::Hide(TutorialOverlay* overlay)
{
	// Overlays are null until Attached has made them.
	if(overlay)
		overlay->Hide();
}
