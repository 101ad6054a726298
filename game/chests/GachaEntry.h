// One chest's card on the chest screen: its art, name and description, the
// keys of it the player holds, its odds, and the buy button, which shows the
// free label while the chest's timer allows a free opening and otherwise the
// price: the keys when the player holds enough of them, else the chest's
// price. Below it a countdown to the next free opening runs once a second
// while the card is shown.
//
// The buy button raises EventManager::PurchaseGachaItem with the price the
// card shows (empty for a free opening); the screen tests it again before
// anything is paid.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ValueRecords.h"

#include <memory>

namespace engine {
class Image;
class Object;
}
class Currency;
class GachaItem;
class GachaItemTracker;
class LocaleObject;

class GachaEntry : public engine::Behaviour {
public:
	// Engine hooks: activation follows the wallet and starts the countdown.
	void OnEnable() override;
	void OnDisable() override;

	// Fill for a chest; none leaves the card empty.
	void Initialize(const GachaItem* newGachaItem);
	// The price rule, and the texts and icons that show it.
	void UpdateUI();
	// The appearance when the list is shown, and its reset.
	void FadeIn();
	void FadeOut();

	// Bound to the card's controls: the buy button, the odds, the key count.
	void PurchaseGachaItem();
	void SelectGachaItem();
	void SelectKey();

	// Build a card under a parent, hidden.
	static GachaEntry* Build(engine::Object* parent);
	static constexpr float width = 1000.f;
	static constexpr float height = 430.f;

public:
	engine::Handle<engine::Object> buyButton;
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> descText;
	engine::Handle<LocaleObject> costText;
	engine::Handle<LocaleObject> freeInText;
	engine::Handle<engine::Object> costView;
	engine::Handle<engine::Object> freeText;
	engine::Handle<engine::Image> costIcon;
	engine::Handle<engine::Image> keyIcon;
	engine::Handle<LocaleObject> keyText;
	engine::Handle<engine::Image> chestTop;
	engine::Handle<engine::Image> chestTopGlow;
	engine::Handle<engine::Image> chestBottom;
	engine::Handle<engine::Image> chestBottomGlow;

	const GachaItem* gachaItem = nullptr;
	const Currency* gachaKey = nullptr;
	std::shared_ptr<GachaItemTracker> gachaItemTracker;
	// What the next opening from this card costs; empty: free.
	Cost currentCost;

private:
	engine::Task<> UpdateTimer();
	void UpdateFreeIn();

	engine::ConnectionList subscriptions;
	engine::SequenceHandle timer;
};
