// Rewarded video ads. The game asks whether a placement is ready, shows it,
// and grants its reward only when the show reports Finished.
//
// Each Show hands over its own callback, and the service calls it exactly
// once for that show: with the outcome, or at once with Failed when it cannot
// show. There is no listener to register, so no two screens can both be told
// of one ad and grant its reward twice. The callback may run before Show
// returns.
//
// NoAds is the default: never ready, so the watch button stays disabled and
// the popup still shows the views left and the time to the refresh.
// SandboxAds, switched on for development, is always ready once initialised;
// a show waits until the labelled test-ad screen (or a test) says how it ended.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How a shown ad ended, with the values ad services report.
enum class ShowResult {
	Failed = 0,
	Skipped = 1,
	Finished = 2
};


class AdsService {
public:
	using ShowCallback = std::function<void(ShowResult result)>;

	virtual ~AdsService() = default;

	// Connects to the ads account given by the game id, which is a setting of
	// the game, never part of the code. Nothing is ready before this.
	virtual void Initialize(std::string_view gameId) = 0;
	// Whether an ad for the placement can be shown now.
	virtual bool IsReady(std::string_view placementId) const = 0;
	// Shows an ad for the placement; onResult is called exactly once.
	virtual void Show(std::string_view placementId, ShowCallback onResult) = 0;
};


// No ads on this build.
class NoAds : public AdsService {
public:
	void Initialize(std::string_view gameId) override;
	bool IsReady(std::string_view placementId) const override;
	// Reports Failed at once.
	void Show(std::string_view placementId, ShowCallback onResult) override;
};


// Test ads that cost nothing and pay out like real ones. One show at a time:
// while one is pending nothing is ready, and a second Show fails at once.
class SandboxAds : public AdsService {
public:
	void Initialize(std::string_view gameId) override;
	bool IsReady(std::string_view placementId) const override;
	void Show(std::string_view placementId, ShowCallback onResult) override;

	// Whether a show is waiting for its outcome, and for which placement.
	bool Pending() const;
	std::optional<std::string> PendingPlacement() const;

	// End the pending show as watched to the end, skipped, or broken off by an
	// error. Each is false, and does nothing, when no show is pending.
	bool Finish();
	bool Skip();
	bool Fail();

private:
	bool Complete(ShowResult result);

private:
	bool initialized = false;
	std::optional<std::string> pendingPlacement;
	ShowCallback pendingCallback;
};

} // namespace engine
