// GameController: purchases.
#include "game/model/GameController.h"

// Hands each purchase call to the owned Purchases object with its arguments unchanged and returns
// the answer as it comes. Nothing is tested here, so any check of a pointer or amount belongs
// there.
std::optional<std::string> GameController::GetLocalizedPrice(const IAPItem* iapItem) const
{
	return purchases.LocalizedPrice(iapItem);
}



bool GameController::IapInProgress() const
{
	return purchases.InProgress();
}



PurchaseResult GameController::PurchaseStoreItem(const StoreItem* storeItem)
{
	return purchases.PurchaseStoreItem(storeItem);
}



PurchaseResult GameController::BuyShopItem(ShopItemTracker* shopItemTracker)
{
	return purchases.BuyShopItem(shopItemTracker);
}



int GameController::GoldBonus(int quantity) const
{
	return purchases.PlayerGoldBonus(quantity);
}
