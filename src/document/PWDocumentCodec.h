#pragma once

#include "core/PWAbstractSingleton.h"
#include "document/PWSaveAsFormat.h"

#include <memory>
#include <string>
#include <vector>

class PWFile;

/// A file that has been parsed and accepted, ready to be read into a document of its kind.
class PWDocumentReader {
public:
    /// The version of the format that this program writes.
    static constexpr int kCurrentVersion = 6;

    virtual ~PWDocumentReader() = default;

    [[nodiscard]] virtual bool IsScript() const = 0;
    [[nodiscard]] virtual int GetVersion() const = 0;
    /// The name is for the progress display.
    virtual void Read(PWDocument& document, const std::string& name) = 0;
    /// What of the file `Read` left out, one line for the writer each, since saving over the file loses it.
    [[nodiscard]] virtual std::vector<std::string> GetLeftOut() const { return {}; }
};

/// How documents get into files and out of them. The file format installs it; until then there is none.
class PWDocumentCodec : public PWAbstractSingleton<PWDocumentCodec> {
public:
    virtual ~PWDocumentCodec() = default;

    /// Null for a file that is no document of ours.
    [[nodiscard]] virtual std::unique_ptr<PWDocumentReader> Parse(const PWFile& file) = 0;
    /// Why `Parse` refuses a file that cannot be read or is badly formed; empty for any other.
    [[nodiscard]] virtual std::string DescribeFault(const PWFile& /*file*/) { return {}; }
    /// Replaces the file whole, or throws and leaves it. The document's modified flag is not touched.
    virtual void Write(PWDocument& document, const PWFile& file) = 0;

    [[nodiscard]] virtual std::vector<PWSaveAsFormat> GetSaveAsFormats(const PWDocument& document) = 0;
    [[nodiscard]] virtual std::vector<PWSaveAsFormat> GetExportFormats(const PWDocument& document) = 0;
};
