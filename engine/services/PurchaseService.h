// In-app purchases: the price the store shows for a product, starting a
// purchase, and the notices of how purchases ended.
//
// Notices go to the one handler the game sets, not to the caller of
// Purchase: a store may deliver a purchase made in an earlier run, and may
// deliver the same one twice. Every completed notice therefore carries the
// store's transaction id, and the game grants a purchase only if its ledger
// has not seen that id before. Notices may arrive before Purchase returns.
//
// NoPurchases is the default: nothing has a price, so the buy buttons stay
// disabled, and a purchase that is started anyway fails at once.
// SandboxPurchases, for development, sells every product for nothing under a
// test label and waits until the labelled test-purchase screen (or a test)
// says how each purchase ended.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PurchaseOutcome {
	Completed,
	Failed
};


struct PurchaseNotice {
	PurchaseOutcome outcome = PurchaseOutcome::Failed;
	std::string productId;
	// The store's id of the purchase; empty unless it completed.
	std::string transactionId;
};


class PurchaseService {
public:
	using NoticeHandler = std::function<void(const PurchaseNotice& notice)>;

	virtual ~PurchaseService() = default;

	// Whether anything can be bought on this build.
	virtual bool Available() const = 0;
	// The product's price as the store shows it to this player, or nothing
	// when the product cannot be bought.
	virtual std::optional<std::string> LocalizedPrice(std::string_view productId) const = 0;
	// Starts buying the product; its notice follows.
	virtual void Purchase(std::string_view productId) = 0;

	// The receiver of every notice; setting one replaces the one before.
	void SetNoticeHandler(NoticeHandler handler);

protected:
	void Notify(const PurchaseNotice& notice) const;

private:
	NoticeHandler noticeHandler;
};


// No store on this build.
class NoPurchases : public PurchaseService {
public:
	bool Available() const override;
	std::optional<std::string> LocalizedPrice(std::string_view productId) const override;
	// Fails at once.
	void Purchase(std::string_view productId) override;
};


// Test purchases: no money moves. One purchase at a time: a second Purchase
// while one is pending fails at once.
class SandboxPurchases : public PurchaseService {
public:
	// The price shown for every product, so no one mistakes it for a sale.
	static constexpr std::string_view testPrice = "TEST (no charge)";

	SandboxPurchases();

	bool Available() const override;
	std::optional<std::string> LocalizedPrice(std::string_view productId) const override;
	void Purchase(std::string_view productId) override;

	// Whether a purchase is waiting for its outcome, and of which product.
	bool Pending() const;
	std::optional<std::string> PendingProduct() const;

	// Ends the pending purchase: completed with a fresh transaction id (which
	// is returned), or failed. Nothing happens when none is pending.
	std::optional<std::string> Complete();
	bool Fail();
	// Delivers the last completed notice once more, as stores sometimes do.
	// False when no purchase has completed yet.
	bool RepeatLastNotice();

private:
	// Unique across runs too: the ledger that refuses repeated ids outlives
	// this object.
	std::string NextTransactionId();

private:
	std::string sessionTag;
	std::uint64_t purchaseCount = 0;
	std::optional<std::string> pendingProduct;
	std::optional<PurchaseNotice> lastCompleted;
};

} // namespace engine
