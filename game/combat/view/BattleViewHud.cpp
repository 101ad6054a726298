// The battle's heads-up display and popups: the pause and speed controls,
// the token counter, the team speeds that open who acts first, the run's
// condition, the round banner, and the pause, defeat, victory and unit
// information popups.
#include "game/combat/view/BattleView.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleSpeed.h"
#include "game/combat/view/BattleWidgets.h"
#include "game/combat/view/InitiativeTooltip.h"
#include "game/combat/view/PopupBattleDefeat.h"
#include "game/combat/view/PopupPause.h"
#include "game/model/Adventurer.h"
#include "game/model/Content.h"
#include "game/model/Item.h"
#include "game/model/EventManager.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/text/TextHandler.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
	// Texts on the popups' parchment.
	constexpr engine::Color parchmentText = {0.3f, 0.18f, 0.08f, 1.f};
}

// Needs combat and speed in place, since both are read while building. Each widget takes an anchor
// as a fraction of its parent and an offset from it: {1, 0} with {-90, 100} lies 90 left of the
// right edge and 100 below the top.
void BattleView::BuildHud(engine::Object* hud)
{
	const std::filesystem::path& art = settings.contentFolder;
	pauseButton = BattleWidgets::MakeButton("PauseButton", hud, art / "art/battle/pause.svg", "", {0.f, 0.f},
		{90.f, 100.f}, {120.f, 120.f}, [this]() { OpenPausePopup(); });
	// LockPause may run before there is a button; the flag it leaves is applied here.
	if(pauseLocked)
		pauseButton->SetInteractable(false);
	speedButton = BattleWidgets::MakeButton("SpeedButton", hud, art / "art/battle/speed.svg", "", {1.f, 0.f},
		{-90.f, 100.f}, {120.f, 120.f}, [this]() { ChangeSpeed(); });
	const BattleState& battle = combat->Battle();
	speedButton->SetInteractable(BattleSpeed::Unlocked(context.stage,
		battle.globals ? battle.globals->fastForwardStageUnlock : nullptr));
	// The speed may already be raised when the display is built, so the picture has to match from
	// the start; later changes go through ChangeSpeed.
	if(speed->IncreasedSpeed())
		if(auto* image = speedButton->GetObject()->GetComponent<engine::Image>())
			image->SetSprite(art / "art/battle/speed_highlighted.svg", 120, 120);

	BattleWidgets::Picture("TokensIcon", hud, art / "art/currencies/combat_tokens.svg", {0.5f, 0.f},
		{-70.f, 100.f}, {80.f, 80.f});
	tokensText = BattleWidgets::Label("TokensText", hud, "0", 56.f, {0.5f, 0.f}, {40.f, 100.f}, {160.f, 80.f});
	tokensText->alignment = engine::Alignment::Left;
	// Both punches lie idle under their names until ShowTokensAdded or ShowTokensRemoved restarts
	// them: a gain swells the number, a loss shrinks it.
	tokensText->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("addtokens",
		{0.4f, 0.4f}, 0.3f));
	tokensText->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("removetokens",
		{-0.3f, -0.3f}, 0.3f));

	BattleWidgets::Picture("PlayerSpeedIcon", hud, art / "art/stats/speed.svg", {0.f, 0.f}, {80.f, 250.f},
		{64.f, 64.f});
	playerSpeed = BattleWidgets::Label("PlayerSpeed", hud, "", 48.f, {0.f, 0.f}, {170.f, 250.f}, {120.f, 70.f});
	BattleWidgets::Picture("EnemySpeedIcon", hud, art / "art/stats/speed.svg", {1.f, 0.f}, {-170.f, 250.f},
		{64.f, 64.f});
	enemySpeed = BattleWidgets::Label("EnemySpeed", hud, "", 48.f, {1.f, 0.f}, {-80.f, 250.f}, {120.f, 70.f});
	// A tap on either side's speed opens who acts first.
	for(engine::Text* counter : {playerSpeed, enemySpeed})
	{
		// The number itself is what the button is tapped on, so it has to take raycasts.
		counter->raycastTarget = true;
		auto* button = counter->GetObject()->AddComponent<engine::Button>();
		button->SetTargetGraphic(counter);
		button->AddListener([this]() { ShowInitiativeTooltip(); });
	}

	// The run's condition, when it has one: its stage's condition icon, which
	// opens what the condition does.
	const Trait* condition = battle.stageAttempt ? battle.stageAttempt->Condition() : nullptr;
	// The icon belongs to the region's art, so a stage without a layout or region gets no button
	// even when the run has a condition. The button's callback keeps the bare condition pointer,
	// which must stay valid as long as the button can be tapped.
	const StageBackground* layout = context.stage ? context.stage->stageBackground : nullptr;
	const BackgroundArt* region = layout ? layout->backgroundArt : nullptr;
	if(condition && region && !region->conditionIcon.sprite.empty())
		BattleWidgets::MakeButton("ConditionButton", hud, BattleWidgets::Sprite(art, region->conditionIcon.sprite), "",
			{0.5f, 0.f}, {0.f, 250.f}, {100.f, 100.f}, [condition]() { EventManager::SelectTrait(condition); });

	// The round banner, faded in and out once a round.
	engine::RectTransform* bannerRect = BattleWidgets::Place("RoundBanner", hud, {0.5f, 0.f}, {0.f, 1150.f},
		{900.f, 220.f});
	banner = bannerRect->GetObject();
	// Transparent until FirstTeamSelected plays the fades; the object itself stays active all the
	// time.
	banner->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
	auto* shade = banner->AddComponent<engine::Image>();
	shade->color = {0.f, 0.f, 0.f, 0.45f};
	// The banner lies over the field even while it can't be seen, so its shade must let taps
	// through.
	shade->raycastTarget = false;
	roundText = BattleWidgets::Label("RoundText", banner, "", 96.f, {0.5f, 0.f}, {0.f, 70.f}, {860.f, 110.f});
	firstTeamText = BattleWidgets::Label("FirstTeamText", banner, "", 56.f, {0.5f, 0.f}, {0.f, 165.f},
		{860.f, 70.f});
	banner->AddComponent<engine::Tween>(engine::TweenSettings::Fade("firstteamselected", 0.f, 1.f, 0.3f));
	// FirstTeamSelected starts both fades at the same moment, so this delay also counts from
	// there: in by 0.3 s, fully shown until 1.4 s, gone at 1.8 s. A delay shorter than 0.3 s would
	// make the two fades overlap.
	banner->AddComponent<engine::Tween>(engine::TweenSettings::Fade("bannerout", 1.f, 0.f, 0.4f).WithDelay(1.4f));
}

// Builds the popups once and keeps pointers to the parts that change; the methods that open them
// later only fill in those parts.
void BattleView::BuildPopups(engine::Object* layer)
{
	const std::filesystem::path& art = settings.contentFolder;
	engine::Object* pause = BattleWidgets::Popup("PausePopup", layer, art, {820.f, 900.f});
	pausePopup = pause->AddComponent<PopupPause>();
	// The first callback resumes the battle, the second leaves it. Quitting also unpauses first,
	// so the pause taken in OpenPausePopup is given back on both ways out.
	pausePopup->Build(&context, [this]() { speed->UnpauseCombat(); }, [this]() {
		speed->UnpauseCombat();
		CombatEventManager::QuitCombat();
	});
	// Tooltips live on the screen base's tooltip layer, under its closer, so
	// that every way of closing one takes the closer down with it; a screen
	// without a base keeps it on its own popups.
	engine::Object* initiative = EventManager::CreateTooltip(&InitiativeTooltip::Build);
	if(!initiative)
		initiative = InitiativeTooltip::Build(layer);
	initiativeTooltip = initiative->GetComponent<InitiativeTooltip>();
	// Hidden before onPaused is set, so this first deactivation has no callback through which to
	// unpause a battle nobody paused.
	initiative->SetActive(false);
	// The screen may go while the tooltip is open; the tooltip's last
	// deactivation must not reach a speed already gone.
	initiativeTooltip->onPaused = [screen = engine::Handle<BattleView>(this)](bool paused) {
		if(BattleView* shown = screen.Get())
			paused ? shown->Speed().PauseCombat() : shown->Speed().UnpauseCombat();
	};
	engine::Object* defeat = BattleWidgets::Popup("DefeatPopup", layer, art, {820.f, 620.f});
	defeatPopup = defeat->AddComponent<PopupBattleDefeat>();
	defeatPopup->Build(&context);

	// Only the frame and its empty places are made here. ShowStageComplete fills them and
	// ShowVictory brings them in one by one.
	victoryPopup = BattleWidgets::Popup("VictoryPopup", layer, art, {860.f, 1140.f});
	engine::Object* frame = victoryPopup->Find("Frame");
	BattleWidgets::Label("Title", frame, Say("battle.victory"), 96.f, {0.5f, 0.f}, {0.f, 100.f}, {700.f, 120.f})
		->color = {0.75f, 0.45f, 0.05f, 1.f};
	// Three stars, lit one after another as many as the win earned.
	for(int i = 0; i < 3; ++i)
	{
		// Centres the row on the middle star: x is -170, 0 and 170, with the middle star 20 higher
		// than its neighbours.
		const float x = static_cast<float>(i - 1) * 170.f;
		engine::Image* star = BattleWidgets::Picture("Star" + std::to_string(i + 1), frame,
			art / "art/ui/star_empty.svg", {0.5f, 0.f}, {x, i == 1 ? 250.f : 270.f}, {150.f, 150.f});
		// The names star1 to star3 are the ones ShowVictory restarts. Unscaled time keeps the
		// punch in step with that sequence's real-time waits, whatever the battle's speed.
		star->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale(
			"star" + std::to_string(i + 1), {0.35f, 0.35f}, 0.3f).WithTime(engine::TimeMode::Unscaled));
		victoryStars.push_back(star);
	}
	victoryRounds = BattleWidgets::Label("Rounds", frame, "", 48.f, {0.5f, 0.f}, {0.f, 400.f}, {700.f, 70.f});
	victoryRounds->color = parchmentText;
	// What the win granted: the battle's rewards, then the stars' tokens.
	BattleWidgets::Label("RewardsHeading", frame, Say("battle.rewards"), 44.f, {0.5f, 0.f}, {0.f, 480.f},
		{700.f, 60.f})->color = parchmentText;
	for(int i = 0; i < 5; ++i)
	{
		// Five places around the centre: -280, -140, 0, 140 and 280.
		const float x = static_cast<float>(i - 2) * 140.f;
		engine::RectTransform* slot = BattleWidgets::Place("Reward" + std::to_string(i + 1), frame, {0.5f, 0.f},
			{x, 600.f}, {124.f, 160.f});
		// ShowStageComplete finds these two children by the names Icon and Amount and uses the
		// result unchecked, so a rename has to be made in both places.
		BattleWidgets::Picture("Icon", slot->GetObject(), "", {0.5f, 0.f}, {0.f, 55.f}, {110.f, 110.f});
		engine::Text* amount = BattleWidgets::Label("Amount", slot->GetObject(), "", 36.f, {0.5f, 1.f}, {0.f, -23.f},
			{124.f, 46.f});
		amount->color = parchmentText;
		// A long amount shrinks from 36 down to 20 at the least to stay within its place.
		amount->autoSize = true;
		amount->maxSize = 36.f;
		amount->minSize = 20.f;
		slot->GetObject()->AddComponent<engine::CanvasGroup>();
		slot->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadein", 0.f, 1.f, 0.3f)
			.WithTime(engine::TimeMode::Unscaled));
		victoryRewards.push_back(slot->GetObject());
	}
	// The containers the battle dropped, up to four, or word that there were none.
	BattleWidgets::Label("LootHeading", frame, Say("battle.loot"), 44.f, {0.5f, 0.f}, {0.f, 740.f}, {700.f, 60.f})
		->color = parchmentText;
	for(int i = 0; i < 4; ++i)
	{
		// An even count has no middle place, hence the half step: -225, -75, 75 and 225.
		const float x = (static_cast<float>(i) - 1.5f) * 150.f;
		engine::Image* loot = BattleWidgets::Picture("Loot" + std::to_string(i + 1), frame, "", {0.5f, 0.f},
			{x, 850.f}, {130.f, 130.f});
		loot->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadein", 0.f, 1.f, 0.3f)
			.WithTime(engine::TimeMode::Unscaled));
		victoryLoot.push_back(loot);
	}
	// Shares its height with the loot pictures, so ShowVictory shows either this line or the
	// pictures.
	engine::Text* noLoot = BattleWidgets::Label("NoLoot", frame, Say("battle.no_loot"), 40.f, {0.5f, 0.f},
		{0.f, 850.f}, {700.f, 70.f});
	noLoot->color = parchmentText;
	victoryNoLoot = noLoot->GetObject();
	victoryContinue = BattleWidgets::MakeButton("ContinueButton", frame, art / "art/ui/button_primary.svg",
		Say("battle.continue"), {0.5f, 1.f}, {0.f, -90.f}, {520.f, 110.f}, [this]() { ContinueVictory(); });

	unitInfoPopup = BattleWidgets::Popup("UnitInfoPopup", layer, art, {760.f, 620.f});
	// The variable now moves on from the victory frame to this popup's own; anything added to the
	// victory popup has to come before this line.
	frame = unitInfoPopup->Find("Frame");
	unitInfoText = BattleWidgets::Label("Info", frame, "", 48.f, {0.5f, 0.f}, {0.f, 250.f}, {640.f, 380.f});
	unitInfoText->color = parchmentText;
	unitInfoText->wrap = true;
	BattleWidgets::MakeButton("CloseButton", frame, art / "art/ui/button_close.svg", "", {1.f, 0.f},
		{-40.f, 40.f}, {96.f, 96.f}, [this]() { CloseUnitInfo(); });
}

// Reads the count from the run instead of adding up changes, so calling it again does no harm.
// Without a run the last number stays on show.
void BattleView::UpdateTokens()
{
	const BattleState& battle = combat->Battle();
	if(!tokensText)
		return;
	if(!battle.stageAttempt)
	{
		engine::Log::Debug("No level attempt found!");
		return;
	}
	tokensText->text = engine::FormatGrouped(battle.stageAttempt->combatTokens);
}

void BattleView::OpenPausePopup()
{
	if(!built)
		return;
	// A lost battle can't be paused, and neither can one whose pause is locked; the check on the
	// lock also covers callers other than the button.
	if(!pausePopup || pauseLocked || combat->TeamDefeated())
		return;
	pausePopup->Initialize();
	speed->PauseCombat();
}

// The speed changes first, because the picture is then chosen from the new state.
void BattleView::ChangeSpeed()
{
	if(!built)
		return;
	speed->ChangeSpeed();
	if(auto* image = speedButton ? speedButton->GetObject()->GetComponent<engine::Image>() : nullptr)
		image->SetSprite(settings.contentFolder / (speed->IncreasedSpeed() ? "art/battle/speed_highlighted.svg"
			: "art/battle/speed.svg"), 120, 120);
}

// Pauses the battle on both paths, the caller's own view and the plain popup, and leaves it
// running when nothing is opened.
void BattleView::OpenUnitInfo(UnitController* unit)
{
	if(!built)
		return;
	if(!unit || !unitInfoPopup || combat->TeamDefeated())
		return;
	// An opener that returns true has shown the unit itself, so the popup stays closed. The pause
	// taken here still has to be given back when that view closes.
	if(unitInfoOpener && unitInfoOpener(unit)) {
		speed->PauseCombat();
		return;
	}
	// The unit's own name stands in when it has no adventurer or the adventurer's name has no text
	// in the language.
	const Adventurer* adventurer = unit->GetAdventurer();
	std::string name = adventurer ? TextHandler::GetLocaleString(settings.language, adventurer->characterName)
		.value_or(unit->Name()) : unit->Name();
	// Three lines: the name, the health as in 80 / 100, then attack and speed side by side. They
	// are read once, which is enough while the battle is paused.
	unitInfoText->text = name + "\n" + engine::FormatGrouped(unit->currentHealth) + " / "
		+ engine::FormatGrouped(unit->MaxHealth()) + "\n" + engine::FormatGrouped(unit->Attack()) + "  "
		+ engine::FormatGrouped(unit->Speed());
	BattleWidgets::Open(unitInfoPopup);
	speed->PauseCombat();
}

// Gives back the pause from OpenUnitInfo. It unpauses even when the popup was not the view that
// was open.
void BattleView::CloseUnitInfo()
{
	if(!built)
		return;
	if(unitInfoPopup)
		unitInfoPopup->SetActive(false);
	speed->UnpauseCombat();
}

// Fills the banner with the round and the side that acts first, then plays it in and out.
void BattleView::FirstTeamSelected(const TeamController* team)
{
	if(!built)
		return;
	if(!banner)
		return;
	const Language* language = settings.language;
	roundText->text = TextHandler::UpdateStringSingleInt(language, context.texts("battle.round"),
		combat->RoundCounter()).value_or("");
	// No team at all reads as the enemies going first.
	const bool heroes = team && team->playerSide == PlayerSide::Player;
	firstTeamText->text = Say(heroes ? "battle.heroes_first" : "battle.enemies_first");
	// Both are restarted together, since the second carries the delay that keeps the banner up
	// between them.
	BattleWidgets::Restart(banner, "firstteamselected");
	BattleWidgets::Restart(banner, "bannerout");
}

void BattleView::ShowSpeeds(float playerValue, float enemyValue)
{
	if(!built)
		return;
	const BattleState& battle = combat->Battle();
	if(playerSpeed)
	{
		playerSpeed->text = engine::FormatGrouped(playerValue);
		if(battle.globals)
		{
			// Only the player's number is coloured, and a tie counts in the player's favour: 12
			// against 12 is green, 11 against 12 is red.
			const Color& colour = playerValue >= enemyValue ? battle.globals->greenTextColor
				: battle.globals->redTextColor;
			playerSpeed->color = {colour.r, colour.g, colour.b, colour.a};
		}
	}
	if(enemySpeed)
		enemySpeed->text = engine::FormatGrouped(enemyValue);
}

// The number is refreshed even for an amount of zero; only a real gain plays the punch.
void BattleView::ShowTokensAdded(int amount)
{
	if(!built)
		return;
	UpdateTokens();
	if(amount > 0 && tokensText)
		BattleWidgets::Restart(tokensText->GetObject(), "addtokens");
}

// The amount is how many were taken, as a positive number; a negative one would refresh the count
// without the punch.
void BattleView::ShowTokensRemoved(int amount)
{
	if(!built)
		return;
	UpdateTokens();
	if(amount > 0 && tokensText)
		BattleWidgets::Restart(tokensText->GetObject(), "removetokens");
}

// The battle isn't paused here: that goes through the tooltip's onPaused callback, set in
// BuildPopups.
void BattleView::ShowInitiativeTooltip()
{
	if(!built || !initiativeTooltip)
		return;
	initiativeTooltip->GetObject()->SetActive(true);
	initiativeTooltip->Initialize(combat->Battle(), settings.contentFolder);
	EventManager::OpenTooltip();
}

// Puts the victory popup into its starting state, opens it and hands over to ShowVictory for
// everything that appears in turn.
void BattleView::ShowStageComplete(int rounds)
{
	if(!built)
		return;
	// Comes before the popup check, so the speed is reset even on a screen without the popup.
	speed->Reset();
	if(!victoryPopup)
		return;
	victoryRounds->text = TextHandler::UpdateStringSingleInt(settings.language, context.texts("battle.rounds"), rounds)
		.value_or("");
	const std::filesystem::path& art = settings.contentFolder;
	for(engine::Image* star : victoryStars)
		star->SetSprite(art / "art/ui/star_empty.svg", 150, 150);
	// The rewards were granted with the win; here they are only shown, as
	// many as there are places, the stars' tokens last.
	const StageAttempt* run = combat->Battle().stageAttempt.get();
	// Holds pointers into the run's own reward list, which is enough because they are used only
	// within this call.
	std::vector<const Reward*> granted;
	if(const RewardList* rewards = run ? run->BattleRewards() : nullptr)
		for(const Reward& reward : rewards->rewards)
			granted.push_back(&reward);
	if(const Reward* tokens = combat->TokenReward())
	{
		// Makes room for the tokens: with five places, seven rewards are cut to four and the
		// tokens take the fifth, while three rewards stay whole and the tokens come fourth.
		if(granted.size() >= victoryRewards.size())
			granted.resize(victoryRewards.size() - 1);
		granted.push_back(tokens);
	}
	for(size_t i = 0; i < victoryRewards.size(); ++i)
	{
		engine::Object* slot = victoryRewards[i];
		const Reward* reward = i < granted.size() ? granted[i] : nullptr;
		// Places beyond the last reward, or whose reward has no item, are hidden. ShowVictory
		// later fades in only the active ones.
		slot->SetActive(reward && reward->item);
		if(!reward || !reward->item)
			continue;
		if(auto* icon = slot->Find("Icon")->GetComponent<engine::Image>())
			icon->SetSprite(BattleWidgets::Sprite(art, reward->item->icon.sprite), 110, 110);
		if(auto* amount = slot->Find("Amount")->GetComponent<engine::Text>())
			amount->text = engine::FormatGrouped(reward->quantity);
	}
	for(engine::Image* loot : victoryLoot)
		loot->GetObject()->SetActive(false);
	victoryNoLoot->SetActive(false);
	// Locked until ShowVictory has run to its end, so the player can't leave halfway through the
	// stars and loot.
	BattleWidgets::SetInteractable(victoryContinue, false);
	BattleWidgets::Open(victoryPopup);
	StartSequence(ShowVictory(combat->Stars(), combat->DropRewards()));
}

engine::Task<> BattleView::ShowVictory(int stars, std::vector<const DropReward*> drops)
{
	const std::filesystem::path art = settings.contentFolder;
	// The stars first, while the rewards fade in.
	for(engine::Object* slot : victoryRewards)
		if(slot->ActiveSelf())
			BattleWidgets::Restart(slot, "fadein");
	// Real time, like the popup's tweens, so the battle's speed doesn't stretch or shorten the
	// sequence.
	co_await engine::WaitRealtime(1.f);
	// Capped at the stars there are; a count of zero lights none and goes straight on to the loot.
	for(int i = 0; i < std::min(stars, static_cast<int>(victoryStars.size())); ++i)
	{
		victoryStars[static_cast<size_t>(i)]->SetSprite(art / "art/ui/star_filled.svg", 150, 150);
		BattleWidgets::Restart(victoryStars[static_cast<size_t>(i)]->GetObject(),
			("star" + std::to_string(i + 1)).c_str());
		// As long as a star's punch, so one has finished before the next begins.
		co_await engine::WaitRealtime(0.3f);
	}
	co_await engine::WaitRealtime(0.3f);
	if(drops.empty())
		victoryNoLoot->SetActive(true);
	// Drops beyond the fourth are not shown. A null drop still takes its place, with an empty
	// sprite name.
	for(size_t i = 0; i < drops.size() && i < victoryLoot.size(); ++i)
	{
		engine::Image* loot = victoryLoot[i];
		loot->GetObject()->SetActive(true);
		loot->SetSprite(BattleWidgets::Sprite(art, drops[i] ? drops[i]->icon.sprite : std::string()), 130, 130);
		BattleWidgets::Restart(loot->GetObject(), "fadein");
		co_await engine::WaitRealtime(0.3f);
	}
	BattleWidgets::SetInteractable(victoryContinue, true);
}

// Resets the speed whether or not there is a popup to open.
void BattleView::ShowBattleLost()
{
	if(!built)
		return;
	speed->Reset();
	if(defeatPopup)
		defeatPopup->Initialize();
}

void BattleView::FadeOut()
{
	if(!built)
		return;
	speed->Reset();
}

// Works before and after BuildHud: the flag is kept for a button still to be made, and a button
// already there is disabled at once.
void BattleView::LockPause()
{
	pauseLocked = true;
	if(pauseButton)
		pauseButton->SetInteractable(false);
}

bool BattleView::PauseLocked() const
{
	return pauseLocked;
}

engine::Button* BattleView::PauseButton() const
{
	return pauseButton;
}

// The player's speed stands for both counters, which open the same tooltip; null while there is no
// counter.
engine::Object* BattleView::InitiativeControl() const
{
	return playerSpeed ? playerSpeed->GetObject() : nullptr;
}

engine::Object* BattleView::ContinueControl() const
{
	return victoryContinue ? victoryContinue->GetObject() : nullptr;
}

engine::Image* BattleView::OkButtonImage() const
{
	return victoryContinue ? victoryContinue->GetObject()->GetComponent<engine::Image>() : nullptr;
}

void BattleView::ContinueVictory()
{
	// Hiding the popup makes a second tap stop here, so one victory asks to leave the battle only
	// once.
	if(!victoryPopup || !victoryPopup->ActiveSelf())
		return;
	victoryPopup->SetActive(false);
	CombatEventManager::ExitCombat();
}
