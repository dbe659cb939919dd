#include "platform/files/PWFileType.h"

#include "core/PWCoreUtils.h"

#include <algorithm>
#include <array>
#include <boost/algorithm/string/case_conv.hpp>
#include <locale>

namespace pw::filetype {
namespace {

using namespace std::string_view_literals;
using enum PWFileType;

struct Row {
    PWFileType type = Unknown;
    std::string_view extension;
    std::string_view typeCode;
    bool typeCodeIdentifies = true;
};

/// Where a type has two rows, the first gives its extension and type code.
constexpr auto kRows = std::to_array<Row>({
    {AVDocument, "pwav", "PWav", false},
    {AVTemplate, "pwavt", "PWat", false},
    {XMLAVDocument, "xav", "XVpG"},
    {XMLAVTemplate, "xavt", "XTpG"},
    {LegacyAVDocument, "av", "AVpG"},
    {LegacyDocument, "pwr", "PWpG"},
    {Document, "pwx", ""},
    {Script, "", "PWSc"},
    {Template, "pwxt", ""},
    {LegacyTemplate, "pwt", "sDpG"},
    {Key, "key", "KEY "},
    {KeyTheme, "kth", "KTH "},
    {Index, "idx", "IDX\0"sv},
    {Data, "dat", "DAT\0"sv},
    {UserDictionary, "pwdct", "UDCT"},
    {Thesaurus, "ths", "THES"},
    {FileConverter, "fcf", "FCF2"},
    {RTF, "rtf", "RTF "},
    {Text, "txt", "TEXT"},
    {HTML, "html", "MSIE"},
    {PDF, "pdf", "PDF "},
    {FontSuitcase, "suit", "FFIL"},
    {GIF, "gif", "GIF "},
    {JPEG, "jpg", "JPG "},
    {JPEG, "jpeg", ""},
    {PNG, "png", "PNG "},
});

template <typename Predicate>
Row FindRow(Predicate matches) {
    const auto row = std::ranges::find_if(kRows, matches);
    return row == kRows.end() ? Row() : *row;
}

Row RowOf(PWFileType type) {
    return FindRow([type](const Row& row) { return row.type == type; });
}

} // namespace

PWFileType GetTypeForExtension(std::string_view extension) {
    return FindRow([extension](const Row& row) { return !extension.empty() && row.extension == extension; }).type;
}

PWFileType GetTypeForFileName(std::string_view name) {
    return GetTypeForExtension(boost::to_lower_copy(PWCoreUtils::GetExtension(name), std::locale::classic()));
}

std::string GetExtensionForType(PWFileType type) {
    return std::string(RowOf(type).extension);
}

PWFileType GetTypeForTypeCode(const PWDataID& typeCode) {
    const auto matches = [value = typeCode.GetValue()](const Row& row) {
        return row.typeCodeIdentifies && !row.typeCode.empty() && FourCharCode(row.typeCode) == value;
    };
    return FindRow(matches).type;
}

std::string GetExtensionForTypeCode(const PWDataID& typeCode) {
    return GetExtensionForType(GetTypeForTypeCode(typeCode));
}

PWDataID GetTypeCodeForType(PWFileType type) {
    const std::string_view typeCode = RowOf(type).typeCode;
    return typeCode.empty() ? PWDataID(static_cast<int>(Unknown)) : PWDataID(typeCode);
}

} // namespace pw::filetype
