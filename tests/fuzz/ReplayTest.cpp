#include "tests/fuzz/FuzzEnvironment.h"
#include "tests/fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Replay : public testing::TestWithParam<FuzzTarget> {
    FuzzEnvironment mEnvironment;
};

TEST_P(Replay, TheSeedsAreRead) {
    for (const std::string& seed : GetParam().makeSeeds())
        EXPECT_NO_THROW(GetParam().read(seed));
}

/// The files kept of what a target once failed on, with their bytes.
std::vector<std::pair<fs::path, std::string>> CasesOf(const FuzzTarget& target) {
    std::vector<std::pair<fs::path, std::string>> cases;
    std::error_code noCases;
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(PENWICK_FUZZ_CASES) / target.name, noCases)) {
        std::ifstream in(file.path(), std::ios::binary);
        cases.emplace_back(file.path(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return cases;
}

TEST_P(Replay, WhatOnceFailedDoesNoHarm) {
    for (const auto& [file, bytes] : CasesOf(GetParam()))
        EXPECT_NO_THROW(GetParam().read(bytes)) << file;
}

// The fuzzer replays a case as the first input of a process of its own, before any other reading has made what is
// made once: there the cases do no harm either.
TEST_P(Replay, WhatOnceFailedDoesNoHarmAsTheFirstInputOfAProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int harmed = 0;
            for (const auto& [file, bytes] : CasesOf(GetParam())) {
                try {
                    GetParam().read(bytes);
                } catch (const std::exception& failure) {
                    std::fprintf(stderr, "%s: %s\n", file.c_str(), failure.what());
                    ++harmed;
                }
            }
            std::exit(harmed);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(GetFuzzTargets().begin(), GetFuzzTargets().end()),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
