#pragma once

#include "panes/windows/PWSplitView.h"

#include <QSplitter>

class PWSPDocument;
class PXView;

/// The one or two views of a script's frame. The active one is that which had the focus last.
class PXSplitterWnd final : public QSplitter, public PWSplitView {
public:
    explicit PXSplitterWnd(PWSPDocument& document);
    ~PXSplitterWnd() override;

    /// Null for the second panel while there is only one.
    [[nodiscard]] PXView* GetPaneView(int panel) const;
    [[nodiscard]] PXView& GetActiveView() const { return *mActive; }
    void ActivateOtherPane();

    [[nodiscard]] PWView* GetFirstPane() const override;
    [[nodiscard]] PWView* GetSecondPane() const override;
    [[nodiscard]] PWView* GetActivePane() const override;
    void ActivatePane(PWView* view) override;
    /// Another type puts a new view in the panel's place, and keeps the panel active when it was.
    bool SetPanelType(int panel, PanelType type, int mode) override;

    [[nodiscard]] SplitMode GetSplitMode() const override;
    /// Splitting adds a second view of the same place; unsplitting keeps the active view.
    void SetSplitMode(SplitMode mode) override;
    void SwapPanes() override;

    [[nodiscard]] int GetFirstPaneSize() const override { return sizes().front(); }
    [[nodiscard]] int GetTotalSize() const override;
    void SetFirstPaneSize(int size) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PXView& AddView();
    void MakeActive(PXView& view);
    /// A second view of the same place, beside or below the first.
    void CreateSplit(SplitMode mode);
    /// The active view stays.
    void DeleteSecondPane();
    /// The views stay in their order, and the line between them turns.
    void ToggleOrientation();
    void SetOrientation(SplitMode mode);
    void ShareOutEvenly();
    /// A split view marks the edge of the view that is active.
    void RedrawBorders();

    PWSPDocument& mDocument;
    PXView* mActive = nullptr;
    /// A size that was set before there was any room to share out.
    std::optional<int> mPendingFirstSize;
};
