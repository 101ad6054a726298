// The Campaign screen headless, driven through its own buttons as a player
// drives it: from Home to the first battle and back to the map with the
// run saved, a battle cut short by closing the game, a launch short of
// energy, stepping through the stages with the enemy tooltip, choosing a
// team, and every text of the screen fitting its box in all nine languages.
#include "CampaignTestSupport.h"

#include "engine/core/Numbers.h"
#include "engine/text/TextEngineDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/DropRewardEntry.h"
#include "game/campaign/EnemyEntry.h"
#include "game/campaign/EnemyTooltip.h"
#include "game/campaign/PopupEnemyProgress.h"
#include "game/campaign/UnitEntry.h"
#include "game/combat/CombatBehaviour.h"
#include "game/combat/CombatController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/TrayInput.h"
#include "game/model/Adventurer.h"
#include "game/model/Content.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Language.h"
#include "game/model/RewardController.h"
#include "game/model/SceneParameters.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <fstream>
#include <vector>

using test::CampaignScenes;
using test::ActiveBattle;
using test::Energy;
using test::Interactable;
using test::LaunchFirstBattle;
using test::OpenFirstGroup;
using test::ShownEntries;
using test::StartRun;

namespace {

const StageAttemptData* StoredRun(const std::optional<PlayerData>& stored)
{
	return stored ? stored->stageAttempt.get() : nullptr;
}

} // namespace



TEST(CampaignScreen, AFreshPlayerGoesFromHomeToTheFirstBattleWinsItAndComesBackToTheMapWithTheRunSaved)
{
	CampaignScenes scenes;
	GameController& game = scenes.game.Controller();
	StartRun(scenes);
	ASSERT_NE(game.stageAttempt, nullptr);
	// The run is saved as it begins, with the team.
	const std::optional<PlayerData> begun = scenes.Stored();
	ASSERT_NE(StoredRun(begun), nullptr);
	EXPECT_EQ(StoredRun(begun)->stageUnitTrackers.size(), game.stageAttempt->stageUnitTrackers.size());

	OpenFirstGroup(scenes);
	EnemyGroupTracker* group = game.stageAttempt->enemyGroupTrackers.front().get();
	const int cost = group->enemyGroup->battleEnergyCost.quantity;
	const int energy = Energy(game);
	ASSERT_GE(energy, cost) << "a new player can pay the first battle";

	BattleScreen* battle = LaunchFirstBattle(scenes);
	ASSERT_NE(battle, nullptr);
	EXPECT_EQ(Energy(game), energy - cost);
	// Before the first round the save already counts the battle lost.
	const std::optional<PlayerData> launched = scenes.Stored();
	const StageAttemptData* stored = StoredRun(launched);
	ASSERT_NE(stored, nullptr);
	EXPECT_TRUE(stored->teamDefeated);
	ASSERT_NE(stored->currentEnemyGroup, nullptr);
	EXPECT_EQ(stored->currentEnemyGroup->battlesCompleted, 0);
	// The battle fought is the one the Campaign handed over.
	EXPECT_EQ(SceneParameters::currentBattle, group->enemyGroup->GetBattle(0));

	// Played as the battle screen's tests play it: the confirm button each planning.
	TrayInput* input = battle->Input();
	CombatController* combat = battle->Combat()->Controller();
	for(int frame = 0; frame < 30000 && combat->Outcome() == BattleOutcome::None; ++frame) {
		if(input->Planning())
			scenes.driver.Tap("ConfirmButton");
		else
			scenes.game.engine.Step();
	}
	ASSERT_EQ(combat->Outcome(), BattleOutcome::Won);
	// The victory popup lights as many stars as the rounds earned and shows
	// the stars' tokens last among the rewards; it can be left once all is shown.
	ASSERT_TRUE(scenes.game.engine.RunUntil([&]() {
		return scenes.Shown("ContinueButton") && Interactable(scenes, "ContinueButton");
	}, 2000));
	const std::vector<int>& bounds = game.globals->battleMaxRounds;
	const size_t tier = static_cast<size_t>(std::find_if(bounds.begin(), bounds.end(),
		[&](int bound) { return bound >= combat->RoundCounter(); }) - bounds.begin());
	const size_t place = std::min(tier, bounds.size() - 1);
	int lit = 0;
	for(const char* star : {"VictoryPopup/Frame/Star1", "VictoryPopup/Frame/Star2", "VictoryPopup/Frame/Star3"})
		lit += scenes.Locate(star)->GetComponent<engine::Image>()->Sprite().filename() == "star_filled.svg";
	EXPECT_EQ(lit, 3 - static_cast<int>(place)) << combat->RoundCounter() << " rounds";
	std::string lastAmount;
	for(const char* slot : {"VictoryPopup/Frame/Reward1", "VictoryPopup/Frame/Reward2", "VictoryPopup/Frame/Reward3",
			"VictoryPopup/Frame/Reward4", "VictoryPopup/Frame/Reward5"})
		if(scenes.Shown(slot))
			lastAmount = scenes.TextOf(std::string(slot) + "/Amount");
	EXPECT_EQ(lastAmount, engine::FormatGrouped(game.globals->battleTokenRewards[place].quantity));
	ASSERT_TRUE(scenes.Tap("ContinueButton"));
	// A group with battles left goes through the stage armory on its way back.
	ASSERT_TRUE(scenes.game.engine.RunUntil([&]() { return scenes.scenes.ActiveSceneIndex() == SceneIndex::Armory; },
		2000));
	scenes.game.engine.Step(3);
	ASSERT_TRUE(scenes.Tap("ContinueButton"));
	ASSERT_TRUE(scenes.game.engine.RunUntil([&]() { return scenes.ActiveCampaign() != nullptr; }, 600));
	scenes.game.engine.Step(30);

	// Back on the map: the group's popup open on its next battle, paid once.
	EXPECT_TRUE(scenes.Shown("StageProgressView"));
	ASSERT_TRUE(scenes.Shown("PopupEnemyProgress"));
	const int battles = static_cast<int>(group->enemyGroup->battles.size());
	EXPECT_EQ(scenes.TextOf("PopupEnemyProgress/Window/Progress/Text"),
		*TextHandler::UpdateStringDoubleInt(game.language, UIBuilder::FindText("campaign.battles_won"), 1, battles));
	EXPECT_EQ(Energy(game), energy - cost);
	const std::optional<PlayerData> saved = scenes.Stored();
	stored = StoredRun(saved);
	ASSERT_NE(stored, nullptr);
	EXPECT_FALSE(stored->teamDefeated);
	ASSERT_NE(stored->currentEnemyGroup, nullptr);
	EXPECT_EQ(stored->currentEnemyGroup->battlesCompleted, 1);
	EXPECT_EQ(stored->enemyGroupTrackers.front()->battlesCompleted, 1);
}



TEST(CampaignScreen, ClosingTheGameDuringABattleCountsItLostWhenTheGameStartsAgain)
{
	std::vector<char> saved;
	int energyLeft = 0;
	{
		CampaignScenes first;
		StartRun(first);
		OpenFirstGroup(first);
		ASSERT_NE(LaunchFirstBattle(first), nullptr);
		first.game.engine.Step(120);
		energyLeft = Energy(first.game.Controller());
		// The process ends here: what is on disk is all that is left.
		std::ifstream file(first.game.dir.Path() / "playerInfo.dat", std::ios::binary);
		saved.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
	}
	ASSERT_FALSE(saved.empty());

	CampaignScenes second;
	{
		std::ofstream file(second.game.dir.Path() / "playerInfo.dat", std::ios::binary);
		file.write(saved.data(), static_cast<std::streamsize>(saved.size()));
	}
	second.Load(SceneIndex::Home);
	GameController& game = second.game.Controller();
	ASSERT_NE(game.stageAttempt, nullptr);
	EXPECT_TRUE(game.stageAttempt->teamDefeated);
	EXPECT_EQ(game.stageAttempt->currentEnemyGroup->BattlesCompleted(), 0);
	EXPECT_EQ(Energy(game), energyLeft);

	// The Campaign opens on the run with the defeated team's choice; leaving,
	// confirmed, ends the run, which is saved.
	ASSERT_TRUE(second.Tap("CampaignButton", 10));
	ASSERT_NE(second.ActiveCampaign(), nullptr);
	ASSERT_TRUE(second.Shown("PopupTeamDefeated"));
	ASSERT_TRUE(second.Tap("PopupTeamDefeated/Window/Buttons/QuitButton", 10));
	ASSERT_TRUE(second.Shown("PopupGeneric"));
	EXPECT_EQ(second.TextOf("PopupGeneric/Window/TitleRow/Title"),
		*TextHandler::GetLocaleString(game.language, UIBuilder::FindText("campaign.quit.title")));
	ASSERT_TRUE(second.Tap("OkButton", 10));
	EXPECT_EQ(game.stageAttempt, nullptr);
	EXPECT_TRUE(second.Shown("StageInfoView"));
	second.game.engine.Step(5);
	const std::optional<PlayerData> stored = second.Stored();
	ASSERT_TRUE(stored.has_value());
	EXPECT_EQ(stored->stageAttempt, nullptr);
	EXPECT_EQ(Energy(game), energyLeft);
}



TEST(CampaignScreen, WithoutTheEnergyTheGroupPopupStepsAsideForTheWayToGetMoreAndNothingChanges)
{
	CampaignScenes scenes;
	GameController& game = scenes.game.Controller();
	StartRun(scenes);
	// Twice, as a player taps again after closing the notice.
	for(int attempt = 0; attempt < 2; ++attempt) {
		SCOPED_TRACE(attempt);
		OpenFirstGroup(scenes);
		game.RemoveCurrency(game.globals->pveEnergy, Energy(game));
		ASSERT_TRUE(scenes.Tap("BattleButton", 30));
		EXPECT_FALSE(scenes.Shown("PopupEnemyProgress"));
		EXPECT_TRUE(scenes.Shown("PopupNotEnoughCurrency"));
		EXPECT_EQ(game.stageAttempt->currentEnemyGroup, nullptr);
		EXPECT_FALSE(game.stageAttempt->teamDefeated);
		scenes.Seconds(2.f);
		EXPECT_EQ(scenes.scenes.ActiveSceneIndex(), SceneIndex::Campaign);
		ASSERT_TRUE(scenes.Tap("PopupNotEnoughCurrency/Window/TitleRow/CloseButton", 30));
	}
}



TEST(CampaignScreen, TheBrowserStepsThroughTheStagesAndAnEnemyOpensItsTooltipEveryTime)
{
	CampaignScenes scenes;
	GameController& game = scenes.game.Controller();
	const std::vector<const Stage*>& stages = game.GetContent().globals.stages;
	game.currentStage = stages[1];
	scenes.Load(SceneIndex::Campaign);
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_NE(campaign, nullptr);
	const auto name = [&](const Stage* stage) {
		return *TextHandler::UpdateStringDoubleInt(game.language, UIBuilder::FindText("campaign.stage_name"),
			stage->areaNumber, stage->stageNumber);
	};

	struct Step {
		const char* tap;
		const Stage* shown;
		bool enter, lock, check, previous;
	};
	const Step steps[] = {
		{nullptr, stages[1], true, false, false, true},
		{"NextStageButton", stages[2], false, true, false, true},
		{"CurrentStageButton", stages[1], true, false, false, true},
		{"PrevStageButton", stages[0], false, false, true, false},
	};
	for(const Step& step : steps) {
		SCOPED_TRACE(step.tap ? step.tap : "opened");
		if(step.tap) {
			ASSERT_TRUE(scenes.Tap(step.tap));
		}
		EXPECT_EQ(scenes.TextOf("StageName/Text"), name(step.shown));
		EXPECT_EQ(scenes.Shown("EnterStageButton"), step.enter);
		EXPECT_EQ(scenes.Shown("CurrentStageButton"), !step.enter);
		EXPECT_EQ(scenes.Shown("LockIcon"), step.lock);
		EXPECT_EQ(scenes.Shown("CheckIcon"), step.check);
		EXPECT_EQ(scenes.Shown("PrevStageButton"), step.previous);
		// One entry per enemy of the stage, with its count, greyed once the stage is done.
		const std::vector<const EnemyUnit*> enemies = step.shown->UniqueEnemies();
		const std::vector<engine::Object*> entries = ShownEntries(campaign->stageEnemyEntries);
		ASSERT_EQ(entries.size(), std::min<size_t>(enemies.size(), Campaign::enemySlots));
		for(size_t i = 0; i < entries.size(); ++i) {
			auto* entry = entries[i]->GetComponent<EnemyEntry>();
			EXPECT_EQ(entry->enemyUnit, enemies[i]);
			EXPECT_EQ(entry->quantityText->GetObject()->GetComponent<engine::Text>()->text,
				*TextHandler::UpdateStringSingleInt(game.language, UIBuilder::FindText("campaign.enemy_count"),
					step.shown->EnemyCount(enemies[i])));
			EXPECT_EQ(entry->icon->color.r < 1.f, step.check);
		}
		EXPECT_EQ(ShownEntries(campaign->stageRewardInfoEntries).size(),
			std::min<size_t>(step.shown->stageRewards->rewards.size(), Campaign::rewardSlots));
	}

	// The first enemy's tooltip, opened and tapped away twice.
	engine::Object* tooltip = campaign->Instance(SharedObject::EnemyTooltip).Get();
	ASSERT_NE(tooltip, nullptr);
	const EnemyUnit* enemy = stages[0]->UniqueEnemies().front();
	for(int time = 0; time < 2; ++time) {
		SCOPED_TRACE(time);
		ASSERT_TRUE(scenes.Tap(*ShownEntries(campaign->stageEnemyEntries).front(), 20));
		ASSERT_TRUE(tooltip->ActiveSelf());
		EXPECT_EQ(tooltip->GetComponent<EnemyTooltip>()->enemyUnit, enemy);
		EXPECT_EQ(scenes.TextOf("EnemyTooltip/Header/Name/Text"),
			*TextHandler::GetLocaleString(game.language, enemy->characterName));
		scenes.driver.Press({40.f, 1800.f});
		scenes.driver.Release({40.f, 1800.f});
		scenes.game.engine.Step(20);
		EXPECT_FALSE(tooltip->ActiveSelf());
	}
	// Back leads Home.
	ASSERT_TRUE(scenes.Tap("BackButton"));
	EXPECT_EQ(scenes.scenes.ActiveSceneIndex(), SceneIndex::Home);
}



TEST(CampaignScreen, ATeamTakesFourHeroesEitherCardDropsOneAndReopeningStartsAfresh)
{
	CampaignScenes scenes;
	GameController& game = scenes.game.Controller();
	for(const std::shared_ptr<UnitInstance>& hero : game.unitInstances)
		hero->unlocked = true;
	ASSERT_GT(game.unitInstances.size(), 4u);
	scenes.Load(SceneIndex::Campaign);
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_NE(campaign, nullptr);
	const auto count = [&](int chosen) {
		return *TextHandler::UpdateStringDoubleInt(game.language, UIBuilder::FindText("campaign.heroes_selected"),
			chosen, 4);
	};

	for(int visit = 0; visit < 2; ++visit) {
		SCOPED_TRACE(visit);
		ASSERT_TRUE(scenes.Tap("EnterStageButton"));
		EXPECT_EQ(scenes.TextOf("HeroesSelected/Text"), count(0));
		const std::vector<engine::Object*> cards = ShownEntries(campaign->unitEntries);
		ASSERT_EQ(cards.size(), game.unitInstances.size());
		// A fifth pick changes nothing.
		for(size_t i = 0; i < 5; ++i)
			ASSERT_TRUE(scenes.Tap(*cards[i]));
		EXPECT_EQ(campaign->selectedUnits.size(), 4u);
		EXPECT_EQ(scenes.TextOf("HeroesSelected/Text"), count(4));
		EXPECT_TRUE(cards[5 - 1]->GetComponent<UnitEntry>()->selectEnabled);
		EXPECT_FALSE(cards[5 - 1]->GetComponent<UnitEntry>()->checkIcon->ActiveSelf());
		EXPECT_EQ(ShownEntries(campaign->frontTeamEntries).size() + ShownEntries(campaign->backTeamEntries).size(), 4u);

		// A row card drops its hero, and so does the hero's own list card.
		engine::Object* rowCard = ShownEntries(campaign->frontTeamEntries).front();
		UnitInstance* dropped = rowCard->GetComponent<UnitEntry>()->CurrentUnitInstance();
		ASSERT_TRUE(scenes.Tap(*rowCard));
		EXPECT_EQ(std::count(campaign->selectedUnits.begin(), campaign->selectedUnits.end(), dropped), 0);
		ASSERT_TRUE(scenes.Tap(*cards[0]));
		EXPECT_EQ(campaign->selectedUnits.size(), cards[0]->GetComponent<UnitEntry>()->CurrentUnitInstance() == dropped
			? 4u : 2u);
		ASSERT_TRUE(scenes.Tap("BackButton"));
		EXPECT_TRUE(scenes.Shown("StageInfoView"));
	}
}



TEST(CampaignScreen, EveryTextFitsItsBoxInAllNineLanguages)
{
	CampaignScenes scenes;
	engine::TextEngineDrawer drawer(nullptr);
	scenes.ui.SetTextDrawer(&drawer);
	GameController& game = scenes.game.Controller();
	const std::vector<const Language*>& languages = game.globals->languages;
	ASSERT_EQ(languages.size(), 9u);

	// Every text shown under the screen and its popups, at the size it is drawn.
	const auto checkShown = [&](const char* view, int scene = SceneIndex::Campaign) {
		SCOPED_TRACE(view);
		scenes.ui.Layout();
		std::vector<engine::Object*> pending = {scenes.game.engine.Find(SceneIndex::Name(scene))};
		int checked = 0;
		while(!pending.empty()) {
			engine::Object* object = pending.back();
			pending.pop_back();
			if(!object || !object->ActiveInHierarchy())
				continue;
			for(const auto& child : object->Children())
				pending.push_back(child.get());
			auto* text = object->GetComponent<engine::Text>();
			engine::RectTransform* rect = engine::RectTransform::Of(object);
			if(!text || !rect || text->text.empty())
				continue;
			const engine::Vec2 box = rect->Size();
			const float size = text->ResolvedFontSize(drawer, box);
			engine::TextBlock block;
			block.text = text->text;
			block.font = text->font;
			block.wrap = text->wrap;
			const engine::Vec2 measured = drawer.Measure(block, size, text->wrap ? box.x : 0.f);
			const engine::Vec2 oneLine = drawer.Measure(block, size, 0.f);
			const std::string shown = object->Parent()->Name() + ": \"" + text->text + "\"";
			if(measured.y <= oneLine.y + 0.5f) {
				// One line: its glyphs stand within the font's size, the
				// line's leading may reach past the box.
				EXPECT_LE(measured.x, box.x + 1.f) << shown;
				EXPECT_LE(size, box.y + 1.f) << shown;
			}
			else {
				// Wrapped: every line within the box, give or take the
				// drawer's rounding of a line's last glyph.
				EXPECT_LE(measured.x, box.x * 1.01f + 1.f) << shown;
				EXPECT_LE(measured.y, box.y + 1.f) << shown;
			}
			++checked;
		}
		EXPECT_GT(checked, 5);
	};

	for(const Language* language : languages) {
		SCOPED_TRACE(language->name);
		game.language = language;
		drawer.SetDefaultFamilies({language->font});
		game.stageAttempt.reset();
		scenes.Load(SceneIndex::Campaign);
		Campaign* campaign = scenes.ActiveCampaign();
		ASSERT_NE(campaign, nullptr);
		scenes.game.engine.Step(10);
		checkShown("stage browser");
		ASSERT_TRUE(scenes.Tap(*ShownEntries(campaign->stageEnemyEntries).front(), 20));
		checkShown("enemy tooltip");
		EventManager::CloseTooltip();
		scenes.game.engine.Step(10);
		ASSERT_TRUE(scenes.Tap("EnterStageButton"));
		for(engine::Object* card : ShownEntries(campaign->unitEntries))
			ASSERT_TRUE(scenes.Tap(*card, 1));
		scenes.game.engine.Step(5);
		checkShown("team selection");
		ASSERT_TRUE(scenes.Tap("StartStageButton"));
		scenes.Seconds(Campaign::markerDelay + Campaign::markerStep * 3.f);
		checkShown("stage map");
		OpenFirstGroup(scenes);
		// The locked text too: another group being fought.
		game.stageAttempt->currentEnemyGroup = game.stageAttempt->enemyGroupTrackers.back();
		campaign->OpenEnemyGroupPopup(game.stageAttempt->enemyGroupTrackers.front().get());
		scenes.game.engine.Step(30);
		checkShown("group popup");
		// The dice strip beside it, and a set's faces.
		checkShown("dice strip");
		campaign->ShowCombatDiceTooltip(game.globals->combatDice[2]);
		scenes.game.engine.Step(30);
		checkShown("dice tooltip");
		EventManager::CloseTooltip();
		scenes.game.engine.Step(10);
		// The notices of a run's end.
		for(const GenericPopup* notice : {&campaign->popupQuitStage, &campaign->popupNoMoreRevives}) {
			campaign->ShowGenericPopup(notice);
			scenes.game.engine.Step(30);
			checkShown("notice");
		}
		// The defeated team's choice, a cleared group's reward, the loot so far.
		game.stageAttempt->teamDefeated = true;
		for(const int id : {501, 503})
			game.stageAttempt->dropRewards.push_back(dynamic_cast<const DropReward*>(game.GetContent().items.Find(id)));
		campaign->OpenTeamDefeatedPopup();
		scenes.game.engine.Step(30);
		checkShown("defeated team");
		campaign->popupTeamDefeatedInstance->SetActive(false);
		game.stageAttempt->teamDefeated = false;
		game.stageAttempt->currentEnemyGroup = game.stageAttempt->enemyGroupTrackers.front();
		game.stageAttempt->currentEnemyGroup->SetBattlesCompleted(
			static_cast<int>(game.stageAttempt->currentEnemyGroup->enemyGroup->battles.size()));
		campaign->OpenHenchmanDefeatedPopup();
		scenes.game.engine.Step(30);
		checkShown("cleared group");
		campaign->popupHenchmanDefeatedInstance->SetActive(false);
		campaign->OpenDropRewardsPopup();
		scenes.game.engine.Step(30);
		checkShown("loot so far");
		campaign->popupDropRewardsInstance->SetActive(false);
		campaign->SelectDropReward(game.stageAttempt->dropRewards.front());
		scenes.game.engine.Step(30);
		checkShown("loot tooltip");
		EventManager::CloseTooltip();
		scenes.game.engine.Step(10);
		// The stage completed, its loot open.
		game.stageAttempt->currentEnemyGroup = game.stageAttempt->BossTracker();
		game.stageAttempt->currentEnemyGroup->SetBattlesCompleted(
			static_cast<int>(game.stageAttempt->currentEnemyGroup->enemyGroup->battles.size()));
		campaign->InitializeStageCompleted();
		scenes.Seconds(Campaign::completedDelay + 2.f);
		checkShown("stage completed");
		campaign->CompleteStage();
		// The defense face with its runs used up, and its refresh.
		game.currentStage = game.GetContent().globals.stages[2];
		game.defenseStagesCompleted = game.globals->dailyDefenseStageCompletions;
		campaign->DefenseStage();
		scenes.game.engine.Step(30);
		checkShown("defense stage");
		campaign->ShowRefreshDefensesPopup();
		scenes.game.engine.Step(30);
		checkShown("defense refresh");
		campaign->popupRefreshDefensesInstance->SetActive(false);
		game.currentStage = game.GetContent().globals.stages[0];
		game.defenseStagesCompleted = 0;
		game.currentDefenseStageInstance.reset();

		// The battle won, with its stars, rewards and loot.
		ASSERT_TRUE(BattleScreen::StartDeveloperRun(game, 1));
		scenes.Load(SceneIndex::Battle);
		BattleScreen* battle = ActiveBattle(scenes);
		ASSERT_TRUE(battle && battle->Combat());
		CombatController* combat = battle->Combat()->Controller();
		for(UnitController* enemy : combat->Battle().enemyController->unitControllers)
			if(enemy && combat->Outcome() == BattleOutcome::None)
				combat->Die(*enemy);
		ASSERT_TRUE(test::WaitForButton(scenes, "VictoryPopup/Frame/ContinueButton"));
		checkShown("victory", SceneIndex::Battle);
		game.stageAttempt.reset();
		scenes.Load(SceneIndex::Home);
	}
}



namespace {

// What the player owns of each item that a table can give.
std::vector<int> Owned(GameController& game, const std::vector<const Reward*>& possible)
{
	std::vector<int> owned;
	for(const Reward* reward : possible)
		owned.push_back(game.GetItemQuantity(reward->item));
	return owned;
}

int Gained(GameController& game, const std::vector<const Reward*>& possible, const std::vector<int>& before,
	const RewardList* alsoGranted)
{
	int gained = 0;
	for(size_t i = 0; i < possible.size(); ++i) {
		int granted = 0;
		if(alsoGranted)
			for(const Reward& reward : alsoGranted->rewards)
				granted += reward.item == possible[i]->item ? reward.quantity : 0;
		gained += game.GetItemQuantity(possible[i]->item) - before[i] - granted;
	}
	return gained;
}

} // namespace



TEST(CampaignScreen, ACompletedStageGrantsItsRewardsAndLootOnceAndACompletedGroupItsReward)
{
	CampaignScenes scenes;
	GameController& game = scenes.game.Controller();
	const std::vector<const Stage*>& stages = game.GetContent().globals.stages;
	const Stage* stage = stages.front();
	const auto newRun = [&]() {
		auto run = std::make_shared<StageAttempt>(stage,
			std::vector<std::shared_ptr<StageUnitTracker>>{std::make_shared<StageUnitTracker>(game.unitInstances[0])});
		game.stageAttempt = run;
		return run;
	};

	// The first group won: its reward from the stage's first table, and the
	// map with no group current, saved.
	std::shared_ptr<StageAttempt> run = newRun();
	run->currentEnemyGroup = run->enemyGroupTrackers.front();
	run->currentEnemyGroup->SetBattlesCompleted(static_cast<int>(run->currentEnemyGroup->enemyGroup->battles.size()));
	const std::vector<const Reward*> groupTable = RewardController::GetPossibleRewards(stage->enemyGroupRewards[0]);
	std::vector<int> before = Owned(game, groupTable);
	scenes.Load(SceneIndex::Campaign);
	scenes.game.engine.Step(10);
	EXPECT_TRUE(scenes.Shown("StageProgressView"));
	EXPECT_FALSE(scenes.Shown("PopupEnemyProgress"));
	EXPECT_EQ(run->currentEnemyGroup, nullptr);
	EXPECT_GT(Gained(game, groupTable, before, nullptr), 0);
	std::optional<PlayerData> stored = scenes.Stored();
	ASSERT_NE(StoredRun(stored), nullptr);
	EXPECT_EQ(StoredRun(stored)->currentEnemyGroup, nullptr);

	// The boss group won with a container in the run: the stage rewards and
	// the container's contents, the next stage current and the run gone, all
	// in the save; entering again pays nothing more.
	run = newRun();
	run->currentEnemyGroup = run->BossTracker();
	run->currentEnemyGroup->SetBattlesCompleted(static_cast<int>(run->currentEnemyGroup->enemyGroup->battles.size()));
	const DropReward* container = nullptr;
	for(const Item* item : game.GetContent().items.All())
		if(const auto* drop = dynamic_cast<const DropReward*>(item); drop && drop->probabilityList && !container)
			container = drop;
	ASSERT_NE(container, nullptr);
	run->dropRewards.push_back(container);
	const std::vector<const Reward*> loot = RewardController::GetPossibleRewards(container->probabilityList);
	std::vector<const Reward*> stageRewards;
	for(const Reward& reward : stage->stageRewards->rewards)
		stageRewards.push_back(&reward);
	before = Owned(game, loot);
	const std::vector<int> beforeStage = Owned(game, stageRewards);
	scenes.Load(SceneIndex::Campaign);
	scenes.game.engine.Step(10);
	// Granted and closed at once, before the opening shows anything.
	EXPECT_EQ(game.stageAttempt, nullptr);
	EXPECT_EQ(game.currentStage, stages[1]);
	EXPECT_TRUE(scenes.Shown("StageCompletedView"));
	// At least the stage's rewards: the loot may give more of the same.
	for(size_t i = 0; i < stageRewards.size(); ++i)
		EXPECT_GE(game.GetItemQuantity(stageRewards[i]->item) - beforeStage[i], stageRewards[i]->quantity);
	EXPECT_GT(Gained(game, loot, before, stage->stageRewards), 0);
	stored = scenes.Stored();
	ASSERT_TRUE(stored.has_value());
	EXPECT_EQ(stored->stageAttempt, nullptr);
	EXPECT_EQ(stored->currentStageID, stages[1]->id);
	// The container opens after the stage's rewards, and the button leads
	// back to the browser on the next stage.
	ASSERT_TRUE(scenes.game.engine.RunUntil([&]() {
		return scenes.Shown("StageCompleteButton") && Interactable(scenes, "StageCompleteButton");
	}, 600));
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_NE(campaign, nullptr);
	ASSERT_EQ(ShownEntries(campaign->dropRewardEntries).size(), 1u);
	scenes.Seconds(0.5f);
	EXPECT_TRUE(ShownEntries(campaign->dropRewardEntries).front()->GetComponent<DropRewardEntry>()->Opened());
	ASSERT_TRUE(scenes.Tap("StageCompleteButton"));
	EXPECT_TRUE(scenes.Shown("StageInfoView"));
	EXPECT_EQ(campaign->selectedStage, stages[1]);
	const std::vector<int> paid = Owned(game, stageRewards);
	scenes.Load(SceneIndex::Campaign);
	scenes.game.engine.Step(10);
	EXPECT_EQ(Owned(game, stageRewards), paid);
}
