// The store, a popup every main screen may open over itself (the screen base
// shows it on a tab). Three tabs: gems (the design data's gem products, the
// first left out while a reward card runs), gold (the gold products) and VIP
// (a browser of the VIP levels with what each grants; the starting level is
// never shown). A header shows the player's VIP level and the points still
// needed for the next.
//
// A product priced in gems is paid and granted here; a real-money product is
// handed to the purchase service, which grants it when the purchase
// completes. Either way the store queues the purchase confirmation and hides
// at once, so that the confirmation follows; without the gems, it hides and
// the not-enough-currency popup follows. When the purchase service cannot
// sell anything, the gems tab says so under the products.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"
#include "game/ui/StoreTab.h"

namespace engine {
class Button;
class Image;
class Object;
class ScrollRect;
class Slider;
}
class IAPItem;
class LocaleObject;
class StoreItem;
class StoreItemEntry;
class VIPLevel;

class Store : public Popup, public InitializedWith<StoreTab> {
public:
	// Product cards the row holds, and the pause between their appearances.
	static constexpr int cards = 8;
	static constexpr float cardStagger = 0.065f;

	// Engine hooks: activation also listens to the wallet, VIP level-ups and
	// purchases; deactivation stops.
	void OnEnable() override;
	void OnDisable() override;
	// Before the first frame: the gem card tooltip, made in the screen's tooltips.
	void Start() override;

	// Open on a tab; VIP and None open the VIP browser on the player's level.
	void Initialize(StoreTab newStoreTab) override;
	// The tab buttons: nothing when the tab is already shown.
	void SelectGems();
	void SelectGold();
	void SelectVIP();
	// The VIP browser's arrows.
	void PreviousVipLevel();
	void NextVipLevel();
	// A product priced in gems, chosen on its card.
	void PurchaseStoreItem(const StoreItem* storeItem);
	// The VIP header.
	void UpdateUI();
	// The gem card's info button.
	void OpenGemCardTooltip();
	// A purchase made: queue its confirmation and hide.
	void IapItemPurchased(const IAPItem* iapItem);
	void StoreItemPurchased(const StoreItem* storeItem);

	// What the store shows.
	StoreTab CurrentTab() const;
	const VIPLevel* SelectedVipLevel() const;

	// Build the store under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Object> storeEntriesView;
	engine::Handle<engine::ScrollRect> storeEntriesScroll;
	engine::Handle<engine::Object> vipView;
	engine::Handle<engine::Object> prevButton;
	engine::Handle<engine::Object> nextButton;
	engine::Handle<engine::Object> vipPointsIcon;
	engine::Handle<engine::Object> maxVipLevelText;
	engine::Handle<engine::Object> rewardCardBonusView;
	engine::Handle<engine::Object> unavailableText;
	engine::Handle<engine::Object> gemCardTooltipInstance;
	engine::Handle<LocaleObject> currentVipText;
	engine::Handle<LocaleObject> nextVipText;
	engine::Handle<LocaleObject> vipProgressText;
	engine::Handle<LocaleObject> nextVipText2;
	engine::Handle<engine::Slider> vipProgressBar;
	engine::Handle<LocaleObject> selectedVipText;
	engine::Handle<LocaleObject> goldBoostText;
	engine::Handle<LocaleObject> revivesText;
	engine::Handle<LocaleObject> defensesText;
	engine::Handle<LocaleObject> itemRefreshesText;
	engine::Handle<LocaleObject> reviveRewardText;
	// The tab buttons' pictures, gems, gold and VIP.
	engine::Handle<engine::Image> tabImages[3];
	ObjectPooler unlockRewardEntries;
	ObjectPooler rewardCardBonusEntries;
	ObjectPooler storeEntries;
	const VIPLevel* currentVipLevel = nullptr;
	const VIPLevel* selectedVipLevel = nullptr;
	StoreTab storeTab = StoreTab::None;

private:
	void LoadGemEntries();
	void LoadGoldEntries();
	void LoadEntries(const std::vector<const StoreItem*>& items, bool skipFirst);
	void LoadVip(const VIPLevel* level);
	void ShowTab(StoreTab tab);
	engine::Task<> FadeInEntries();
	int VipIndex(const VIPLevel* level) const;

	engine::ConnectionList storeSubscriptions;
	// Set while Initialize loads the tab it opens on.
	bool opening = false;
};
