#include "platform/launcher/PWApplicationLauncher.h"

#include <gtest/gtest.h>

TEST(ApplicationLauncherTest, OpensOnlyWebAndMailLinks) {
    for (const char* link : {"http://a", "https://example.org/x?y", "mailto:a"})
        EXPECT_TRUE(PWApplicationLauncher::IsOpenableURL(link)) << link;
    for (const char* other :
         {"http:/a", "file:///bin/sh", "https://", "mailto:", " http://a", "HTTP://a", "http://a\nb"})
        EXPECT_FALSE(PWApplicationLauncher::IsOpenableURL(other)) << other;
}
