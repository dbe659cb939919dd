#include "xml/nodes/DocumentRefNode.h"

#include "core/strings/PWStringUtils.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"

#include <span>

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// "20240305T210700": the usual form of a date without its punctuation.
std::string FormatTime(std::int64_t ticks) {
    const PWDateTime time(std::chrono::duration_cast<std::chrono::seconds>(Ticks(ticks)));
    return PWStringUtils::RemoveChars(PWStringUtils::GetStringFromDateTime(time), "-:");
}

/// The present, for a text that is no time.
std::int64_t ParseTime(std::string_view text) {
    std::string punctuated;
    std::size_t used = 0;
    for (const char place : std::string_view("....-..-.....:..:..")) {
        if (place != '.')
            punctuated += place;
        else if (used < text.size())
            punctuated += text[used++];
    }
    return Ticks(PWStringUtils::GetDateTimeFromString(punctuated).time_since_epoch()).count();
}

PWDocumentRef ReadRef(const PWXML& xml) {
    return {.id = ReadUUID(xml, "id"),
            .time = ParseTime(xml.GetAttribute("DateTime")),
            .depotDocumentID = xml.GetAttribute("DepotDocId"),
            .cloudDocumentID = xml.GetAttribute("CloudDocId")};
}

void WriteRef(PWXML& xml, const PWDocumentRef& ref) {
    xml.SetAttribute("id", ref.id.ToString());
    if (!ref.depotDocumentID.empty())
        xml.SetAttribute("DepotDocId", ref.depotDocumentID);
    if (!ref.cloudDocumentID.empty())
        xml.SetAttribute("CloudDocId", ref.cloudDocumentID);
    xml.SetAttribute("DateTime", FormatTime(ref.time));
}

} // namespace

void ReadDocumentRef(PWXML& xml, std::vector<PWDocumentRef>& refs) {
    const PWXMLReadNode node(xml, "DocumentRef");
    if (!node)
        return;
    refs.clear();
    xml.ForEachChild("XRef", [&] { refs.push_back(ReadRef(xml)); });
    refs.push_back(ReadRef(xml));
}

void WriteDocumentRef(PWXML& xml, const std::vector<PWDocumentRef>& refs) {
    if (refs.empty())
        return;
    const PWXMLNewNode node(xml, "DocumentRef");
    WriteRef(xml, refs.back());
    for (const PWDocumentRef& ref : std::span(refs).first(refs.size() - 1)) {
        const PWXMLNewNode earlier(xml, "XRef");
        WriteRef(xml, ref);
    }
}
