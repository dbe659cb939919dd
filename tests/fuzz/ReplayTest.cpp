#include "tests/fuzz/FuzzEnvironment.h"
#include "tests/fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class Replay : public testing::TestWithParam<FuzzTarget> {
    FuzzEnvironment mEnvironment;
};

TEST_P(Replay, TheSeedsAreRead) {
    for (const std::string& seed : GetParam().makeSeeds())
        EXPECT_NO_THROW(GetParam().read(seed));
}

TEST_P(Replay, WhatOnceFailedDoesNoHarm) {
    std::error_code noCases;
    for (const fs::directory_entry& file :
         fs::directory_iterator(fs::path(PENWICK_FUZZ_CASES) / GetParam().name, noCases)) {
        std::ifstream in(file.path(), std::ios::binary);
        EXPECT_NO_THROW(GetParam().read(std::string(std::istreambuf_iterator<char>(in), {}))) << file.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(GetFuzzTargets().begin(), GetFuzzTargets().end()),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
