#include "navigator/qt/PXNavigatorWindowController.h"

#include "navigator/qt/PXDynamicTable.h"
#include "navigator/tables/PWDynamicTable.h"

#include "platform/prefs/PWPreference.h"
#include "platform/qt/PXFocusedEditTarget.h"
#include "views/commands/PXFieldCommands.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <charconv>

namespace {

/// A dock whose close button hands the closing to its owner.
class NavigatorDock : public QDockWidget {
public:
    NavigatorDock(std::function<void()> onClose)
        : QDockWidget(QStringLiteral("Navigator")), mOnClose(std::move(onClose)) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (mOnClose)
            mOnClose();
        else
            hide();
    }

private:
    std::function<void()> mOnClose;
};

PWGenericRect<int> RectOf(const QRect& rect) {
    return PWGenericRect<int>::FromSize(rect.x(), rect.y(), rect.width(), rect.height());
}

/// The frame as stored: "x y width height".
std::string FrameText(const QRect& rect) {
    return fmt::format("{} {} {} {}", rect.x(), rect.y(), rect.width(), rect.height());
}

std::optional<QRect> ParseFrame(const std::string& text) {
    int values[4] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int& value : values) {
        while (at < end && *at == ' ')
            ++at;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc())
            return std::nullopt;
        at = next;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

} // namespace

PXNavigatorWindowController::PXNavigatorWindowController(QWidget* content, std::function<void()> onClose)
    : mDock(new NavigatorDock(std::move(onClose))) {
    mDock->setObjectName(QStringLiteral("Navigator"));
    mDock->setAccessibleName(QStringLiteral("Navigator"));
    mDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                       QDockWidget::DockWidgetFloatable);
    mDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    mDock->setWidget(content);
    mDock->resize(kDefaultWidth, kDefaultHeight);
    mDock->hide();
    QObject::connect(mDock, &QDockWidget::topLevelChanged, mDock, [this](bool) { SaveFrame(); });
    QObject::connect(qApp, &QApplication::focusChanged, mDock, [this](QWidget*, QWidget* now) { FollowFocus(now); });
}

void PXNavigatorWindowController::FollowFocus(QWidget* now) const {
    if (!now || now->window()->windowType() == Qt::Popup)
        return;
    if (mDock->isAncestorOf(now) && PXFieldCommands::IsTextField(now))
        SetFocusedEditTarget(now);
    else if (mDock->isAncestorOf(GetFocusedEditTarget()))
        SetFocusedEditTarget(nullptr);
}

PXNavigatorWindowController::~PXNavigatorWindowController() {
    delete mDock.data();
}

void PXNavigatorWindowController::DockInto(QMainWindow& window) {
    window.addDockWidget(Qt::RightDockWidgetArea, mDock);
    mDock->hide();
}

bool PXNavigatorWindowController::IsVisible() const {
    // Docked in a window that is still to be shown, as the program starts, it shows with the window.
    return mDock && mDock->isVisibleTo(mDock->window());
}

PWGenericRect<int> PXNavigatorWindowController::GetRect() const {
    if (!mDock)
        return {};
    return RectOf(QRect(mDock->mapToGlobal(QPoint(0, 0)), mDock->size()));
}

void PXNavigatorWindowController::SetRect(const PWGenericRect<int>& rect) {
    if (mDock && mDock->isFloating() && rect.width > 0 && rect.height > 0) {
        mDock->setGeometry(rect.x, rect.y, rect.width, rect.height);
        SaveFrame();
    }
}

PWGenericRect<int> PXNavigatorWindowController::GetDefaultRect() const {
    const QScreen* screen = QApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, kDefaultWidth, kDefaultHeight);
    return PWGenericRect<int>::FromSize(area.right() + 1 - kDefaultWidth, area.top(), kDefaultWidth,
                                        std::min(kDefaultHeight, area.height()));
}

void PXNavigatorWindowController::Show() {
    if (!mDock)
        return;
    if (mDock->isFloating()) {
        const std::optional<QRect> stored = ParseFrame(PWPreference().Get(kFrameKey, std::string()));
        const PWGenericRect<int> fallback = GetDefaultRect();
        mDock->setGeometry(stored.value_or(QRect(fallback.x, fallback.y, fallback.width, fallback.height)));
    }
    mDock->show();
    mDock->raise();
    // Docked, it keeps the width that it first takes, once its table is laid out, or that the writer drags it to:
    // otherwise the main window would widen it to every new tab's title, over the script. That first width is wide
    // enough for a few tabs' titles and columns, a quarter of the window up to the floating frame's width, and
    // leaves the script the rest; and wide enough for the scenes' columns up to their titles, unless that would
    // take more than the script keeps.
    if (!mWidthKept && !mDock->isFloating()) {
        mWidthKept = true;
        QTimer::singleShot(0, mDock.data(), [this] {
            auto* main = qobject_cast<QMainWindow*>(mDock->parentWidget());
            if (!main || mDock->isFloating() || !mDock->isVisible())
                return;
            const int share = std::min(kDefaultWidth, main->width() / kShareOfWindow);
            const int toTitles = std::min(GetWidthShowingTitles(), main->width() / kMostShareOfWindow);
            main->resizeDocks({mDock.data()}, {std::max({mDock->width(), share, toTitles})}, Qt::Horizontal);
        });
    }
}

int PXNavigatorWindowController::GetWidthShowingTitles() const {
    const auto* table = mDock ? mDock->findChild<PXDynamicTable*>() : nullptr;
    if (!table)
        return 0;
    const int column = table->GetTable().GetColumnIndex(std::string(kTitleColumn));
    const QHeaderView& header = *table->horizontalHeader();
    if (column < 0 || column >= header.count() || header.isSectionHidden(column))
        return 0;
    // Rows enough to scroll bring a scroll bar, which is not to cover the column.
    const QScrollBar& scrollBar = *table->verticalScrollBar();
    const int scrollBarWidth = scrollBar.isVisible() ? 0 : scrollBar.sizeHint().width();
    const int around = mDock->width() - table->viewport()->width();
    return around + scrollBarWidth + header.sectionPosition(column) + header.sectionSize(column);
}

void PXNavigatorWindowController::Hide() {
    if (!mDock)
        return;
    SaveFrame();
    // Hidden with the keys inside it, the dock would hand them on to whatever follows it in the window; the writer
    // goes back to the script instead.
    const bool hadKeys = HasFocus();
    mDock->hide();
    if (hadKeys)
        GiveKeysToScript();
}

bool PXNavigatorWindowController::GiveKeysToScript() {
    PXDocumentTabs* tabs = PXDocumentTabs::Find();
    PXDocumentFrame* frame = tabs ? tabs->GetActiveFrame() : nullptr;
    if (!frame)
        return false;
    PXView& view = frame->GetActiveView();
    view.activateWindow();
    view.setFocus(Qt::OtherFocusReason);
    return true;
}

void PXNavigatorWindowController::Focus() {
    if (!mDock)
        return;
    mDock->activateWindow();
    if (QWidget* content = mDock->widget())
        content->setFocus();
}

bool PXNavigatorWindowController::HasFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    return mDock && focused && (focused == mDock || mDock->isAncestorOf(focused));
}

void PXNavigatorWindowController::SaveFrame() const {
    if (mDock && mDock->isFloating() && mDock->isVisible())
        PWPreference().Save(kFrameKey, FrameText(mDock->geometry()));
}
