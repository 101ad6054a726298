#include "game/debug/ScreenCheats.h"

#include "engine/platform/Log.h"
#include "game/armory/Armory2.h"
#include "game/armory/ArmoryItemEntry2.h"
#include "game/campaign/Campaign.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/StageAttempt.h"

#include <fmt/format.h>

#include <array>

namespace {
	CheatOutcome DefenseStageHere(BaseState& screen, GameController& game)
	{
		game.GenerateDefenseStageAttempt();
		static_cast<Campaign&>(screen).DefenseStage();
		return "A new defense stage, shown";
	}

	CheatOutcome OpenArmory(BaseState& screen, GameController& game)
	{
		if(!game.stageAttempt)
			return {"No stage run", false};
		static_cast<Campaign&>(screen).OpenArmory();
		return "The run's armory";
	}

	// Each draw is logged and counted as a change of what the player holds,
	// whether it gave a container or not.
	CheatOutcome AddDropRewards(BaseState&, GameController& game)
	{
		engine::Random* random = game.Environment().random;
		if(!game.stageAttempt || !random)
			return {"No stage run", false};
		int added = 0;
		for(int draw = 0; draw < ScreenCheats::dropDraws; ++draw) {
			const DropReward* drop = game.stageAttempt->GetDropReward(*random);
			engine::Log::Info("New Drop Reward = {}", drop ? std::string_view(drop->name) : "null");
			if(drop) {
				game.stageAttempt->dropRewards.push_back(drop);
				++added;
			}
			EventManager::QuantityUpdated();
		}
		return fmt::format("{} loot containers from {} draws", added, ScreenCheats::dropDraws);
	}

	// The first five offers show the design data's debug items, one of each
	// kind; the other offers stay as they are.
	CheatOutcome DebugItems(BaseState& screen, GameController& game)
	{
		auto& armory = static_cast<Armory2&>(screen);
		if(!game.stageAttempt)
			return {"No stage run", false};
		game.stageAttempt->AddTokens(ScreenCheats::armoryTokens);
		const Globals& globals = *game.globals;
		const std::array<const BattleItem*, 5> items = {globals.debugWeapon, globals.debugArmor, globals.debugArtifact,
			globals.debugGear, globals.debugTrinket};
		int filled = 0;
		for(size_t slot = 0; slot < items.size() && slot < armory.armoryItemEntries.size(); ++slot)
			if(ArmoryItemEntry2* entry = armory.armoryItemEntries[slot].Get(); entry && items[slot]) {
				entry->Initialize(items[slot]);
				++filled;
			}
		armory.UpdateUI();
		return fmt::format("+{} tokens, {} debug offers", ScreenCheats::armoryTokens, filled);
	}
}



std::vector<ScreenCheat> ScreenCheats::For(const BaseState& screen)
{
	if(dynamic_cast<const Campaign*>(&screen))
		return {{"TestGenerateDefenseStage", "Defense stage here", &DefenseStageHere},
			{"DebugOpenArmory", "Open run's armory", &OpenArmory},
			{"AddDropReward", "+10 drop draws", &AddDropRewards}};
	if(dynamic_cast<const Armory2*>(&screen))
		return {{"DebugRefreshItems", "Debug offers", &DebugItems}};
	return {};
}
