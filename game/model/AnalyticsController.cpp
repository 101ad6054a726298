/*
 * Turns game events into calls on one shared analytics service. SetService installs it, and until
 * then, or after it is set to null, the reports do nothing. Methods that identify their subject by
 * a name also drop the event when that name is empty. Stage runs, tutorials, store visits and
 * player levels use the service's dedicated calls, and the rest go out as custom events with named
 * parameters.
 */
#include "game/model/AnalyticsController.h"

#include "engine/services/AnalyticsService.h"

#include <fmt/format.h>

#include <string>

// Borrowed, never deleted here; whoever sets it must clear it before destroying the service.
engine::AnalyticsService* AnalyticsController::service = nullptr;

namespace {
	// The store's tabs by their saved values; the store screen owns the type.
	constexpr int hardCurrencyTab = 0;
	constexpr int softCurrencyTab = 1;

	// Start, quit and completion all build the name here, so they match for one stage: area 2,
	// stage 5 gives "Stage 2 - 5".
	std::string StageName(int areaNumber, int stageNumber)
	{
		return fmt::format("Stage {} - {}", areaNumber, stageNumber);
	}

	// The different prefix keeps defense stage 3 apart from the ordinary stages.
	std::string DefenseStageName(int defenseStageId)
	{
		return fmt::format("Defense Stage {}", defenseStageId);
	}

	// A string_view does not convert to std::string by itself, so the copy is made explicitly.
	std::string Text(std::string_view text)
	{
		return std::string(text);
	}
}



void AnalyticsController::SetService(engine::AnalyticsService* newService)
{
	service = newService;
}



void AnalyticsController::ChestOpened(std::string_view chestName, bool paid)
{
	if(service && !chestName.empty())
		service->CustomEvent("chest_opened", {{"chest_name", Text(chestName)}, {"paid", paid}});
}



void AnalyticsController::ItemUpgraded(std::string_view itemName, int itemLevel)
{
	if(service && !itemName.empty())
		service->CustomEvent("item_upgraded", {{"item_name", Text(itemName)}, {"item_level", itemLevel}});
}



void AnalyticsController::ItemForged(std::string_view itemName)
{
	if(service && !itemName.empty())
		service->CustomEvent("item_forged", {{"item_name", Text(itemName)}});
}



void AnalyticsController::ItemEquipped(std::string_view itemName, std::string_view rarityName,
	std::string_view itemTypeName)
{
	// Only the item's name is required; an empty rarity or type is still sent. The item_id
	// parameter carries that name, not a number.
	if(service && !itemName.empty())
		service->CustomEvent("item_equipped", {{"item_id", Text(itemName)}, {"item_rarity", Text(rarityName)},
			{"item_type", Text(itemTypeName)}});
}



void AnalyticsController::StageStarted(int areaNumber, int stageNumber)
{
	if(service)
		service->LevelStart(StageName(areaNumber, stageNumber));
}



void AnalyticsController::DefenseStageStarted(int defenseStageId)
{
	if(service)
		service->LevelStart(DefenseStageName(defenseStageId));
}



void AnalyticsController::StageQuit(int areaNumber, int stageNumber)
{
	// Leaving a stage counts as failing it. A lost battle is reported separately by BattleLost, as
	// a custom event.
	if(service)
		service->LevelFail(StageName(areaNumber, stageNumber));
}



void AnalyticsController::StageCompleted(int areaNumber, int stageNumber, int combatTokens)
{
	// The tokens still held at the end go along as tokens_left; completing a defense stage sends
	// no such value.
	if(service)
		service->LevelComplete(StageName(areaNumber, stageNumber), {{"tokens_left", combatTokens}});
}



void AnalyticsController::DefenseStageCompleted(int defenseStageId)
{
	if(service)
		service->LevelComplete(DefenseStageName(defenseStageId));
}



void AnalyticsController::RevivePurchased(int areaNumber, int stageNumber)
{
	if(service)
		service->CustomEvent("revive_purchased", {{"stage_name", StageName(areaNumber, stageNumber)}});
}



void AnalyticsController::BattleLost(std::string_view battleName)
{
	if(service && !battleName.empty())
		service->CustomEvent("battle_lost", {{"battle", Text(battleName)}});
}



void AnalyticsController::EnergyPurchased()
{
	if(service)
		service->CustomEvent("energy_purchased");
}



void AnalyticsController::StoreOpened(StoreTab storeTab)
{
	if(!service)
		return;
	// Compared by number with the constants above, so they have to change together with the
	// store's tab values.
	int tab = static_cast<int>(storeTab);
	// The VIP tab sells nothing, so opening on it is not a store visit.
	if(tab == softCurrencyTab)
		service->StoreOpened(engine::StoreType::Soft);
	else if(tab == hardCurrencyTab)
		service->StoreOpened(engine::StoreType::Premium);
}



void AnalyticsController::StoreItemSelected(bool hardCurrency, std::string_view storeItemName,
	std::string_view iapItemName)
{
	// The row's own name is required even when a product name is given. With both names present, a
	// hard-currency row reports the product name as premium, and a soft-currency row reports its
	// own name as soft.
	if(!service || storeItemName.empty())
		return;
	// A gems-tab row without a real-money product is bought with gold, and
	// counts as such.
	if(hardCurrency && !iapItemName.empty())
		service->StoreItemClick(engine::StoreType::Premium, iapItemName);
	else
		service->StoreItemClick(engine::StoreType::Soft, storeItemName);
}



void AnalyticsController::GoldPurchased(int quantity)
{
	if(service)
		service->CustomEvent("gold_purchased", {{"gold_amount", quantity}});
}



void AnalyticsController::MarketItemPurchased(std::string_view shopItemName)
{
	if(service && !shopItemName.empty())
		service->CustomEvent("market_item_purchased", {{"market_item", Text(shopItemName)}});
}



void AnalyticsController::DailyTaskCompleted(std::string_view questName)
{
	if(service && !questName.empty())
		service->CustomEvent("daily_task_completed", {{"daily_task", Text(questName)}});
}



void AnalyticsController::PlayerLevelUp(int level)
{
	// This is the player's level; the LevelStart, LevelFail and LevelComplete calls are about
	// stages.
	if(service)
		service->LevelUp(level);
}



void AnalyticsController::VipLevelIncreased(std::string_view vipNameEnglish)
{
	// The prefix is added here, so the caller passes the bare name: "3" is sent as "VIP 3".
	if(service && !vipNameEnglish.empty())
		service->CustomEvent("vip_level_increased", {{"vip_level", "VIP " + Text(vipNameEnglish)}});
}



void AnalyticsController::HeroEvolved(std::string_view heroName, int evoLevel)
{
	// Evolution and ordinary levelling are separate events with separate parameters, evo_level
	// here and level in HeroUpgraded.
	if(service && !heroName.empty())
		service->CustomEvent("hero_evolved", {{"hero_name", Text(heroName)}, {"evo_level", evoLevel}});
}



void AnalyticsController::HeroUpgraded(std::string_view heroName, int level)
{
	// The event is called hero_leveled_up, unlike the method, so search reports by that name.
	if(service && !heroName.empty())
		service->CustomEvent("hero_leveled_up", {{"hero_name", Text(heroName)}, {"level", level}});
}



void AnalyticsController::TutorialStarted(std::string_view tutorialName)
{
	if(service && !tutorialName.empty())
		service->TutorialStart(tutorialName);
}



void AnalyticsController::TutorialStep(std::string_view tutorialName, int step)
{
	if(service && !tutorialName.empty())
		service->TutorialStep(step, tutorialName);
}



void AnalyticsController::TutorialCompleted(std::string_view tutorialName)
{
	if(service && !tutorialName.empty())
		service->TutorialComplete(tutorialName);
}



void AnalyticsController::BattleDiceUsed(std::string_view diceName)
{
	if(service && !diceName.empty())
		service->CustomEvent("dice_used", {{"dice", Text(diceName)}});
}



void AnalyticsController::BattleStarted(std::string_view diceName)
{
	// Records the dice the battle begins with as battle_dice, whereas BattleDiceUsed sends its
	// name as dice.
	if(service && !diceName.empty())
		service->CustomEvent("battle_started", {{"battle_dice", Text(diceName)}});
}
