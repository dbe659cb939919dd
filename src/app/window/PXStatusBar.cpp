#include "app/window/PXStatusBar.h"

#include "app/window/CommandLayout.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/scheduling/PWClock.h"
#include "productivity/PWProductivityMgr.h"
#include "views/commands/PXCommandActions.h"
#include "views/commands/PXCommandRouter.h"

#include <QLabel>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOption>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr QChar kEntryStart = u'[';
constexpr QStringView kLeftOut = u" \u2026";

constexpr int kSecondsPerMinute = 60;
/// The hints' widths and layouts kept at most; the element hints and their shortened forms are fewer.
constexpr qsizetype kKeptHintWidths = 64;
/// The hints' pictures kept at most, each a few tens of kilobytes: enough for the hints of every element, typed in
/// and blank, and those of the modifier keys.
constexpr qsizetype kKeptPictures = 32;
constexpr double kInchesPerMeter = 0.0254;
/// The widest a pane grows, in average characters: a page label, scene number or element name read from a damaged
/// file can run to thousands, and a pane as wide would push the window wider than any screen.
constexpr int kWidestPane = 40;

/// Written, so that it reads as what this stretch of writing added rather than as the length of the script.
QString FormatWriting(int words, int minutes) {
    return QString(words == 1 ? "%1 word written, %2 min." : "%1 words written, %2 min.").arg(words).arg(minutes);
}

QString ExplainWriting() {
    const int pause = PWProductivityMgr::GetTimeOut() / kSecondsPerMinute;
    return QString("The words added and the minutes spent since this stretch of writing began. A pause of %1 %2, or "
                   "the turn of the hour, begins another. Words taken out are counted apart, in Writing Stats.")
        .arg(pause)
        .arg(pause == 1 ? "minute" : "minutes");
}

/// Holds the hint with no layout of its own. Qt's status bar repaints itself whole whenever one of its widgets asks for
/// a new layout, as a label does at each change of its text; the hint changes with most keys but never changes what
/// the bar's layout gives it, so its requests end here and a new hint repaints the hint alone.
class HintHolder final : public QWidget {
public:
    explicit HintHolder(QWidget* hint) : mHint(hint) {
        setAccessibleName("Hint area");
        hint->setParent(this);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    [[nodiscard]] QSize sizeHint() const override { return {0, mHint->sizeHint().height()}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, mHint->minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* /*event*/) override { mHint->setGeometry(rect()); }

private:
    QWidget* mHint;
};

} // namespace

PXHintLabel::PXHintLabel() {
    // A screen reader says the name first: the hint itself is the name, and what it is the description.
    setAccessibleDescription("Hint");
    setTextFormat(Qt::PlainText);
    // A long hint must not widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Beneath the hint lies only the window's own ground, in the colour that the label fills with: filling it itself,
    // a new hint repaints the label alone, without the window's ground and the bar's frame under it.
    setAutoFillBackground(true);
}

void PXHintLabel::SetHint(const QString& hint) {
    // Measuring the hint against the width is what costs.
    if (hint == mHint)
        return;
    mHint = hint;
    Fit();
}

QString PXHintLabel::FitHint(int width) const {
    if (WidthOf(mHint) <= width)
        return mHint;
    for (qsizetype end = mHint.lastIndexOf(kEntryStart); end > 0; end = mHint.lastIndexOf(kEntryStart, end - 1)) {
        const QString shown = mHint.left(end).trimmed().append(kLeftOut);
        if (WidthOf(shown) <= width)
            return shown;
    }
    return {};
}

int PXHintLabel::WidthOf(const QString& text) const {
    if (const auto kept = mWidths.constFind(text); kept != mWidths.cend())
        return *kept;
    if (mWidths.size() >= kKeptHintWidths)
        mWidths.clear();
    const int width = fontMetrics().horizontalAdvance(text);
    mWidths.insert(text, width);
    return width;
}

void PXHintLabel::paintEvent(QPaintEvent* event) {
    // Only the plain case, which is the bar's; a frame, margins, another alignment or a disabled look are left to the
    // label.
    if (frameWidth() != 0 || margin() != 0 || indent() > 0 || alignment() != (Qt::AlignLeft | Qt::AlignVCenter) ||
        layoutDirection() != Qt::LeftToRight || !isEnabled())
        return QLabel::paintEvent(event);
    if (text().isEmpty())
        return;
    QPainter painter(this);
    if (const std::optional<Look> look = FindKeptLook(painter); look && Fits(text())) {
        painter.drawImage(QPointF(), Picture(text(), *look));
        return;
    }
    DrawText(painter, text());
}

bool PXHintLabel::Fits(const QString& text) {
    const QSizeF size = LaidOut(text).size();
    const QRect contents = contentsRect();
    return size.width() <= contents.width() && size.height() <= contents.height();
}

const QStaticText& PXHintLabel::LaidOut(const QString& text) {
    if (mLaidOutFont != font()) {
        mLaidOut.clear();
        mLaidOutFont = font();
    }
    auto shown = mLaidOut.find(text);
    if (shown == mLaidOut.end()) {
        if (mLaidOut.size() >= kKeptHintWidths)
            mLaidOut.clear();
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), mLaidOutFont);
        shown = mLaidOut.insert(text, laidOut);
    }
    return *shown;
}

void PXHintLabel::DrawText(QPainter& painter, const QString& text) {
    const QStaticText& laidOut = LaidOut(text);
    QStyleOption option;
    option.initFrom(this);
    painter.setFont(mLaidOutFont);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    // Where the label's own drawing of a line puts it: at the left of the contents, centred by its ascent and descent,
    // the baseline on a whole pixel of the device.
    const QRect contents = contentsRect();
    const QFontMetricsF metrics(mLaidOutFont);
    const qreal ratio = devicePixelRatioF();
    const qreal baseline = std::round((contents.top() + (contents.height() - metrics.ascent() - metrics.descent()) / 2 +
                                       metrics.ascent()) *
                                      ratio) /
                           ratio;
    const QSizeF size = laidOut.size();
    if (size.width() > contents.width() || size.height() > contents.height())
        painter.setClipRect(contents);
    painter.drawStaticText(QPointF(contents.left(), baseline - metrics.ascent()), laidOut);
}

std::optional<PXHintLabel::Look> PXHintLabel::FindKeptLook(const QPainter& painter) const {
    // The ground that Qt fills the label with before it paints, which must be all that lies under the text.
    const QBrush ground = palette().brush(backgroundRole());
    if (!autoFillBackground() || testAttribute(Qt::WA_StyledBackground) || ground.style() != Qt::SolidPattern ||
        !ground.isOpaque())
        return std::nullopt;
    // Whatever the picture holds beyond the label's contents then lies beyond the label, where nothing of it shows.
    if (contentsRect() != rect())
        return std::nullopt;
    // The picture's pixels must be those that the backing store would get: of its format, and at the same place
    // within a pixel, so that the glyphs fall on the device's pixels alike.
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    const qreal ratio = devicePixelRatioF();
    const QTransform placed = painter.deviceTransform();
    const auto whole = [](qreal value) { return value == std::round(value); };
    if (!whole(ratio) || placed.type() > QTransform::TxScale || placed.m11() != ratio || placed.m22() != ratio ||
        !whole(placed.dx()) || !whole(placed.dy()))
        return std::nullopt;
    // A font's size in points becomes pixels by the device's resolution, which the picture must have too.
    const int dotsPerMeter = static_cast<int>(std::lround(logicalDpiX() / kInchesPerMeter));
    if (logicalDpiX() != logicalDpiY() || std::lround(dotsPerMeter * kInchesPerMeter) != logicalDpiX())
        return std::nullopt;
    QStyleOption option;
    option.initFrom(this);
    return Look{.font = font(),
                .ink = option.palette.brush(foregroundRole()).color().rgba(),
                .ground = ground.color().rgba(),
                .height = height(),
                .ratio = ratio,
                .dotsPerMeter = dotsPerMeter,
                .hints = painter.renderHints(),
                .format = static_cast<const QImage*>(device)->format()};
}

const QImage& PXHintLabel::Picture(const QString& text, const Look& look) {
    if (look != mPicturesLook) {
        mPictures.clear();
        mPicturesLook = look;
    }
    if (const auto kept = mPictures.constFind(text); kept != mPictures.cend())
        return *kept;
    if (mPictures.size() >= kKeptPictures)
        mPictures.clear();
    // The text's advance, and a line's height beyond it for the ink of its last glyph; the rest is the ground. The
    // label's width is left out, so that the picture outlasts a change in it: the label shows what fits.
    const int width = WidthOf(text) + fontMetrics().height();
    const auto ratio = static_cast<int>(look.ratio);
    QImage picture(QSize(width, std::max(look.height, 1)) * ratio, look.format);
    picture.setDevicePixelRatio(look.ratio);
    picture.setDotsPerMeterX(look.dotsPerMeter);
    picture.setDotsPerMeterY(look.dotsPerMeter);
    picture.fill(QColor::fromRgba(look.ground));
    {
        QPainter painter(&picture);
        painter.setRenderHints(look.hints);
        DrawText(painter, text);
    }
    return *mPictures.insert(text, std::move(picture));
}

void PXHintLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        mWidths.clear();
    QLabel::changeEvent(event);
}

void PXHintLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void PXHintLabel::Fit() {
    const QString shown = FitHint(contentsRect().width());
    setText(shown);
    // Qt tells the label of every tip it is given, the same one too.
    if (const QString tip = shown == mHint ? QString() : mHint; tip != toolTip())
        setToolTip(tip);
    // The whole hint, however little of it the bar has room to show; without one, what it would be.
    setAccessibleName(mHint.isEmpty() ? accessibleDescription() : mHint);
}

PXPaneLabel::PXPaneLabel() {
    setTextFormat(Qt::PlainText);
    setContentsMargins(8, 0, 8, 0);
    Fit();
}

void PXPaneLabel::SetPaneText(const QString& text) {
    if (text == mFullText)
        return;
    mFullText = text;
    // With its size fixed, the label asks no new layout of the bar when its text changes and repaints only itself.
    ShowText();
    Fit();
}

void PXPaneLabel::ShowText() {
    const QString shown =
        fontMetrics().elidedText(mFullText, Qt::ElideMiddle, fontMetrics().averageCharWidth() * kWidestPane);
    setText(shown);
    // A screen reader hears the whole text, however little of it shows.
    if (const QString name = shown == mFullText ? QString() : mFullText; name != accessibleName())
        setAccessibleName(name);
}

void PXPaneLabel::changeEvent(QEvent* event) {
    const bool measureAgain = event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange;
    // The size hint keeps to the minimum size, so the widest text so far is let go of before measuring.
    if (measureAgain) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    QLabel::changeEvent(event);
    if (measureAgain) {
        ShowText();
        Fit();
    }
}

void PXPaneLabel::FinishFitting() {
    const std::optional<QSize> fitting = std::exchange(mFitting, std::nullopt);
    if (!fitting)
        return;
    if (size() == *fitting)
        setMinimumSize(*fitting);
    else
        setFixedSize(*fitting);
}

void PXPaneLabel::Fit() {
    const QSize size = sizeHint().expandedTo(minimumSize());
    if (size == minimumSize() && size == maximumSize())
        return;
    if (!isVisible()) {
        setFixedSize(size);
        return;
    }
    // A widget given a larger minimum grows where it stands, over its neighbour, until the layout moves it: so the
    // bar's layout places it at its new size first, and the bar fixes it at that size once placed.
    setMaximumSize(size);
    mFitting = size;
    updateGeometry();
}

PXStatusBar::PXStatusBar(QWidget* parent)
    : QStatusBar(parent), mText(new PXHintLabel), mWriting(new QLabel), mNextMinute([this] {
          ShowWriting();
          return true;
      }),
      mProgress(new QProgressBar) {
    setSizeGripEnabled(false);
    setContentsMargins(8, 0, 4, 0);
    addWidget(new HintHolder(mText), 1);
    // Named by its figures, as the panes are by their texts.
    mWriting->setAccessibleDescription("Writing so far");
    // Hidden, it still counts towards the height of the bar's row; a label that has never held text keeps the size
    // of the font it was first measured in.
    mWriting->setText(FormatWriting(0, 0));
    mWriting->hide();
    addPermanentWidget(mWriting);
    pw::Notifications().AddObserver(this, notifications::kUpdateProductivityStatusBar);
    pw::Notifications().AddObserver(this, notifications::kTrackProductivityStatsToggle);
    mProgress->setAccessibleName("Progress");
    addPermanentWidget(mProgress);
    mProgress->hide();

    AddPane(CommandId::CurrentElement, "Current element");
    AddPane(CommandId::CurrentScene, "Current scene");
    AddPane(CommandId::CurrentPage, "Current page");
    AddZoomButton();
    AddButton(CommandId::FocusMode);
    AddButton(CommandId::Appearance);
    mRowHeight = MeasureRowHeight();
}

PXStatusBar::~PXStatusBar() {
    pw::Notifications().RemoveObserver(this);
}

void PXStatusBar::Notify(const PWNotification& /*measuredOrSwitched*/) {
    ShowWriting();
}

void PXStatusBar::ShowWriting() {
    mNextMinuteDue.reset();
    const PWProductivityMgr& manager = PWProductivityMgrFactory::GetInstance()->GetProductivityMgr();
    const bool tracking = PWProductivityMgr::IsTracking();
    const int words = static_cast<int>(manager.GetActivityWordsAdded());
    const int seconds = manager.GetActivityWritingTime();
    const int minutes = seconds / kSecondsPerMinute;
    mWriting->setVisible(tracking && (words > 0 || minutes > 0));
    mWriting->setText(FormatWriting(words, minutes));
    mWriting->setToolTip(ExplainWriting());
    if (tracking && manager.GetActivityState() == PWProductivityMgr::kActive) {
        const int untilNextMinute = kSecondsPerMinute - seconds % kSecondsPerMinute;
        mNextMinuteDue = PWPeriodicActionFactory::GetInstance()->CreateOneShotTimerInvoker(
            &mNextMinute, untilNextMinute * PWClock::kTicksPerSecond);
    }
}

bool PXStatusBar::event(QEvent* event) {
    if (event->type() != QEvent::LayoutRequest)
        return QStatusBar::event(event);
    // A change of the row's height, as after a change of font, is Qt's to lay out: its bar keeps the row's height in
    // a layout of its own, which it makes again then, and repaints whole.
    if (const int rowHeight = MeasureRowHeight(); rowHeight != mRowHeight) {
        mRowHeight = rowHeight;
        const bool handled = QStatusBar::event(event);
        NotePlaces();
        for (const Pane& pane : mPanes)
            pane.label->FinishFitting();
        return handled;
    }
    // Qt's bar repaints all of itself at every new layout, as when a pane widens. By now its layout has placed the
    // widgets, and each one that moved repaints itself; the rest of the bar stays as it was.
    RepaintMoved();
    for (const Pane& pane : mPanes)
        pane.label->FinishFitting();
    return QWidget::event(event);
}

void PXStatusBar::resizeEvent(QResizeEvent* event) {
    // The bar repaints whole when its own size changes, and its layout has placed the widgets already.
    QStatusBar::resizeEvent(event);
    NotePlaces();
}

void PXStatusBar::RepaintMoved() {
    const std::map<const QWidget*, QRect> before = mPlaces;
    NotePlaces();
    const auto framed = [](const QRect& place) {
        constexpr QMargins kFrame(1, 1, 1, 1);
        return place.isNull() ? QRect() : place.marginsAdded(kFrame);
    };
    QRegion changed;
    for (const auto& [widget, place] : mPlaces) {
        const auto was = before.find(widget);
        const QRect old = was != before.end() ? was->second : QRect();
        if (old != place)
            changed += QRegion(framed(old)) + framed(place);
    }
    for (const auto& [widget, place] : before) {
        if (!mPlaces.contains(widget))
            changed += framed(place);
    }
    if (!changed.isEmpty())
        update(changed);
}

void PXStatusBar::NotePlaces() {
    mPlaces.clear();
    for (const QWidget* widget : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        mPlaces.emplace(widget, widget->isVisible() ? widget->geometry() : QRect());
}

int PXStatusBar::MeasureRowHeight() const {
    int height = fontMetrics().height();
    for (const QWidget* widget : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A widget's least height as a layout gives it, hidden or not.
        const QSizePolicy::Policy policy = widget->sizePolicy().verticalPolicy();
        int least = 0;
        if (policy != QSizePolicy::Ignored) {
            least = (policy & QSizePolicy::ShrinkFlag) != 0
                        ? widget->minimumSizeHint().height()
                        : std::max(widget->sizeHint().height(), widget->minimumSizeHint().height());
        }
        if (widget->minimumHeight() > 0)
            least = widget->minimumHeight();
        height = std::max(height, std::min(least, widget->maximumHeight()));
    }
    return height;
}

void PXStatusBar::ShowText(const QString& text) {
    mText->SetHint(text);
}

void PXStatusBar::Refresh() {
    for (const Pane& pane : mPanes) {
        pw::RunGuarded([&] {
            pane.label->SetPaneText(QString::fromStdString(PXCommandRouter::Get().GetState(pane.id).text.value_or("")));
        });
    }
    for (QAction* action : mActions)
        PXCommandActions::Refresh(*action);
}

void PXStatusBar::AddPane(CommandId id, const QString& name) {
    auto* label = new PXPaneLabel;
    label->setAccessibleDescription(name);
    label->setToolTip(name);
    addPermanentWidget(label);
    mPanes.push_back({id, label});
}

void PXStatusBar::AddButton(CommandId id) {
    auto* button = new QToolButton;
    mActions.push_back(PXCommandActions::Create(id, PXCommandActions::Place::Button, button));
    button->setDefaultAction(mActions.back());
    button->setPopupMode(QToolButton::InstantPopup);
    addPermanentWidget(button);
}

void PXStatusBar::AddZoomButton() {
    auto* button = new QToolButton;
    button->setText("Zoom");
    button->setMenu(CreateMenu(GetZoomMenu(), button));
    button->setPopupMode(QToolButton::InstantPopup);
    addPermanentWidget(button);
}
