#include "formats/export/PWHTMLTextExportObject.h"

#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "platform/net/PWPlainHost.h"
#include "platform/prefs/PWPreference.h"
#include "tables/keys/FileStrings.h"

#include <fmt/format.h>

namespace {

/// The ampersand has to be first.
constexpr std::pair<std::string_view, std::string_view> kEntities[] = {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}};

/// Text that the page shows as it stands, whatever markup it spells.
std::string Escaped(std::string_view text) {
    std::string escaped(text);
    for (const auto& [character, entity] : kEntities)
        escaped = PWStringUtils::ReplaceOccurrences(escaped, character, entity);
    return escaped;
}

/// The program's web site, "https://host/", or empty while its host is not set.
std::string GetWebAddress() {
    const std::string host = pw::LoadPlainHost(pw::kMainWebHostKey);
    return host.empty() ? std::string() : "https://" + host + "/";
}

/// The program's name, as a link to its web site when there is one to link to.
std::string MakeCreditLink() {
    const std::string name = strings::kHtmlProductName.GetString();
    const std::string address = GetWebAddress();
    return address.empty() ? name : fmt::format("<a href = \"{}\">{}</a>", address, name);
}

std::string MakeCredit() {
    return fmt::format("<center> Script created with {}{} </center> \r", MakeCreditLink(),
                       strings::kHtmlCreditSuffix.GetString());
}

/// How to reach the program's makers: the telephone numbers that the setting holds, then the web site.
std::string MakeContactComments() {
    const std::string telephone = PWPreference().Get(PWHTMLTextExportObject::kTelephoneKey, std::string());
    return fmt::format("<!-- {}-->\r<!-- {}-->\r", Escaped(telephone), GetWebAddress());
}

std::string MakeNavigationBar(std::string_view anchor) {
    return fmt::format("<center>\r[\r<A HREF=\"#{0}\">{0}</A>\r]\r</center>\r", anchor);
}

std::string MakeOpening() {
    return fmt::format("<html>\r<head><meta charset=\"utf-8\"></head>\r<body>\r\r<!-- {}-->\r<!--{}-->\r{}"
                       "\r<A NAME=\"top\"> </A>\r{}<hr>\r{}<pre>\r",
                       strings::kHtmlFirstComment.GetString(), strings::kHtmlSecondComment.GetString(),
                       MakeContactComments(), MakeCredit(), MakeNavigationBar("bottom"));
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
    PWLayoutTextExportObject::WriteText(Escaped(text));
}
