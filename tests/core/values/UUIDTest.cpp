#include "core/values/PWUUID.h"
#include "core/values/PWUUIDSequence.h"

#include <gtest/gtest.h>
#include <compare>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

TEST(UUID, NewOnesAreDistinctVersionFourAcrossManyAndAfterAFork) {
    // More than one fetch of the system's random bytes.
    std::set<PWUUID> made;
    for (int count = 0; count < 1000; ++count) {
        const PWUUID id = CreateUUID();
        const std::string text = id.ToString();
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string_view("89ab").find(text[19]), std::string_view::npos) << text;
        made.insert(id);
    }
    EXPECT_EQ(made.size(), 1000U);

    // A child that forks with some of the parent's bytes unused must not hand out the same ones.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const PWUUID::Bytes bytes = CreateUUID().GetBytes();
        _exit(write(pipe[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) ? 0 : 1);
    }
    PWUUID::Bytes childs{};
    EXPECT_EQ(read(pipe[0], childs.data(), childs.size()), static_cast<ssize_t>(childs.size()));
    int status = 0;
    waitpid(child, &status, 0);
    close(pipe[0]);
    close(pipe[1]);
    EXPECT_NE(PWUUID(childs), CreateUUID());
}

TEST(UUID, WithinAScopedSequenceTheSameWorkMakesTheSameDistinctIds) {
    const auto make = [](int count) {
        std::vector<PWUUID> ids;
        for (int made = 0; made < count; ++made)
            ids.push_back(CreateUUID());
        return ids;
    };
    std::vector<PWUUID> first, again, inner, after;
    {
        const ScopedSequence sequence;
        first = make(500);
        {
            const ScopedSequence nested;
            inner = make(2);
        }
        after = make(1);
    }
    {
        const ScopedSequence sequence;
        again = make(501);
    }
    EXPECT_EQ(first, std::vector(again.begin(), again.end() - 1));
    // A nested scope starts the sequence afresh, and the outer one goes on where it was.
    EXPECT_EQ(inner, std::vector(first.begin(), first.begin() + 2));
    EXPECT_EQ(after.front(), again.back());
    EXPECT_EQ(std::set(first.begin(), first.end()).size(), first.size());
    for (const PWUUID& id : first) {
        const std::string text = id.ToString();
        ASSERT_EQ(text[14], '4') << text;
        ASSERT_NE(std::string_view("89ab").find(text[19]), std::string_view::npos) << text;
    }
    // Outside any scope they are random again.
    EXPECT_NE(CreateUUID(), first.front());
}

TEST(UUID, IdentifiersSortAsTheirTextForms) {
    // Pairs that differ first at the first byte, either side of the middle, and at the last, with bytes past 0x7f.
    const std::vector<std::string> texts = {
        "00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000001",
        "00000000-0000-0000-0000-0000000000ff", "00000000-0000-0000-7f00-000000000000",
        "00000000-0000-0000-8000-000000000000", "00000000-0000-00ff-0000-000000000000",
        "00000000-0000-0100-0000-000000000000", "7fffffff-ffff-ffff-ffff-ffffffffffff",
        "80000000-0000-0000-0000-000000000000", "ffffffff-ffff-ffff-ffff-fffffffffffe",
        "ffffffff-ffff-ffff-ffff-ffffffffffff"};
    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = 0; b < texts.size(); ++b) {
            const PWUUID first(texts[a]);
            const PWUUID second(texts[b]);
            EXPECT_EQ(first <=> second, a <=> b) << texts[a] << " " << texts[b];
            EXPECT_EQ(first == second, a == b);
        }
    }
}
