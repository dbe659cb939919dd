#include "editing/cast/PWNameDatabase.h"

#include "core/strings/PWStringUtils.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr std::size_t kCensusColumns = 4;

bool IsCensusRow(const std::vector<std::string>& cells) {
    const auto isCapital = [](char letter) { return letter >= 'A' && letter <= 'Z'; };
    const auto isNumber = [](std::string_view cell) { return PWStringUtils::ScanDouble(cell) && cell.empty(); };
    return cells.size() == kCensusColumns && std::ranges::all_of(cells.front(), isCapital) &&
           std::all_of(cells.begin() + 1, cells.end(), isNumber);
}

} // namespace

PWNameDatabase::PWNameDatabase(const std::string& path) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (const std::vector<std::string> cells = PWStringUtils::Split(line, {" "}); IsCensusRow(cells))
            mNames.push_back(cells.front());
    }
    std::ranges::sort(mNames);
    mNames.erase(std::unique(mNames.begin(), mNames.end()), mNames.end());
}

std::vector<std::string> PWNameDatabase::LookUp(std::string_view prefix) const {
    const std::string start = PWStringUtils::Uppercased(PWStringUtils::Trimmed(prefix));
    std::vector<std::string> found;
    for (const std::string& name : mNames) {
        if (!start.empty() && name.starts_with(start))
            PWStringUtils::ToTitle(found.emplace_back(name));
    }
    return found;
}
