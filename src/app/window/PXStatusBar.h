#pragma once

#include "core/commands/CommandId.h"
#include "core/messaging/PWObserver.h"
#include "core/scheduling/PWPeriodicAction.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStaticText>
#include <QStatusBar>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QProgressBar;

/// A hint made of entries that each begin with a key in brackets ("[Tab] Action").
/// What does not fit is dropped a whole entry at a time, so that no entry is shown cut in two.
class PXHintLabel final : public QLabel {
public:
    PXHintLabel();

    void SetHint(const QString& hint);
    [[nodiscard]] const QString& GetHint() const { return mHint; }
    /// The entries that fit in that many pixels, with an ellipsis when some were left out.
    [[nodiscard]] QString FitHint(int width) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    /// Draws the hint as the label does. On a ground of one opaque colour, each text is drawn once into a picture of
    /// the backing store's own pixels, which later paints copy: blending the glyphs of a hint onto the ground costs
    /// many times the copy, and the element hints come back at almost every Enter.
    void paintEvent(QPaintEvent* event) override;

private:
    /// What a hint's pixels depend on besides its text: while it stays the same, a kept picture shows what drawing
    /// the text would. The label's width is not among them while the text fits in it.
    struct Look {
        QFont font;
        QRgb ink = 0;
        QRgb ground = 0;
        int height = 0;
        qreal ratio = 1;
        int dotsPerMeter = 0;
        QPainter::RenderHints hints;
        QImage::Format format = QImage::Format_Invalid;

        bool operator==(const Look&) const = default;
    };

    void Fit();
    /// In pixels, kept for each text measured until the font or style changes: the hints are few, and measuring one
    /// shapes its text afresh, with code and font tables that a key after a pause no longer finds in the caches.
    [[nodiscard]] int WidthOf(const QString& text) const;
    /// The text's layout, kept for each text until the font changes: the label would lay it out and shape it again
    /// at every paint.
    [[nodiscard]] const QStaticText& LaidOut(const QString& text);
    /// Draws the text as the label draws it, in the label's own coordinates.
    void DrawText(QPainter& painter, const QString& text);
    /// The look of the label as it would paint now, if its pixels can be kept: on a ground of one opaque colour, in a
    /// backing store of pixels in memory, at a place that falls on whole pixels of it, with no margin around the
    /// contents.
    [[nodiscard]] std::optional<Look> FindKeptLook(const QPainter& painter) const;
    /// Whether the text fits in the label's contents, uncut.
    [[nodiscard]] bool Fits(const QString& text);
    /// The picture of the text in that look, drawn now if it was not kept.
    [[nodiscard]] const QImage& Picture(const QString& text, const Look& look);

    QString mHint;
    mutable QHash<QString, int> mWidths;
    QHash<QString, QStaticText> mLaidOut;
    QFont mLaidOutFont;
    QHash<QString, QImage> mPictures;
    Look mPicturesLook;
};

/// One of the panes on the right whose text follows the caret (its element, scene and page). The pane keeps the size
/// of the widest text it has shown since the font or style last changed, so a text no wider than that repaints the
/// pane alone: the bar is not laid out again and its neighbours do not move.
class PXPaneLabel final : public QLabel {
public:
    PXPaneLabel();

    void SetPaneText(const QString& text);
    /// After the bar's layout: fixes the pane at the size that it waits for, which the layout gives it where the bar
    /// has the room.
    void FinishFitting();

protected:
    void changeEvent(QEvent* event) override;

private:
    /// Widens the fixed size to the text where it needs more room; it narrows only after a change of font or style.
    void Fit();
    /// The text, shortened in its middle where it is wider than a pane may grow.
    void ShowText();

    /// The size that the pane is to be fixed at once the bar's layout has placed it.
    std::optional<QSize> mFitting;
    QString mFullText;
};

/// A hint about the keys on the left; the element, scene and page of the caret and a few view buttons on the right.
class PXStatusBar final : public QStatusBar, public PWObserver {
public:
    explicit PXStatusBar(QWidget* parent = nullptr);
    ~PXStatusBar() override;

    /// The words and minutes of the writer's current stretch, shown when the statistics are measured or switched on
    /// or off.
    void Notify(const PWNotification& notification) override;

    void ShowText(const QString& text);
    void Refresh();
    /// Hidden until long work shows it.
    [[nodiscard]] QProgressBar* GetProgressBar() const { return mProgress; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Pane {
        CommandId id;
        PXPaneLabel* label;
    };

    /// Shows the stretch's figures as they are now. While the writer is active their minutes go on between the
    /// manager's measures, so the next whole minute is due here; an idle writer leaves nothing waiting.
    void ShowWriting();
    void AddPane(CommandId id, const QString& name);
    void AddButton(CommandId id);
    void AddZoomButton();
    /// Repaints where a widget was and is now, if it moved, changed its size, or was shown or hidden since the last
    /// layout, with the pixel around it where the style may frame it.
    void RepaintMoved();
    void NotePlaces();
    /// The height that Qt's bar keeps for its row of widgets, measured as it measures it: its own line of text, or
    /// the tallest least height of its widgets.
    [[nodiscard]] int MeasureRowHeight() const;

    PXHintLabel* mText;
    QLabel* mWriting;
    PWPeriodicFunction mNextMinute;
    std::unique_ptr<PWPeriodicActionInvoker> mNextMinuteDue;
    QProgressBar* mProgress;
    std::vector<Pane> mPanes;
    std::vector<QAction*> mActions;
    /// Where each widget of the bar stood after the last layout; empty for one that was hidden.
    std::map<const QWidget*, QRect> mPlaces;
    /// The row height of the bar's last layout by Qt.
    int mRowHeight = 0;
};
