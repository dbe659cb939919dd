#pragma once

#include <memory>
#include <string>

class PWFile;
class PWSPDocument;

/// The Script Compare command: sets the current script beside one that the writer picks, and makes a new document
/// of the differences. The platform's half asks for the file and shows the result.
class PWVuridiVuvivivController {
public:
    /// The document may be null when the command's document holds no script.
    explicit PWVuridiVuvivivController(PWSPDocument* document) : mDocument(document) {}
    virtual ~PWVuridiVuvivivController() = default;

    /// A new, empty script document that no window shows.
    [[nodiscard]] virtual std::shared_ptr<PWSPDocument> CreateDocument() = 0;
    virtual void Run() = 0;

    [[nodiscard]] PWSPDocument* GetDocument() const { return mDocument; }

    /// The script of a document file that can be compared, or null for a file of another kind. A damaged file throws.
    [[nodiscard]] std::shared_ptr<PWSPDocument> OpenDocument(const PWFile& file);
    [[nodiscard]] std::shared_ptr<PWSPDocument> OpenXMLDocument(const PWFile& file);
    /// Null for a file that is no document of the older binary format.
    [[nodiscard]] std::shared_ptr<PWSPDocument> ReadLegacyDocument(const PWFile& file);

    /// The title of the result: the current title up to its last ".", then " Changes".
    [[nodiscard]] static std::string MakeResultTitle(const std::string& currentTitle);
    /// The comparison of the current script with the other into a new document, or null when the writer cancelled.
    /// Neither script changes, and nothing can be undone in the result.
    [[nodiscard]] std::shared_ptr<PWSPDocument> MakeComparison(PWSPDocument& other);

private:
    PWSPDocument* mDocument;
};
