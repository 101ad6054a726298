// The stage armory, scene 10: where a stage run spends its combat tokens
// between battles. The Campaign's armory marker and every won battle that
// was not the boss group's lead here; Continue leads back to the run's map.
//
// It shows the run's heroes as cards (the first one selected on entry), one
// offer per equipment type drawn from the player's unlocked items, the run's
// tokens and the battles left. Tapping an offer opens the equip popup for the
// selected hero; over an occupied slot the replace popup asks first. The
// refresh draws every offer anew: free a few times per visit by VIP level,
// then at a price that rises with each refresh.
//
// The purchase (ConfirmEquipItem) buys only the offer the player tapped and
// only while it is still offered, so that a second tap on a closing popup or
// a request left over from a refresh buys nothing; the rules re-test the
// tokens. A refresh does not start while one runs, nor a second exit.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/armory/ArmoryRules.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/BaseState.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
}
class ArmoryHeroEntry;
class ArmoryItemEntry2;
class ArmoryTutorial;
class BattleItem;
class Item;
class LocaleObject;
class StageAttempt;
class StageUnitTracker;

class Armory2 : public BaseState {
public:
	static constexpr int heroCards = 4;
	// The timed sequences' pauses: between slots as they fill, a refresh's
	// steps, the wait before the Campaign loads.
	static constexpr float loadStep = 0.1f;
	static constexpr float refreshStep = 0.05f;
	static constexpr float refreshPause = 0.3f;
	static constexpr float exitDelay = 0.35f;

	Armory2();

	// Engine hooks: activation adds the screen's subscriptions to the
	// base's; start shows the game's run and fills the offers.
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;
	// The shared popups, then the screen's own.
	void InstantiateTemplates() override;

	// Show a run: its heroes, tokens and battles left, with the refresh
	// prices of a new visit; none shows an empty armory.
	void Initialize(std::shared_ptr<StageAttempt> newStageAttempt);
	void UpdateUI();
	// The refresh control: pays and draws every offer anew.
	void ManualRefreshItems();
	bool Refreshing() const;

	// Offers: a tap by slot position, the equip popup for a battle item, the
	// slot remembered for the purchase, the tooltip of an item.
	void SelectItem(int index);
	void SelectItem(const Item* item);
	void OpenEquipItemPopup(const BattleItem* battleItem);
	void SelectArmoryItem(ArmoryItemEntry2* newArmoryItemEntry);
	void DeselectItem(const Item* item);

	// Heroes: the one purchases go to, by hero or card position, and its
	// unit info popup.
	void SelectUnit(StageUnitTracker* stageUnitTracker);
	void SelectUnit(int index);
	void OpenUnitInfoPopup(StageUnitTracker* targetStageUnitTracker);

	// The purchase of the tapped offer for the selected hero, and the replace
	// popup that asks first over an occupied slot.
	void ConfirmEquipItem(const BattleItem* item);
	void ReplaceItem(const BattleItem* battleItem1, const BattleItem* battleItem2);

	// Continue: back to the run's map.
	void ExitArmory();

public:
	ObjectPooler armoryHeroEntries;
	std::vector<engine::Handle<ArmoryItemEntry2>> armoryItemEntries;
	engine::Handle<engine::Button> refreshButton;
	engine::Handle<engine::Object> freeRefreshText;
	engine::Handle<engine::Object> refreshCostView;
	engine::Handle<LocaleObject> refreshButtonText;
	engine::Handle<LocaleObject> tokensText;
	engine::Handle<LocaleObject> battlesRemainingText;
	engine::Handle<engine::Object> fadeAnimation;
	engine::Handle<engine::Object> popupEquipItemInstance;
	engine::Handle<engine::Object> popupUnitInfoInstance;
	engine::Handle<engine::Object> popupReplaceItemInstance;
	engine::Handle<ArmoryTutorial> armoryTutorial;

	ArmoryRefreshes refreshes;
	engine::Handle<ArmoryItemEntry2> selectedArmoryItem;
	StageUnitTracker* selectedUnit = nullptr;
	engine::Handle<ArmoryHeroEntry> selectedHeroEntry;
	std::shared_ptr<StageAttempt> stageAttempt;

protected:
	void Build() override;

private:
	engine::Task<> LoadItems();
	engine::Task<> RefreshItems();
	engine::Task<> LoadCampaign();
	ArmoryHeroEntry* HeroEntry(engine::Object* card) const;

	engine::ConnectionList armorySubscriptions;
	bool refreshing = false;
	bool leaving = false;
};
