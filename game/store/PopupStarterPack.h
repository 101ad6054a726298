// The starter pack: one real-money bundle offered for a while after the
// first start of the game. Home opens it by itself once (see
// Home::ShowStarterPackOnEntry) and from its button while the offer runs.
// It shows the bundle's rewards, the time left and the purchase service's
// price (the button disabled and "Unavailable" shown without one); once the
// bundle is bought it turns to its thank-you view. The game model marks the
// pack bought when the purchase completes, wherever the player is.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Object;
}
class IAPItem;
class LocaleObject;

class PopupStarterPack : public Popup, public InitializedWith<> {
public:
	static constexpr int rewardSlots = 4;

	void OnEnable() override;
	void OnDisable() override;

	void Initialize() override;
	void BuyIAP();
	void OnIapPurchased(const IAPItem* iapItem);
	void ShowPurchasedView();

	static engine::Object* Build(engine::Object* parent);

public:
	const IAPItem* starterPackIap = nullptr;
	engine::Handle<engine::Button> purchaseButton;
	engine::Handle<LocaleObject> noPriceText;
	engine::Handle<LocaleObject> costText;
	engine::Handle<LocaleObject> durationText;
	std::vector<engine::Handle<engine::Image>> rewardImages;
	std::vector<engine::Handle<LocaleObject>> rewardTexts;
	std::vector<engine::Handle<engine::Image>> purchasedRewardImages;
	std::vector<engine::Handle<LocaleObject>> purchasedRewardTexts;
	engine::Handle<engine::Object> defaultView;
	engine::Handle<engine::Object> purchasedView;

private:
	void ShowRewards(std::vector<engine::Handle<engine::Image>>& images,
		std::vector<engine::Handle<LocaleObject>>& texts);

	engine::Connection purchases;
};
