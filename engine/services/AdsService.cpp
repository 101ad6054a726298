/*
 * Answers each show through the callback given with it, either inside Show or later. The sandbox
 * moves between idle and one pending show: Show stores the placement and callback, and Finish,
 * Skip and Fail all go through Complete, which passes on the result and returns to idle.
 * Initialize has to come first, or the sandbox refuses every Show.
 */
#include "engine/services/AdsService.h"

#include "engine/platform/Log.h"

#include <utility>

namespace engine {

void NoAds::Initialize(std::string_view)
{
}



bool NoAds::IsReady(std::string_view) const
{
	return false;
}



void NoAds::Show(std::string_view placementId, ShowCallback onResult)
{
	Log::Info("ads: no ads on this build, cannot show {}", placementId);
	if(onResult)
		onResult(ShowResult::Failed);
}



void SandboxAds::Initialize(std::string_view)
{
	// The game id belongs to a real account; test ads need none.
	initialized = true;
	Log::Info("ads: sandbox ads on; ads shown are labelled test ads and pay nothing real");
}



bool SandboxAds::IsReady(std::string_view) const
{
	return initialized && !pendingPlacement;
}



void SandboxAds::Show(std::string_view placementId, ShowCallback onResult)
{
	// Covers both a missing Initialize and a show still pending; the refusal answers only the new
	// callback and leaves the pending show untouched.
	if(!IsReady(placementId)) {
		Log::Info("ads: sandbox ad for {} is not ready", placementId);
		if(onResult)
			onResult(ShowResult::Failed);
		return;
	}
	pendingPlacement = std::string(placementId);
	pendingCallback = std::move(onResult);
	Log::Info("ads: showing sandbox test ad for {}", placementId);
}



bool SandboxAds::Pending() const
{
	return pendingPlacement.has_value();
}



std::optional<std::string> SandboxAds::PendingPlacement() const
{
	return pendingPlacement;
}



bool SandboxAds::Finish()
{
	return Complete(ShowResult::Finished);
}



bool SandboxAds::Skip()
{
	return Complete(ShowResult::Skipped);
}



bool SandboxAds::Fail()
{
	return Complete(ShowResult::Failed);
}



bool SandboxAds::Complete(ShowResult result)
{
	if(!pendingPlacement)
		return false;
	// Cleared before the call, so the callback may show the next ad.
	ShowCallback callback = std::move(pendingCallback);
	// A moved-from std::function may still hold something, so it is emptied explicitly.
	pendingCallback = nullptr;
	pendingPlacement.reset();
	if(callback)
		callback(result);
	return true;
}

} // namespace engine
