/*
 * A Services made by default already holds services that can be called, which offer no ads, no
 * sign-in and no purchases or prices.
 */
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ServicesTest, ADefaultSetReachesNothing)
{
	engine::Services services;
	services.ads->Initialize("game-id");
	EXPECT_FALSE(services.ads->IsReady("rewardedVideo"));
	EXPECT_FALSE(services.social->SignedIn());
	EXPECT_FALSE(services.purchases->Available());
	EXPECT_EQ(services.purchases->LocalizedPrice("starter_pack"), std::nullopt);
	services.analytics->CustomEvent("energy_purchased");
}
