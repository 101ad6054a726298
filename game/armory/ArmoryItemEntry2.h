// One offer slot of the stage armory. The slot stands for one equipment
// type: once per visit it gathers the unlocked items of that type and draws
// one of them as its offer (ArmoryRules::DrawOffer), again after every
// refresh and after its offer is bought. It shows the offer's picture, name,
// rarity and type, collection level and price in tokens (red while the run's
// tokens fall short); a slot with no candidate stays empty. Tapping it
// raises EventManager::SelectItem with the offer, then SelectArmoryItem with
// the slot, which the screen answers.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Object;
}
class BattleItem;
class CollectionItem;
class ItemType;
class ItemTypeIcon;
class LocaleObject;
class StageAttempt;

class ArmoryItemEntry2 : public engine::Behaviour {
public:
	// Engine hooks: the price colour follows the tokens while active.
	void OnEnable() override;
	void OnDisable() override;

	// Gather this visit's candidates and draw the first offer.
	void Initialize();
	// Show an offer, or an empty slot for none.
	void Initialize(const BattleItem* newItem);
	// Draw the next offer and show it.
	void SelectRandomItem();
	void UpdateUI();
	// The refresh's fade out; showing an offer fades it in again.
	void FadeOut();
	// The tap.
	void SelectItem();

	// Build a slot of the given size under a parent.
	static ArmoryItemEntry2* Build(engine::Object* parent, float width, float height);

public:
	engine::Handle<LocaleObject> itemName;
	engine::Handle<LocaleObject> rarityText;
	engine::Handle<LocaleObject> costText;
	engine::Handle<LocaleObject> levelText;
	engine::Handle<engine::Object> maxLevelText;
	engine::Handle<engine::Image> icon;
	engine::Handle<engine::Image> frame;
	engine::Handle<ItemTypeIcon> itemTypeIcon;
	// The slot's type, dimmed, while there is nothing to offer.
	engine::Handle<engine::Image> emptyIcon;
	// The parts shown only with an offer.
	engine::Handle<engine::Object> details;

	const ItemType* itemType = nullptr;
	std::shared_ptr<CollectionItem> collectionItem;
	const BattleItem* item = nullptr;
	std::vector<const BattleItem*> itemList;
	std::shared_ptr<StageAttempt> stageAttempt;

private:
	engine::ConnectionList subscriptions;
};
