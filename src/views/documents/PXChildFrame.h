#pragma once

#include "panes/windows/PWSPWindow.h"
#include "panes/windows/PWSplitView.h"
#include "views/documents/PXDocumentFrame.h"

class PXSPDocument;
class PXEmojiPicker;
class PXSplitterWnd;

/// The frame of a script, split as the document says.
class PXTagDisplayMgr;

class PXChildFrame final : public PXDocumentFrame, public PWSPWindow {
public:
    explicit PXChildFrame(std::unique_ptr<PXSPDocument> document);
    ~PXChildFrame() override;

    [[nodiscard]] PWSPDocument* GetDocument() const override;
    [[nodiscard]] PXView& GetActiveView() const override;
    /// The other panel's while the active one shows no text.
    [[nodiscard]] PXEngineWindow* FindTextWindow() const override;
    [[nodiscard]] PWSplitView* GetSplitView() override { return PWSPWindow::GetSplitView(); }
    void UpdateViews() override;
    void WillClose() override;

private:
    [[nodiscard]] PXSPDocument& GetScriptDocument() const;
    void OnSplitCommand(SplitMode mode);

    std::unique_ptr<PXSplitterWnd> mSplitter;
    std::unique_ptr<PXTagDisplayMgr> mTagDisplay;
    std::unique_ptr<PXEmojiPicker> mEmojiPicker;
};
