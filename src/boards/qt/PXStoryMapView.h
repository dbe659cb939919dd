#pragma once

#include "core/messaging/PWObserver.h"

#include <QWidget>

class PWSPDocument;
class QAbstractButton;
class PWStoryMapDisplayBoard;
class PXBoardView;
class PXStoryMapPanelView;

/// The Story Map of a script: its lane column at the left and its board beside it, as tall as the view, with the
/// theme's ground where neither reaches.
class PXStoryMapView : public QWidget, public PWObserver {
public:
    /// The least height that a Story Map takes, in points.
    static constexpr int kLeastHeight = 90;

    explicit PXStoryMapView(PWSPDocument& document, QWidget* parent = nullptr);
    ~PXStoryMapView() override;

    /// Shows another document's Story Map.
    void SetDocument(PWSPDocument& document);
    [[nodiscard]] PXBoardView& GetBoardView() const { return *mBoardView; }
    [[nodiscard]] PXStoryMapPanelView& GetPanelView() const { return *mPanelView; }
    /// The lane column's button that sends the outline to the script.
    [[nodiscard]] QAbstractButton& GetSendToScriptButton() const;
    /// The height in pixels that shows every lane's label, the number line and the scroll bar; never less than
    /// the least height.
    [[nodiscard]] int GetPreferredHeight() const;
    void SetZoom(double zoom);
    void FocusBoardView();

    void Notify(const PWNotification& notification) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    [[nodiscard]] std::shared_ptr<PWStoryMapDisplayBoard> GetBoard() const;
    void AttachDocument(PWSPDocument& document);
    void Layout();
    /// Rebuilds the board's timeline once the event loop's turn is over: always, or only when the board's layout
    /// changed since its last rebuild.
    void ScheduleRebuild(bool always);
    void RunPendingRebuild();

    PWSPDocument* mDocument;
    PXBoardView* mBoardView;
    PXStoryMapPanelView* mPanelView;
    bool mRebuildPending = false;
    bool mRebuildAlways = false;
};
