#pragma once

#include "core/messaging/PWObserver.h"
#include "core/messaging/PWSubject.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>

class PWStoryMapDisplayBoard;
class PWStoryMapPanel;
class QLineEdit;
class QSlider;
class QToolButton;

/// The Story Map's column of lane labels, left of its board view: it paints the labels through the panel, and holds
/// the zoom slider at its foot, a button that shows the menu of the lane under the pointer, and the field in which a
/// lane is renamed. Panel units are points; the column converts them to pixels.
class PXStoryMapPanelView : public QWidget, public PWObserver, public PWSubject {
public:
    static constexpr int kOptionsButtonWidth = 22;

    explicit PXStoryMapPanelView(QWidget* parent = nullptr);
    ~PXStoryMapPanelView() override;

    /// Follows another board, or the same board of another document.
    void SetBoard(const std::weak_ptr<PWStoryMapDisplayBoard>& board);
    [[nodiscard]] const std::shared_ptr<PWStoryMapPanel>& GetPanel() const { return mPanel; }
    /// The column's width in pixels.
    [[nodiscard]] int GetColumnWidth() const { return mWidth; }

    void Relayout();
    void ApplyTheme();
    /// The slider's range and position follow the board's zooms (`PWStoryMapDisplayBoard::GetZoomRange`).
    void SyncZoomSlider();
    /// Called once the slider has changed the board's zoom, for the timeline to be laid out again.
    void SetZoomChangedHandler(std::function<void()> handler) { mZoomChanged = std::move(handler); }
    /// The outline lane under a point, or -1; the script's lanes never answer.
    [[nodiscard]] int HitTestLane(const QPoint& point) const;
    /// Shows the field over the lane's label, its text selected.
    void BeginLabelEdit(int laneIndex);
    /// Renames the lane to what the field holds, unless only its case changed; then hides the field.
    void CommitLabelEdit();
    void EndLabelEdit();
    /// The beats of the outline lanes into the script, as the send button does. Throws without a board.
    void SendOutlineToScript();
    [[nodiscard]] int GetEditedLane() const { return mEditedLane; }
    [[nodiscard]] const std::weak_ptr<PWStoryMapDisplayBoard>& GetBoard() const { return mBoard; }
    /// The outline lane that the keys are on: Up and Down move it, the menu key or Shift+F10 opens its menu and F2
    /// renames it.
    [[nodiscard]] int GetKeyLane() const;
    /// The band of a lane across the column, in pixels.
    [[nodiscard]] QRect GetLaneRect(int laneIndex) const { return LaneRectInPixels(laneIndex); }
    /// The menu of an outline lane, opened just inside its label.
    void ShowLaneMenuAt(int laneIndex);

    [[nodiscard]] QSlider& GetZoomSlider() const { return *mZoomSlider; }
    [[nodiscard]] QToolButton& GetSendButton() const { return *mSendButton; }
    [[nodiscard]] QToolButton& GetLaneOptionsButton() const { return *mLaneOptionsButton; }
    [[nodiscard]] QLineEdit& GetLabelEdit() const { return *mLabelEdit; }

    void Notify(const PWNotification& notification) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// Where the slider's handle stands for the board's zoom.
    [[nodiscard]] int ToSliderPosition(const PWStoryMapDisplayBoard& board) const;
    class Delegate;

    [[nodiscard]] int ToPixels(double points) const;
    [[nodiscard]] QRect LaneRectInPixels(int laneIndex) const;
    void ShowLaneMenu(const QPoint& point, bool fromButton);
    void OpenLaneMenu(int laneIndex, const QPoint& at);
    void MoveKeyLane(int laneIndex);
    void PlaceSlider();

    std::shared_ptr<PWStoryMapPanel> mPanel;
    std::weak_ptr<PWStoryMapDisplayBoard> mBoard;
    int mWidth = 0;
    std::string mToolTip;
    QToolButton* mSendButton;
    QToolButton* mLaneOptionsButton;
    QSlider* mZoomSlider;
    std::function<void()> mZoomChanged;
    QLineEdit* mLabelEdit;
    int mEditedLane = -1;
    int mKeyLane = 0;
};
