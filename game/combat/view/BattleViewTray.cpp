// The dice tray: the dice of the round with their staggered roll, their
// selection, assignment and payout, the reroll and confirm buttons, and the
// move buttons with their queue badges, all following the player's planning.
#include "game/combat/view/BattleView.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/PlayerController.h"
#include "game/combat/view/BattleWidgets.h"
#include "game/combat/view/Presented.h"
#include "game/combat/view/TrayInput.h"
#include "game/combat/view/UnitView.h"
#include "game/model/CombatDie.h"
#include "game/services/AudioController.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
	// The order here fixes the left-to-right order of the move buttons. moveButtons and movesShown
	// share its index, so MoveShown and MoveControl translate a MoveType into a button by
	// searching this list.
	constexpr MoveType moveTypes[] = {MoveType::Top, MoveType::Bottom, MoveType::Front, MoveType::Back};

	// A move button's arrow: up and down for the column moves, sideways for the rows.
	const char* MoveArrow(bool vertical, bool disabled)
	{
		if(vertical)
			return disabled ? "art/battle/move_vertical_disabled.svg" : "art/battle/move_vertical.svg";
		return disabled ? "art/battle/move_horizontal_disabled.svg" : "art/battle/move_horizontal.svg";
	}
}

// Needs combat to be set, since the battle's current die picks the face art. The child names given
// here (Glow, Result, Tokens, Queue, Number) and the tween ids (roll, hide, assign, unassign) are
// looked up again by the refresh and event code below, so a rename has to be made in both places.
void BattleView::BuildTray(engine::Object* hud)
{
	const std::filesystem::path& art = settings.contentFolder;
	engine::Image* panel = BattleWidgets::Picture("Tray", hud, {}, {0.5f, 1.f}, {0.f, -330.f}, {1080.f, 660.f});
	panel->SetSprite(art / "art/ui/panel.svg");
	panel->type = engine::Image::Type::Sliced;
	panel->borders = {24.f, 24.f, 24.f, 24.f};
	// Picture turns pointer hits off; the panel turns them back on so that a press between the
	// buttons lands on the tray.
	panel->raycastTarget = true;
	engine::Object* tray = panel->GetObject();
	const CombatDie* die = combat->Battle().currentCombatDie;
	for(int i = 0; i < TeamDice::DiceCount; ++i)
	{
		// The 1.5 centres a row of four: x is -285, -95, 95 and 285. Another DiceCount would need
		// another middle.
		const float x = (static_cast<float>(i) - 1.5f) * 190.f;
		engine::Button* button = BattleWidgets::MakeButton("Die" + std::to_string(i), tray,
			BattleWidgets::Sprite(art, die ? die->diceFace.sprite : "art/ui/die_face.svg"), "", {0.5f, 0.f}, {x, 150.f},
			{160.f, 160.f}, [this, i]() {
				// SelectDie comes before the audio check, so the die is selected even without
				// sound. Only an accepted tap is heard.
				if(input && input->SelectDie(i) && AudioController::instance)
				{
					// Read after SelectDie, so this is the new state: a die just switched on plays
					// the select sound, one switched off the deselect sound.
					const bool selected = input->heroDice.dice[static_cast<size_t>(i)].selected;
					selected ? AudioController::instance->PlaySelect() : AudioController::instance->PlayDeselect();
				}
			});
		engine::Object* object = button->GetObject();
		auto* glow = BattleWidgets::Picture("Glow", object, {}, {0.5f, 0.5f}, {0.f, 0.f}, {184.f, 184.f});
		glow->color = {1.f, 0.85f, 0.2f, 0.55f};
		glow->GetObject()->SetParent(object);
		glow->GetObject()->SetActive(false);
		BattleWidgets::Picture("Result", object, {}, {0.5f, 0.5f}, {0.f, 0.f}, {112.f, 112.f});
		engine::Text* tokens = BattleWidgets::Label("Tokens", object, "", 60.f, {0.5f, 0.f}, {0.f, -30.f},
			{160.f, 70.f});
		tokens->color = {1.f, 0.85f, 0.3f, 1.f};
		tokens->GetObject()->SetActive(false);
		// Two tweens share the id "roll", so one Restart by id plays the punch and the spin
		// together.
		object->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("roll", {0.35f, 0.35f}, 0.35f));
		object->AddComponent<engine::Tween>(engine::TweenSettings::Rotation("roll", -200.f, 0.f, 0.35f));
		object->AddComponent<engine::CanvasGroup>();
		// The slide runs from 0.6 to 0.95 s and the fade below from 0.65 to 0.95 s, so both end
		// together. The delay leaves time to read the payout shown before the die goes.
		object->AddComponent<engine::Tween>(engine::TweenSettings::Move("hide", {0.f, 0.f}, {0.f, 300.f}, 0.35f)
			.WithDelay(0.6f).WithEase(engine::Ease::InQuad));
		object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("hide", 1.f, 0.f, 0.3f).WithDelay(0.65f));
		// A die given to an ability sinks into the tray; one given back springs out.
		object->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("assign", {-0.2f, -0.2f}, 0.25f));
		object->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("unassign", {0.25f, 0.25f}, 0.25f));
		dieButtons.push_back(button);
	}
	rerollButton = BattleWidgets::MakeButton("RerollButton", tray, art / "art/battle/reroll.svg", "", {0.f, 0.f},
		{150.f, 380.f}, {150.f, 150.f}, [this]() {
			// The rest of the UI is told to update only when the reroll was accepted.
			if(input && input->Reroll())
				CombatEventManager::UpdateUI();
		});
	rerollText = BattleWidgets::Label("RerollText", rerollButton->GetObject(), "", 48.f, {1.f, 1.f}, {0.f, -10.f},
		{70.f, 60.f});
	confirmButton = BattleWidgets::MakeButton("ConfirmButton", tray, art / "art/ui/button_primary.svg",
		Say("battle.confirm"), {1.f, 0.f}, {-170.f, 380.f}, {280.f, 130.f}, [this]() {
			if(input)
				input->Confirm();
		});
	for(size_t i = 0; i < std::size(moveTypes); ++i)
	{
		const MoveType moveType = moveTypes[i];
		const bool vertical = moveType == MoveType::Front || moveType == MoveType::Back;
		// Gives -180, -60, 60 and 180, which centres the four move buttons between reroll and
		// confirm.
		const float x = -180.f + 120.f * static_cast<float>(i);
		engine::Button* button = BattleWidgets::MakeButton("Move" + std::to_string(static_cast<int>(moveType)), tray,
			art / MoveArrow(vertical, false), "", {0.5f, 0.f}, {x, 380.f}, {110.f, 110.f}, [this, moveType]() {
				if(input)
					input->ToggleMove(moveType);
			});
		// Hidden until the roll offers moves; shown and hidden by growing and shrinking.
		button->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Scale("show", {0.f, 0.f},
			{1.f, 1.f}, 0.22f).WithEase(engine::Ease::OutBack));
		// The button stays an active object at zero size, so being unseen is not enough to disable
		// it: RefreshTray also checks movesShown before it makes the button interactable.
		if(engine::RectTransform* rect = engine::RectTransform::Of(button->GetObject()))
			rect->localScale = {0.f, 0.f};
		engine::Image* badge = BattleWidgets::Picture("Queue", button->GetObject(), art / "art/battle/queue_badge.svg",
			{1.f, 0.f}, {-10.f, 10.f}, {48.f, 48.f});
		BattleWidgets::Label("Number", badge->GetObject(), "", 32.f, {0.5f, 0.5f}, {0.f, 0.f}, {48.f, 48.f});
		badge->GetObject()->SetActive(false);
		moveButtons.push_back(button);
	}
	// Both lists need one entry per button before the refresh below, which reads movesShown by
	// index without a bounds check.
	movesShown.assign(moveButtons.size(), false);
	rolling.assign(dieButtons.size(), false);
	RefreshTray();
}

// Brings the whole tray in line with the player's planning. It only reads the planning state, so
// it can be called after any change.
void BattleView::RefreshTray()
{
	if(!built)
		return;
	for(int i = 0; i < static_cast<int>(dieButtons.size()); ++i)
		RefreshDie(i);
	// Planning is true only with an input present, so the conditions below may use input once they
	// have tested planning.
	const bool planning = input && input->Planning();
	if(rerollButton)
		BattleWidgets::SetInteractable(rerollButton,
			planning && buttonsEnabled && input->HasSelection() && input->Rerolls() > 0);
	// Without an input the count reads 0.
	if(rerollText)
		rerollText->text = std::to_string(input ? input->Rerolls() : 0);
	if(confirmButton)
		BattleWidgets::SetInteractable(confirmButton, planning && buttonsEnabled);
	for(size_t i = 0; i < moveButtons.size(); ++i)
	{
		const MoveType moveType = moveTypes[i];
		// There may be no handler for a move, or no input at all; both count as not queued.
		MoverDropHandler* mover = input ? input->heroDice.GetMoveHandler(moveType) : nullptr;
		const bool queued = mover && mover->moveQueued;
		engine::Button* button = moveButtons[i];
		// Four things must hold: the button has been offered, the player is planning, the buttons
		// are enabled and the input accepts this move now.
		button->SetInteractable(movesShown[i] && planning && buttonsEnabled && input->CanQueue(moveType));
		// A queued move shows its arrow lit, any other its greyed arrow.
		if(auto* image = button->GetObject()->GetComponent<engine::Image>())
		{
			const bool vertical = moveType == MoveType::Front || moveType == MoveType::Back;
			const std::filesystem::path arrow = settings.contentFolder / MoveArrow(vertical, !queued);
			// The path is compared first, so a refresh that changes nothing does not set the
			// picture again.
			if(image->Sprite() != arrow)
				image->SetSprite(arrow, 128, 128);
		}
		// The queue badge is a planning mark: it goes when planning ends.
		if(engine::Object* badge = button->GetObject()->Find("Queue"))
		{
			badge->SetActive(queued && planning);
			// Queue numbers count from 0 and the badge from 1: the first queued move shows "1". An
			// unqueued move keeps its old text, which its hidden badge does not show.
			if(engine::Object* number = badge->Find("Number"); number && queued)
				number->GetComponent<engine::Text>()->text = std::to_string(mover->queueNumber + 1);
		}
	}
	for(auto& [unit, view] : units)
		view->UpdateManaUI();
}

// Grows or shrinks one move button. A call that asks for the state it already has returns early,
// so its tween is not played a second time.
void BattleView::ShowMove(size_t index, bool shown)
{
	if(index >= moveButtons.size() || movesShown[index] == shown)
		return;
	// Set before the tween and the refresh, because RefreshTray decides from it whether the button
	// takes presses. A button that is shrinking away is therefore already disabled.
	movesShown[index] = shown;
	engine::Object* button = moveButtons[index]->GetObject();
	if(auto* tween = button->GetComponent<engine::Tween>())
	{
		// A tween still under way is finished first, so the new direction starts from a settled
		// scale: Restart grows from 0 to 1, PlayBackwards shrinks from 1 to 0.
		tween->Complete(false);
		shown ? tween->Restart() : tween->PlayBackwards();
	}
	RefreshTray();
}

// Queues the visible roll of one die; the result itself is already in the input's dice. The index
// must be one of the tray's, which the OnDieRolled handler checks.
void BattleView::RollDie(int index)
{
	// The dice of one throw start their roll one after the other.
	const std::uint64_t frame = GetEngine().GetTime().FrameCount();
	// Dice reported in the same frame take slots 0, 1, 2, 3 and wait that many times rollGap. The
	// first die of a later frame starts again at slot 0, with no wait.
	rollSlot = frame == rollFrame ? rollSlot + 1 : 0;
	rollFrame = frame;
	// Marks the die as waiting, so that a RefreshTray in the meantime does not give away the new
	// face before the roll is seen.
	rolling[static_cast<size_t>(index)] = true;
	// The index is part of the timer's name, which keeps the timers of different dice apart.
	Invoke("Roll" + std::to_string(index), rollGap * static_cast<float>(rollSlot), [this, index]() {
		// Must be cleared before the RefreshDie below, which skips a die that is still marked.
		rolling[static_cast<size_t>(index)] = false;
		engine::Object* die = dieButtons[static_cast<size_t>(index)]->GetObject();
		// Undoes the slide and fade of the last payout; without it the die would roll out of place
		// and transparent.
		if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
			tweens->Rewind("hide", die);
		// The payout label of the last round is put away as well.
		if(engine::Object* tokens = die->Find("Tokens"))
			tokens->SetActive(false);
		RefreshDie(index);
		BattleWidgets::Restart(die, "roll");
		Present({Presented::Kind::Roll, {}, nullptr, nullptr, nullptr});
		Invoke("RollSound" + std::to_string(index), 0.05f, []() {
			if(AudioController::instance)
				AudioController::instance->PlayRoll();
		});
	});
}

bool BattleView::Rolling(int index) const
{
	// The bounds check lets this be asked before the tray is built, when the list is empty; the
	// answer is then false.
	return index >= 0 && static_cast<size_t>(index) < rolling.size() && rolling[static_cast<size_t>(index)];
}

// Tells whether the button is meant to be shown, not how large it is at the moment: it turns false
// as soon as the shrinking starts.
bool BattleView::MoveShown(MoveType moveType) const
{
	for(size_t i = 0; i < moveButtons.size(); ++i)
		if(moveTypes[i] == moveType)
			return movesShown[i];
	return false;
}

// Draws one die from the input's state. The index is not checked here, so callers pass one within
// dieButtons.
void BattleView::RefreshDie(int index)
{
	engine::Object* object = dieButtons[static_cast<size_t>(index)]->GetObject();
	// A die waiting for its turn in the throw keeps what it showed.
	if(Rolling(index))
		return;
	const Die* die = input ? &input->heroDice.dice[static_cast<size_t>(index)] : nullptr;
	// A die without a result, or a tray without an input, shows no button at all.
	object->SetActive(die && die->dieResult);
	if(!die || !die->dieResult)
		return;
	if(engine::Object* glow = object->Find("Glow"))
		glow->SetActive(die->selected);
	if(engine::Object* result = object->Find("Result"))
		if(auto* image = result->GetComponent<engine::Image>())
		{
			// Greying has two ways. An icon with a disabled sprite uses that sprite in plain
			// white; one without keeps its normal sprite and is darkened by the tint below.
			const Icon& icon = die->dieResult->icon;
			// An assigned die shows its face greyed.
			const std::string& sprite = die->assigned && !icon.disabledSprite.empty() ? icon.disabledSprite
				: icon.sprite;
			const std::filesystem::path path = BattleWidgets::Sprite(settings.contentFolder, sprite);
			if(image->Sprite() != path)
				image->SetSprite(path, 112, 112);
			// Set on each refresh, so a die that is given back loses the 0.45 tint again.
			image->color = die->assigned && icon.disabledSprite.empty() ? engine::Color{0.45f, 0.45f, 0.45f, 1.f}
				: engine::Color{1.f, 1.f, 1.f, 1.f};
		}
}

// Ties the tray to the battle's events. The handlers capture this view, so the connections kept
// here must not outlive it.
void BattleView::SubscribeTray()
{
	connections += CombatEventManager::OnDieRolled.Subscribe([this](Die* rolled) {
		// No input, or an index outside the tray, means the die is not one shown here, and the
		// event is ignored.
		const int index = input ? input->IndexOf(rolled) : -1;
		if(index < 0 || index >= static_cast<int>(dieButtons.size()))
			return;
		RollDie(index);
	});
	// The two events differ only in the tween they play. The ids are string literals, so the
	// pointer each handler captures stays valid for the whole run.
	for(auto [event, id] : {std::pair{&CombatEventManager::OnDieAssigned, "assign"},
			std::pair{&CombatEventManager::OnDieUnassigned, "unassign"}})
		connections += event->Subscribe([this, id](Die* changed) {
			const int index = input ? input->IndexOf(changed) : -1;
			if(index < 0 || index >= static_cast<int>(dieButtons.size()))
				return;
			BattleWidgets::Restart(dieButtons[static_cast<size_t>(index)]->GetObject(), id);
			// Updates the greying and the glow along with the punch.
			RefreshDie(index);
		});
	// The roll offers the moves; the end of planning keeps the queued ones.
	connections += CombatEventManager::OnMovesAvailable.Subscribe([this](TeamController* team) {
		// Moves are announced per team; only the one the input plays for changes these buttons.
		if(!input || team != input->heroDice.team)
			return;
		for(size_t i = 0; i < moveButtons.size(); ++i)
			ShowMove(i, true);
	});
	connections += CombatEventManager::OnMovesUnavailable.Subscribe([this](TeamController* team) {
		if(!input || team != input->heroDice.team)
			return;
		for(size_t i = 0; i < moveButtons.size(); ++i)
		{
			const MoverDropHandler* mover = input->heroDice.GetMoveHandler(moveTypes[i]);
			// A queued move stays on view as a reminder of what is about to happen; the others
			// shrink away.
			ShowMove(i, mover && mover->moveQueued);
		}
	});
	connections += CombatEventManager::OnDiceHidden.Subscribe([this]() {
		// Dice left unassigned show what they pay, one after the other.
		const int bonus = input ? input->heroDice.BonusDiceTokens() : 0;
		// The sequence below runs over several frames, so it keeps handles and not pointers: an
		// object destroyed in the meantime gives null and is passed over.
		std::vector<std::pair<engine::Handle<engine::Object>, int>> dice;
		for(size_t i = 0; input && i < dieButtons.size(); ++i)
		{
			// Dice paying for a move pay no tokens either: only free dice show a payout.
			const Die& die = input->heroDice.dice[i];
			// -1 stands for no payout. A free die pays its face's tokens plus the bonus, so 1
			// token with a bonus of 1 shows "+2". A payout of 0 still shows "+0", but without the
			// coin sound.
			const int payout = die.assigned || !die.dieResult ? -1 : die.dieResult->tokens + bonus;
			dice.emplace_back(engine::Handle<engine::Object>(dieButtons[i]->GetObject()), payout);
		}
		// The lambda captures nothing and takes the list by value: a coroutine keeps its
		// parameters for as long as it runs, while captures would be gone with the temporary
		// lambda.
		StartSequence([](std::vector<std::pair<engine::Handle<engine::Object>, int>> entries) -> engine::Task<> {
			for(auto& [handle, payout] : entries)
			{
				if(engine::Object* die = handle.Get())
				{
					if(payout >= 0)
						if(engine::Object* tokens = die->Find("Tokens"))
						{
							tokens->SetActive(true);
							// Appended: GCC 12 warns falsely (-Wrestrict) on "+" + std::to_string(payout).
							std::string& text = tokens->GetComponent<engine::Text>()->text;
							text = '+';
							text += std::to_string(payout);
							if(payout > 0 && AudioController::instance)
								AudioController::instance->PlaySound(AudioController::instance->coinSfx);
						}
					// Dice without a payout leave too. The delay in the hide tweens keeps the
					// label readable first.
					BattleWidgets::Restart(die, "hide");
				}
				// With four dice the hides start at 0, 0.1, 0.2 and 0.3 s, so the last die is gone
				// after about 1.25 s.
				co_await engine::Wait(0.1f);
			}
		}(std::move(dice)));
	});
}

// Gives null for an index without a button, which also covers a tray that is not built yet, so
// callers can ask at any time and test the result.
engine::Object* BattleView::DieControl(int index) const
{
	if(index < 0 || static_cast<size_t>(index) >= dieButtons.size())
		return nullptr;
	return dieButtons[static_cast<size_t>(index)]->GetObject();
}

engine::Object* BattleView::RerollControl() const
{
	return rerollButton ? rerollButton->GetObject() : nullptr;
}

engine::Object* BattleView::ConfirmControl() const
{
	return confirmButton ? confirmButton->GetObject() : nullptr;
}

engine::Object* BattleView::MoveControl(MoveType moveType) const
{
	// Bounded by both lists, so before the buttons exist the search finds nothing and gives null.
	for(size_t i = 0; i < std::size(moveTypes) && i < moveButtons.size(); ++i)
		if(moveTypes[i] == moveType)
			return moveButtons[i]->GetObject();
	return nullptr;
}
