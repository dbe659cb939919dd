#pragma once

#include "views/documents/PXEngineDocument.h"

class PXSPDocument;

/// An open document of formatted text without screenplay elements.
using PXRTDocument = PXEngineDocument;

/// A script's title page in a window of its own. It has its own undo history, but lives in the script's file:
/// changing it changes the script, saving it saves the script, and closing it asks nothing.
class PXTitlePageDocument final : public PXRTDocument {
public:
    explicit PXTitlePageDocument(PXSPDocument& script);
    ~PXTitlePageDocument() override;

    [[nodiscard]] PXSPDocument& GetScriptDocument() const { return mScript; }

    [[nodiscard]] std::string GetWindowTitle() const override;
    [[nodiscard]] bool SaveModified() override { return true; }
    void SetModified(bool modified) override;
    [[nodiscard]] bool IsModified() const override;
    [[nodiscard]] PWFileSpec GetFileSpec() const override;
    bool Save() override;

private:
    PXSPDocument& mScript;
};
