/*
 * Carries store-service purchases from request to grant, and sells store and market items for
 * in-game currency. Connect loads the ledger of granted transactions and registers for notices,
 * SelectIap starts one product at a time, and Receive grants a completed purchase when its notice
 * arrives, whether during the request or later. The pending product marks the request in flight,
 * while the list of granted transaction ids, held in the player state and written to the ledger,
 * keeps a repeated notice from paying twice. Purchases with currency need no notice: they check
 * the cost, pay and grant within the call.
 */
#include "game/model/Purchases.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/services/Services.h"
#include "game/model/AnalyticsController.h"
#include "game/model/Catalog.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/ModelContext.h"
#include "game/model/PlayerRecords.h"
#include "game/model/PlayerState.h"
#include "game/model/Wallet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {
	constexpr std::string_view ledgerName = "purchases.json";
}

// Nothing is read or registered yet; the ledger and the notice handler wait for Connect.
Purchases::Purchases(ModelContext& context, const Catalog& catalog, PlayerRecords& records, Wallet& wallet)
	: context(context), state(context.state), catalog(catalog), records(records), wallet(wallet)
{
}



Purchases::~Purchases()
{
	Disconnect();
}



void Purchases::Connect(std::function<bool()> newSaveNow)
{
	saveNow = std::move(newSaveNow);
	// Read before the handler is registered, so that a notice arriving at once is already checked
	// against the transactions granted earlier. It is read even when there is no service.
	ReadLedger();
	connected = Service();
	if(!connected)
		return;
	// The handler holds only a weak pointer to this holder, so a notice that comes after the
	// holder is gone never reaches a destroyed object. Connecting to another service replaces the
	// holder, which also silences the handler left with the former one.
	receiver = std::make_shared<Purchases*>(this);
	connected->SetNoticeHandler([weak = std::weak_ptr<Purchases*>(receiver)](const engine::PurchaseNotice& notice) {
		if(const std::shared_ptr<Purchases*> alive = weak.lock())
			(*alive)->Receive(notice);
		else
			engine::Log::Warning("purchases: notice for {} after the game ended; nothing is granted", notice.productId);
	});
}



void Purchases::Disconnect()
{
	// The service keeps its handler; dropping the holder is what stops notices from getting
	// through.
	receiver.reset();
	connected = nullptr;
	pendingProduct.reset();
}



engine::PurchaseService* Purchases::Service() const
{
	// Looked up afresh at each call, which lets SelectIap notice that the service has been
	// exchanged since Connect.
	const engine::Services* services = context.environment.services;
	return services ? services->purchases.get() : nullptr;
}



std::optional<std::string> Purchases::LocalizedPrice(const IAPItem* iapItem) const
{
	engine::PurchaseService* service = Service();
	if(!iapItem || !service || !service->Available() || iapItem->androidPurchaseId.empty())
		return std::nullopt;
	return service->LocalizedPrice(iapItem->androidPurchaseId);
}



bool Purchases::InProgress() const
{
	return pendingProduct.has_value();
}



void Purchases::SelectIap(const IAPItem* iapItem)
{
	if(!iapItem)
		return;
	// One request at a time: a second tap, or another product, is turned away until Receive or
	// Disconnect clears the pending one.
	if(pendingProduct) {
		engine::Log::Info("purchases: {} waits for its answer; {} is not started", *pendingProduct,
			iapItem->androidPurchaseId);
		return;
	}
	// A service put in after the start (a developer switch, a test) is listened to first.
	if(Service() != connected)
		Connect(saveNow);
	engine::PurchaseService* service = connected;
	if(!service) {
		engine::Log::Warning("purchases: no purchase service; {} cannot be bought", iapItem->androidPurchaseId);
		return;
	}
	// Set before the request goes out. If the notice came during the call and this were set
	// afterwards, nothing would clear it and later purchases would be turned away.
	pendingProduct = iapItem->androidPurchaseId;
	EventManager::StartIapProcess();
	// The notice may come before this returns.
	service->Purchase(iapItem->androidPurchaseId);
}



void Purchases::Receive(const engine::PurchaseNotice& notice)
{
	// A notice for some other product leaves the pending one waiting, but is still handled below,
	// so a purchase that was not requested just now can be granted too.
	if(pendingProduct && *pendingProduct == notice.productId)
		pendingProduct.reset();
	if(notice.outcome == engine::PurchaseOutcome::Completed) {
		const IAPItem* iapItem = catalog.GetIAPItem(notice.productId);
		if(!iapItem)
			engine::Log::Warning("purchases: {} completed, but the game sells no such product; nothing is granted",
				notice.productId);
		else if(notice.transactionId.empty())
			engine::Log::Warning("purchases: {} completed without a transaction id; nothing is granted",
				notice.productId);
		else if(Granted(notice.transactionId))
			engine::Log::Info("purchases: {} ({}) was granted before; not again", notice.productId,
				notice.transactionId);
		else {
			// Listed before the save and the ledger write below, so the id is already part of the
			// state when they run.
			state.grantedPurchases.push_back(notice.transactionId);
			for(const Reward& reward : iapItem->rewards)
				wallet.AddItemQuantity(reward);
			UnlockCard(iapItem->rewardCard);
			// Compares records by address, so it holds only when the catalog returns the very
			// record the design data points to.
			if(iapItem == context.Design().starterPackIap)
				state.starterPackPurchased = true;
			// On disk before anything else happens: the store will not tell again.
			if(!saveNow || !saveNow())
				context.RequestSave();
			WriteLedger();
			// Announced after the grant, so listeners find the rewards already in the wallet.
			EventManager::PurchaseIap(iapItem);
		}
	}
	else
		engine::Log::Info("purchases: {} did not go through", notice.productId);
	// Ends the process for every notice, including failed purchases and those that granted
	// nothing, so whatever StartIapProcess began is not left open.
	EventManager::EndIapProcess();
}



PurchaseResult Purchases::PurchaseStoreItem(const StoreItem* storeItem)
{
	engine::Log::Info("PurchaseStoreItem");
	if(!storeItem || !storeItem->cost.currency)
		return PurchaseResult::Refused;
	// A product that grants nothing is not sold.
	if(storeItem->rewards.empty() && !storeItem->rewardCard)
		return PurchaseResult::Refused;
	// Checked before anything changes: a refusal up to this point leaves the wallet and the
	// rewards untouched.
	if(!wallet.CheckCurrencyCost(storeItem->cost))
		return PurchaseResult::NotEnoughCurrency;
	// Paid once, whatever the product grants.
	wallet.RemoveCurrency(storeItem->cost);
	const Currency* gold = context.Design().softCurrency;
	for(const Reward& listed : storeItem->rewards) {
		// Works on a copy, since the bonus below would otherwise be added to the design data's own
		// record and grow with each purchase.
		Reward reward(listed);
		// Testing gold first keeps a reward without an item from matching a missing soft currency.
		if(gold && reward.item == gold) {
			// Worked out from the listed quantity before it is raised: 1000 gold at a bonus of
			// 0.25 gives 250, and 1250 is granted.
			const int bonus = PlayerGoldBonus(reward.quantity);
			engine::Log::Info("Original Quantity = {}, Gold Bonus = {}", reward.quantity,
				state.vipLevel ? state.vipLevel->goldBonus : 0.f);
			engine::Log::Info("Bonus Gold = {}", bonus);
			reward.quantity += bonus;
		}
		wallet.AddItemQuantity(reward);
		AnalyticsController::GoldPurchased(reward.quantity);
		EventManager::PurchaseStoreItem(storeItem);
	}
	UnlockCard(storeItem->rewardCard);
	// A product of a reward card alone is announced too, so that the store
	// closes on it and confirms it.
	if(storeItem->rewards.empty())
		EventManager::PurchaseStoreItem(storeItem);
	return PurchaseResult::Bought;
}



PurchaseResult Purchases::BuyShopItem(ShopItemTracker* shopItemTracker)
{
	if(!shopItemTracker || !shopItemTracker->shopItem)
		return PurchaseResult::Refused;
	// Bought once until the next draw, however the purchase was reached (a
	// second tap on a closing confirmation, a tutorial, yesterday's offer).
	if(shopItemTracker->purchased) {
		engine::Log::Info("purchases: {} is sold out", shopItemTracker->shopItem->name);
		return PurchaseResult::Refused;
	}
	const ShopItem& shopItem = *shopItemTracker->shopItem;
	// Too little currency leaves the offer unsold, so it can be tried again once the player can
	// pay.
	if(!wallet.CheckCurrencyCost(shopItem.cost))
		return PurchaseResult::NotEnoughCurrency;
	// Marked before the wallet changes, so a second call set off by those changes would already
	// find the offer sold out.
	shopItemTracker->purchased = true;
	wallet.RemoveCurrency(shopItem.cost);
	wallet.AddItemQuantity(shopItem.reward);
	AnalyticsController::MarketItemPurchased(shopItem.name);
	EventManager::PurchaseShopItem();
	context.RequestSave();
	return PurchaseResult::Bought;
}



int Purchases::GoldBonus(float goldBonus, int quantity)
{
	// Single precision on purpose: 0.1f times 25 is 2.5 exactly in float and
	// rounds to 2, where the double product 2.50000004 would round to 3.
	const float bonus = goldBonus * static_cast<float>(quantity);
	// An infinite or NaN product has no int value, and converting it would be undefined, so it
	// counts as no bonus.
	if(!std::isfinite(bonus))
		return 0;
	// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
	// 4.
	const float rounded = std::nearbyint(bonus);
	// 2147483520 is the largest float below 2^31. Floats are 128 apart there, so the next one,
	// 2147483648, no longer fits an int and the cast below would be undefined.
	if(rounded >= 2147483520.f)
		return 2147483520;
	if(rounded <= -2147483520.f)
		return -2147483520;
	return static_cast<int>(rounded);
}



int Purchases::PlayerGoldBonus(int quantity) const
{
	// Without a VIP level there is no bonus.
	return state.vipLevel ? GoldBonus(state.vipLevel->goldBonus, quantity) : 0;
}



bool Purchases::Granted(const std::string& transactionId) const
{
	return std::find(state.grantedPurchases.begin(), state.grantedPurchases.end(), transactionId)
		!= state.grantedPurchases.end();
}



std::filesystem::path Purchases::LedgerPath() const
{
	const std::filesystem::path& folder = context.environment.dataFolder;
	// An empty path means that no ledger is kept: ReadLedger then leaves the list empty and
	// WriteLedger returns false.
	return folder.empty() ? std::filesystem::path() : folder / ledgerName;
}



void Purchases::ReadLedger()
{
	// Cleared first because Connect can run more than once; otherwise each reading would add the
	// same ids again.
	state.grantedPurchases.clear();
	const std::filesystem::path path = LedgerPath();
	if(path.empty())
		return;
	engine::files::ReadOutcome read = engine::files::Read(path, 4u << 20);
	// No file yet is an ordinary start with an empty list, not an error worth reporting.
	if(read.status == engine::files::ReadStatus::Missing)
		return;
	std::string problem = read.error;
	if(read) {
		// The last argument turns parse exceptions off. Malformed text gives a discarded value,
		// which is not an object and so ends up in the damaged-file path below.
		const nlohmann::json ledger = nlohmann::json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
		// The key is checked first because indexing a const json object with a missing key is
		// undefined.
		const nlohmann::json* granted = ledger.is_object() && ledger.contains("granted") ? &ledger["granted"] : nullptr;
		if(granted && granted->is_array()) {
			// Entries that are not strings, or are empty, are skipped and the rest kept. The type
			// test has to come first, as get_ref throws on another type.
			for(const nlohmann::json& id : *granted)
				if(id.is_string() && !id.get_ref<const std::string&>().empty())
					state.grantedPurchases.push_back(id.get<std::string>());
			return;
		}
		problem = "it is not a ledger";
	}
	// Kept for a look, never overwritten: the purchases it names may come again.
	std::filesystem::path aside = path;
	// Appends to the file name itself instead of adding a path component, giving
	// purchases.json.damaged in the same folder.
	aside += ".damaged";
	const bool kept = engine::files::Move(path, aside);
	engine::Log::Error("purchases: the ledger {} cannot be read ({}); {}, and a new one begins", path.string(), problem,
		kept ? "it is kept as " + aside.string() : std::string("it could not be moved aside"));
}



bool Purchases::WriteLedger() const
{
	const std::filesystem::path path = LedgerPath();
	if(path.empty())
		return false;
	// Writes the whole list each time as an object with one key, such as {"granted": ["a", "b"]},
	// the shape ReadLedger looks for.
	const std::string text = nlohmann::json{{"granted", state.grantedPurchases}}.dump(1, '\t') + "\n";
	// Points into the text above, which must stay alive and unchanged until the write returns.
	const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
	return engine::files::WriteAtomic(path, std::span<const std::uint8_t>(bytes, text.size()));
}



void Purchases::UnlockCard(const RewardCard* rewardCard)
{
	if(!rewardCard)
		return;
	// Runs after the other rewards are granted, so a card without a tracker is only logged and the
	// purchase stands.
	if(auto tracker = records.GetRewardCardTracker(rewardCard))
		tracker->UnlockCard();
	else
		engine::Log::Info("No reward card tracker for the card bought");
}
