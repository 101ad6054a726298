// What the player buys: the store's products for real money or for a game
// currency, and the market's offers. The rules of paying and granting live
// here, for the game's whole life, so that a purchase the platform's store
// reports after a change of screen, or at start for a purchase of an earlier
// run, is still granted.
//
// Real money: a screen raises EventManager::SelectIAP; this part asks the
// purchase service for the product and announces StartIapProcess (the
// screens block input). The service's notice ends it with EndIapProcess in
// every case; a completed purchase is granted once per transaction id: the
// id goes into the player's ledger, the product's rewards and reward card are
// granted, the starter pack is marked bought, and the save and the ledger
// are written at once before PurchaseIap is announced. A notice without an
// id, for a product the design data does not sell, or with an id already
// granted grants nothing. One purchase runs at a time.
//
// The ledger is a file of its own beside the save ("purchases.json": the
// ids granted), so that the save keeps its format. A ledger that cannot be
// read is kept aside as "purchases.json.damaged" and a new one begun.
//
// Game currencies: the price is tested, then paid once, whatever the product
// grants (gold with the VIP level's bonus, and its reward card). A market
// offer is bought once until the daily refresh draws new ones.
#pragma once

#include "engine/services/PurchaseService.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Catalog;
class IAPItem;
class PlayerRecords;
class RewardCard;
class ShopItemTracker;
class StoreItem;
class Wallet;
struct ModelContext;
struct PlayerState;

// How a purchase with a game currency went.
enum class PurchaseResult {
	// Paid and granted.
	Bought,
	// The price was not met: nothing paid; the caller offers the currency
	// (EventManager::NeedCurrency) once it has closed what it had open.
	NotEnoughCurrency,
	// Nothing to buy (no product, no price, nothing granted, already bought).
	Refused
};


class Purchases {
public:
	Purchases(ModelContext& context, const Catalog& catalog, PlayerRecords& records, Wallet& wallet);
	~Purchases();

	// Read the ledger and receive the purchase service's notices (after the
	// save is loaded), and stop before the game ends.
	void Connect(std::function<bool()> saveNow);
	void Disconnect();

	// The service; none when the game runs without one.
	engine::PurchaseService* Service() const;
	// The product's price as the store tells it; none when it cannot be bought.
	std::optional<std::string> LocalizedPrice(const IAPItem* iapItem) const;
	// Whether a purchase waits for its notice.
	bool InProgress() const;

	// Start buying a real-money product (the answer to OnIAPSelected).
	void SelectIap(const IAPItem* iapItem);
	// A notice of the service.
	void Receive(const engine::PurchaseNotice& notice);

	// A store product priced in a game currency.
	PurchaseResult PurchaseStoreItem(const StoreItem* storeItem);
	// A market offer.
	PurchaseResult BuyShopItem(ShopItemTracker* shopItemTracker);

	// The extra gold of the VIP bonus on a gold amount: bonus times amount in
	// single precision, halves rounded to the even neighbour (0.1 on 25 gives
	// 2, on 35 gives 4).
	static int GoldBonus(float goldBonus, int quantity);
	// The bonus of the player's VIP level on a gold amount.
	int PlayerGoldBonus(int quantity) const;

private:
	bool Granted(const std::string& transactionId) const;
	void UnlockCard(const RewardCard* rewardCard);
	std::filesystem::path LedgerPath() const;
	void ReadLedger();
	bool WriteLedger() const;

	ModelContext& context;
	PlayerState& state;
	const Catalog& catalog;
	PlayerRecords& records;
	Wallet& wallet;
	std::function<bool()> saveNow;
	engine::PurchaseService* connected = nullptr;
	// What the service's handler reaches this part through: gone once this
	// part disconnects, so a service that outlives the game calls nothing,
	// and one that goes first is never called back into.
	std::shared_ptr<Purchases*> receiver;
	// The product of the purchase under way.
	std::optional<std::string> pendingProduct;
};
