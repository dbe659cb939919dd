#pragma once

#include "document/PWDocumentCodec.h"

#include <memory>
#include <string>
#include <vector>

class PWEngineDocument;
class PWXML;

namespace notifications {
/// The last moment at which to put something into a document before it is written.
inline constexpr std::string_view kDocumentWillSave = "document will save";
} // namespace notifications

/// A document in its stored form: parsed from a file to be read once, or made from a document to be written once.
class PWXMLDocument : public PWDocumentReader {
public:
    static constexpr std::string_view kRootName = "Penwick";

    /// A reader of a tree whose root is current.
    explicit PWXMLDocument(std::shared_ptr<PWXML> tree);
    /// A writer.
    explicit PWXMLDocument(PWEngineDocument& document);

    [[nodiscard]] virtual std::string_view GetDocumentType() const = 0;
    [[nodiscard]] int GetVersion() const override;
    [[nodiscard]] bool IsTemplate() const;
    [[nodiscard]] PWXML& GetXML() const { return *mTree; }
    /// The document to read into, which must be of this one's kind.
    void SetDocument(PWDocument& document);

    void Read(PWDocument& document, const std::string& name) override;
    [[nodiscard]] std::vector<std::string> GetLeftOut() const override { return mLeftOut; }
    /// Reads into the document that has been set, without a progress display: everything, or only the text with
    /// what it refers to. Either is appended to the text that is there.
    virtual void ReadBody() = 0;
    virtual void ReadContentOnly() = 0;

    /// The whole document as UTF-8; a failure throws.
    [[nodiscard]] std::string Serialize();
    /// Replaces the file whole, or throws and leaves it as it was.
    void SaveToFile(const PWFile& file);

protected:
    [[nodiscard]] PWEngineDocument& GetDocument() const { return *mDocument; }
    /// What reading will leave out of the tree, whose root is current.
    [[nodiscard]] virtual std::vector<std::string> FindLeftOut() const;
    virtual void WriteDocument() = 0;

private:
    void WriteRootElement();

    std::shared_ptr<PWXML> mTree;
    PWEngineDocument* mDocument = nullptr;
    std::vector<std::string> mLeftOut;
};
