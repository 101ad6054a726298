/*
 * Shows one enemy group of a run and lets the player start its next battle. Build lays out the
 * window and fills two pools of entries; Initialize then writes the tracker's and the run's
 * current state into those parts and can be called again for another group. It also sets the
 * battle button from CampaignRules. StartBattle relies on that button state as its guard: it goes
 * ahead only while the button is on, turns it off and raises the event.
 */
#include "game/campaign/PopupEnemyProgress.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/campaign/CampaignRules.h"
#include "game/campaign/EnemyEntry.h"
#include "game/items/ItemEntry.h"
#include "game/model/Adventurer.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/StageAttempt.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <string>

namespace {
	constexpr float windowWidth = 920.f;
	constexpr float innerWidth = 780.f;
	constexpr float entrySide = 150.f;
	constexpr engine::Color greyed = {0.5f, 0.5f, 0.5f, 1.f};
	constexpr engine::Color normal = {1.f, 1.f, 1.f, 1.f};

	// An empty handle is skipped, so callers needn't check that the object exists.
	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get())
			target->SetActive(shown);
	}

	// A row of pooled entries, centred on a dark inset so their numbers read
	// as they do everywhere else.
	engine::Object* EntryRow(const std::string& name, engine::Object* parent, float y)
	{
		// The inset is 36 taller than the row and starts 18 higher, which leaves 18 above and
		// below. For y = 518 it runs from 500 to 686 around a row from 518 to 668. It is made
		// before the row so that it is drawn behind the entries.
		engine::RectTransform* inset = UIBuilder::Rect(name + "Inset", parent, {innerWidth, entrySide + 36.f},
			{0.5f, 0.f}, {0.f, y - 18.f});
		UIBuilder::Frame(inset, UIBuilder::panel, 28.f)->raycastTarget = false;
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, {innerWidth, entrySide}, {0.5f, 0.f}, {0.f, y});
		auto* row = rect->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
		row->spacing = 24.f;
		row->childAlignment = engine::Alignment::Center;
		return rect->GetObject();
	}

	LocaleObject* Heading(const std::string& name, engine::Object* parent, const char* textId, float y)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, {innerWidth, 56.f}, {0.5f, 0.f}, {0.f, y});
		return UIBuilder::Label("Text", rect->GetObject(), UIBuilder::FindText(textId), 40.f, UIBuilder::darkText,
			engine::Alignment::Left);
	}

	// An icon with a number beside it.
	LocaleObject* Figure(const std::string& name, engine::Object* parent, const std::string& icon, engine::Vec2 at)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, {360.f, 90.f}, {0.f, 0.f}, at);
		UIBuilder::Frame(rect, "art/ui/currency_chip.svg", 30.f)->raycastTarget = false;
		UIBuilder::Picture(UIBuilder::Rect("Icon", rect->GetObject(), {90.f, 90.f}, {0.f, 0.5f}, {-10.f, 0.f}), icon)
			->raycastTarget = false;
		engine::RectTransform* value = UIBuilder::Rect("Value", rect->GetObject(), {250.f, 80.f}, {1.f, 0.5f},
			{-20.f, 0.f});
		return UIBuilder::Label("Text", value->GetObject(), UIBuilder::FindText("home.amount"), 44.f,
			UIBuilder::lightText, engine::Alignment::Left);
	}
}



void PopupEnemyProgress::Initialize(EnemyGroupTracker* newEnemyGroupTracker, const StageAttempt* newStageAttempt)
{
	engine::Log::Info("PopupEnemyProgress Initialize");
	// Both pools are emptied before the check for a tracker, so filling with none clears the lists
	// while the title, figures and button stay as they were.
	enemyEntries.ResetObjects();
	battleRewardEntries.ResetObjects();
	// Both pointers are plain and own nothing: the run and the tracker must live as long as the
	// popup uses them, which includes a later press of the button.
	stageAttempt = newStageAttempt;
	enemyGroupTracker = newEnemyGroupTracker;
	if(!enemyGroupTracker)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	const EnemyGroup* group = enemyGroupTracker->enemyGroup;
	const EnemyUnit* boss = group ? group->boss : nullptr;
	const bool defeated = enemyGroupTracker->Defeated();

	if(stageAttempt) {
		const auto& trackers = stageAttempt->enemyGroupTrackers;
		// The group's number is its place in the run's list, counted from one: the third tracker
		// is at index 2 and shows 3. It is found by address, and a tracker that isn't in this run
		// leaves the title unchanged.
		const auto found = std::find_if(trackers.begin(), trackers.end(),
			[this](const auto& tracker) { return tracker.get() == enemyGroupTracker; });
		if(found != trackers.end()) {
			// The boss text and the numbered name share one place in the title, so exactly one of
			// them is switched on.
			const bool isBoss = *found == stageAttempt->BossTracker();
			Show(bossText, isBoss);
			if(LocaleObject* name = nameText.Get()) {
				name->GetObject()->SetActive(!isBoss);
				// The label's own locale supplies the pattern for the number. If no text can be
				// made from it, the label goes blank, as do the other figures below.
				name->UpdateText(TextHandler::UpdateStringSingleInt(language, name->locale,
					static_cast<int>(found - trackers.begin()) + 1).value_or(std::string()));
			}
		}
	}
	if(engine::Image* portrait = bossPortrait.Get(); portrait && boss) {
		// There are three cases: an undefeated boss gets its normal sprite untinted, a defeated
		// one with a greyed portrait gets that portrait untinted, and a defeated one without gets
		// the normal sprite dimmed.
		const bool own = defeated && !boss->icon.disabledSprite.empty();
		portrait->SetSprite(own ? boss->icon.disabledSprite : boss->icon.sprite);
		portrait->color = defeated && !own ? greyed : normal;
	}
	const GameController* game = GameController::instance.Get();
	// The power is worked out from the globals, so without a game or its globals the label keeps
	// its former text.
	if(LocaleObject* power = powerText.Get(); power && game && game->globals)
		power->UpdateText(TextHandler::UpdateStringSingleFloat(language, power->locale,
			enemyGroupTracker->Power(*game->globals)).value_or(std::string()));
	if(LocaleObject* energy = energyText.Get(); energy && group)
		energy->UpdateText(TextHandler::UpdateStringSingleInt(language, energy->locale, group->battleEnergyCost.quantity)
			.value_or(std::string()));

	// A group with no current battle leaves the row empty, since the pool was reset above.
	if(const Battle* battle = enemyGroupTracker->CurrentBattle())
		for(const EnemyUnit* enemy : battle->enemies) {
			engine::Object* free = enemyEntries.GetObject();
			// When the pool has nothing more to give, the remaining enemies are left out; the
			// rewards below stop in the same way.
			if(!free)
				break;
			free->SetActive(true);
			if(auto* entry = free->GetComponent<EnemyEntry>()) {
				entry->Initialize(enemy);
				// Comes after Initialize, so the entry already has its enemy when it is switched
				// to the defeated look.
				if(defeated)
					entry->DisabledSprite();
			}
		}
	// The rewards are asked of the run, without naming the group, so a popup filled without a run
	// lists none.
	if(const RewardList* rewards = stageAttempt ? stageAttempt->BattleRewards() : nullptr)
		for(const Reward& reward : rewards->rewards) {
			engine::Object* free = battleRewardEntries.GetObject();
			if(!free)
				break;
			free->SetActive(true);
			if(auto* entry = free->GetComponent<ItemEntry>())
				entry->Initialize(reward);
		}

	// A tracker without a group counts as having no battles, so the text still gets a total, 0.
	const int battles = group ? static_cast<int>(group->battles.size()) : 0;
	if(engine::Slider* bar = progressBar.Get())
		bar->SetValue(CampaignRules::Progress(enemyGroupTracker));
	if(LocaleObject* progress = progressText.Get())
		progress->UpdateText(TextHandler::UpdateStringDoubleInt(language, progress->locale,
			enemyGroupTracker->BattlesCompleted(), battles).value_or(std::string()));

	// The rules decide both the locked text and the button. This is also where a button turned off
	// by StartBattle can come on again, so the popup must be filled anew before another battle.
	const CampaignRules::BattleButton state = CampaignRules::GroupButton(stageAttempt, enemyGroupTracker);
	Show(enemyLockedText, state.locked);
	if(engine::Button* button = battleButton.Get())
		button->SetInteractable(state.interactable);
}



void PopupEnemyProgress::StartBattle()
{
	// The button's state is tested here as well as by the button itself, because StartBattle can
	// be called directly.
	engine::Button* button = battleButton.Get();
	if(!enemyGroupTracker || !button || !button->Interactable())
		return;
	// Off before the event goes out, so a second call made while it is handled stops at the check
	// above. In the other order, a handler that refilled the popup would have its new button state
	// overwritten.
	button->SetInteractable(false);
	EventManager::StartBattle(enemyGroupTracker);
}



engine::Image* PopupEnemyProgress::BattleButtonImage() const
{
	const engine::Button* button = battleButton.Get();
	// The target graphic may be missing or something other than an image; the cast gives null for
	// both.
	return button ? dynamic_cast<engine::Image*>(button->TargetGraphic()) : nullptr;
}



engine::Object* PopupEnemyProgress::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupEnemyProgress", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupEnemyProgress>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::Rect("Window", object, {windowWidth, 1300.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* frame = window->GetObject();

	// The title: the group's number, or the boss.
	engine::RectTransform* title = UIBuilder::Rect("Title", frame, {innerWidth - 120.f, 100.f}, {0.5f, 0.f},
		{0.f, 50.f});
	// Both labels are built in the same rectangle and Initialize chooses between them. The boss
	// one is kept as a plain object because its text never changes, only whether it is shown.
	popup->nameText = UIBuilder::Label("GroupName", title->GetObject(), UIBuilder::FindText("campaign.group_name"),
		64.f, UIBuilder::darkText);
	popup->bossText = UIBuilder::Label("BossName", title->GetObject(), UIBuilder::FindText("campaign.boss_group"),
		64.f, {0.62f, 0.12f, 0.08f, 1.f})->GetObject();
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", frame, {110.f, 110.f}, {1.f, 0.f}, {20.f, -20.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});

	// The boss with the group's power and the energy a battle costs.
	engine::RectTransform* portrait = UIBuilder::Rect("BossPortrait", frame, {240.f, 240.f}, {0.f, 0.f},
		{70.f, 170.f});
	// The frame is added before the picture and so lies behind it; the picture's inset of 22
	// leaves the border visible.
	UIBuilder::Picture(UIBuilder::Fill("Frame", portrait->GetObject()), "art/frames/epic.svg", false)
		->raycastTarget = false;
	popup->bossPortrait = UIBuilder::Picture(UIBuilder::Fill("Picture", portrait->GetObject(), 22.f), "");
	popup->bossPortrait->raycastTarget = false;
	popup->powerText = Figure("Power", frame, "art/stats/attack.svg", {380.f, 190.f});
	// The path here is the fallback. The icon is read once, while building, so globals that arrive
	// later don't change it.
	std::string energyIcon = "art/currencies/energy.svg";
	if(const GameController* game = GameController::instance.Get(); game && game->globals && game->globals->pveEnergy)
		energyIcon = game->globals->pveEnergy->icon.sprite;
	popup->energyText = Figure("Energy", frame, energyIcon, {380.f, 310.f});

	Heading("EnemiesHeading", frame, "campaign.next_battle", 436.f);
	engine::Object* enemies = EntryRow("Enemies", frame, 518.f);
	// Four entries of 150 with three gaps of 24 take 672 of the 780, so a larger enemySlots must
	// be checked against the row: five would need 846.
	for(int i = 0; i < enemySlots; ++i) {
		EnemyEntry* entry = EnemyEntry::Build(enemies, entrySide);
		popup->enemyEntries.Add(entry->GetObject());
	}
	Heading("RewardsHeading", frame, "campaign.battle_rewards", 694.f);
	engine::Object* rewards = EntryRow("Rewards", frame, 776.f);
	ItemEntry::Parts parts;
	for(int i = 0; i < rewardSlots; ++i) {
		ItemEntry* entry = ItemEntry::Build(rewards, entrySide, parts);
		popup->battleRewardEntries.Add(entry->GetObject());
	}

	// The battles won, then the button or why it is locked.
	engine::RectTransform* barRect = UIBuilder::Rect("Progress", frame, {innerWidth, 64.f}, {0.5f, 0.f}, {0.f, 972.f});
	// The text is a child of the bar, so it is drawn over the fill.
	popup->progressBar = UIBuilder::ProgressBar(barRect);
	popup->progressText = UIBuilder::Label("Text", barRect->GetObject(), UIBuilder::FindText("campaign.battles_won"),
		38.f, UIBuilder::lightText);
	engine::RectTransform* locked = UIBuilder::Rect("EnemyLockedText", frame, {innerWidth, 60.f}, {0.5f, 0.f},
		{0.f, 1044.f});
	UIBuilder::Label("Text", locked->GetObject(), UIBuilder::FindText("campaign.group_locked"), 36.f,
		{0.62f, 0.12f, 0.08f, 1.f});
	popup->enemyLockedText = locked->GetObject();
	locked->GetObject()->SetActive(false);
	// Placed from the bottom edge, unlike the parts above. In a window of 1300 its top is at 1300
	// - 50 - 130 = 1120, just under the locked text, which ends at 1044 + 60 = 1104. A shorter
	// window would push the two together.
	engine::RectTransform* battle = UIBuilder::Rect("BattleButton", frame, {520.f, 130.f}, {0.5f, 1.f},
		{0.f, -50.f});
	engine::Button* button = UIBuilder::Button(battle, UIBuilder::primaryButton, UIBuilder::FindText("campaign.battle"));
	// The tap goes through StartBattle rather than raising the event itself, so it passes the same
	// checks as a direct call.
	button->AddListener([popup]() { popup->StartBattle(); });
	popup->battleButton = button;
	return object;
}
