#pragma once

#include "platform/print/PWPrintDialog.h"

class PWDocument;

/// The print dialog of everything but scripts: the printer, and all pages or a run of them.
class PXGenericPrintDialog : public PWPrintDialog {
public:
    /// The document may be null. A title page is printed whole.
    explicit PXGenericPrintDialog(const PWDocument* document) : mDocument(document) {}

    bool DoModalWithPageCount(const std::shared_ptr<PWPrintSpecImp>& spec, int pageCount) override;
    void EnableSelection() override { mOffersSelection = true; }
    [[nodiscard]] bool IsSelection() const override { return mSelection; }
    void SetSelection(bool selection) override { mSelection = selection; }
    [[nodiscard]] bool KeepsColors() const override { return true; }

private:
    const PWDocument* mDocument;
    bool mOffersSelection = false;
    bool mSelection = false;
};
