// The Campaign's team selection and the start of a run.
#include "game/campaign/Campaign.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/campaign/UnitEntry.h"
#include "game/model/GameController.h"
#include "game/model/ListHandler.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	UnitEntry* EntryOf(engine::Object* object)
	{
		return object ? object->GetComponent<UnitEntry>() : nullptr;
	}

	// The first card of the list, shown or not, that holds the hero.
	UnitEntry* ListCardOf(const ObjectPooler& pool, const UnitInstance* hero)
	{
		for(const engine::Handle<engine::Object>& object : pool.objects)
			if(UnitEntry* entry = EntryOf(object.Get()); entry && entry->CurrentUnitInstance() == hero)
				return entry;
		return nullptr;
	}

	// The n-th card (from 0) the pool shows, in pool order.
	engine::Object* ShownCard(const ObjectPooler& pool, int n)
	{
		// The count drops only for cards that pass the shown test, so hidden ones take no number:
		// with n = 1 and cards shown, hidden, shown, the third is returned.
		for(const engine::Handle<engine::Object>& object : pool.objects)
			if(object && object->ActiveInHierarchy() && n-- == 0)
				return object.Get();
		return nullptr;
	}

	// True means a card was there and took the call, not that its hero joined the team.
	bool TapShownCard(const ObjectPooler& pool, int n)
	{
		UnitEntry* entry = EntryOf(ShownCard(pool, n));
		if(!entry)
			return false;
		entry->SelectUnit();
		return true;
	}

	void ShowInRow(const ObjectPooler& pool, UnitInstance* hero)
	{
		engine::Object* free = pool.GetObject();
		if(!free)
			return;
		free->SetActive(true);
		if(UnitEntry* entry = EntryOf(free)) {
			entry->stageUnitTracker = nullptr;
			entry->Initialize(hero);
			// The same pair SelectUnit gives a chosen hero's list card; a free hero's card gets
			// (true, false).
			entry->EnableSelect(false, true);
		}
	}
}



// Rebuilds the view from nothing: the selection is cleared before the cards are dealt, so a team
// picked on an earlier visit does not carry over.
void Campaign::InitializeTeamSelect()
{
	ShowOnly(teamSelectView);
	if(LocaleObject* title = titleText.Get())
		title->UpdateText(UIBuilder::FindText("campaign.team_title"));
	selectedUnits.clear();
	unitEntries.ResetObjects();
	frontTeamEntries.ResetObjects();
	backTeamEntries.ResetObjects();
	GameController* game = GameController::instance.Get();
	if(game) {
		// The player's own list keeps this order, as the other screens see it.
		std::stable_sort(game->unitInstances.begin(), game->unitInstances.end(),
			[](const std::shared_ptr<UnitInstance>& a, const std::shared_ptr<UnitInstance>& b) {
				return ListHandler::SortTeamSelect(a.get(), b.get()) < 0;
			});
		for(const std::shared_ptr<UnitInstance>& hero : game->unitInstances) {
			// Locked heroes use up no card. Once the pool has none left the loop ends, so it is
			// the heroes last in the sort order that go unlisted.
			if(!hero || !hero->unlocked)
				continue;
			engine::Object* free = unitEntries.GetObject();
			if(!free)
				break;
			free->SetActive(true);
			if(UnitEntry* entry = EntryOf(free)) {
				entry->stageUnitTracker = nullptr;
				entry->Initialize(hero.get());
				entry->EnableSelect(true, false);
			}
		}
	}
	if(engine::ScrollRect* scroll = unitScroll.Get())
		scroll->SetNormalizedPosition({0.f, 1.f});
	// With nobody chosen yet, this writes a count of 0 and turns the start button off.
	UpdateTeamSelect();
}



// Redraws the count, both rows and the start button from selectedUnits, so callers change that
// list first.
void Campaign::UpdateTeamSelect()
{
	frontTeamEntries.ResetObjects();
	backTeamEntries.ResetObjects();
	const int chosen = static_cast<int>(selectedUnits.size());
	if(LocaleObject* count = heroesSelectedText.Get())
		count->UpdateText(TextHandler::UpdateStringDoubleInt(LocaleObject::CurrentLanguage(), count->locale, chosen,
			CampaignRules::teamSize).value_or(std::string()));
	if(chosen > 0) {
		// Sorts selectedUnits in place, so the run later gets its heroes in range order, not in
		// the order they were tapped. The pool sizes are the row limits.
		const CampaignRules::TeamRows rows = CampaignRules::PlaceTeam(selectedUnits,
			static_cast<int>(frontTeamEntries.Size()), static_cast<int>(backTeamEntries.Size()));
		for(UnitInstance* hero : rows.front)
			ShowInRow(frontTeamEntries, hero);
		for(UnitInstance* hero : rows.back)
			ShowInRow(backTeamEntries, hero);
	}
	if(engine::Button* start = startStageButton.Get())
		start->SetInteractable(chosen > 0);
}



// Ignores null, a hero already chosen and a fifth hero. The list card is found by its hero, not by
// position.
void Campaign::SelectUnit(UnitInstance* unitInstance)
{
	if(!unitInstance || static_cast<int>(selectedUnits.size()) >= CampaignRules::teamSize
			|| std::find(selectedUnits.begin(), selectedUnits.end(), unitInstance) != selectedUnits.end())
		return;
	selectedUnits.push_back(unitInstance);
	UpdateTeamSelect();
	if(UnitEntry* card = ListCardOf(unitEntries, unitInstance)) {
		card->EnableSelect(false, true);
		card->DisabledSprite();
		card->CheckIcon(true);
	}
}



// The list card is made selectable again even when the hero was not in the team, which leaves card
// and selection in agreement.
void Campaign::DeselectUnit(UnitInstance* unitInstance)
{
	const auto found = std::find(selectedUnits.begin(), selectedUnits.end(), unitInstance);
	if(found != selectedUnits.end())
		selectedUnits.erase(found);
	UpdateTeamSelect();
	if(UnitEntry* card = ListCardOf(unitEntries, unitInstance)) {
		card->EnableSelect(true, false);
		card->EnabledSprite();
		card->CheckIcon(false);
	}
}



void Campaign::BeginStageAttempt()
{
	GameController* game = GameController::instance.Get();
	if(!game || selectedUnits.empty())
		return;
	std::shared_ptr<StageAttempt> run = CampaignRules::BeginStageAttempt(*game, selectedStage, selectedUnits,
		defenseView && defenseView->ActiveSelf());
	// No run comes back when the stage is neither the current one nor the offer's; the view then
	// stays on team selection.
	if(!run)
		return;
	// A shared reference of the screen's own, so the run outlives its removal from the game.
	stageAttempt = run;
	InitializeStageProgress();
}



// Counts the cards shown in the list. Choosing a hero marks its card but does not hide it here, so
// the second hero is still card 1 after the first pick.
bool Campaign::SelectFirstUnit()
{
	return TapShownCard(unitEntries, 0);
}



bool Campaign::SelectSecondUnit()
{
	return TapShownCard(unitEntries, 1);
}



bool Campaign::SelectThirdUnit()
{
	return TapShownCard(unitEntries, 2);
}
