#include "tests/collab/support/CollabRouterFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The router that the end-to-end tests rely on routes as a collaboration server must: another client, autobahn's
// own, checks realm join, both procedures, exclude_me, eligible and the disclosed publisher.
TEST(CollabRouterTest, RoutesForAnotherClient) {
    CollabRouterFixture router(60);
    const std::string log = router.GetAuthorityPath() + ".check.log";
    const int status = CollabRouterFixture::Run({"/usr/bin/python3", CollabRouterFixture::RouterFolder() + "/router_check.py",
                                                 std::to_string(router.GetPort()), router.GetAuthorityPath()},
                                                log);
    EXPECT_EQ(status, 0) << ReadFile(log);
}

} // namespace
