#include "editing/cast/PWNameDatabase.h"

#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWWaitCursor.h"

#include <algorithm>
#include <fstream>
#include <unordered_set>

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
    const PWWaitCursor reading;
    std::ifstream file(path);
    std::unordered_set<std::string> seen;
    for (std::string line; std::getline(file, line);) {
        const std::vector<std::string> cells = PWStringUtils::Split(line, {" "});
        if (IsCensusRow(cells) && seen.insert(cells.front()).second)
            mNames.push_back(cells.front());
    }
}

std::vector<std::string> PWNameDatabase::LookUp(std::string_view prefix) const {
    const std::string start = PWStringUtils::Uppercased(PWStringUtils::Trimmed(prefix));
    std::vector<std::string> found;
    for (const std::string& name : mNames) {
        if (!start.empty() && name.starts_with(start))
            found.push_back(name);
    }
    return found;
}
