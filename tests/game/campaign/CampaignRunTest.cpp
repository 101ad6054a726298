// Stage runs played through the real screens, headless, as a player plays
// them: a stage from its first battle to its boss with its rewards and loot
// and the next stage opened; a defeated team revived once, defeated again and
// taken out of the run; the day's defense stage within its runs and its paid
// refresh; the dice set picked beside the group popup and rolled in battle.
#include "CampaignTestSupport.h"

#include "engine/ui/Image.h"
#include "game/campaign/DropRewardEntry.h"
#include "game/campaign/MapMarkers.h"
#include "game/campaign/PopupDropRewards.h"
#include "game/campaign/PopupHenchmanDefeated.h"
#include "game/model/CombatDie.h"
#include "game/model/Content.h"
#include "game/model/DefenseStageInstance.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/text/TextHandler.h"
#include "game/ui/CombatDiceEntry.h"
#include "game/ui/CombatDiceTooltip.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

using namespace test;

namespace {

// After a won battle: leave it, through the stage armory for a group with
// battles left, back to the Campaign.
void LeaveWonBattle(CampaignScenes& scenes)
{
	ASSERT_TRUE(WaitForButton(scenes, "VictoryPopup/Frame/ContinueButton"));
	ASSERT_TRUE(scenes.Tap("VictoryPopup/Frame/ContinueButton"));
	ASSERT_TRUE(scenes.game.engine.RunUntil([&]() {
		return scenes.ActiveCampaign() != nullptr || scenes.scenes.ActiveSceneIndex() == SceneIndex::Armory;
	}, 2000));
	if(scenes.scenes.ActiveSceneIndex() == SceneIndex::Armory) {
		scenes.game.engine.Step(3);
		ASSERT_TRUE(scenes.Tap("ContinueButton"));
		ASSERT_TRUE(scenes.game.engine.RunUntil([&]() { return scenes.ActiveCampaign() != nullptr; }, 600));
	}
	scenes.game.engine.Step(30);
}

// After a lost battle: its defeat popup's way back to the Campaign.
void LeaveLostBattle(CampaignScenes& scenes)
{
	ASSERT_TRUE(WaitForButton(scenes, "DefeatPopup/Frame/BackButton"));
	ASSERT_TRUE(scenes.Tap("DefeatPopup/Frame/BackButton"));
	ASSERT_TRUE(scenes.game.engine.RunUntil([&]() { return scenes.ActiveCampaign() != nullptr; }, 2000));
	scenes.game.engine.Step(30);
}

// The marker of a group of the run.
engine::Object* MarkerOf(Campaign& campaign, const EnemyGroupTracker* group)
{
	for(engine::Object* marker : ShownEntries(campaign.enemyGroupEntries))
		if(marker->GetComponent<EnemyMapEntry>()->enemyGroupTracker == group)
			return marker;
	return nullptr;
}

std::string Say(const GameController& game, const char* id, int value)
{
	return *TextHandler::UpdateStringSingleInt(game.language, UIBuilder::FindText(id), value);
}

} // namespace



TEST(CampaignRun, AStageIsPlayedFromItsFirstBattleToItsBossItsLootOpensAndTheNextStageOpens)
{
	CampaignScenes scenes;
	GameController& game = scenes.game.Controller();
	const std::vector<const Stage*>& stages = game.GetContent().globals.stages;
	const Stage* stage = stages.front();
	ASSERT_EQ(game.currentStage, stage);
	StartRun(scenes);
	std::shared_ptr<StageAttempt> run = game.stageAttempt;
	ASSERT_NE(run, nullptr);
	std::vector<int> beforeStage;
	for(const Reward& reward : stage->stageRewards->rewards)
		beforeStage.push_back(game.GetItemQuantity(reward.item));

	// Group by group, battle by battle, each from the group's popup.
	OpenFirstGroup(scenes);
	int battles = 0;
	size_t containers = 0;
	for(size_t group = 0; group < run->enemyGroupTrackers.size(); ++group) {
		SCOPED_TRACE(group);
		EnemyGroupTracker* tracker = run->enemyGroupTrackers[group].get();
		while(!tracker->Defeated()) {
			ASSERT_TRUE(scenes.Shown("PopupEnemyProgress"));
			BattleScreen* battle = LaunchFirstBattle(scenes);
			ASSERT_NE(battle, nullptr);
			ASSERT_EQ(PlayBattle(scenes, *battle), BattleOutcome::Won);
			++battles;
			containers += battle->Combat()->Controller()->DropRewards().size();
			LeaveWonBattle(scenes);
			// The run on disk follows every battle won.
			const std::optional<PlayerData> stored = scenes.Stored();
			if(tracker->Defeated() && tracker != run->BossTracker().get()) {
				ASSERT_NE(stored->stageAttempt, nullptr);
				EXPECT_EQ(stored->stageAttempt->enemyGroupTrackers[group]->battlesCompleted,
					static_cast<int>(tracker->enemyGroup->battles.size()));
			}
		}
		if(tracker == run->BossTracker().get())
			break;
		// A cleared group shows what it paid, already in the wallet, and
		// closes; the next group is picked from the map.
		ASSERT_TRUE(scenes.Shown("PopupHenchmanDefeated"));
		EXPECT_EQ(run->currentEnemyGroup, nullptr);
		ASSERT_TRUE(scenes.Tap("PopupHenchmanDefeated/Window/Buttons/CloseButton", 30));
		Campaign* campaign = scenes.ActiveCampaign();
		ASSERT_NE(campaign, nullptr);
		engine::Object* next = MarkerOf(*campaign, run->enemyGroupTrackers[group + 1].get());
		ASSERT_NE(next, nullptr);
		ASSERT_TRUE(scenes.Tap(*next, 30));
	}
	EXPECT_EQ(battles, 4);

	// The boss beaten: the stage's rewards, then every container of the run
	// opened, lowest rarity first, and the next stage current and enterable.
	EXPECT_EQ(run->dropRewards.size(), containers);
	ASSERT_GT(containers, 0u) << "this seed's run finds loot";
	ASSERT_TRUE(scenes.Shown("StageCompletedView"));
	EXPECT_EQ(game.stageAttempt, nullptr);
	EXPECT_EQ(game.currentStage, stages[1]);
	// At least the stage's rewards (the loot may add more of them); player
	// experience turns into levels as it comes, so it is not counted here.
	for(size_t i = 0; i < beforeStage.size(); ++i) {
		if(stage->stageRewards->rewards[i].item == game.globals->playerXP)
			continue;
		EXPECT_GE(game.GetItemQuantity(stage->stageRewards->rewards[i].item) - beforeStage[i],
			stage->stageRewards->rewards[i].quantity);
	}
	ASSERT_TRUE(WaitForButton(scenes, "StageCompleteButton"));
	scenes.Seconds(DropRewardEntry::openDelay + 0.1f);
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_NE(campaign, nullptr);
	const std::vector<engine::Object*> opened = ShownEntries(campaign->dropRewardEntries);
	ASSERT_EQ(opened.size(), containers);
	int rarity = 0;
	for(engine::Object* entry : opened) {
		const DropRewardEntry* container = entry->GetComponent<DropRewardEntry>();
		EXPECT_TRUE(container->Opened());
		EXPECT_GE(container->dropReward->rarity->rarityLevel, rarity);
		rarity = container->dropReward->rarity->rarityLevel;
	}
	ASSERT_TRUE(scenes.Tap("StageCompleteButton"));
	EXPECT_TRUE(scenes.Shown("StageInfoView"));
	EXPECT_EQ(campaign->selectedStage, stages[1]);
	EXPECT_TRUE(scenes.Shown("EnterStageButton"));
	const std::optional<PlayerData> stored = scenes.Stored();
	ASSERT_TRUE(stored.has_value());
	EXPECT_EQ(stored->stageAttempt, nullptr);
	EXPECT_EQ(stored->currentStageID, stages[1]->id);
}



TEST(CampaignRun, ADefeatedTeamIsRevivedOnceForItsPriceThenLeavesTheRunOnlyWhenTheEndIsConfirmed)
{
	CampaignScenes scenes;
	GameController& game = scenes.game.Controller();
	// Two revives a run, at the pack's prices.
	const VIPLevel* vip = game.GetVipLevel(2);
	ASSERT_NE(vip, nullptr);
	ASSERT_EQ(vip->maxRevives, 2);
	game.vipLevel = vip;
	const Cost first = game.globals->reviveCosts[0];
	const Currency* gems = first.currency;
	game.AddCurrency(gems, 500);
	StartRun(scenes);
	std::shared_ptr<StageAttempt> run = game.stageAttempt;
	EnemyGroupTracker* group = run->enemyGroupTrackers.front().get();

	// First defeat: two revives left, the first price, the VIP level's tokens.
	OpenFirstGroup(scenes);
	BattleScreen* battle = LaunchFirstBattle(scenes);
	ASSERT_NE(battle, nullptr);
	LoseBattle(*battle);
	LeaveLostBattle(scenes);
	ASSERT_TRUE(scenes.Shown("PopupTeamDefeated"));
	EXPECT_EQ(scenes.TextOf("PopupTeamDefeated/Window/RevivesLeft/Text"), Say(game, "campaign.revive.left", 2));
	EXPECT_EQ(scenes.TextOf("PopupTeamDefeated/Window/ReviveTokens/Text"),
		Say(game, "campaign.revive.tokens", vip->reviveTokens));
	EXPECT_EQ(scenes.TextOf("PopupTeamDefeated/Window/Buttons/ReviveButton/Price/Cost/Text"),
		std::to_string(first.quantity));
	const int gemsBefore = game.GetItemQuantity(gems);
	const int tokensBefore = run->combatTokens;
	ASSERT_TRUE(scenes.Tap("PopupTeamDefeated/Window/Buttons/ReviveButton", 30));
	EXPECT_FALSE(scenes.Shown("PopupTeamDefeated"));
	EXPECT_EQ(game.GetItemQuantity(gems), gemsBefore - first.quantity);
	EXPECT_EQ(run->combatTokens, tokensBefore + vip->reviveTokens);
	EXPECT_FALSE(run->teamDefeated);
	EXPECT_TRUE(scenes.Shown("ArmoryMapEntry"));
	std::optional<PlayerData> stored = scenes.Stored();
	ASSERT_NE(stored->stageAttempt, nullptr);
	EXPECT_FALSE(stored->stageAttempt->teamDefeated);
	EXPECT_EQ(stored->stageAttempt->revivesUsed, 1);

	// The team stands: its group opens again, and is lost again.
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_TRUE(scenes.Tap(*MarkerOf(*campaign, group), 30));
	ASSERT_TRUE(scenes.Shown("PopupEnemyProgress"));
	battle = LaunchFirstBattle(scenes);
	ASSERT_NE(battle, nullptr);
	LoseBattle(*battle);
	LeaveLostBattle(scenes);
	ASSERT_TRUE(scenes.Shown("PopupTeamDefeated"));
	EXPECT_EQ(scenes.TextOf("PopupTeamDefeated/Window/RevivesLeft/Text"), Say(game, "campaign.revive.left", 1));
	EXPECT_EQ(scenes.TextOf("PopupTeamDefeated/Window/Buttons/ReviveButton/Price/Cost/Text"),
		std::to_string(game.globals->reviveCosts[1].quantity));

	// Leaving is asked for; taken back, the run stays defeated and a marker
	// brings the choice back. Confirmed, the run and its loot are gone.
	run->dropRewards.push_back(dynamic_cast<const DropReward*>(game.GetContent().items.Find(501)));
	const int gemsAtQuit = game.GetItemQuantity(gems);
	ASSERT_TRUE(scenes.Tap("PopupTeamDefeated/Window/Buttons/QuitButton", 30));
	ASSERT_TRUE(scenes.Shown("PopupGeneric"));
	ASSERT_TRUE(scenes.Tap("PopupGeneric/Window/TitleRow/CloseButton", 30));
	EXPECT_EQ(game.stageAttempt, run);
	EXPECT_TRUE(run->teamDefeated);
	campaign = scenes.ActiveCampaign();
	ASSERT_TRUE(scenes.Tap(*MarkerOf(*campaign, group), 30));
	ASSERT_TRUE(scenes.Shown("PopupTeamDefeated"));
	ASSERT_TRUE(scenes.Tap("PopupTeamDefeated/Window/Buttons/QuitButton", 30));
	ASSERT_TRUE(scenes.Tap("OkButton", 30));
	EXPECT_EQ(game.stageAttempt, nullptr);
	EXPECT_TRUE(scenes.Shown("StageInfoView"));
	EXPECT_EQ(game.GetItemQuantity(gems), gemsAtQuit);
	EXPECT_EQ(game.GetItemQuantity(game.GetContent().items.Find(501)), 0);
	scenes.game.engine.Step(5);
	stored = scenes.Stored();
	ASSERT_TRUE(stored.has_value());
	EXPECT_EQ(stored->stageAttempt, nullptr);
}



TEST(CampaignRun, TheDefenseStageRunsWithinTodaysRunsAndARefreshIsPaidOnceWithinTheVipLimit)
{
	CampaignScenes scenes;
	GameController& game = scenes.game.Controller();
	const std::vector<const Stage*>& stages = game.GetContent().globals.stages;
	game.vipLevel = game.GetVipLevel(2);
	ASSERT_EQ(game.vipLevel->maxDefenseRefreshes, 1);
	const Cost price = game.globals->defenseRefreshCost;
	game.AddCurrency(price.currency, 3 * price.quantity);
	const int perDay = game.globals->dailyDefenseStageCompletions;
	ASSERT_EQ(perDay, 2);
	const auto attempts = [&](int left) {
		return *TextHandler::UpdateStringDoubleInt(game.language, UIBuilder::FindText("campaign.defense.attempts"), left,
			perDay);
	};
	// The first stage has no defense stage: its button does nothing.
	ASSERT_EQ(game.CurrentDefenseStage(), nullptr);
	scenes.Load(SceneIndex::Campaign);
	EXPECT_FALSE(Interactable(scenes, "DefenseButton"));
	scenes.ActiveCampaign()->DefenseStage();
	EXPECT_FALSE(scenes.Shown("DefenseView"));

	// A stage that has one: without an offer, opening the face draws one.
	game.currentStage = stages[2];
	game.currentDefenseStageInstance.reset();
	scenes.Load(SceneIndex::Campaign);
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_NE(campaign, nullptr);
	ASSERT_TRUE(scenes.Tap("DefenseButton"));
	ASSERT_NE(game.currentDefenseStageInstance, nullptr);
	EXPECT_TRUE(scenes.Shown("DefenseView"));
	// The day's reset while the face is open: a new offer, all runs back, shown at once.
	game.defenseStagesCompleted = perDay;
	const std::shared_ptr<DefenseStageInstance> before = game.currentDefenseStageInstance;
	game.RefreshDefenseStageAttempts();
	scenes.game.engine.Step(2);
	EXPECT_NE(game.currentDefenseStageInstance, before);
	EXPECT_EQ(scenes.TextOf("DefenseAttempts/Text"), attempts(perDay));
	EXPECT_TRUE(scenes.Shown("EnterStageButton"));
	ASSERT_TRUE(scenes.Tap("CampaignStagesButton"));
	EXPECT_TRUE(scenes.Shown("CampaignView"));

	// Each completed defense run counts one of today's and rolls a new offer;
	// the campaign stays on its stage.
	for(int done = 0; done < perDay; ++done) {
		SCOPED_TRACE(done);
		ASSERT_TRUE(scenes.Tap("DefenseButton"));
		ASSERT_TRUE(scenes.Shown("DefenseView"));
		EXPECT_FALSE(scenes.Shown("CampaignView"));
		EXPECT_EQ(scenes.TextOf("DefenseAttempts/Text"), attempts(perDay - done));
		EXPECT_NE(scenes.TextOf("DefenseTimer/Text"), "<none>");
		const std::shared_ptr<DefenseStageInstance> offer = game.currentDefenseStageInstance;
		ASSERT_NE(offer, nullptr);
		ASSERT_TRUE(scenes.Tap("EnterStageButton"));
		for(engine::Object* card : ShownEntries(campaign->unitEntries))
			ASSERT_TRUE(scenes.Tap(*card));
		ASSERT_TRUE(scenes.Tap("StartStageButton"));
		std::shared_ptr<StageAttempt> run = game.stageAttempt;
		ASSERT_NE(run, nullptr);
		ASSERT_EQ(run->defenseStageInstance, offer);
		// Its boss beaten (as the battle leaves it), back on the Campaign.
		run->currentEnemyGroup = run->BossTracker();
		run->currentEnemyGroup->SetBattlesCompleted(static_cast<int>(run->currentEnemyGroup->enemyGroup->battles.size()));
		scenes.Load(SceneIndex::Campaign);
		campaign = scenes.ActiveCampaign();
		ASSERT_TRUE(scenes.Shown("StageCompletedView"));
		EXPECT_EQ(game.defenseStagesCompleted, done + 1);
		EXPECT_EQ(game.currentStage, stages[2]);
		EXPECT_NE(game.currentDefenseStageInstance, offer);
		ASSERT_TRUE(WaitForButton(scenes, "StageCompleteButton"));
		ASSERT_TRUE(scenes.Tap("StageCompleteButton"));
	}

	// A defense run left before its end goes back to the defense stage and
	// uses up none of today's runs.
	ASSERT_TRUE(scenes.Tap("DefenseButton"));
	ASSERT_TRUE(scenes.Tap("CampaignStagesButton"));
	game.defenseStagesCompleted = perDay - 1;
	ASSERT_TRUE(scenes.Tap("DefenseButton"));
	ASSERT_TRUE(scenes.Tap("EnterStageButton"));
	for(engine::Object* card : ShownEntries(campaign->unitEntries))
		ASSERT_TRUE(scenes.Tap(*card));
	ASSERT_TRUE(scenes.Tap("StartStageButton"));
	ASSERT_NE(game.stageAttempt, nullptr);
	ASSERT_TRUE(scenes.Tap("QuitStageButton", 30));
	ASSERT_TRUE(scenes.Tap("OkButton", 30));
	EXPECT_EQ(game.stageAttempt, nullptr);
	EXPECT_TRUE(scenes.Shown("DefenseView"));
	EXPECT_EQ(game.defenseStagesCompleted, perDay - 1);
	game.defenseStagesCompleted = perDay;
	ASSERT_TRUE(scenes.Tap("CampaignStagesButton"));

	// None left: the refresh instead of the entry, paid once, the same offer.
	ASSERT_TRUE(scenes.Tap("DefenseButton"));
	EXPECT_EQ(scenes.TextOf("DefenseAttempts/Text"), attempts(0));
	EXPECT_FALSE(scenes.Shown("EnterStageButton"));
	ASSERT_TRUE(scenes.Shown("RefreshDefensesButton"));
	const std::shared_ptr<DefenseStageInstance> offer = game.currentDefenseStageInstance;
	const Trait* condition = offer->condition;
	const Stage* rolled = offer->stage;
	const auto refreshes = [&](int left) {
		return *TextHandler::UpdateStringDoubleInt(game.language, UIBuilder::FindText("campaign.refresh.left"), left, 1);
	};
	ASSERT_TRUE(scenes.Tap("RefreshDefensesButton", 30));
	ASSERT_TRUE(scenes.Shown("PopupRefreshDefenses"));
	EXPECT_EQ(scenes.TextOf("PopupRefreshDefenses/Window/RefreshesLeft/Text"), refreshes(1));
	const int wallet = game.GetItemQuantity(price.currency);
	ASSERT_TRUE(scenes.Tap("PopupRefreshDefenses/Window/Buttons/RefreshButton", 30));
	EXPECT_EQ(game.GetItemQuantity(price.currency), wallet - price.quantity);
	EXPECT_EQ(game.defenseStagesCompleted, 0);
	EXPECT_EQ(game.defenseRefreshesUsed, 1);
	EXPECT_EQ(game.currentDefenseStageInstance, offer);
	EXPECT_EQ(offer->stage, rolled);
	EXPECT_EQ(offer->condition, condition);
	EXPECT_EQ(scenes.TextOf("DefenseAttempts/Text"), attempts(perDay));
	EXPECT_TRUE(scenes.Shown("EnterStageButton"));
	scenes.game.engine.Step(5);
	std::optional<PlayerData> stored = scenes.Stored();
	EXPECT_EQ(stored->defenseRefreshesUsed, 1);
	EXPECT_EQ(stored->defenseStagesCompleted, 0);

	// Today's refreshes used up: the popup says so and its button pays nothing.
	game.defenseStagesCompleted = perDay;
	ASSERT_TRUE(scenes.Tap("CampaignStagesButton"));
	ASSERT_TRUE(scenes.Tap("DefenseButton"));
	ASSERT_TRUE(scenes.Tap("RefreshDefensesButton", 30));
	EXPECT_EQ(scenes.TextOf("PopupRefreshDefenses/Window/RefreshesLeft/Text"), refreshes(0));
	EXPECT_FALSE(Interactable(scenes, "PopupRefreshDefenses/Window/Buttons/RefreshButton"));
	campaign->ShowRefreshDefensesPopup();
	EventManager::RefreshDefenses();
	scenes.game.engine.Step(5);
	EXPECT_EQ(game.GetItemQuantity(price.currency), wallet - price.quantity);
	EXPECT_EQ(game.defenseStagesCompleted, perDay);
}



TEST(CampaignRun, ADiceSetIsEquippedByATapShownOnAHoldAndRolledByTheTeamInBattle)
{
	CampaignScenes scenes;
	GameController& game = scenes.game.Controller();
	const std::vector<const CombatDie*>& sets = game.globals->combatDice;
	ASSERT_GE(sets.size(), 3u);
	const CombatDie* oak = sets[0];
	const CombatDie* tide = sets[2];
	const CombatDie* ember = sets[1];
	ASSERT_EQ(game.CurrentCombatDie(), oak);
	ASSERT_NE(tide->baseRerolls, oak->baseRerolls);
	// The player owns the oak and the tide sets, not the ember set.
	game.combatDice = {oak, tide};
	StartRun(scenes);
	OpenFirstGroup(scenes);
	ASSERT_TRUE(scenes.Shown("CombatDiceView"));
	Campaign* campaign = scenes.ActiveCampaign();
	const std::vector<engine::Object*> entries = ShownEntries(campaign->combatDiceEntries);
	ASSERT_EQ(entries.size(), sets.size());
	const auto checked = [&]() {
		std::vector<const CombatDie*> marked;
		for(engine::Object* entry : entries)
			if(entry->GetComponent<CombatDiceEntry>()->checkIcon->ActiveSelf())
				marked.push_back(entry->GetComponent<CombatDiceEntry>()->combatDie);
		return marked;
	};
	EXPECT_EQ(checked(), std::vector<const CombatDie*>{oak});
	// A set a VIP level grants shows the lock with that level's name; a set
	// not owned that no level grants shows no lock.
	for(size_t i = 0; i < sets.size(); ++i) {
		const CombatDiceEntry* entry = entries[i]->GetComponent<CombatDiceEntry>();
		const bool owned = sets[i] == oak || sets[i] == tide;
		EXPECT_EQ(entry->lockedBg->ActiveSelf(), !owned && sets[i]->vipLevel) << i;
		EXPECT_EQ(entry->lockedText->GetObject()->ActiveInHierarchy(), !owned && sets[i]->vipLevel) << i;
		if(!owned && sets[i]->vipLevel) {
			EXPECT_EQ(entry->lockedText->text->text,
				*TextHandler::GetLocaleString(game.language, sets[i]->vipLevel->vipName)) << i;
		}
	}
	engine::Object* tooltip = campaign->Instance(SharedObject::CombatDiceTooltip).Get();
	ASSERT_NE(tooltip, nullptr);

	// A held press shows the faces, equips nothing, and its release does nothing more.
	const auto hold = [&](engine::Object& entry, float seconds) {
		const engine::Vec2 at = scenes.driver.CenterOf(entry);
		scenes.driver.Press(at);
		scenes.Seconds(seconds);
		scenes.driver.Release(at);
		scenes.game.engine.Step(20);
	};
	for(int time = 0; time < 2; ++time) {
		SCOPED_TRACE(time);
		hold(*entries[0], CombatDiceEntry::holdTime + 0.1f);
		ASSERT_TRUE(tooltip->ActiveSelf());
		EXPECT_EQ(tooltip->GetComponent<CombatDiceTooltip>()->combatDie, oak);
		EXPECT_TRUE(Interactable(scenes, "CombatDiceTooltip/EquipButton/Button"));
		EXPECT_EQ(ShownEntries(tooltip->GetComponent<CombatDiceTooltip>()->dieResultEntries).size(),
			std::min<size_t>(oak->dieResults.size(), CombatDiceTooltip::faceSlots));
		EXPECT_EQ(game.CurrentCombatDie(), oak);
		EventManager::CloseTooltip();
		scenes.game.engine.Step(20);
		EXPECT_FALSE(tooltip->ActiveSelf());
	}
	// A short tap on a set not owned shows it, with its equip button off.
	hold(*entries[1], 0.1f);
	ASSERT_TRUE(tooltip->ActiveSelf());
	EXPECT_EQ(tooltip->GetComponent<CombatDiceTooltip>()->combatDie, ember);
	EXPECT_FALSE(Interactable(scenes, "CombatDiceTooltip/EquipButton/Button"));
	// No control of the tooltip equips a set the player does not own.
	tooltip->GetComponent<CombatDiceTooltip>()->UseCombatDice();
	tooltip->GetComponent<CombatDiceTooltip>()->EquipCombatDice();
	EXPECT_EQ(game.CurrentCombatDie(), oak);
	EventManager::CloseTooltip();
	scenes.game.engine.Step(20);
	// A short tap on an owned set equips it: the check mark moves, and it is saved.
	hold(*entries[2], 0.1f);
	EXPECT_FALSE(tooltip->ActiveSelf());
	EXPECT_EQ(game.CurrentCombatDie(), tide);
	EXPECT_EQ(checked(), std::vector<const CombatDie*>{tide});
	EXPECT_LT(entries[2]->GetComponent<CombatDiceEntry>()->icon->color.r, 1.f);
	EXPECT_EQ(entries[0]->GetComponent<CombatDiceEntry>()->icon->color.r, 1.f);
	scenes.game.engine.Step(5);
	EXPECT_EQ(scenes.Stored()->currentCombatDie, tide->id);

	// The battle's team rolls the set: its dice and its rerolls.
	BattleScreen* battle = LaunchFirstBattle(scenes);
	ASSERT_NE(battle, nullptr);
	ASSERT_TRUE(scenes.game.engine.RunUntil([&]() { return battle->Input()->Planning(); }, 2000));
	const PlayerController& team = *battle->Combat()->Controller()->Battle().playerController;
	EXPECT_EQ(team.combatDie, tide);
	EXPECT_EQ(team.rerolls, tide->baseRerolls);
}



TEST(CampaignRun, TheRunsLootIsListedBestFirstFromTheMapEachTimeItIsAskedFor)
{
	CampaignScenes scenes;
	GameController& game = scenes.game.Controller();
	auto run = std::make_shared<StageAttempt>(game.currentStage,
		std::vector<std::shared_ptr<StageUnitTracker>>{std::make_shared<StageUnitTracker>(game.unitInstances[0])});
	game.stageAttempt = run;
	// Containers of rarities 1, 4 and 2.
	for(int id : {501, 503, 502})
		run->dropRewards.push_back(dynamic_cast<const DropReward*>(game.GetContent().items.Find(id)));
	scenes.Load(SceneIndex::Campaign);
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_NE(campaign, nullptr);
	ASSERT_TRUE(scenes.Shown("StageProgressView"));
	auto* popup = campaign->popupDropRewardsInstance->GetComponent<PopupDropRewards>();
	for(int time = 0; time < 2; ++time) {
		SCOPED_TRACE(time);
		ASSERT_TRUE(scenes.Tap("Loot", 2));
		ASSERT_TRUE(scenes.Shown("PopupDropRewards"));
		scenes.Seconds(3 * PopupDropRewards::entryStep + 0.05f);
		std::vector<int> rarities;
		for(engine::Object* entry : ShownEntries(popup->dropRewardEntries))
			rarities.push_back(entry->GetComponent<DropRewardEntry>()->dropReward->rarity->rarityLevel);
		EXPECT_EQ(rarities, (std::vector<int>{4, 2, 1}));
		EXPECT_FALSE(popup->noLootText->ActiveSelf());
		ASSERT_TRUE(scenes.Tap("PopupDropRewards/Window/CloseButton", 30));
		EXPECT_FALSE(scenes.Shown("PopupDropRewards"));
	}
	// A run without loot says so.
	run->dropRewards.clear();
	campaign->OpenDropRewardsPopup();
	scenes.game.engine.Step(5);
	EXPECT_TRUE(popup->noLootText->ActiveSelf());
	EXPECT_TRUE(ShownEntries(popup->dropRewardEntries).empty());
}
