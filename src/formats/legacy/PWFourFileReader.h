#pragma once

#include "core/errors/PWException.h"
#include "textengine/memory/MemRef.h"

#include <cstdint>
#include <string>

class PWFile;
class PWSPDocument;

/// A file that is not a document of the older binary format that it was taken for.
class PWNotAPenwickFileException : public PWException {
public:
    PWNotAPenwickFileException() : PWException("File header indicates that this is not a Penwick file.") {}
};

/// Reads the older binary documents (.pwr) and templates (.pwt) into a script document; it never writes them.
/// Such a file is a 20-byte header and then a text in the engine's own format, whose blocks under the keys of the
/// old program hold the script's settings as packed records.
class PWFourFileReader {
public:
    /// The header's first field, its own length.
    static constexpr std::int32_t kHeaderLength = 20;

    virtual ~PWFourFileReader() = default;

    /// Whether the file begins as a document of this format does.
    [[nodiscard]] static bool ReadHeader(const PWFile& file);
    /// With `verify`, the engine's own header must follow too.
    [[nodiscard]] static bool CheckHeader(textengine::ByteSpan bytes, bool verify);

    /// Replaces the document's script with what the file holds. A file of another kind throws
    /// `PWNotAPenwickFileException` and leaves the document alone. A body that cannot be read to its end leaves what
    /// was read, and says so. False in that case.
    bool ReadDocument(const PWFile& file, PWSPDocument& document);
    bool ReadDocument(textengine::ByteSpan bytes, PWSPDocument& document, const std::string& name = {});

    /// Fills a new, empty document from the file, with nothing to undo.
    static void ReadNewDocument(const PWFile& file, PWSPDocument& document);
};
