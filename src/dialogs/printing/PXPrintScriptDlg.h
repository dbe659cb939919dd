#pragma once

#include "platform/print/PWPrintDialog.h"

class PWSPDocument;

/// The print dialog of a script: pages or scenes, revisions, a character's sides and colours.
/// It can also print what has been chosen into a PDF, and then answers as if it had been cancelled.
class PXPrintScriptDlg : public PWPrintDialog {
public:
    explicit PXPrintScriptDlg(PWSPDocument& document) : mDocument(document) {}

    bool DoModalWithPageCount(const std::shared_ptr<PWPrintSpecImp>& spec, int pageCount) override;
    void EnableSelection() override {}
    [[nodiscard]] bool IsSelection() const override { return false; }
    void SetSelection(bool) override {}
    [[nodiscard]] bool KeepsColors() const override { return true; }

private:
    PWSPDocument& mDocument;
};
