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
    /// The first panel's view when it shows that type, else the second's; null when neither does.
    [[nodiscard]] PXView* FindPaneOfType(PanelType type) const;
    /// Makes panel 1 or 2 the active one, with the keys; a panel that is not there changes nothing.
    void SetActivePaneIndex(int panel);
    void ActivateOtherPane();

    [[nodiscard]] PWView* GetFirstPane() const override;
    [[nodiscard]] PWView* GetSecondPane() const override;
    [[nodiscard]] PWView* GetActivePane() const override;
    void ActivatePane(PWView* view) override;
    /// Another type puts a new view in the panel's place; then the panel's view takes the mode.
    bool SetPanelType(int panel, PanelType type, int mode) override;
    /// A new view of the type takes the panel's place, and the selection of the view that it replaces; the panel
    /// stays active when it was. False, and no change, when nothing makes that type in that mode.
    bool ReplacePaneView(int panel, PanelType type, int mode);

    [[nodiscard]] SplitMode GetSplitMode() const override;
    /// Splitting adds a second view of the same place; unsplitting keeps the active view.
    void SetSplitMode(SplitMode mode) override;
    void SwapPanes() override { Swap(); }
    /// The two views trade places. The active view stays the active one where it went, and keeps the keys.
    void Swap();

    [[nodiscard]] int GetFirstPaneSize() const override { return sizes().front(); }
    [[nodiscard]] int GetTotalSize() const override;
    void SetFirstPaneSize(int size) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PXView& AddView();
    /// Readies a view that has just joined the splitter: it takes over what `previous` had selected, and a view
    /// that becomes the active one takes the mode too.
    void InitPaneView(PXView& view, int mode, const PWDisplayPane* previous, bool activate);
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
