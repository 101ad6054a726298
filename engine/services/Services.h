// The platform services the game talks to, one of each. A default-made set
// holds the stand-ins that need no network and reach no account: no ads,
// analytics dropped, signed out, no store. The program replaces members at
// start (the analytics file, sandbox modes chosen on the command line);
// tests put in recording or sandbox services.
#pragma once

#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PurchaseService.h"
#include "engine/services/SocialService.h"

#include <memory>

namespace engine {

struct Services {
	std::unique_ptr<AdsService> ads = std::make_unique<NoAds>();
	std::unique_ptr<AnalyticsService> analytics = std::make_unique<NoAnalytics>();
	std::unique_ptr<SocialService> social = std::make_unique<SignedOutSocial>();
	std::unique_ptr<PurchaseService> purchases = std::make_unique<NoPurchases>();
};

} // namespace engine
