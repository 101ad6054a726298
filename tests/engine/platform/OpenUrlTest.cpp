#include "engine/platform/OpenUrl.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

// Only refusals are tested: an accepted address would really open a browser.
TEST(OpenUrlTest, RefusesEverythingButWebAndStoreAddresses)
{
	const char* refused[] = {
		"file:///etc/passwd",
		"javascript:alert(1)",
		"intent://scan",
		"/usr/bin/xterm",
		"https",
		"https:",
		"",
		"https://example.com/a b",
		"https://example.com/\n--help",
		"https://example.com/;$(reboot)\t",
	};
	for(const char* url : refused) {
		engine::LogCapture capture;
		EXPECT_FALSE(engine::OpenUrl(url)) << url;
		EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << url;
	}
}
