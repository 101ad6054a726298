// The popups that follow a purchase and a VIP level-up, shown one at a time
// by the screen base from the popup queue.
//
// The purchase confirmation lists what the purchase gave (gold with the VIP
// bonus the store granted), plays the reward sound, and queues the store's
// tab again (gems after a real-money purchase, gold after one in gems), so
// that closing it, which hides it at once, brings the store back. The VIP
// level-up popup names the level reached and lists the rewards of every
// level gained since it was last shown, lower levels first.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"
#include "game/ui/StoreTab.h"

#include <vector>

namespace engine {
class Image;
class Object;
}
class IAPItem;
class LocaleObject;
class Reward;
class StoreItem;
class VIPLevel;

class PopupPurchaseSuccessful : public Popup, public InitializedWith<const IAPItem*>,
	public InitializedWith<const StoreItem*> {
public:
	static constexpr int entries = 6;

	void Initialize(const IAPItem* iapItem) override;
	void Initialize(const StoreItem* storeItem) override;
	// Hides at once, without the closing animation.
	void ClosePopup() override;

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Image> icon;
	ObjectPooler itemEntries;
	StoreTab storeTab = StoreTab::None;

private:
	void Begin(StoreTab tab);
	void ShowReward(const Reward& reward);
};


class PopupVipLevelUp : public Popup, public InitializedWith<std::vector<const VIPLevel*>> {
public:
	static constexpr int entries = 8;

	void Initialize(std::vector<const VIPLevel*> vipLevels) override;

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> vipLevelText;
	ObjectPooler itemEntries;
};
