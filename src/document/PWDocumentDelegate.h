#pragma once

#include <string>

class PWDocument;

/// Has a say in a document that is shared with others. The base allows everything.
class PWDocumentDelegate {
public:
    virtual ~PWDocumentDelegate() = default;

    virtual void TitleChanged(PWDocument& /*document*/, const std::string& /*title*/) {}
    /// Whether the document may move its window, and counts as having changes to save.
    [[nodiscard]] virtual bool AllowsDocumentAction(const PWDocument& /*document*/) { return true; }
    [[nodiscard]] virtual bool MayEditDocument(const PWDocument& /*document*/) { return true; }
};
