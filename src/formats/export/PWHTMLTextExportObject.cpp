#include "formats/export/PWHTMLTextExportObject.h"

#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "tables/keys/FileStrings.h"

#include <fmt/format.h>

namespace {

/// The ampersand has to be first.
constexpr std::pair<std::string_view, std::string_view> kEntities[] = {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}};

std::string MakeCredit() {
    return fmt::format("<center> Script created with {}{} </center> \r", strings::kHtmlProductName.GetString(),
                       strings::kHtmlCreditSuffix.GetString());
}

std::string MakeNavigationBar(std::string_view anchor) {
    return fmt::format("<center>\r[\r<A HREF=\"#{0}\">{0}</A>\r]\r</center>\r", anchor);
}

std::string MakeOpening() {
    return fmt::format("<html>\r<head><meta charset=\"utf-8\"></head>\r<body>\r\r<!-- {}-->\r<!--{}-->\r"
                       "\r<A NAME=\"top\"> </A>\r{}<hr>\r{}<pre>\r",
                       strings::kHtmlFirstComment.GetString(), strings::kHtmlSecondComment.GetString(), MakeCredit(),
                       MakeNavigationBar("bottom"));
}

std::string MakeClosing() {
    return fmt::format("</pre>\r{}<A NAME=\"bottom\"> </A>\r<hr>\r{}</body>\r</html>\r", MakeNavigationBar("top"),
                       MakeCredit());
}

} // namespace

bool PWHTMLTextExportObject::DoStep(int& position) {
    if (position == 0)
        GetOutputStream().WriteBytes(MakeOpening());
    const bool hasMore = PWLayoutTextExportObject::DoStep(position);
    if (!hasMore)
        GetOutputStream().WriteBytes(MakeClosing());
    return hasMore;
}

void PWHTMLTextExportObject::WriteText(std::string_view text) {
    std::string escaped(text);
    for (const auto& [character, entity] : kEntities)
        escaped = PWStringUtils::ReplaceOccurrences(escaped, character, entity);
    PWLayoutTextExportObject::WriteText(escaped);
}
