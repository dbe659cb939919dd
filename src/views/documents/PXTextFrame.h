#pragma once

#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXTextView.h"
#include "views/text/PXRestLayout.h"

class PWEngineDocument;

/// The frame of a text document or a title page: one view, which cannot be split.
class PXTextFrame final : public PXDocumentFrame {
public:
    explicit PXTextFrame(std::unique_ptr<PXEngineDocument> document);
    ~PXTextFrame() override;

    [[nodiscard]] PXTextView& GetActiveView() const override { return *mView; }
    void UpdateViews() override;

private:
    /// Spell-as-you-type over the document's text, shown in its window.
    void StartSpelling(PWEngineDocument& core);

    std::unique_ptr<PXTextView> mView;
    PXRestLayout mRestLayout;
};
