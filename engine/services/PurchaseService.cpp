/*
 * Delivers purchase outcomes as notices, through Notify, to a single handler. The sandbox holds at
 * most one pending product: Purchase sets it, and Complete or Fail takes it out and sends the
 * notice. Complete also keeps its notice so that RepeatLastNotice can send it again under the same
 * transaction id. The handler runs inside these calls, so the pending state is settled before
 * Notify.
 */
#include "engine/services/PurchaseService.h"

#include "engine/platform/Log.h"

#include <fmt/format.h>

#include <random>
#include <utility>

namespace engine {

void PurchaseService::SetNoticeHandler(NoticeHandler handler)
{
	noticeHandler = std::move(handler);
}



void PurchaseService::Notify(const PurchaseNotice& notice) const
{
	if(noticeHandler)
		noticeHandler(notice);
	else
		Log::Warning("purchases: notice for {} arrived with nothing set to receive it", notice.productId);
}



bool NoPurchases::Available() const
{
	return false;
}



std::optional<std::string> NoPurchases::LocalizedPrice(std::string_view) const
{
	return std::nullopt;
}



void NoPurchases::Purchase(std::string_view productId)
{
	Log::Info("purchases: no store on this build, cannot buy {}", productId);
	Notify({PurchaseOutcome::Failed, std::string(productId), {}});
}



SandboxPurchases::SandboxPurchases()
{
	std::random_device device;
	// Two 32-bit draws fill the high and low halves: 0x1 and 0x2 would give the tag
	// 0000000100000002.
	std::uint64_t tag = (static_cast<std::uint64_t>(device()) << 32) ^ device();
	sessionTag = fmt::format("{:016x}", tag);
}



bool SandboxPurchases::Available() const
{
	return true;
}



std::optional<std::string> SandboxPurchases::LocalizedPrice(std::string_view productId) const
{
	if(productId.empty())
		return std::nullopt;
	return std::string(testPrice);
}



void SandboxPurchases::Purchase(std::string_view productId)
{
	// An empty id is refused even when nothing is pending; a refusal leaves the pending product as
	// it was.
	if(productId.empty() || pendingProduct) {
		if(pendingProduct)
			Log::Info("purchases: sandbox refuses {} while {} is pending", productId, *pendingProduct);
		Notify({PurchaseOutcome::Failed, std::string(productId), {}});
		return;
	}
	pendingProduct = std::string(productId);
	Log::Info("purchases: sandbox test purchase of {} started; no money is taken", productId);
}



bool SandboxPurchases::Pending() const
{
	return pendingProduct.has_value();
}



std::optional<std::string> SandboxPurchases::PendingProduct() const
{
	return pendingProduct;
}



std::optional<std::string> SandboxPurchases::Complete()
{
	if(!pendingProduct)
		return std::nullopt;
	PurchaseNotice notice{PurchaseOutcome::Completed, std::move(*pendingProduct), NextTransactionId()};
	// Moving the text out leaves the optional engaged, so without this reset the next Purchase
	// would be refused.
	pendingProduct.reset();
	lastCompleted = notice;
	Notify(notice);
	// Taken from the local notice, so a purchase completed inside the handler does not change the
	// id returned here.
	return notice.transactionId;
}



bool SandboxPurchases::Fail()
{
	if(!pendingProduct)
		return false;
	PurchaseNotice notice{PurchaseOutcome::Failed, std::move(*pendingProduct), {}};
	pendingProduct.reset();
	Notify(notice);
	return true;
}



bool SandboxPurchases::RepeatLastNotice()
{
	if(!lastCompleted)
		return false;
	// A copy: the handler may start and complete another purchase.
	PurchaseNotice notice = *lastCompleted;
	Notify(notice);
	return true;
}



std::string SandboxPurchases::NextTransactionId()
{
	// Counted up before use, so the first id of a session ends in -1.
	return fmt::format("test-{}-{}", sessionTag, ++purchaseCount);
}

} // namespace engine
