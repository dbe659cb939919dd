#include "core/values/PWUUID.h"

#include <gtest/gtest.h>

using namespace PWUUIDTools;

TEST(UUID, ParsesOnlyThePlainForm) {
    EXPECT_EQ(PWUUID(" 0123ABCD-ef01-4345- 8789-abcdef012345 more").ToString(), "0123abcd-ef01-4345-8789-abcdef012345");
    const PWUUID original = CreateUUID();
    for (const char* text : {"", "{0123abcd-ef01-4345-8789-abcdef012345}", "0123abcdef01-4345-8789-abcdef0123456",
                             "0123abcd-ef01-4345-8789-abcdef01234", "0123abcd-ef01-4345-8789-abcdef01234x"}) {
        PWUUID id = original;
        EXPECT_FALSE(ParseUUID(text, id)) << text;
        EXPECT_EQ(id, original);
    }
}

TEST(UUID, NewOnesAreRandomAndRecordedOnRequest) {
    const PWUUID untracked = CreateTrackedUUID();
    SetTracking(true, false);
    const PWUUID tracked = CreateTrackedUUID();
    SetTracking(false, false);
    EXPECT_NE(tracked, untracked);
    EXPECT_EQ(tracked.ToString()[14], '4');
    EXPECT_EQ(GetTrackedUUID(0), tracked);
    EXPECT_TRUE(GetTrackedUUID(1).IsNil());
    ClearTrackedUUIDs();
}
