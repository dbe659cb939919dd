#include "reports/ReportHeadings.h"

#include "core/strings/PWStringUtils.h"
#include "script/text/PWSPText.h"

namespace pw::reports {

std::string GetIntroSeparator(const PWSPText& text) {
    const std::string separator = text.GetSceneIntrosSeparator();
    return separator.empty() ? PWSceneHeading::Vocabulary().introSeparator : separator;
}

std::string GetTimeSeparator(const PWSPText& text) {
    const std::string separator = text.GetTimesOfDaySeparator();
    return separator.empty() ? PWSceneHeading::Vocabulary().timeSeparator : separator;
}

PWSceneHeading ParseHeading(const PWSPText& text, const std::string& heading) {
    std::u16string wide = PWStringUtils::GetWStringFromUTF8(heading);
    if (!text.GetSceneIntrosSeparator().empty() && !text.GetTimesOfDaySeparator().empty())
        return PWSceneHeading(text, std::move(wide));
    return PWSceneHeading(std::move(wide), PWSceneHeading::Vocabulary{});
}

} // namespace pw::reports
