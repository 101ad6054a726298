/*
 * Turns what the battle rules report into calls on the unit widgets and sends taps on heroes to
 * the tray input. Build fills the shared context with callbacks, creates the field, HUD and popup
 * canvases and then sets the built flag; until then the reports here return at once. Each report
 * about a unit finds its widget in the units map and skips a unit that has none. Bus subscriptions
 * keep the tray and widgets in step with planning.
 */
#include "game/combat/view/BattleView.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleLayers.h"
#include "game/combat/view/BattleSpeed.h"
#include "game/combat/view/StatusEffectText.h"
#include "game/combat/view/TrayInput.h"
#include "game/combat/view/UnitObject.h"
#include "game/combat/view/UnitView.h"
#include "game/model/Content.h"
#include "game/model/Globals.h"
#include "game/model/StageAttempt.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

BattleView::BattleView() = default;

BattleView::~BattleView() = default;

void BattleView::Build(const BattleViewSettings& newSettings, CombatController& newCombat, TrayInput* newInput)
{
	settings = newSettings;
	combat = &newCombat;
	input = newInput;
	// The rules start from the same seed; the fixed constant gives this stream a different start,
	// so what is shown at random does not reuse the rules' seed.
	random = engine::SeededRandom(settings.seed ^ 0x9e3779b97f4a7c15ull);
	BattleState& battle = combat->Battle();
	context.globals = battle.globals;
	context.language = settings.language;
	context.stage = battle.stageAttempt ? battle.stageAttempt->stage : nullptr;
	context.contentFolder = settings.contentFolder;
	// The context points at this view's random stream and its callbacks capture the view, so it is
	// usable only while the view lives.
	context.random = &random;
	context.onUnitTapped = [this](UnitController* unit) { TapUnit(unit); };
	context.onUnitHeld = [this](UnitController* unit) { OpenUnitInfo(unit); };
	context.homeOf = [this](const GridSpace* space) { return HomeOf(space); };
	// CanToggle alone is not enough here, since a toggle can also take a readied ability back; the
	// readiness check leaves only abilities that could still be readied.
	context.canPay = [this](const UnitController* unit) {
		return input && input->Planning() && !input->AbilityReady(unit) && input->CanToggle(unit);
	};
	// With a tray the planned choice counts; in a watched battle the unit's own flag does, and a
	// null unit is not ready.
	context.abilityReady = [this](const UnitController* unit) {
		return input ? input->AbilityReady(unit) : unit && unit->abilityReady;
	};
	const Content* content = settings.content;
	context.texts = [content](const std::string& id) -> const LocaleText* {
		return content ? content->texts.Find(id) : nullptr;
	};
	context.statusVisual = [globals = battle.globals](StatusEffectType type) -> const std::string* {
		return globals ? globals->GetStatusEffectVFX(type) : nullptr;
	};
	context.presented = [this](const Presented& presented) { Present(presented); };
	speed = std::make_unique<BattleSpeed>(GetEngine().GetTime(), settings.preferences);
	speed->Initialize();

	engine::Object* root = GetObject();
	engine::Canvas* fieldCanvas = engine::Canvas::Create("Field", BattleLayers::field, root);
	field = fieldCanvas->GetObject();
	BuildField(field);
	engine::Canvas* hudCanvas = engine::Canvas::Create("Hud", BattleLayers::hud, root);
	BuildHud(hudCanvas->GetObject());
	BuildTray(hudCanvas->GetObject());
	engine::Canvas* popupCanvas = engine::Canvas::Create("Popups", BattleLayers::popups, root);
	BuildPopups(popupCanvas->GetObject());
	// Must be set before the two calls below: while it is false, EnableButtons only stores its
	// flag and RefreshUI returns without drawing anything.
	built = true;
	// This subscription is not added to the connections list, so OnDisable does not disconnect it.
	if(input)
		input->onChanged.Subscribe([this]() { RefreshTray(); }).Release();
	EnableButtons(false);
	RefreshUI();
}

UnitView* BattleView::ViewOf(const UnitController* unit) const
{
	auto found = units.find(unit);
	return found == units.end() ? nullptr : found->second;
}

// The press area is found by its child name, so that name must match the one used in the unit's
// widget.
engine::Object* BattleView::UnitControl(const UnitController* unit) const
{
	UnitView* shown = ViewOf(unit);
	return shown ? shown->GetObject()->Find("Press") : nullptr;
}

// Valid only after Build, which creates the speed.
BattleSpeed& BattleView::Speed()
{
	return *speed;
}

PopupPause* BattleView::Pause() const
{
	return pausePopup;
}

PopupBattleDefeat* BattleView::Defeat() const
{
	return defeatPopup;
}

InitiativeTooltip* BattleView::Initiative() const
{
	return initiativeTooltip;
}

void BattleView::RefreshUI()
{
	if(!built)
		return;
	UpdateTokens();
	RefreshTray();
	for(auto& [unit, view] : units)
		view->UpdateHealthText();
}

void BattleView::TapUnit(UnitController* unit)
{
	if(!unit)
		return;
	// An enemy's tap opens its information whether or not the buttons are enabled.
	if(unit->playerSide != PlayerSide::Player)
	{
		OpenUnitInfo(unit);
		return;
	}
	// A hero's tap readies or unreadies its ability, and only in planning.
	if(input && buttonsEnabled && input->CanToggle(unit))
		input->ToggleAbility(unit);
}

// Build ends by setting this to false, so an enabling sent before the build does not last.
void BattleView::EnableButtons(bool enabled)
{
	buttonsEnabled = enabled;
	if(!built)
		return;
	RefreshTray();
}

void BattleView::ShowBlocked(const UnitController& unit, float delay)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->Immune(delay);
}

void BattleView::ShowMiss(const UnitController& unit, float delay)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->Miss(delay);
}

void BattleView::ShowDamage(const UnitController& unit, float shownDamage, bool boosted, float delay)
{
	if(!built)
		return;
	UnitView* view = ViewOf(&unit);
	if(!view)
		return;
	// The report carries no damage type, so each hit is shown as physical. The number and the bar
	// get the same delay to keep them together.
	view->AddDamageString(shownDamage, DamageType::Physical, boosted, delay);
	view->UpdateDamageBar(delay, shownDamage);
}

void BattleView::ShowHeal(const UnitController& unit, float healed, bool boosted, float delay)
{
	if(!built)
		return;
	// Queued like every number, so a busy pool delays a heal instead of
	// dropping it; the bar fills as the number shows.
	if(UnitView* view = ViewOf(&unit))
		view->AddDamageString(healed, DamageType::Healing, boosted, delay);
}

void BattleView::ShowText(const UnitController& unit, const LocaleText* text)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->AddCombatString(text, 0.f);
}

void BattleView::ShowShieldGained(const UnitController& unit, float shield, bool boosted, float delay)
{
	// Zero or less is dropped before rounding, so no 0 floats up; a shield of 0.2 shows as 1 and
	// one of 12.5 as 13.
	if(!built || shield <= 0.f)
		return;
	// The whole shield, rounded up, at the size of a hit of that strength.
	if(UnitView* view = ViewOf(&unit))
		view->AddDamageString(std::ceil(shield), DamageType::Shields, boosted, delay);
}

// Only tells the widget whether its next step is forced; nothing here starts the movement.
void BattleView::UnitMoved(const UnitController& unit, bool forcedMove)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->NextStepForced(forcedMove);
}

void BattleView::UnitDied(const UnitController& unit)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit); view && view->Body())
		view->Body()->PlayAnimation(AnimationTrigger::Death01);
}

void BattleView::UnitEscaped(const UnitController& unit)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->Fade(0.6f);
}

void BattleView::UnitRemoved(const UnitController& unit)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->Remove();
}

void BattleView::ShowCrits(const TeamController& team)
{
	if(!built)
		return;
	// Sorting a copy leaves the team's own order untouched, and the stable sort keeps units that
	// compare equal in team order.
	std::vector<UnitController*> sorted(team.unitControllers.begin(), team.unitControllers.end());
	std::stable_sort(sorted.begin(), sorted.end(), CombatController::SortUnitsByPosition);
	std::vector<engine::Handle<UnitView>> critting;
	for(UnitController* unit : sorted)
		if(unit && unit->HasCrit())
			if(UnitView* view = ViewOf(unit))
				critting.emplace_back(view);
	// The list is passed as a parameter, not captured: a coroutine keeps its parameters in its own
	// frame, while the captures would go with the temporary lambda at the first wait. Handles are
	// used because a widget may be destroyed during the sequence.
	StartSequence([](std::vector<engine::Handle<UnitView>> views) -> engine::Task<> {
		for(engine::Handle<UnitView>& view : views)
		{
			if(UnitView* shown = view.Get())
				shown->ShowCrit();
			// The wait also follows a widget that is gone, so the rhythm holds: three units flash
			// at about 0, 0.15 and 0.3 seconds.
			co_await engine::Wait(0.15f);
		}
	}(std::move(critting)));
}

void BattleView::HideCrit(const UnitController& unit)
{
	if(!built)
		return;
	if(UnitView* view = ViewOf(&unit))
		view->HideCrit();
}

void BattleView::OnEnable()
{
	connections += CombatEventManager::OnUIUpdate.Subscribe([this]() { RefreshUI(); });
	// The tray's dice and move buttons follow the planning.
	SubscribeTray();
	connections += CombatEventManager::OnAbilityReadied.Subscribe([this](UnitController* unit) {
		if(UnitView* view = ViewOf(unit))
			view->ReadyAbility(true);
		RefreshTray();
	});
	// Taking an ability back and using it both end its ready look, so one handler serves both
	// events.
	for(auto* event : {&CombatEventManager::OnAbilityUnreadied, &CombatEventManager::OnAbilityUsed})
		connections += event->Subscribe([this](UnitController* unit) {
			if(UnitView* view = ViewOf(unit))
				view->ReadyAbility(false);
			RefreshTray();
		});
	connections += CombatEventManager::OnUnitStateUpdated.Subscribe([this](UnitController* unit) {
		if(UnitView* view = ViewOf(unit))
			view->InitializeManaUI();
	});
	// Status labels play during planning and stop when combat starts; a widget may have no label.
	connections += CombatEventManager::OnPlanningStarted.Subscribe([this]() {
		for(auto& [unit, view] : units)
			if(view->StatusLabel())
				view->StatusLabel()->StartPlaying();
	});
	connections += CombatEventManager::OnCombatStarted.Subscribe([this]() {
		for(auto& [unit, view] : units)
			if(view->StatusLabel())
				view->StatusLabel()->StopPlaying();
	});
	connections += CombatEventManager::OnCombatQuit.Subscribe([this]() { speed->Reset(); });
	connections += CombatEventManager::OnCombatExit.Subscribe([this]() { speed->Reset(); });
}

// From here the view no longer hears the battle being quit or exited; the reset in OnDestroy still
// restores the time scale.
void BattleView::OnDisable()
{
	connections.DisconnectAll();
}

void BattleView::OnDestroy()
{
	// Whatever way the battle is left, no later screen runs paused or fast.
	if(speed)
		speed->Reset();
}

std::string BattleView::Say(const char* id) const
{
	return BattleViewContext::Say(&context, id);
}
