#include "panes/changes/ShortDateFormat.h"

#include <algorithm>

std::string ChooseShortDateFormat(std::span<const std::string> formats) {
    const auto shortYear = std::ranges::find_if(
        formats, [](const std::string& format) { return format.find("yyyy") == std::string::npos; });
    if (shortYear != formats.end())
        return *shortYear;
    return formats.empty() ? std::string() : formats.front();
}
