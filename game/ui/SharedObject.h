// The popups and tooltips every screen may have, made by the screen base when
// the screen is created: one row each, in creation order, which is also
// their drawing order among the objects of one layer (later ones on top).
// A screen says which rows it makes (BaseState::Make); the dim panel, the
// generic popup and the tooltip closer are on every screen. The template of
// a row is in UITemplates, the screen's instance in BaseState, both found by
// the row's key.
//
// A new shared popup or tooltip is one more key and one more row here; the
// subsystem that builds it sets its template, and the screen base shows it
// through the interface its class takes the model by (InitializedWith.h).
#pragma once

#include <array>
#include <cstddef>

enum class SharedObject {
	PopupPanel,
	GenericPopup,
	PopupNotEnoughCurrency,
	PopupPurchaseEnergy,
	PlayerLevelUpPopup,
	PopupRewardCardRewards,
	PopupVipLevelUp,
	PopupStore,
	PopupPurchaseSuccessful,
	CloseTooltipButton,
	AbilityTooltip,
	CurrencyTooltip,
	ItemTooltip,
	StatTooltip,
	StatusEffectTooltip,
	EnemyTooltip,
	CombatDiceTooltip,
	ConditionTooltip,
	DropRewardTooltip,
};

// The screen layer a shared object is made under.
enum class SharedLayer {
	Popups,
	Tooltips,
};

struct SharedObjectRow {
	SharedObject key;
	// The screen's name for its instance, as logs and tools show it.
	const char* name;
	SharedLayer layer;
	// Made on every screen, whatever the screen asked for.
	bool always = false;
};

inline constexpr std::array sharedObjects = {
	SharedObjectRow{SharedObject::PopupPanel, "popupPanel", SharedLayer::Popups, true},
	SharedObjectRow{SharedObject::GenericPopup, "genericPopupInstance", SharedLayer::Popups, true},
	SharedObjectRow{SharedObject::PopupNotEnoughCurrency, "popupNotEnoughCurrency", SharedLayer::Popups},
	SharedObjectRow{SharedObject::PopupPurchaseEnergy, "popupPurchaseEnergy", SharedLayer::Popups},
	SharedObjectRow{SharedObject::PlayerLevelUpPopup, "playerLevelUpPopup", SharedLayer::Popups},
	SharedObjectRow{SharedObject::PopupRewardCardRewards, "popupRewardCardRewards", SharedLayer::Popups},
	SharedObjectRow{SharedObject::PopupVipLevelUp, "popupVipLevelUp", SharedLayer::Popups},
	SharedObjectRow{SharedObject::PopupStore, "popupStore", SharedLayer::Popups},
	SharedObjectRow{SharedObject::PopupPurchaseSuccessful, "popupPurchaseSuccessful", SharedLayer::Popups},
	SharedObjectRow{SharedObject::CloseTooltipButton, "closeTooltipButton", SharedLayer::Tooltips, true},
	SharedObjectRow{SharedObject::AbilityTooltip, "abilityTooltip", SharedLayer::Tooltips},
	SharedObjectRow{SharedObject::CurrencyTooltip, "currencyTooltip", SharedLayer::Tooltips},
	SharedObjectRow{SharedObject::ItemTooltip, "itemTooltip", SharedLayer::Tooltips},
	SharedObjectRow{SharedObject::StatTooltip, "statTooltip", SharedLayer::Tooltips},
	SharedObjectRow{SharedObject::StatusEffectTooltip, "statusEffectTooltip", SharedLayer::Tooltips},
	SharedObjectRow{SharedObject::EnemyTooltip, "enemyTooltip", SharedLayer::Tooltips},
	SharedObjectRow{SharedObject::CombatDiceTooltip, "combatDiceTooltip", SharedLayer::Tooltips},
	SharedObjectRow{SharedObject::ConditionTooltip, "conditionTooltip", SharedLayer::Tooltips},
	SharedObjectRow{SharedObject::DropRewardTooltip, "dropRewardTooltip", SharedLayer::Tooltips},
};

inline constexpr std::size_t sharedObjectCount = sharedObjects.size();

// A key's place in the table.
constexpr std::size_t Index(SharedObject key)
{
	return static_cast<std::size_t>(key);
}

// The rows that one switch of a screen makes together.
namespace SharedGroup {
	// The popups the queue shows: player level-up, reward-card rewards, VIP level-up.
	inline constexpr SharedObject globalPopups[] = {
		SharedObject::PlayerLevelUpPopup, SharedObject::PopupRewardCardRewards, SharedObject::PopupVipLevelUp};
	// The store and its purchase confirmation.
	inline constexpr SharedObject store[] = {SharedObject::PopupStore, SharedObject::PopupPurchaseSuccessful};
}

static_assert([]() {
	for(std::size_t i = 0; i < sharedObjects.size(); ++i)
		if(Index(sharedObjects[i].key) != i)
			return false;
	return true;
}(), "each row of sharedObjects sits at its key's place");
