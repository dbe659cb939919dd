#include "text/pages/PWPageSize.h"

#include "core/PWCoreUtils.h"
#include "platform/print/PWPrintAreaInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

/// How far, in points, a printer's paper may be from a known one and still count as that.
constexpr int kPaperTolerance = 7;
/// How far, in inches, a file's paper may be from a known one and still count as that. A4 is 8.27 inches wide to
/// two places, which other programs write; we keep writing the width that our own files have always held.
constexpr double kFilePaperTolerance = 0.011;

template <typename Test>
std::optional<PWPageSize> FindKnown(Test test) {
    const auto sizes = PWPageSize::GetKnownSizes();
    const auto found = std::ranges::find_if(sizes, test);
    return found == sizes.end() ? std::nullopt : std::optional(*found);
}

} // namespace

std::vector<PWPageSize> PWPageSize::GetKnownSizes() {
    return {{"US Letter", 8.5, 11}, {"A4", 8.26, 11.69}};
}

PWPageSize PWPageSize::GetDefault() {
    const PWRect paper = PWPrintAreaInfo().GetDefaultPaperRect();
    const auto isNear = [](double inches, int points) {
        return std::abs(PWCoreUtils::InchesToPoints(inches) - points) <= kPaperTolerance;
    };
    const auto known = FindKnown(
        [&](const PWPageSize& size) { return isNear(size.width, paper.width) && isNear(size.height, paper.height); });
    return known.value_or(GetKnownSizes().front());
}

PWPageSize PWPageSize::Find(double width, double height) {
    // Sizes also arrive as floats, which hold A4 only nearly.
    const auto isSame = [](double a, double b) { return static_cast<float>(a) == static_cast<float>(b); };
    const auto isNear = [](double a, double b) { return std::abs(a - b) <= kFilePaperTolerance; };
    auto known =
        FindKnown([&](const PWPageSize& size) { return isSame(size.width, width) && isSame(size.height, height); });
    if (!known)
        known = FindKnown([&](const PWPageSize& size) { return isNear(size.width, width) && isNear(size.height, height); });
    return known ? *known : GetDefault();
}

PWPageSize PWPageSize::Find(const std::string& name) {
    const auto known = FindKnown([&](const PWPageSize& size) { return size.name == name; });
    return known ? *known : GetDefault();
}
