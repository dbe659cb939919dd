#pragma once

#include "panes/qt/PXFlexiList.h"
#include "panes/scenes/PWScenePane.h"
#include "views/commands/PXCommandMap.h"
#include "views/text/PXSceneSummaryEdit.h"

#include <QApplication>

#include <memory>

/// The window of a scene pane: the list of its scene cards or outline rows, with the mouse, keys, focus, context
/// menu and dragging of scenes that the pane leaves to its window, and the pane's one in-place editor as a child.
/// The index-card and outline panes are this window and their pane in one object (`PXScenePaneWindow`).
class PXScenePane : public PXFlexiList {
public:
    explicit PXScenePane(QWidget* parent = nullptr);
    ~PXScenePane() override;

    [[nodiscard]] PXSceneSummaryEdit& GetSummaryEditor() const { return *mSummaryEditor; }
    /// The pane's commands, for the route of the view that holds it; the editor's come first while it edits.
    [[nodiscard]] PXCommandRoute GetCommandRoute() const;
    [[nodiscard]] PWScenePane& GetScenePane() const { return *mScenePane; }

protected:
    /// Set by the pane that is this window too, before anything else.
    void SetScenePane(PWScenePane& pane);
    [[nodiscard]] PXCommandMap& AccessCommands() { return mCommands; }

    void DrawCell(int index, PWGraphics& graphics, const PWPoint& size) override;
    /// White by day; the theme's ground in any other theme.
    [[nodiscard]] PWColor GetGroundColor() const override;
    void SelectionChanged() override;
    [[nodiscard]] std::unique_ptr<QMimeData> CreateDragData() override;
    [[nodiscard]] bool CanAccept(const QMimeData& data) const override;
    bool Drop(const QMimeData& data, Qt::DropAction action) override;
    /// Lays the cells out again for the window's size.
    virtual void RelayoutCells() {}
    /// Whether a drop of a drag from that pane counts as one within the document.
    [[nodiscard]] virtual bool IsSameDocument(const PXScenePane& target) const;
    /// Where the pane keeps the gap of the drag that is dropped.
    virtual void SetDropGap(int gap) = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddCommands();

    PWScenePane* mScenePane = nullptr;
    PXSceneSummaryEdit* mSummaryEditor;
    PXCommandMap mCommands;
    bool mSelectedOnPress = false;
    bool mDoubleClicked = false;
    /// What the wheel has turned short of a whole notch, and whole lines short of a step.
    int mWheelRemainder = 0;
    double mWheelLines = 0;
};

/// A scene pane's window and its pane in one: the pane's operations that the window supplies.
template <typename Pane>
class PXScenePaneWindow : public PXScenePane, public Pane {
public:
    explicit PXScenePaneWindow(PWScript* script, QWidget* parent = nullptr) : PXScenePane(parent), Pane(script) {
        SetScenePane(*this);
    }

    [[nodiscard]] bool HasFocus() const override {
        const QWidget* focused = QApplication::focusWidget();
        return focused && (focused == this || focused == &GetSummaryEditor() || isAncestorOf(focused));
    }
    void Focus() override { setFocus(Qt::OtherFocusReason); }
    void SetFocus() override { Focus(); }
    [[nodiscard]] int GetColumnCount() const override { return PXFlexiList::GetColumnCount(); }
    [[nodiscard]] int GetRowHeight() const override { return PXFlexiList::GetRowHeight(); }
    void ReloadScenes() override {
        SetCellCount(this->GetSceneCount());
        if (GetCurrentCell() >= GetCellCount())
            PXFlexiList::ClearSelection();
        viewport()->update();
    }
    void SelectRange(int first, int last) override { PXFlexiList::SelectRange(first, last); }
    void ClearSelection() override { PXFlexiList::ClearSelection(); }
    [[nodiscard]] int GetFocusedIndex() const override { return GetCurrentCell(); }
    [[nodiscard]] std::vector<int> GetSelectedIndices() const override { return GetSelection(); }
    [[nodiscard]] PWRect GetVisibleBounds() const override {
        return PWRect::FromSize(0, GetScrollPosition(), viewport()->width(), viewport()->height());
    }
    [[nodiscard]] PWRect GetSceneBounds(int index) const override { return GetCellRect(index); }
    void ScrollTo(int y) override { SetScrollPosition(std::min(y, std::max(0, GetScrollLimit()))); }
    void ScrollBy(int delta) override { ScrollTo(GetScrollPosition() + delta); }
    [[nodiscard]] int GetScrollPosition() const override { return PXFlexiList::GetScrollPosition(); }
    [[nodiscard]] PWStyledTextEdit* GetEditor() const override { return &GetSummaryEditor(); }
    [[nodiscard]] PWPoint GetEndPoint() const override {
        const PWRect last = GetCellRect(std::max(0, this->GetSceneCount() - 1));
        return {last.x + last.width / 2, last.y + last.height + 3};
    }
    void AddToSelection(int index) override {
        if (!IsCellSelected(index))
            PXFlexiList::AddToSelection(index);
    }
    void RemoveFromSelection(int index) override { Deselect(index); }
    void SelectOnly(int index) override { Select(index); }
    void ExtendSelectionTo(int index) override { PXFlexiList::ExtendSelectionTo(index); }
    [[nodiscard]] int GetDropIndex() const override { return mDropIndex; }
    void SetDropIndex(int index) override { mDropIndex = index; }
    [[nodiscard]] PWGraphics CreateGraphics() const override { return *PWGraphics::CreateMeasuringGraphics(); }
    [[nodiscard]] bool IsCardLayout() const override { return PXFlexiList::GetColumnCount() > 1; }
    void Redraw() override { viewport()->update(); }
    [[nodiscard]] int GetScrollMargin() const override { return 2; }
    /// The panel keeps the pane's mode as its layout.
    [[nodiscard]] int GetLayoutMode() const override { return this->GetMode(); }
    void SetLayoutMode(int mode) override { this->SetMode(mode); }
    [[nodiscard]] PWPoint PaneToEditorPoint(const PWPoint& point) const override {
        const QPoint corner = GetSummaryEditor().pos();
        return {point.x - corner.x(), point.y - GetScrollPosition() - corner.y()};
    }

protected:
    void SetDropGap(int gap) override { mDropIndex = gap; }

private:
    int mDropIndex = 0;
};
