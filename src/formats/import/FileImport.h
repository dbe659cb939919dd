#pragma once

#include "formats/rtf/RTFDocument.h"
#include "platform/files/PWFileSpec.h"
#include "platform/files/PWFileType.h"

#include <optional>
#include <string>

class PWEngineDocument;
class PWFile;

/// Whether files of the type come in through `ImportFile`, and whether they can become a text document too.
[[nodiscard]] bool IsImportable(PWFileType type);
[[nodiscard]] bool IsImportableAsText(PWFileType type);

/// A file read, decoded and checked for import before any document is made for it. One source may go into a script
/// and into a text document alike.
struct PWImportSource {
    PWFileSpec file;
    PWFileType type;
    std::string bytes;
    /// The text that the file's bytes decode to, for a file that is read as text.
    std::optional<std::string> text;
    /// What an RTF file holds.
    std::optional<pw::rtf::Document> richText;
};

/// Throws for a file that cannot be read, or is not what its name says. A PDF is read as it is imported.
[[nodiscard]] PWImportSource ReadImportSource(const PWFile& file);

/// Replaces the text of a new document with the source's, showing its progress. False when the user cancelled; a
/// source that the document cannot take throws.
[[nodiscard]] bool ImportSource(const PWImportSource& source, PWEngineDocument& document);

/// Both of the above.
[[nodiscard]] bool ImportFile(const PWFile& file, PWEngineDocument& document);
