#include "core/PWCoreUtils.h"

#include "core/PWDebug.h"
#include "core/PWScopedHandler.h"
#include "core/PWTableTypes.h"
#include "core/errors/PWException.h"
#include "core/strings/WideString.h"

#include <gmock/gmock.h>

using namespace std::string_literals;

TEST(PWCoreUtils, ConvertsAtTheScreensResolution) {
    struct Screen : PWScreenResolution {
        double GetDPI(bool scaled) const override { return scaled ? 288 : 144; }
    };
    const PWScopedInstance<PWScreenResolution> screen(std::make_unique<Screen>());
    EXPECT_EQ(PWCoreUtils::PointsToPixels(72), 144);
    EXPECT_EQ(PWCoreUtils::PixelsToPoints(200, 200), 72);
    EXPECT_EQ(PWCoreUtils::PixelsToDIPs(144), 96);
    EXPECT_EQ(PWCoreUtils::AdjustToDeviceDPI(10, true), 30);
    EXPECT_EQ(PWCoreUtils::AdjustToDefaultDPI(15), 10);
}

TEST(PWCoreUtils, RoundsAndFormats) {
    for (const auto& [value, rounded] : {std::pair{2.5, 3}, {-2.5, -2}, {-2.6, -3}, {1e300, INT_MAX}})
        EXPECT_EQ(PWCoreUtils::Round(value), rounded);
    EXPECT_EQ(PWCoreUtils::RoundToHalf(-1.25), -1.5);
    for (const auto& [value, text] : {std::pair{1234567, "1,234,567"}, {999, "999"}, {-123456, "-123,456"}})
        EXPECT_EQ(PWCoreUtils::FormatWithThousands(value, ","), text);
    EXPECT_EQ(PWCoreUtils::GetFontDescription(PWFontSpec("Courier", 12, PWStyleBits::Underline | PWStyleBits::Bold)),
              "Courier 12, Bold, Underline");
    EXPECT_THAT(PWCoreUtils::GetCurrentDateString(), testing::ContainsRegex("[0-9]{4}"));
    EXPECT_EQ(PWDebug::Descript(PWGenericRect<int>::FromSize(1, -2, 30, 40), true), "Pos: 1,-2; Dim: 30,40\n");
}

TEST(PWCoreUtils, CompactTimestampsAreInUTC) {
    const auto time = PWCoreUtils::ParseCompactTimestamp("20231105T013000");
    EXPECT_EQ(std::chrono::system_clock::to_time_t(time), 1699147800);
    EXPECT_EQ(PWCoreUtils::FormatCompactTimestamp(time + std::chrono::milliseconds(999)), "20231105T013000");
    const auto before = std::chrono::system_clock::now();
    EXPECT_GE(PWCoreUtils::ParseCompactTimestamp("yesterday"), before);
}

TEST(PWScopedHandler, RunsItsActionAtMostOnceAndKeepsItsFailureToItself) {
    std::string ran;
    testing::internal::CaptureStderr();
    {
        const PWScopedHandler failing([] { throw PWException("x"); });
        PWScopedHandler moved([&] { ran += '<'; }, [&] { ran += '>'; });
        PWScopedHandler replaced([&] { ran += '!'; });
        replaced = std::move(moved);
        PWScopedHandler early([&] { ran += 'e'; });
        early.Reset();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "x\n");
    EXPECT_EQ(ran, "<e>");
}

TEST(PWAbstractSingleton, MakesItsDefaultUnlessItHasBeenCleared) {
    struct Service : PWAbstractSingleton<Service> {};
    EXPECT_NE(Service::GetInstance(), nullptr);
    EXPECT_EQ(Service::GetOrSetInstance(nullptr, true), nullptr);
    auto replacement = std::make_unique<Service>();
    const Service* address = replacement.get();
    EXPECT_EQ(Service::GetOrSetInstance(std::move(replacement)), address);
}

TEST(PWTableTypes, ARowAnswersForColumnsThatItLacks) {
    PWTableTypes::Row row;
    row.SetCell({"Page", "12"s, 12});
    EXPECT_EQ(row.GetNumericValueByColumnTitle("Page"), 12);
    EXPECT_EQ(row.GetNumericValueByColumnTitle("Other"), -1);
}

TEST(WideString, EndsAtTheFirstZeroUnit) {
    EXPECT_EQ(pw::string(u"ab\0cd"s).size(), 2U);
}
