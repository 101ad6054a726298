// The templates every screen makes its shared popups and tooltips from, one
// per kind: a function that builds the object under a parent (the engine
// then hands it back inactive). A template left empty leaves the screen's
// instance null, and every show operation for it does nothing, so a popup
// that is not built yet costs the screens nothing. The subsystems that build
// the store, the level-up popups and the tooltips set their templates here.
#pragma once

#include "game/model/EventManager.h"

class UITemplates {
public:
	using ObjectTemplate = EventManager::ObjectTemplate;

	// The game's templates, with the ones this folder builds set.
	static UITemplates& Shared();
	// The built-in templates.
	UITemplates();

	// The dim panel behind popups and the full-screen tooltip closer.
	static engine::Object* BuildPopupPanel(engine::Object* parent);
	static engine::Object* BuildCloseTooltipButton(engine::Object* parent);

public:
	ObjectTemplate popupPanel;
	ObjectTemplate genericPopup;
	ObjectTemplate closeTooltipButton;

	ObjectTemplate itemTooltip;
	ObjectTemplate abilityTooltip;
	ObjectTemplate currencyTooltip;
	ObjectTemplate statTooltip;
	ObjectTemplate statusEffectTooltip;
	ObjectTemplate enemyTooltip;
	ObjectTemplate combatDiceTooltip;
	ObjectTemplate conditionTooltip;
	ObjectTemplate dropRewardTooltip;

	ObjectTemplate popupNotEnoughCurrency;
	ObjectTemplate popupPurchaseEnergy;
	ObjectTemplate playerLevelUpPopup;
	ObjectTemplate popupRewardCardRewards;
	ObjectTemplate popupVipLevelUp;
	ObjectTemplate popupStore;
	ObjectTemplate popupPurchaseSuccessful;

	// The settings layer's language picker and credits.
	ObjectTemplate languagesTooltip;
	ObjectTemplate creditsTooltip;
};
