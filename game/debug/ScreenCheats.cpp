/*
 * Holds the actions behind the screen-specific cheat buttons and picks the set that fits a given
 * screen. For finds the screen's real type by dynamic_cast and returns entries pointing at the
 * functions above it; those functions cast the screen back without a check. An entry must
 * therefore be run on the kind of screen it was made for. Each function returns the line to show,
 * with a false flag where a missing stage run stopped it.
 */
#include "game/debug/ScreenCheats.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "game/armory/Armory2.h"
#include "game/armory/ArmoryItemEntry2.h"
#include "game/campaign/Campaign.h"
#include "game/forge/Forge.h"
#include "game/items/ItemEntry.h"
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
		// The attempt has to exist before the screen is told to show it.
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
			// A draw may give nothing, so the count can fall short of the draws: 7 hits report "7
			// loot containers from 10 draws".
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
		// The tokens come first and are added even if no offer can be filled below.
		game.stageAttempt->AddTokens(ScreenCheats::armoryTokens);
		const Globals& globals = *game.globals;
		const std::array<const BattleItem*, 5> items = {globals.debugWeapon, globals.debugArmor, globals.debugArtifact,
			globals.debugGear, globals.debugTrinket};
		int filled = 0;
		// Stops at the shorter of the two lists, and passes over an empty entry or a debug item
		// the design data lacks: with 3 entries and all items set, 3 are filled.
		for(size_t slot = 0; slot < items.size() && slot < armory.armoryItemEntries.size(); ++slot)
			if(ArmoryItemEntry2* entry = armory.armoryItemEntries[slot].Get(); entry && items[slot]) {
				entry->Initialize(items[slot]);
				++filled;
			}
		// Once, after the loop, when both the tokens and the offers have changed.
		armory.UpdateUI();
		return fmt::format("+{} tokens, {} debug offers", ScreenCheats::armoryTokens, filled);
	}

	// Takes the operation as a member pointer so that the check for a running tween system stands
	// in one place; without one the call does nothing.
	void Tweens(void (engine::TweenSystem::*action)(std::string_view, engine::Object*), std::string_view id,
		engine::Object* within)
	{
		if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
			(tweens->*action)(id, within);
	}

	// The rings' snap, as a craft plays it, without the craft.
	CheatOutcome SnapRings(BaseState& screen, GameController&)
	{
		engine::Object* forge = screen.GetObject();
		// The loop is halted before the snap starts, and the snap is rewound before it is played,
		// so a second press shows it from its beginning again.
		Tweens(&engine::TweenSystem::Pause, "loop", forge);
		Tweens(&engine::TweenSystem::Rewind, "snap", forge);
		Tweens(&engine::TweenSystem::Play, "snap", forge);
		Tweens(&engine::TweenSystem::Rewind, "loop", forge);
		return "The rings snap";
	}

	CheatOutcome ToggleRings(BaseState& screen, GameController&)
	{
		// The state is not read back, which is why the line names both outcomes.
		Tweens(&engine::TweenSystem::TogglePause, "loop", screen.GetObject());
		return "The rings' turning paused or resumed";
	}

	CheatOutcome HideBadges(BaseState& screen, GameController&)
	{
		int hidden = 0;
		// Empty handles, objects without an item entry and entries without a badge are skipped. A
		// badge already hidden still counts, so a second press on the same list reports the same
		// number.
		for(const engine::Handle<engine::Object>& object : static_cast<Forge&>(screen).itemEntries.objects)
			if(ItemEntry* entry = object ? object->GetComponent<ItemEntry>() : nullptr; entry && entry->badgeIcon) {
				entry->badgeIcon->SetActive(false);
				++hidden;
			}
		return fmt::format("{} badges hidden", hidden);
	}
}



std::vector<ScreenCheat> ScreenCheats::For(const BaseState& screen)
{
	// Each list must hold no more than ScreenCheats::most entries: the popup has that many
	// buttons, and a fourth entry would have none.
	if(dynamic_cast<const Campaign*>(&screen))
		return {{"TestGenerateDefenseStage", "Defense stage here", &DefenseStageHere},
			{"DebugOpenArmory", "Open run's armory", &OpenArmory},
			{"AddDropReward", "+10 drop draws", &AddDropRewards}};
	if(dynamic_cast<const Armory2*>(&screen))
		return {{"DebugRefreshItems", "Debug offers", &DebugItems}};
	if(dynamic_cast<const Forge*>(&screen))
		return {{"TestSnap", "Snap the rings", &SnapRings}, {"TestRestart", "Pause the rings", &ToggleRings},
			{"DebugHideBadges", "Hide badges", &HideBadges}};
	return {};
}
