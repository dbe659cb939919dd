#pragma once

#include "core/PWDataID.h"

#include <string>
#include <string_view>

/// What kind of file something is, going by its extension. The numbers are stored.
enum class PWFileType : int {
    AVDocument = 0,
    AVTemplate = 1,
    XMLAVDocument = 2,
    XMLAVTemplate = 3,
    LegacyAVDocument = 4,
    LegacyDocument = 5, ///< pwr
    Document = 6,       ///< pwx
    Script = 7,
    Template = 9,        ///< pwxt
    LegacyTemplate = 10, ///< pwt
    Key = 11,
    KeyTheme = 12,
    Index = 13,
    Data = 14,
    UserDictionary = 15,
    Thesaurus = 17,
    FileConverter = 18,
    RTF = 19,
    Text = 20,
    HTML = 21,
    PDF = 22,
    FontSuitcase = 25,
    GIF = 26,
    JPEG = 27,
    PNG = 28,
    Unknown = 29,
    Directory = 30,
};

/// Extensions are in lower case and have no dot. What the table lacks gives PWFileType::Unknown or "".
namespace pw::filetype {

[[nodiscard]] PWFileType GetTypeForExtension(std::string_view extension);
/// The type of a name or path, whatever the case of its extension.
[[nodiscard]] PWFileType GetTypeForFileName(std::string_view name);
[[nodiscard]] std::string GetExtensionForType(PWFileType type);

/// Type codes are the four-character codes by which older documents and clipboard data name a kind of file.
[[nodiscard]] PWFileType GetTypeForTypeCode(const PWDataID& typeCode);
[[nodiscard]] std::string GetExtensionForTypeCode(const PWDataID& typeCode);
/// For a type without one, the number of PWFileType::Unknown.
[[nodiscard]] PWDataID GetTypeCodeForType(PWFileType type);

} // namespace pw::filetype
