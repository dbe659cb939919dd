#pragma once

#include "views/documents/PXDocument.h"

class PXEngineCmdTarget;

/// An open document of text on pages, with the commands that every such document has.
///
/// A command that opens a dialog is made in one of two ways: by a factory that start-up adds to PWDocumentCommands,
/// if it is among those that the constructor binds, or by a handler that a document's constructor adds to its map.
class PXEngineDocument : public PXDocument {
public:
    explicit PXEngineDocument(const std::shared_ptr<PWEngineDocument>& document);
    ~PXEngineDocument() override;

    /// Its own commands, and then the format commands of its text.
    [[nodiscard]] PXCommandRoute GetCommandRoute() const;

private:
    void OnFileBackup();
    void OnExport();

    std::unique_ptr<PXEngineCmdTarget> mCommandTarget;
};
