#pragma once

#include "panes/windows/PWSPWindow.h"
#include "panes/windows/PWSplitView.h"
#include "views/commands/PXFieldCommands.h"
#include "views/documents/PXDocumentFrame.h"

class PXSPDocument;
class PXEmojiPicker;
class PXSplitterWnd;
class PXStoryMapView;
class QSplitter;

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
    /// A Navigator field that is being edited is offered each command first.
    [[nodiscard]] PXCommandRoute GetCommandRoute() const override;
    void UpdateViews() override;
    void WillClose() override;
    /// The Story Map strip goes while a preview shows, and comes back at its height afterwards when it is shown.
    void PrepareForPrintPreview() override;
    void EndPrintPreview() override;
    /// The Story Map strip above the panels; it is there while hidden.
    [[nodiscard]] PXStoryMapView* GetStoryMapView() const { return mStoryMap.get(); }

    void Notify(const PWNotification& notification) override;

protected:
    /// The rows' first size places the strip's saved height.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// F6: the other pane, or the Navigator after the last pane while it shows, and from it the first pane.
    void SwitchPane();
    /// Shows the strip, at least as high as its lanes ask for, or hides it, as the preference says.
    void ApplyStoryMapShown();
    /// Gives the strip that height in pixels, or the least its lanes need, and the panels below the rest. A height
    /// given before the rows have their size takes no more than half of them once they have it.
    void SetStoryMapHeight(int height);
    [[nodiscard]] PXSPDocument& GetScriptDocument() const;
    void OnSplitCommand(SplitMode mode);

    /// The Story Map above the panels, with a bar between them that the writer drags to make the strip taller or
    /// lower; the board keeps the strip's height, and the script saves it.
    QSplitter* mRows = nullptr;
    std::unique_ptr<PXStoryMapView> mStoryMap;
    /// The strip's height before a print preview collapsed it.
    int mStoryMapHeightBeforePreview = 0;
    /// The saved height that waits for the rows to have their size; 0 once placed.
    int mStoryMapHeightToPlace = 0;
    std::unique_ptr<PXSplitterWnd> mSplitter;
    std::unique_ptr<PXTagDisplayMgr> mTagDisplay;
    std::unique_ptr<PXEmojiPicker> mEmojiPicker;
    PXFieldCommands mFocusedEditCommands;
};
