/*
 * Fills the hero screen from one current hero and carries out its level-up, evolution and unlock.
 * Start makes the bodies and then calls Initialize, which takes the hero from SceneParameters and
 * hands over to UpdateUI, which rewrites the widgets. LevelUp and Evolve leave the decision to
 * HeroProgress, act on the result it returns and then call UpdateUI again, as a quantity event
 * does. The gains of a level-up depend on order: GetPrevValues must run before the level changes
 * and UpgradeAnimations after it.
 */
#include "game/roster/UnitInfo.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/heroes/AbilityEntry.h"
#include "game/model/Adventurer.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/SceneParameters.h"
#include "game/model/UnitInstance.h"
#include "game/roster/HeroProgress.h"
#include "game/roster/HeroesTutorial.h"
#include "game/roster/PopupEvoInfo.h"
#include "game/roster/PopupHeroEvolved.h"
#include "game/roster/PopupHeroUnlocked.h"
#include "game/services/AudioController.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	// Calls SetActive only when the state differs, so repeated UpdateUI calls don't switch objects
	// that are already right. An empty handle is skipped.
	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get(); target && target->ActiveSelf() != shown)
			target->SetActive(shown);
	}

	void Show(const engine::Handle<LocaleObject>& text, bool shown)
	{
		if(LocaleObject* label = text.Get(); label && label->GetObject()->ActiveSelf() != shown)
			label->GetObject()->SetActive(shown);
	}

	// The label's own locale entry supplies the pattern for the value. If no string comes back,
	// the label is blanked rather than left with the previous hero's number.
	void SetFloat(const engine::Handle<LocaleObject>& label, float value)
	{
		if(LocaleObject* text = label.Get())
			text->UpdateText(TextHandler::UpdateStringSingleFloat(LocaleObject::CurrentLanguage(), text->locale, value)
				.value_or(std::string()));
	}

	void SetCurrency(const engine::Handle<LocaleObject>& label, int value)
	{
		if(LocaleObject* text = label.Get())
			text->UpdateText(TextHandler::UpdateCurrencyString(LocaleObject::CurrentLanguage(), text->locale, value)
				.value_or(std::string()));
	}

	void SetPair(const engine::Handle<LocaleObject>& label, int first, int second)
	{
		if(LocaleObject* text = label.Get())
			text->UpdateText(TextHandler::UpdateStringDoubleInt(LocaleObject::CurrentLanguage(), text->locale, first,
				second).value_or(std::string()));
	}

	void SetInteractable(const engine::Handle<engine::Button>& button, bool value)
	{
		if(engine::Button* target = button.Get())
			target->SetInteractable(value);
	}
}



UnitInfo::UnitInfo()
{
	Make({SharedObject::ItemTooltip, SharedObject::CurrencyTooltip, SharedObject::AbilityTooltip,
		SharedObject::PopupNotEnoughCurrency, SharedObject::PopupPurchaseEnergy});
	Make(SharedGroup::globalPopups);
	Make(SharedGroup::store);
}



void UnitInfo::OnEnable()
{
	BaseState::OnEnable();
	// The list holds every connection made here, so that OnDisable can drop them together; without
	// that, a second activation would subscribe the handlers twice.
	screenSubscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &UnitInfo::UpdateUI);
	screenSubscriptions += EventManager::OnNotEnoughCurrency.Subscribe(
		[this](const Currency* currency) { OpenPopupNotEnoughCurrency(currency); });
	screenSubscriptions += EventManager::OnAbilitySelected.Subscribe(this, &UnitInfo::ShowAbilityTooltip);
	screenSubscriptions += EventManager::OnCurrencySelected.Subscribe(
		[this](const Currency* currency) { ShowCurrencyTooltip(currency); });
	screenSubscriptions += EventManager::OnStoreSelected.Subscribe([this](StoreTab tab) { OpenStorePopup(tab); });
	screenSubscriptions += EventManager::OnItemSelected.Subscribe(
		[this](const Item* item) { ShowItemTooltip(item); });
}



void UnitInfo::OnDisable()
{
	screenSubscriptions.DisconnectAll();
	BaseState::OnDisable();
}



void UnitInfo::Start()
{
	BaseState::Start();
	// Bodies come first, because UpdateUI, reached through Initialize, picks the one to show from
	// unitObjects.
	MakeBodies();
	Initialize();
}



void UnitInfo::InstantiateTemplates()
{
	BaseState::InstantiateTemplates();
	engine::Object* layer = popupsTransform.Get();
	popupHeroEvolveInstance = Instantiate(&PopupHeroEvolved::Build, layer);
	popupHeroUnlockedInstance = Instantiate(&PopupHeroUnlocked::Build, layer);
	popupEvoInfoInstance = Instantiate(&PopupEvoInfo::Build, layer);
	// The tutorial gets the popup's component here because the popup doesn't exist until this
	// method has made it. heroesTutorial is set in Build; without one the step is skipped.
	if(engine::Object* unlocked = popupHeroUnlockedInstance.Get(); unlocked && heroesTutorial)
		heroesTutorial->popupHeroUnlocked = unlocked->GetComponent<PopupHeroUnlocked>();
}



void UnitInfo::Initialize()
{
	// The arrows step through SceneParameters and then call Initialize, so this assignment is what
	// moves the screen to another hero. With nothing selected, a hero already shown stays.
	if(SceneParameters::selectedUnit)
		currentUnit = SceneParameters::selectedUnit;
	// Opened without a choice (a tool, a test): the first hero of the list,
	// which the arrows then step on from.
	GameController* game = GameController::instance.Get();
	if(!currentUnit && game && !game->unitInstances.empty()) {
		currentUnit = game->unitInstances.front();
		SceneParameters::selectedUnit = currentUnit;
	}
	UpdateUI();
}



void UnitInfo::UpdateUI()
{
	GameController* game = GameController::instance.Get();
	UnitInstance* hero = currentUnit.get();
	if(!game || !hero || !hero->unit)
		return;
	const Adventurer& unit = *hero->unit;

	// The price, while the table has one for this level.
	if(hero->unlocked)
		if(const LevelUpCost* price = HeroProgress::LevelUpPrice(*game, hero->level)) {
			SetCurrency(levelUpGold, price->goldCost.quantity);
			SetCurrency(levelUpXP, price->xpCost.quantity);
		}
	EnableLevelUpButton();
	UpdateEvolve();
	// The second number is the cap from the player's level, not the game's highest: level 12 under
	// a cap of 20 is passed as 12 and 20. Without a player level the cap is 0.
	SetPair(levelText, hero->level, game->playerLevel ? game->playerLevel->maxHeroLevel : 0);
	SetFloat(powerText, hero->Power());
	SetFloat(healthText, hero->MaxHealth());
	SetFloat(attackText, hero->Attack());
	SetFloat(speedText, hero->Speed());

	// Bodies are matched by the address of their Adventurer, not by name, and the same pass hides
	// the previous hero's body.
	for(const HeroBody& body : unitObjects)
		Show(body.object, body.unit == &unit);
	if(LocaleObject* name = nameText.Get())
		name->UpdateText(unit.characterName);
	if(LocaleObject* title = titleText.Get())
		title->UpdateText(unit.title);
	UpdateAbilities();
}



void UnitInfo::EnableLevelUpButton()
{
	const GameController* game = GameController::instance.Get();
	const UnitInstance* hero = currentUnit.get();
	if(!game || !hero)
		return;
	Show(levelUpBadge, hero->CanBeLeveledUp());
	// The player level's cap leaves the control on: a tap says what the cap is.
	const bool belowMax = hero->level < game->globals->maxHeroLevel;
	// With a highest level of 60, an unlocked hero at 59 gets the button and the cost, and one at
	// 60 only this note. A locked hero below 60 gets neither cost nor note, and its button doesn't
	// react.
	Show(maxLevelText, !belowMax);
	SetInteractable(levelUpButton, belowMax && hero->unlocked);
	Show(costObject, belowMax && hero->unlocked);
}



void UnitInfo::UpdateEvolve()
{
	const GameController* game = GameController::instance.Get();
	const UnitInstance* hero = currentUnit.get();
	if(!game || !hero || !hero->unit)
		return;
	const UnitShard* shards = hero->unit->shardType;
	if(engine::Image* icon = shardIcon.Get(); icon && shards)
		icon->SetSprite(shards->icon.sprite, 96, 96);
	engine::Slider* bar = shardsBar.Get();
	if(hero->evoLevel >= Globals::EvolutionLevels) {
		Show(shardQuantity, false);
		Show(maxEvoText, true);
		if(bar)
			bar->SetValue(1.f);
	}
	else {
		Show(shardQuantity, true);
		Show(maxEvoText, false);
		const int owned = shards ? game->GetItemQuantity(shards) : 0;
		const int needed = hero->ShardsNeeded();
		SetPair(shardQuantity, owned, needed);
		if(bar)
			bar->SetValue(HeroProgress::ShardProgress(owned, needed));
	}
	// Filled stars come first: at evoLevel 3, indices 0 to 2 are filled and 3 to 6 are empty.
	for(int i = 0; i < stars; ++i)
		if(engine::Image* star = starIcons[static_cast<size_t>(i)].Get())
			star->SetSprite(i < hero->evoLevel ? starIcon : disabledStarIcon);
	// One control serves both actions, so either condition enables it; HeroProgress::Evolve
	// decides on the tap which of them takes place.
	const bool offered = hero->CanBeEvolved() || hero->CanBeUnlocked();
	Show(evoBadge, offered);
	SetInteractable(evoButton, offered);
	Show(evolveText, hero->unlocked);
	Show(unlockText, !hero->unlocked);
}



void UnitInfo::UpdateAbilities()
{
	abilityEntries.ResetObjects();
	const UnitInstance* hero = currentUnit.get();
	if(!hero || !hero->unit)
		return;
	const Adventurer& unit = *hero->unit;
	// This order is the order of the rows. A null entry is skipped below, so a hero without one of
	// these abilities leaves no gap.
	std::vector<const Ability*> shown = {unit.passiveAbility, unit.ability};
	shown.insert(shown.end(), unit.secondaryAbilities.begin(), unit.secondaryAbilities.end());
	shown.push_back(unit.criticalAbility);
	for(const Ability* ability : shown) {
		if(!ability)
			continue;
		engine::Object* row = abilityEntries.GetObject();
		if(!row)
			break;
		row->SetActive(true);
		if(auto* entry = row->GetComponent<AbilityEntry>())
			entry->Initialize(ability, hero);
	}
}



void UnitInfo::LevelUp()
{
	GameController* game = GameController::instance.Get();
	UnitInstance* hero = currentUnit.get();
	if(!game || !hero)
		return;
	// Taken before the level changes, since the old health, attack and speed can't be read back
	// afterwards. If the level-up is refused, the next attempt overwrites them.
	GetPrevValues();
	// Refusals return early: a popup for the player's cap, a currency event for missing gold or
	// experience, and nothing for other results. Only LeveledUp goes on to the refresh and the
	// animation.
	switch(HeroProgress::LevelUp(*game, *hero)) {
		case HeroProgress::LevelUpResult::AtPlayerCap:
			ShowGenericPopup(&maxHeroLevelPopup);
			return;
		case HeroProgress::LevelUpResult::NeedGold:
			EventManager::NeedCurrency(game->globals->softCurrency);
			return;
		case HeroProgress::LevelUpResult::NeedExperience:
			EventManager::NeedCurrency(game->globals->unitXP);
			return;
		case HeroProgress::LevelUpResult::LeveledUp:
			break;
		default:
			return;
	}
	UpdateUI();
	UpgradeAnimations();
	AnalyticsController::HeroUpgraded(hero->unit->name, hero->level);
	if(AudioController::instance)
		AudioController::instance->PlayHeroLevelUp();
}



void UnitInfo::GetPrevValues()
{
	if(const UnitInstance* hero = currentUnit.get()) {
		prevHealth = hero->MaxHealth();
		prevAttack = hero->Attack();
		prevSpeed = hero->Speed();
	}
}



void UnitInfo::UpgradeAnimations()
{
	const UnitInstance* hero = currentUnit.get();
	if(!hero)
		return;
	// The gain is the new value minus the saved one: health going from 500 to 540 gives 40.
	SetFloat(healthGainText, hero->MaxHealth() - prevHealth);
	SetFloat(attackGainText, hero->Attack() - prevAttack);
	SetFloat(speedGainText, hero->Speed() - prevSpeed);
	if(auto* tweens = engine::TweenSystem::Current(); tweens && gainsView) {
		// The box is built inactive, so it's switched on before its tweens run. Pausing "fadeout"
		// keeps a fade left over from an earlier level-up from dimming the box while the new gains
		// appear.
		Show(gainsView, true);
		tweens->Rewind("upgrade", gainsView.Get());
		tweens->Play("upgrade", gainsView.Get());
		tweens->Pause("fadeout", gainsView.Get());
	}
	// Clearing the values means that each animation needs its own GetPrevValues call first;
	// otherwise the whole stat would be shown as the gain.
	prevHealth = 0.f;
	prevAttack = 0.f;
	prevSpeed = 0.f;
}



// Runs when the "upgrade" fade completes. The box ends transparent but stays active.
void UnitInfo::FadeOut()
{
	if(auto* tweens = engine::TweenSystem::Current(); tweens && gainsView) {
		tweens->Rewind("fadeout", gainsView.Get());
		tweens->Play("fadeout", gainsView.Get());
	}
}



void UnitInfo::Evolve()
{
	GameController* game = GameController::instance.Get();
	UnitInstance* hero = currentUnit.get();
	if(!game || !hero || !hero->unit)
		return;
	const HeroProgress::EvolveResult result = HeroProgress::Evolve(*game, *hero);
	if(result == HeroProgress::EvolveResult::Evolved)
		ShowHeroEvolvePopup();
	else if(result == HeroProgress::EvolveResult::Unlocked) {
		ShowInstance<PopupHeroUnlocked>(popupHeroUnlockedInstance, hero);
		EventManager::UnlockHero();
	}
	else
		return;
	// Both outcomes come through here, so an unlock raises EvolveHero as well as UnlockHero.
	GetPrevValues();
	UpdateUI();
	AnalyticsController::HeroEvolved(hero->unit->name, hero->evoLevel);
	EventManager::EvolveHero();
}



void UnitInfo::ShowHeroEvolvePopup()
{
	ShowInstance<PopupHeroEvolved>(popupHeroEvolveInstance, currentUnit.get());
}



void UnitInfo::PreviousUnit()
{
	SceneParameters::PreviousHero();
	Initialize();
}



void UnitInfo::NextUnit()
{
	SceneParameters::NextHero();
	Initialize();
}



void UnitInfo::CloseHeroUnlockedPopup()
{
	if(engine::Object* object = popupHeroUnlockedInstance.Get())
		if(auto* popup = object->GetComponent<PopupHeroUnlocked>())
			popup->ClosePopup();
}



// Adds the current hero to the ability from the event. The BaseState qualifier is needed: this
// method hides the base's, and an unqualified call with two arguments wouldn't compile.
void UnitInfo::ShowAbilityTooltip(const Ability* ability)
{
	BaseState::ShowAbilityTooltip(currentUnit.get(), ability);
}



void UnitInfo::ShowShardTooltip()
{
	const UnitInstance* hero = currentUnit.get();
	if(hero && hero->unit && hero->unit->shardType)
		ShowItemTooltip(hero->unit->shardType);
}



void UnitInfo::OpenEvoInfoPopup()
{
	ShowInstance<PopupEvoInfo>(popupEvoInfoInstance, currentUnit.get());
}



void UnitInfo::Back()
{
	if(GameController* game = GameController::instance.Get())
		game->LoadScene(SceneIndex::Roster);
}
