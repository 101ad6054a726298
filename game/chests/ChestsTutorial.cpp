#include "game/chests/ChestsTutorial.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "game/chests/Gacha.h"
#include "game/chests/GachaEntry.h"
#include "game/chests/GachaItemContainer.h"
#include "game/items/ItemEntry.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Tutorial.h"
#include "game/ui/SceneIndex.h"

#include <algorithm>
#include <string>

namespace {
	void LeaveForHome()
	{
		if(GameController* game = GameController::instance.Get())
			game->LoadScene(SceneIndex::Home);
	}
}



void ChestsTutorial::Attached(BaseState& screen)
{
	gacha = dynamic_cast<Gacha*>(&screen);
	homeButton = MakeOverlay("TutorialHomeButton", TutorialOverlay::Find(screen, "TopBar/BackButton"), LeaveForHome,
		false);
	basicChestButton = MakeOverlay("TutorialBasicChestButton", [this] {
		const GameController* game = Game();
		return ChestCard(game && game->globals ? game->globals->tutorialBasicGacha : nullptr);
	}, [this] { OpenChest(basicChestButton, &Gacha::PurchaseTutorialBasicGacha); }, false);
	premiumChestButton = MakeOverlay("TutorialPremiumChestButton", [this] {
		const GameController* game = Game();
		return ChestCard(game && game->globals ? game->globals->tutorialPremiumGacha : nullptr);
	}, [this] { OpenChest(premiumChestButton, &Gacha::PurchaseTutorialPremiumGacha); }, false);
	firstRewardButton = MakeReward(0);
	secondRewardButton = MakeReward(1);
	thirdRewardButton = MakeReward(2);
	gachaOkButton = MakeOverlay("TutorialGachaOkButton", TutorialOverlay::Find(screen, "ResetChestsButton"), [this] {
		// Back to the list only once every reward is shown, as the real button.
		Gacha* chests = gacha.Get();
		const bool back = chests && !chests->OpeningUnderWay();
		if(back)
			chests->ResetChests();
		Pressed(gachaOkButton, back);
	}, false);
	firstRewardTooltipButton = MakeRewardTooltip(0);
	secondRewardTooltipButton = MakeRewardTooltip(1);
	thirdRewardTooltipButton = MakeRewardTooltip(2);
	// Last, so that it lies over the others: a tap anywhere closes the details.
	closeTooltipButton = MakeOverlay("TutorialCloseTooltipButton", TutorialOverlay::Find(screen, "Backdrop"),
		[this] {
			SetCanPress(false);
			CloseItemTooltip();
		}, false);
	// The chests' cards are filled once the list is up: those two are dressed when pointed at.
	for(TutorialOverlay* overlay : {homeButton, firstRewardButton, secondRewardButton, thirdRewardButton, gachaOkButton})
		overlay->Dress();
}



void ChestsTutorial::OpenChest(TutorialOverlay* overlay, void (Gacha::*purchase)())
{
	Gacha* chests = gacha.Get();
	// Opened only when no other opening is under way; a press that opened
	// nothing leaves the tutorial where it was.
	const bool free = chests && !chests->OpeningUnderWay();
	if(free)
		(chests->*purchase)();
	Pressed(overlay, free && chests->OpeningUnderWay());
}



void ChestsTutorial::Pressed(TutorialOverlay* overlay, bool acted)
{
	// The press hid the overlay. When its control did its part the tutorial
	// moves on; when the control was not ready (a reward still coming up),
	// the overlay and the hand come back for another press. Either way the
	// view lets a tap through only a moment later, so the second tap of a
	// quick double tap does not also skip the next line.
	SetCanPress(false);
	if(acted)
		NextTutorialStep();
	else
		PointAt(overlay);
}



TutorialOverlay* ChestsTutorial::MakeReward(int index)
{
	const std::string container = "GachaItemContainer" + std::to_string(index + 1);
	const std::string name = "TutorialReward" + std::to_string(index + 1);
	return MakeOverlay(name, TutorialOverlay::Find(*Screen(), container + "/ContainerObject"),
		[this, container, name] {
			engine::Object* object = Screen() ? Screen()->GetObject()->Find(container) : nullptr;
			auto* reward = object ? object->GetComponent<GachaItemContainer>() : nullptr;
			const bool up = reward && object->ActiveInHierarchy() && !reward->Opened();
			if(up)
				reward->OpenContainer();
			Pressed(Overlay(name), up);
		}, false);
}



TutorialOverlay* ChestsTutorial::MakeRewardTooltip(int index)
{
	const std::string container = "GachaItemContainer" + std::to_string(index + 1);
	return MakeOverlay("TutorialRewardTooltip" + std::to_string(index + 1),
		TutorialOverlay::Find(*Screen(), container + "/ItemEntry"), [this, container] {
			engine::Object* object = Screen() ? Screen()->GetObject()->Find(container) : nullptr;
			auto* reward = object ? object->GetComponent<GachaItemContainer>() : nullptr;
			if(ItemEntry* entry = reward ? reward->itemEntry.Get() : nullptr)
				entry->SelectItem();
			SetCanPress(false);
			ShowItemTooltip();
		}, false);
}



engine::Object* ChestsTutorial::ChestCard(const GachaItem* chest) const
{
	const Gacha* screen = gacha.Get();
	if(!screen || !chest)
		return nullptr;
	// The tutorial's own card while the tutorial's list is up, else the
	// card of the real chest it stands for.
	for(const GachaItem* wanted : {chest, chest->baseGacha})
		for(const engine::Handle<engine::Object>& card : screen->gachaEntries.objects) {
			auto* entry = card ? card->GetComponent<GachaEntry>() : nullptr;
			if(wanted && entry && card->ActiveSelf() && entry->gachaItem == wanted)
				return entry->buyButton.Get();
		}
	return nullptr;
}



void ChestsTutorial::Start()
{
	TutorialController::Start();
	const Tutorial* current = CurrentTutorial();
	engine::Log::Info("CURRENT TUTORIAL = {}", current ? current->name : std::string("none"));
	const Globals* globals = GameGlobals();
	if(!globals || !current) {
		DisableTutorialView();
		return;
	}
	if(current == globals->basicChestTutorial) {
		EnableTutorialView();
		engine::Log::Info("ChestsTutorial - NextStep!");
	}
	else if(current == globals->premiumChestTutorial || current == globals->heroicChestTutorial)
		EnableTutorialView();
	else {
		DisableTutorialView();
		return;
	}
	PlayStepAt(3);
}



void ChestsTutorial::PlayTutorialStep()
{
	TutorialController::PlayTutorialStep();
	const Tutorial* current = CurrentTutorial();
	const Globals* globals = GameGlobals();
	if(!current || !globals)
		return;
	const int step = CurrentTutorialStep();
	if(current == globals->basicChestTutorial)
		PlayBasicChest(step);
	else if(current == globals->premiumChestTutorial)
		PlayPremiumChest(step);
	else if(current == globals->unlockHeroTutorial)
		PointAt(homeButton, true);
	else if(current == globals->heroicChestTutorial)
		PlayHeroicChest(step);
}



void ChestsTutorial::PlayBasicChest(int step)
{
	switch(step) {
		case 3:
		case 4:
			break;
		case 5:
			HidePointer();
			break;
		case 6:
			basicChestButton->Dress();
			PointAt(basicChestButton);
			break;
		case 7:
			CompleteTutorial();
			DisableTutorialButton();
			TutorialOverlay::SetShown(basicChestButton, false);
			HidePointer();
			AdvanceAtOnce();
			break;
		case 8:
			PointAt(firstRewardButton);
			break;
		case 9:
			TutorialOverlay::SetShown(firstRewardButton, false);
			PointAt(secondRewardButton);
			break;
		case 10:
			HidePointer();
			TutorialOverlay::SetShown(secondRewardButton, false);
			break;
		case 11:
			PointAt(thirdRewardButton);
			break;
		case 12:
			TutorialOverlay::SetShown(thirdRewardButton, false);
			HidePointer();
			break;
		case 13:
			ShowRewardTooltips(true);
			PointAt(gachaOkButton);
			break;
		case 14:
			ShowRewardTooltips(false);
			TutorialOverlay::SetShown(gachaOkButton, false);
			StartTutorial(Game()->globals->premiumChestTutorial, 2);
			break;
		default:
			// The steps played on Home and the Campaign.
			AdvanceAtOnce();
			break;
	}
}



void ChestsTutorial::PlayPremiumChest(int step)
{
	GameController* game = Game();
	switch(step) {
		case 2:
		case 3:
			HidePointer();
			break;
		case 4:
			premiumChestButton->Dress();
			PointAt(premiumChestButton);
			break;
		case 5: {
			TutorialOverlay::SetShown(premiumChestButton, false);
			// Granted with the completion, so never twice: a tutorial
			// already completed gives nothing more.
			const Tutorial* tutorial = CurrentTutorial();
			const auto& done = game->completedTutorials;
			if(game->globals->unitXP && std::find(done.begin(), done.end(), tutorial) == done.end())
				game->AddItemQuantity(game->globals->unitXP, heroExperience);
			CompleteTutorial();
			HidePointer();
			StopSequence(rewardsPointer);
			rewardsPointer = StartSequence(ShowRewardsPointer());
			break;
		}
		case 6:
			// The press hid the hand with its overlay: it comes back on the next.
			TutorialOverlay::SetShown(firstRewardButton, false);
			PointAt(secondRewardButton);
			break;
		case 7:
			TutorialOverlay::SetShown(secondRewardButton, false);
			PointAt(thirdRewardButton);
			break;
		case 8:
			TutorialOverlay::SetShown(thirdRewardButton, false);
			HidePointer();
			break;
		case 9:
			ShowRewardTooltips(true);
			PointAt(gachaOkButton);
			break;
		case 10:
			ShowRewardTooltips(false);
			TutorialOverlay::SetShown(gachaOkButton, false);
			HidePointer();
			break;
		case 11:
			break;
		default:
			StartTutorial(game->globals->unlockHeroTutorial, 0);
			break;
	}
}



void ChestsTutorial::PlayHeroicChest(int step)
{
	if(step < 4 || step > 6)
		return;
	engine::Log::Info("Step = {}", step);
	if(step == 6) {
		CompleteTutorial();
		DisableTutorialView();
	}
}



void ChestsTutorial::ShowItemTooltip()
{
	TutorialOverlay::SetShown(closeTooltipButton, true);
	ShowRewardTooltips(false);
}



void ChestsTutorial::CloseItemTooltip()
{
	TutorialOverlay::SetShown(closeTooltipButton, false);
	ShowRewardTooltips(true);
	EventManager::CloseTooltip();
}



void ChestsTutorial::ShowRewardTooltips(bool shown)
{
	TutorialOverlay::SetShown(firstRewardTooltipButton, shown);
	TutorialOverlay::SetShown(secondRewardTooltipButton, shown);
	TutorialOverlay::SetShown(thirdRewardTooltipButton, shown);
}



engine::Task<> ChestsTutorial::ShowRewardsPointer()
{
	co_await engine::Wait(rewardsPointerDelay);
	PointAt(firstRewardButton);
}
