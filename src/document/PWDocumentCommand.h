#pragma once

#include "core/commands/PWCommandImp.h"
#include "document/PWEngineDocument.h"

/// A command that changes a document as a whole, and so is not offered for a secured one.
class PWDocumentCommand : public PWCommandImp {
public:
    explicit PWDocumentCommand(PWEngineDocument& document) : mDocument(document) {}

    bool Enabled() override { return !mDocument.IsSecure(); }
    bool Update(PWCommandUIObject& ui) override {
        ui.Enable(Enabled());
        return true;
    }

protected:
    [[nodiscard]] PWEngineDocument& GetDocument() const { return mDocument; }

private:
    PWEngineDocument& mDocument;
};
