#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/geometry/PWGenericRect.h"

#include <chrono>
#include <string>
#include <string_view>

class PWFontSpec;

/// The screen's resolution. This base knows of no screen; the platform installs one that does.
class PWScreenResolution : public PWAbstractSingleton<PWScreenResolution> {
public:
    static constexpr int kDefaultDPI = 96;

    virtual ~PWScreenResolution() = default;

    /// With `scaled`, times the scale factor of the monitor in use.
    [[nodiscard]] virtual double GetDPI(bool /*scaled*/) const { return kDefaultDPI; }
};

/// Small conversions that every layer needs.
class PWCoreUtils {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// From units of 1/96 inch to the screen's pixels, and back.
    [[nodiscard]] static double AdjustToDeviceDPI(double value, bool scaled = false);
    [[nodiscard]] static double AdjustToDefaultDPI(double value, bool scaled = false);
    [[nodiscard]] static float GetDPI(int minimumDPI = 0);
    [[nodiscard]] static float PixelsToPoints(int pixels, int minimumDPI = 0);
    [[nodiscard]] static float PointsToPixels(int points, int minimumDPI = 0);
    [[nodiscard]] static float PixelsToDIPs(int pixels, int minimumDPI = 0);

    /// Between inches, whole points and twips. A rectangle converts by its edges, so that neighbours still touch.
    static constexpr int kPointsPerInch = 72;
    static constexpr int kTwipsPerPoint = 20;
    [[nodiscard]] static int InchesToPoints(double inches) { return Round(inches * kPointsPerInch); }
    [[nodiscard]] static PWGenericPoint<int> InchesToPointsPair(const PWGenericPoint<double>& inches);
    [[nodiscard]] static PWGenericRect<int> InchesToPointsRect(const PWGenericRect<double>& inches);
    [[nodiscard]] static double PointsToInches(int points) { return static_cast<double>(points) / kPointsPerInch; }
    [[nodiscard]] static PWGenericPoint<double> PointsToInchesPair(const PWGenericPoint<int>& points);
    [[nodiscard]] static PWGenericRect<double> PointsToInchesRect(const PWGenericRect<int>& points);
    [[nodiscard]] static int PointsToTwips(int points) { return points * kTwipsPerPoint; }
    [[nodiscard]] static PWGenericRect<int> PointsToTwipsRect(const PWGenericRect<int>& points);
    [[nodiscard]] static int TwipsToPoints(int twips) { return twips / kTwipsPerPoint; }
    [[nodiscard]] static PWGenericRect<int> TwipsToPointsRect(const PWGenericRect<int>& twips);

    /// Halves go up: 2.5 gives 3 and -2.5 gives -2. Saturates at the ends of `int`.
    [[nodiscard]] static int Round(double value);
    /// The nearest multiple of 0.5.
    [[nodiscard]] static double RoundToHalf(double value);

    /// What follows the last "."; empty when there is none.
    [[nodiscard]] static std::string GetExtension(std::string_view name);
    /// Today, in the short form of the user's locale.
    [[nodiscard]] static std::string GetCurrentDateString();
    /// With the thousands separator of the C locale in force, or the one given.
    [[nodiscard]] static std::string FormatWithThousands(int value);
    [[nodiscard]] static std::string FormatWithThousands(int value, std::string_view separator);
    /// The face, the size and the names of the styles: "Courier 12, Bold".
    [[nodiscard]] static std::string GetFontDescription(const PWFontSpec& font);

    /// "20231105T013000", in UTC. A text that does not parse gives the present time.
    [[nodiscard]] static TimePoint ParseCompactTimestamp(const std::string& text);
    [[nodiscard]] static std::string FormatCompactTimestamp(TimePoint time);
};
