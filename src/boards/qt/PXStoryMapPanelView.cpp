#include "boards/qt/PXStoryMapPanelView.h"
#include "boards/qt/PXStoryMapPanelAccessible.h"

#include "dialogs/elements/PXElementsDialog.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWDisplayMgr.h"

#include "boards/storymap/PWSendOutlineToScript.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/storymap/PWStoryMapPanel.h"
#include "core/PWCoreUtils.h"
#include "core/PWScopedHandler.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/strings/PWStringUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/ui/PXAccessibleFactory.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScript.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

constexpr char kLaneOptionsTitle[] = "Lane Options";
constexpr int kButtonHeight = 17;
constexpr int kButtonWidth = 35;
constexpr int kBandGrowth = 4;
constexpr int kLabelFontSize = 8;

[[nodiscard]] double DPI(double value) {
    return PWCoreUtils::AdjustToDeviceDPI(value);
}

[[nodiscard]] int Round(double value) {
    return static_cast<int>(std::lround(value));
}

[[nodiscard]] bool IsAltDown() {
    return (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0;
}

/// Runs the Elements dialog of the script in front, set up by `prepare`; the element that the writer confirmed, or an
/// empty element when they cancel or no script is in front.
PWElement RunElementsDialog(const std::function<void(PXElementsDialog&)>& prepare) {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    auto* document = dynamic_cast<PWSPDocument*>(displays ? displays->GetActiveDocument() : nullptr);
    if (!document)
        return {};
    PXElementsDialog dialog(*document);
    prepare(dialog);
    PWElement chosen;
    dialog.SetElementChosenCallback([&](const PWElement& element) { chosen = element; });
    return dialog.DoModal() ? chosen : PWElement();
}

QToolButton* MakeFlatButton(QWidget& parent, const char* glyph, const char* title) {
    auto* button = new QToolButton(&parent);
    button->setAutoRaise(true);
    button->setText(QString::fromUtf8(glyph));
    button->setToolTip(QString::fromUtf8(title));
    button->setAccessibleName(QString::fromUtf8(title));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

/// What the panel asks of its window.
class PXStoryMapPanelView::Delegate : public PWOutlineEditorPanelDelegate {
public:
    explicit Delegate(PXStoryMapPanelView& view) : mView(view) {}

    void RenameNewLane(PWStoryMapPanel& panel, int laneIndex) override { RenameLane(panel, laneIndex); }
    void PanelDidLayout(PWStoryMapPanel& /*panel*/) override {
        mView.Relayout();
        mView.update();
    }
    [[nodiscard]] int GetOptionsButtonWidth(PWStoryMapPanel& /*panel*/) override { return kOptionsButtonWidth; }
    [[nodiscard]] PWGenericRect<int> AdjustLabelRect(PWStoryMapPanel& /*panel*/, int x, int y, int width,
                                                     int height) override {
        return PWGenericRect<int>::FromSize(x, y + 1, width, height + 2);
    }
    void RenameLane(PWStoryMapPanel& /*panel*/, int laneIndex) override {
        if (laneIndex != -1)
            mView.BeginLabelEdit(laneIndex);
    }
    /// The Elements dialog with the new element added to its list, and chosen.
    [[nodiscard]] PWElement CreateNewElement(PWStoryMapPanel& /*panel*/, const PWElement& prototype) override {
        return RunElementsDialog([&](PXElementsDialog& dialog) { dialog.AddElement(prototype); });
    }
    /// The Elements dialog with the lane's element chosen.
    [[nodiscard]] PWElement EditElement(PWStoryMapPanel& /*panel*/, int styleId) override {
        return RunElementsDialog([&](PXElementsDialog& dialog) {
            if (styleId <= 0)
                return;
            const PWElementList& elements = dialog.GetElementList();
            for (int index = 0; index < elements.GetCount(); ++index) {
                if (elements.GetElementAt(index).GetStyleSheetID().GetStyleID() == styleId)
                    dialog.ShowList(index);
            }
        });
    }

private:
    PXStoryMapPanelView& mView;
};

PXStoryMapPanelView::PXStoryMapPanelView(QWidget* parent)
    : QWidget(parent), mSendButton(MakeFlatButton(*this, "\u2192", PWStoryMapPanel::kSendOutlineTitle)),
      mLaneOptionsButton(MakeFlatButton(*this, "\u22EF", kLaneOptionsTitle)),
      mZoomSlider(new QSlider(Qt::Horizontal, this)), mLabelEdit(new QLineEdit(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The keys reach the lanes' menus here; before the name is set, which makes Qt build and keep an interface.
    setFocusPolicy(Qt::TabFocus);
    PXInstallAccessibleFactory<&PXStoryMapPanelAccessible::Create>();
    setAccessibleName(QStringLiteral("Story Map lanes"));
    connect(mSendButton, &QToolButton::clicked, this, [this] { pw::RunGuarded([this] { SendOutlineToScript(); }); });
    mLaneOptionsButton->hide();
    connect(mLaneOptionsButton, &QToolButton::clicked, this, [this] { ShowLaneMenu({}, true); });

    mZoomSlider->setTickPosition(QSlider::NoTicks);
    mZoomSlider->setAccessibleName(QStringLiteral("Story Map zoom"));
    connect(mZoomSlider, &QSlider::valueChanged, this, [this](int value) {
        const auto board = mBoard.lock();
        if (!board)
            return;
        const double before = board->GetZoom();
        board->SetZoom(value);
        // The board may not take that zoom: the slider shows the one it took.
        const QSignalBlocker quiet(mZoomSlider);
        mZoomSlider->setValue(ToSliderPosition(*board));
        if (board->GetZoom() != before && mZoomChanged)
            mZoomChanged();
    });

    mLabelEdit->hide();
    mLabelEdit->setFont(QFont(QStringLiteral("Arial"), kLabelFontSize));
    mLabelEdit->setAccessibleName(QStringLiteral("Lane name"));
    mLabelEdit->installEventFilter(this);
    pw::Notifications().AddObserver(this, notifications::kThemeChanged);
}

PXStoryMapPanelView::~PXStoryMapPanelView() {
    pw::Notifications().RemoveObserver(this);
    if (mPanel)
        std::ignore = mPanel->SetDelegate(nullptr);
}

void PXStoryMapPanelView::SetBoard(const std::weak_ptr<PWStoryMapDisplayBoard>& weakBoard) {
    const auto board = weakBoard.lock();
    if (!board)
        return;
    EndLabelEdit();
    pw::Notifications().RemoveObserver(this, notifications::kScriptIsLoaded);
    pw::Notifications().RemoveObserver(this, notifications::kOutlineViewSizeChanged);
    mBoard = board;
    if (mPanel)
        std::ignore = mPanel->SetDelegate(nullptr);
    mPanel = std::make_shared<PWStoryMapPanel>(board);
    board->SetPanel(mPanel);
    mPanel->UpdateLanes({});
    show();
    std::ignore = mPanel->SetDelegate(std::make_unique<Delegate>(*this));
    // Measured again with the delegate, whose lane-options button widens the column: measured without it, the column
    // would widen at the first lane edit and stay so.
    if (const std::unique_ptr<PWGraphics> graphics = PWGraphics::CreateMeasuringGraphics())
        mPanel->RebuildDisplayInfo(*graphics);
    const PWScript* script = board->GetScript();
    pw::Notifications().AddObserver(this, notifications::kScriptIsLoaded, script);
    pw::Notifications().AddObserver(this, notifications::kOutlineViewSizeChanged, script);
    Relayout();
    SyncZoomSlider();
}

void PXStoryMapPanelView::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kThemeChanged) {
        ApplyTheme();
    } else if (name == notifications::kScriptIsLoaded) {
        pw::Notifications().RemoveObserver(this, notifications::kScriptIsLoaded);
        SyncZoomSlider();
    } else if (name == notifications::kOutlineViewSizeChanged && notification.GetSender() != this) {
        Relayout();
    }
}

// ---- Layout

int PXStoryMapPanelView::ToPixels(double points) const {
    return Round(DPI(points));
}

QRect PXStoryMapPanelView::LaneRectInPixels(int laneIndex) const {
    const PWGenericRect<int> lane = mPanel->GetLaneRect(laneIndex);
    const int top = ToPixels(lane.y);
    return QRect(QPoint(lane.x, top), QPoint(ToPixels(lane.x + lane.width) - 1, ToPixels(lane.y + lane.height) - 1));
}

void PXStoryMapPanelView::Relayout() {
    if (!mPanel)
        return;
    mWidth = ToPixels(mPanel->GetWidth());
    const PWGenericRect<int> divider = mPanel->GetDividerRect();
    const double unit = DPI(1.0);
    QRect band(Round(divider.x * unit), Round(divider.y * unit), Round(divider.width * unit),
               Round(divider.height * unit));
    band.setTop(band.top() - ToPixels(kBandGrowth));
    band.setHeight(band.height() + ToPixels(kBandGrowth));
    const int height = ToPixels(kButtonHeight);
    const int width = ToPixels(kButtonWidth);
    const int centreY = band.height() / 2 + band.y();
    int centreX = band.right() - width / 2;
    if (mPanel->GetLaneCount() >= 0) {
        const PWStoryMapPanel::DisplayInfo& script = mPanel->GetDisplayInfo(mPanel->GetLaneCount());
        const PWGenericRect<int> fitted = PWStoryMapDisplayBoard::AlignRect(
            band.x(), band.y(), band.width(), band.height(), Round(script.width * unit), Round(script.height * unit),
            2);
        centreX = Round(fitted.width / 2.0 + fitted.x);
    }
    mSendButton->setGeometry(centreX - ToPixels(mPanel->GetMargin()) - width / 2, centreY - height / 2, width,
                             height);
    mLaneOptionsButton->hide();
    PlaceSlider();
    ApplyTheme();
    pw::Notifications().PostGenericNotification(notifications::kOutlineViewSizeChanged, this);
}

void PXStoryMapPanelView::PlaceSlider() {
    const int barHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    mZoomSlider->setGeometry(0, height() - barHeight, std::max(0, mWidth - 2), barHeight);
}

void PXStoryMapPanelView::resizeEvent(QResizeEvent* /*event*/) {
    if (mPanel)
        PlaceSlider();
}

void PXStoryMapPanelView::ApplyTheme() {
    if (const auto board = mBoard.lock()) {
        const PWStoryMapDisplayBoard::ThemeColors colors = board->GetThemeColors();
        for (QToolButton* button : {mSendButton, mLaneOptionsButton}) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, ToQColor(colors.background));
            palette.setColor(QPalette::ButtonText, ToQColor(colors.text));
            button->setPalette(palette);
        }
    }
    update();
}

void PXStoryMapPanelView::SyncZoomSlider() {
    const auto board = mBoard.lock();
    if (!board)
        return;
    const QSignalBlocker quiet(mZoomSlider);
    // The slider moves in whole percents between the board's least and highest zoom, both rounded inwards: the
    // board raises a zoom below its least to it, and would refuse one above its highest.
    const PWStoryMapDisplayBoard::ZoomRange range = board->GetZoomRange();
    const int least = static_cast<int>(std::floor(range.minimum));
    mZoomSlider->setRange(least, std::max(least, static_cast<int>(std::floor(range.maximum))));
    mZoomSlider->setValue(ToSliderPosition(*board));
}

int PXStoryMapPanelView::ToSliderPosition(const PWStoryMapDisplayBoard& board) const {
    // Zoomed out as far as it goes, the handle is at the left end, whatever the fraction of the least zoom.
    if (board.GetZoom() <= board.GetZoomRange().minimum)
        return mZoomSlider->minimum();
    return std::clamp(Round(board.GetZoom()), mZoomSlider->minimum(), mZoomSlider->maximum());
}

void PXStoryMapPanelView::SendOutlineToScript() {
    if (mBoard.expired())
        throw std::runtime_error("Cannot send to script::Board does not exist!");
    PWSendOutlineToScript(mBoard).Run();
}

// ---- Painting

void PXStoryMapPanelView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!mPanel) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
    graphics.SetZoomPercent(Round(DPI(100)));
    const QRect dirty = event->rect();
    mPanel->Draw(graphics, PWGenericRect<int>::FromSize(dirty.x(), dirty.y(), dirty.width(), dirty.height()));
    if (hasFocus() && GetKeyLane() >= 0) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = LaneRectInPixels(GetKeyLane()).adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// ---- The pointer

int PXStoryMapPanelView::HitTestLane(const QPoint& point) const {
    if (!mPanel)
        return -1;
    for (int lane = 0; lane < mPanel->GetLaneCount(); ++lane) {
        if (LaneRectInPixels(lane).contains(point))
            return lane;
    }
    return -1;
}

void PXStoryMapPanelView::mouseMoveEvent(QMouseEvent* event) {
    if (!mPanel)
        return;
    // Between the lanes, as over the number line, the button stays where it was; over the script's lane it goes.
    const QPoint point = event->position().toPoint();
    const int scriptLane = mPanel->GetLaneCount();
    const int lane = HitTestLane(point);
    if (lane < 0 && (scriptLane < 0 || !LaneRectInPixels(scriptLane).contains(point)))
        return;
    mToolTip = mPanel->GetDisplayInfo(lane < 0 ? scriptLane : lane).toolTip;
    if (lane < 0) {
        mLaneOptionsButton->hide();
        return;
    }
    const PWOutlineEditorPanelDelegate* delegate = mPanel->GetDelegate();
    const int buttonWidth = ToPixels(delegate ? kOptionsButtonWidth : 0);
    const PWGenericRect<int> rect = mPanel->GetLaneRect(lane);
    const int top = ToPixels(rect.y);
    const int right = ToPixels(rect.x + rect.width);
    const int labelHeight = ToPixels(mPanel->GetDisplayInfo(lane).height);
    const int spacing = mPanel->GetSpacing();
    mLaneOptionsButton->setGeometry(right - buttonWidth, top + 2 * spacing, buttonWidth - mPanel->GetMargin(),
                                    std::max(1, labelHeight - 2 * spacing));
    mLaneOptionsButton->show();
}

bool PXStoryMapPanelView::event(QEvent* event) {
    // F2 renames the chosen lane, ahead of the window's command on the key (Next Bookmark).
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            GetKeyLane() >= 0) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (HitTestLane(help->pos()) >= 0 && !mToolTip.empty())
            QToolTip::showText(help->globalPos(), QString::fromStdString(mToolTip), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void PXStoryMapPanelView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard)
        ShowLaneMenuAt(GetKeyLane());
    else
        ShowLaneMenu(event->pos(), false);
}

void PXStoryMapPanelView::ShowLaneMenu(const QPoint& point, bool fromButton) {
    if (!mPanel)
        return;
    const QPoint at = fromButton ? mLaneOptionsButton->geometry().bottomRight() : point;
    const PWScopedHandler hide([this, fromButton] {
        if (fromButton)
            mLaneOptionsButton->hide();
    });
    const int lane = HitTestLane(fromButton ? at - QPoint(1, 1) : at);
    if (lane < 0)
        return;
    OpenLaneMenu(lane, at);
}

void PXStoryMapPanelView::ShowLaneMenuAt(int laneIndex) {
    if (!mPanel || laneIndex < 0 || laneIndex >= mPanel->GetLaneCount())
        return;
    const QRect lane = LaneRectInPixels(laneIndex);
    OpenLaneMenu(laneIndex, lane.topLeft() + QPoint(ToPixels(mPanel->GetMargin()), lane.height() / 2));
}

void PXStoryMapPanelView::OpenLaneMenu(int laneIndex, const QPoint& at) {
    const QPoint screen = mapToGlobal(at);
    mPanel->ShowLaneMenu({screen.x(), screen.y()}, laneIndex, IsAltDown());
}

// ---- The keys

int PXStoryMapPanelView::GetKeyLane() const {
    // Lanes come and go under the keys: the lane kept is the nearest that still stands.
    return mPanel && mPanel->GetLaneCount() > 0 ? std::clamp(mKeyLane, 0, mPanel->GetLaneCount() - 1) : -1;
}

void PXStoryMapPanelView::MoveKeyLane(int laneIndex) {
    mKeyLane = laneIndex;
    update();
    PXStoryMapPanelAccessible::NotifyLaneFocused(*this, GetKeyLane());
}

void PXStoryMapPanelView::keyPressEvent(QKeyEvent* event) {
    const int lane = GetKeyLane();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (lane >= 0 && plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        MoveKeyLane(std::clamp(lane + (event->key() == Qt::Key_Up ? -1 : 1), 0, mPanel->GetLaneCount() - 1));
    } else if (lane >= 0 && event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        ShowLaneMenuAt(lane);
    } else if (lane >= 0 && plain && event->key() == Qt::Key_F2) {
        BeginLabelEdit(lane);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PXStoryMapPanelView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    PXStoryMapPanelAccessible::NotifyLaneFocused(*this, GetKeyLane());
}

void PXStoryMapPanelView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void PXStoryMapPanelView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const int lane = HitTestLane(event->position().toPoint()); lane >= 0)
        BeginLabelEdit(lane);
}

// ---- Renaming a lane

void PXStoryMapPanelView::BeginLabelEdit(int laneIndex) {
    if (!mPanel || laneIndex < 0 || laneIndex >= mPanel->GetLaneCount())
        return;
    mEditedLane = laneIndex;
    const PWGenericRect<int> lane = mPanel->GetLaneRect(laneIndex);
    const int lineHeight = static_cast<int>(std::floor(mPanel->GetLabelLineHeight()));
    const double unit = DPI(1.0);
    mLabelEdit->setText(QString::fromStdString(mPanel->GetDisplayInfo(laneIndex).label.GetText()));
    mLabelEdit->setGeometry(Round((lane.x + 2) * unit), Round((lane.y + 2) * unit), Round((lane.width - 1) * unit),
                            std::max(1, Round((lineHeight - 4) * unit)));
    mLabelEdit->show();
    mLabelEdit->setFocus(Qt::OtherFocusReason);
    mLabelEdit->selectAll();
}

void PXStoryMapPanelView::CommitLabelEdit() {
    if (!mPanel || mEditedLane < 0)
        return;
    const PWStoryMapDisplayBoard::LaneInfo* lane = mPanel->GetLane(mEditedLane);
    if (!lane)
        return;
    const std::string text = mLabelEdit->text().toStdString();
    // A change of case alone is no new name.
    if (PWStringUtils::CompareNoCase(text, lane->label) == 0)
        return;
    PWStoryMapDisplayBoard::LaneInfo renamed = *lane;
    renamed.label = mPanel->MakeUniqueElementName(text).first;
    mPanel->UpdateLane(PWStoryMapPanel::UpdateInfo(PWStoryMapPanel::UpdateInfo::kLaneEdited, mEditedLane,
                                                   std::move(renamed), false));
}

void PXStoryMapPanelView::EndLabelEdit() {
    mEditedLane = -1;
    if (mLabelEdit->isVisible()) {
        // Hidden, the field hands the keys on to the window's next control: asked after, it no longer has them.
        const bool hadFocus = mLabelEdit->hasFocus();
        mLabelEdit->hide();
        if (hadFocus)
            setFocus(Qt::OtherFocusReason);
    }
}

bool PXStoryMapPanelView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mLabelEdit || mEditedLane < 0)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CommitLabelEdit();
            EndLabelEdit();
            return true;
        }
        if (key == Qt::Key_Escape) {
            EndLabelEdit();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // A click elsewhere commits, and still reaches what it was aimed at.
        CommitLabelEdit();
        EndLabelEdit();
    }
    return QWidget::eventFilter(watched, event);
}
