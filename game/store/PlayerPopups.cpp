/*
 * Builds and fills two popups about the player's level: one with the current standing, the gem
 * card and the dice sets, the other announcing a level just reached. Build lays out the window and
 * fills the pools of rows once, and Initialize writes the values at each opening and starts a
 * timed sequence. The first popup's sequence repeats a countdown while the gem card runs; the
 * second's waits once and then swaps the old level number for the new one. Both read their records
 * from the design data, and the first also reads the wallet through the GameController.
 */
#include "game/store/PlayerPopups.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/items/ItemEntry.h"
#include "game/model/CombatDie.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/model/TimeHandler.h"
#include "game/services/AudioController.h"
#include "game/store/StoreWidgets.h"
#include "game/text/TextHandler.h"
#include "game/ui/CombatDiceEntry.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/StoreTab.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

using StoreWidgets::Show;

namespace {
	constexpr float rewardSide = 140.f;
	constexpr float diceSide = 180.f;

	// Places a line centred across its parent, with its top edge the given distance below the
	// parent's. The default box is 760 wide, and the text is looked up by its key.
	LocaleObject* Line(const std::string& name, engine::Object* parent, float top, const char* text, float size,
		engine::Vec2 box = {760.f, 70.f})
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, box, {0.5f, 0.f}, {0.f, top});
		return UIBuilder::Label("Text", rect->GetObject(), UIBuilder::FindText(text), size, UIBuilder::darkText);
	}
}



void PopupPlayerInfo::OnDisable()
{
	// A sequence cut off at its wait would not reach the line that clears this mark. Cleared here,
	// it lets the next opening start the countdown again.
	counting = false;
	Popup::OnDisable();
}



// The record handed over fills only the three level texts; the progress bar below goes by the
// level the controller holds. Can be called again while the popup is open.
void PopupPlayerInfo::Initialize(const PlayerLevel* newPlayerLevel)
{
	playerLevel = newPlayerLevel;
	GameController* controller = GameController::instance.Get();
	if(!controller)
		return;
	const Language* language = controller->language;
	if(playerLevel) {
		StoreWidgets::WriteNumber(playerLevelText.Get(), playerLevel->level);
		StoreWidgets::WriteNumber(heroLevelText.Get(), playerLevel->maxHeroLevel);
		StoreWidgets::WriteNumber(energyText.Get(), playerLevel->maxEnergy);
	}

	// A card set beforehand is kept; otherwise the first card of the design data is taken, the
	// same one whose picture Build shows.
	if(!rewardCard && !controller->globals->rewardCards.empty())
		rewardCard = controller->globals->rewardCards.front();
	if(rewardCard) {
		rewardCardTracker = controller->GetRewardCardTracker(rewardCard);
		const bool active = rewardCardTracker && rewardCardTracker->Active();
		Show(cardUnlockedView, active);
		Show(cardLockedView, !active);
		// Without the mark a second call while the popup is open would start a second countdown
		// beside the first.
		if(active && !counting) {
			counting = true;
			StartSequence(UpdateTimer());
		}
	}

	// Rows stay filled from the first opening; each keeps its mark current.
	for(const CombatDie* die : controller->globals->combatDice) {
		engine::Object* row = combatDiceEntries.GetObject();
		if(!row)
			break;
		row->SetActive(true);
		row->GetComponent<CombatDiceEntry>()->Initialize(die);
	}

	const PlayerLevel* current = controller->playerLevel;
	// No next level means the highest is reached, or that the controller has no level: the maximum
	// text then replaces the amounts and the bar stands full.
	const PlayerLevel* next = current ? current->nextLevel : nullptr;
	Show(xpText ? xpText->GetObject() : nullptr, next != nullptr);
	Show(maxLevelText, next == nullptr);
	if(next) {
		const int required = next->unlockRequirement.quantity;
		const std::shared_ptr<ItemQuantity> held = controller->GetCurrencyFromWallet(next->unlockRequirement.currency);
		const int owned = held ? held->quantity : 0;
		// Holding 30 of 120 gives 0.25, holding 500 of 120 stops at 1, and a negative amount
		// counts as 0. A requirement of 0 gives a full bar and avoids dividing by it.
		const float progress = required > 0
			? static_cast<float>(std::min(std::max(owned, 0), required)) / static_cast<float>(required) : 1.f;
		if(engine::Slider* bar = progressBar.Get())
			bar->SetValue(std::clamp(progress, 0.f, 1.f));
		// The text gets the amount as held, without the bar's cap, so 500 of 120 reads as such.
		if(LocaleObject* text = xpText.Get())
			StoreWidgets::Write(text, TextHandler::UpdateStringDoubleInt(language, text->locale, owned, required));
	}
	else if(engine::Slider* bar = progressBar.Get())
		bar->SetValue(1.f);
}



engine::Task<> PopupPlayerInfo::UpdateTimer()
{
	// Tested again after each wait, so the countdown ends by itself once the popup is closed or
	// the card has run out.
	while(IsActiveAndEnabled() && rewardCardTracker && rewardCardTracker->Active()) {
		GameController* controller = GameController::instance.Get();
		if(!controller)
			break;
		StoreWidgets::WriteNumber(daysLeftText.Get(), rewardCardTracker->rewardsLeft);
		// When no time is left the text is not rewritten and keeps its last value until a later
		// turn finds time remaining again.
		const float seconds = TimeHandler::GetTimeInSeconds(controller->TimeUntilNextRefresh());
		if(LocaleObject* text = timeRemainingText.Get(); text && seconds > 0.f)
			StoreWidgets::Write(text, TextHandler::UpdateStringTime(controller->language, text->locale, seconds));
		co_await engine::Wait(countdownPeriod);
	}
	// Each way out of the loop passes here, so that Initialize can start a new countdown.
	counting = false;
}



void PopupPlayerInfo::GetGemCard()
{
	// The popup is hidden before the event goes out, so it does not stand over the store when the
	// gem tab opens.
	GetObject()->SetActive(false);
	EventManager::SelectStore(StoreTab::HardCurrency);
}



engine::Object* PopupPlayerInfo::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupPlayerInfo", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupPlayerInfo>();
	UIBuilder::AddPopupTweens(object);
	engine::Object* window = StoreWidgets::TitledWindow(object, {940.f, 1420.f}, "player.title", popup);

	popup->playerLevelText = Line("PlayerLevel", window, 160.f, "player.level", 60.f, {760.f, 90.f});
	popup->heroLevelText = Line("HeroLevel", window, 250.f, "player.hero_level", 40.f);
	popup->energyText = Line("Energy", window, 320.f, "player.energy", 40.f);
	engine::RectTransform* barRect = UIBuilder::Rect("ProgressBar", window, {700.f, 60.f}, {0.5f, 0.f}, {0.f, 410.f});
	popup->progressBar = UIBuilder::ProgressBar(barRect);
	popup->xpText = UIBuilder::Label("XpText", barRect->GetObject(), UIBuilder::FindText("player.xp"), 34.f,
		UIBuilder::lightText);
	popup->maxLevelText = UIBuilder::Label("MaxLevelText", barRect->GetObject(), UIBuilder::FindText("player.max_level"),
		34.f, UIBuilder::lightText)->GetObject();
	// Shares the bar with the amounts, so it starts hidden and Initialize shows one of the two.
	popup->maxLevelText->SetActive(false);

	// The gem card: running, or on offer.
	engine::RectTransform* card = UIBuilder::Rect("GemCard", window, {820.f, 220.f}, {0.5f, 0.f}, {0.f, 510.f});
	UIBuilder::Frame(card, UIBuilder::panel, 36.f)->raycastTarget = false;
	const GameController* controller = GameController::instance.Get();
	// No controller or no card in the design data leaves the picture without a card, and the rest
	// of the window is still built.
	const RewardCard* gemCard = controller && !controller->globals->rewardCards.empty()
		? controller->globals->rewardCards.front() : nullptr;
	StoreWidgets::Icon("Icon", card->GetObject(), {160.f, 160.f}, {0.f, 0.5f}, {30.f, 0.f},
		gemCard ? gemCard->icon.sprite : std::string());
	engine::RectTransform* unlocked = UIBuilder::Rect("CardUnlockedView", card->GetObject(), {600.f, 200.f},
		{1.f, 0.5f}, {-20.f, 0.f});
	engine::RectTransform* days = UIBuilder::Rect("DaysLeft", unlocked->GetObject(), {600.f, 90.f}, {0.5f, 0.f});
	popup->daysLeftText = UIBuilder::Label("Text", days->GetObject(), UIBuilder::FindText("player.card_days"), 38.f,
		UIBuilder::goldText);
	engine::RectTransform* time = UIBuilder::Rect("TimeRemaining", unlocked->GetObject(), {600.f, 90.f}, {0.5f, 1.f});
	popup->timeRemainingText = UIBuilder::Label("Text", time->GetObject(), UIBuilder::FindText("player.card_next"),
		34.f, UIBuilder::lightText);
	popup->cardUnlockedView = unlocked->GetObject();
	// Both views take the same place on the card. The offer is the one visible until Initialize
	// finds the card active.
	unlocked->GetObject()->SetActive(false);
	engine::RectTransform* locked = UIBuilder::Rect("CardLockedView", card->GetObject(), {600.f, 200.f},
		{1.f, 0.5f}, {-20.f, 0.f});
	engine::RectTransform* offer = UIBuilder::Rect("Offer", locked->GetObject(), {380.f, 180.f}, {0.f, 0.5f});
	UIBuilder::Label("Text", offer->GetObject(), UIBuilder::FindText("player.card_locked"), 34.f, UIBuilder::lightText);
	engine::RectTransform* get = UIBuilder::Rect("GetGemCardButton", locked->GetObject(), {200.f, 120.f},
		{1.f, 0.5f});
	UIBuilder::Button(get, UIBuilder::primaryButton, UIBuilder::FindText("player.card_get"))->AddListener([popup]() {
		popup->GetGemCard();
	});
	popup->cardLockedView = locked->GetObject();

	// The dice sets, four to a line.
	Line("DiceHeading", window, 760.f, "player.dice", 42.f);
	// Four cells of 180 with three gaps of 30 make 810 across, and two lines with one gap make 390
	// down. That is room for eight sets.
	engine::RectTransform* dice = UIBuilder::Rect("DiceSets", window, {4.f * diceSide + 3.f * 30.f, 2.f * diceSide + 30.f},
		{0.5f, 0.f}, {0.f, 840.f});
	auto* grid = dice->GetObject()->AddComponent<engine::GridLayoutGroup>();
	grid->cellSize = {diceSide, diceSide};
	grid->spacing = {30.f, 30.f};
	grid->columns = 4;
	const size_t sets = controller ? controller->globals->combatDice.size() : 0;
	// One row for each set in the design data, which is what lets the loop in Initialize find a
	// row for every die. Rows are not added later.
	for(size_t i = 0; i < sets; ++i) {
		CombatDiceEntry* entry = CombatDiceEntry::Build(dice->GetObject(), diceSide);
		entry->GetObject()->SetName("DiceSet" + std::to_string(i + 1));
		popup->combatDiceEntries.Add(entry->GetObject());
	}
	return object;
}



void PopupPlayerLevelUp::OnDisable()
{
	Popup::OnDisable();
	// Raised at every disabling, whichever way the popup was closed, and after the base class has
	// done its own part.
	EventManager::ClosePlayerLevelUp();
}



// Shows the level just left and lets DisplayRewards write the new one after a pause: on reaching
// level 5 the number reads 4 first, then 5. Energy and hero level show the new values at once.
void PopupPlayerLevelUp::Initialize(const PlayerLevel* newPlayerLevel)
{
	playerLevel = newPlayerLevel;
	if(playerLevel) {
		StoreWidgets::WriteNumber(playerLevelText.Get(), playerLevel->level - 1);
		StoreWidgets::WriteNumber(energyText.Get(), playerLevel->maxEnergy);
		StoreWidgets::WriteNumber(heroLevelText.Get(), playerLevel->maxHeroLevel);
		// Both pools are emptied first, so that a shorter list leaves no lines or rewards of an
		// earlier level standing.
		textEntries.ResetObjects();
		itemEntries.ResetObjects();
		const Language* language = StoreWidgets::CurrentLanguage();
		for(const LocaleText* line : playerLevel->unlockLocales) {
			engine::Object* row = textEntries.GetObject();
			// The rows are made once in Build, so texts beyond their number are left out.
			if(!row)
				break;
			row->SetActive(true);
			row->GetComponent<LocaleObject>()->UpdateText(TextHandler::GetLocaleString(language, line)
				.value_or(std::string()));
		}
		for(const Reward& reward : playerLevel->unlockRewards) {
			engine::Object* row = itemEntries.GetObject();
			// Ends the list when the entries run out, or at the first reward without an item.
			if(!row || !reward.item)
				break;
			row->SetActive(true);
			row->GetComponent<ItemEntry>()->Initialize(reward);
		}
	}
	if(AudioController::instance)
		AudioController::instance->PlayReward();
	StartSequence(DisplayRewards());
}



// The tween is restarted first and the number changed after the wait. The tween carries the same
// delay, so the punch begins just as the new level appears.
engine::Task<> PopupPlayerLevelUp::DisplayRewards()
{
	if(auto* tweens = engine::TweenSystem::Current())
		tweens->Restart("playerlevelup", GetObject());
	co_await engine::Wait(countDelay);
	// With no level handed over there is nothing to write, and the number stays as it was.
	if(playerLevel)
		StoreWidgets::WriteNumber(playerLevelText.Get(), playerLevel->level);
}



engine::Object* PopupPlayerLevelUp::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PlayerLevelUpPopup", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupPlayerLevelUp>();
	UIBuilder::AddPopupTweens(object);
	engine::Object* window = StoreWidgets::TitledWindow(object, {900.f, 1300.f}, "levelup.title", popup);
	popup->playerLevelText = Line("PlayerLevel", window, 170.f, "player.level", 72.f, {700.f, 100.f});
	engine::Object* level = popup->playerLevelText->GetObject();
	// The name must match the one DisplayRewards restarts, and the delay the one it waits for;
	// changing either on one side alone parts the punch from the new number.
	level->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("playerlevelup", {0.3f, 0.3f}, 0.5f)
		.WithDelay(countDelay));
	popup->energyText = Line("Energy", window, 290.f, "player.energy", 42.f);
	popup->heroLevelText = Line("HeroLevel", window, 360.f, "player.hero_level", 42.f);

	Line("UnlockedHeading", window, 450.f, "levelup.unlocked", 40.f);
	// Room for four lines: four rows of 56 and three gaps of 6 take 242 of the 248.
	engine::RectTransform* lines = UIBuilder::Rect("Unlocks", window, {760.f, 4.f * 62.f}, {0.5f, 0.f},
		{0.f, 520.f});
	auto* column = lines->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	column->spacing = 6.f;
	column->childAlignment = engine::Alignment::Top;
	for(int i = 0; i < textRows; ++i) {
		engine::RectTransform* row = UIBuilder::Rect("Unlock" + std::to_string(i + 1), lines->GetObject(),
			{760.f, 56.f});
		auto* text = UIBuilder::Label("Text", row->GetObject(), nullptr, 34.f, UIBuilder::darkText);
		// The pool holds the label's own object and not the row around it, because Initialize
		// looks for the LocaleObject on what the pool returns.
		popup->textEntries.Add(text->GetObject());
	}

	Line("RewardsHeading", window, 800.f, "levelup.rewards", 40.f);
	// Five entries of 140 and four gaps of 14 make 756. The panel adds 40 to the width and 30 to
	// the height, and starts 15 above the entries, which leaves an even border around them.
	engine::RectTransform* rewardsBack = UIBuilder::Rect("RewardsBack", window, {5.f * rewardSide + 4.f * 14.f + 40.f,
		rewardSide + 30.f}, {0.5f, 0.f}, {0.f, 855.f});
	UIBuilder::Frame(rewardsBack, UIBuilder::panel, 30.f)->raycastTarget = false;
	engine::RectTransform* rewards = UIBuilder::Rect("Rewards", window, {5.f * rewardSide + 4.f * 14.f, rewardSide},
		{0.5f, 0.f}, {0.f, 870.f});
	auto* row = rewards->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	row->spacing = 14.f;
	row->childAlignment = engine::Alignment::Center;
	ItemEntry::Parts parts;
	for(int i = 0; i < rewardRows; ++i)
		popup->itemEntries.Add(ItemEntry::Build(rewards->GetObject(), rewardSide, parts)->GetObject());
	engine::RectTransform* ok = UIBuilder::Rect("OkButton", window, {320.f, 130.f}, {0.5f, 1.f}, {0.f, -50.f});
	// Closing through the popup ends in OnDisable, which tells the listeners that the level-up is
	// over.
	UIBuilder::Button(ok, UIBuilder::primaryButton, UIBuilder::FindText("button.ok"))->AddListener([popup]() {
		popup->ClosePopup();
	});
	return object;
}
