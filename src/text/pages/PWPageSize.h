#pragma once

#include <string>
#include <vector>

/// A paper, in inches.
struct PWPageSize {
    std::string name;
    double width = 0;
    double height = 0;

    /// "US Letter", then "A4".
    [[nodiscard]] static std::vector<PWPageSize> GetKnownSizes();
    /// The known paper that the default printer holds; US Letter when it holds another or there is none.
    [[nodiscard]] static PWPageSize GetDefault();
    /// The known paper of this size (to a hundredth of an inch) or name, or else the default.
    [[nodiscard]] static PWPageSize Find(double width, double height);
    [[nodiscard]] static PWPageSize Find(const std::string& name);

    bool operator==(const PWPageSize&) const = default;
};
