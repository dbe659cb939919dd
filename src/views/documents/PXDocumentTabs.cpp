#include "views/documents/PXDocumentTabs.h"

#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "document/PWDocument.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXEngineDocument.h"
#include "views/documents/PXTextView.h"

#include <QApplication>
#include <QEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QThread>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

namespace {

PXDocumentTabs* gTabs = nullptr;

/// A name as a title shows it: a control character, which would break the title's line or vanish from it, becomes a
/// visible sign, its picture ("\u240A" for a line feed) or else the replacement character.
std::string WithVisibleControls(std::string_view name) {
    constexpr std::string_view kReplacement = "\uFFFD";
    constexpr unsigned char kDelete = 0x7F;
    std::string shown;
    shown.reserve(name.size());
    for (std::size_t at = 0; at < name.size(); ++at) {
        const auto byte = static_cast<unsigned char>(name[at]);
        const auto next = at + 1 < name.size() ? static_cast<unsigned char>(name[at + 1]) : 0;
        if (byte < 0x20 || byte == kDelete) {
            // The Control Pictures block holds one for each, in order, and one for DEL after them.
            const char32_t picture = byte == kDelete ? U'\u2421' : U'\u2400' + byte;
            shown += static_cast<char>(0xE0 | (picture >> 12));
            shown += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
            shown += static_cast<char>(0x80 | (picture & 0x3F));
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // The C1 controls, U+0080 to U+009F.
            shown += kReplacement;
            ++at;
        } else if (byte == 0xE2 && next == 0x80 && at + 2 < name.size() &&
                   (name[at + 2] == '\xA8' || name[at + 2] == '\xA9')) {
            // The line and paragraph separators.
            shown += kReplacement;
            at += 2;
        } else {
            shown += name[at];
        }
    }
    return shown;
}

/// While it lives, the tabs lay themselves out without repainting all of themselves, and on the way out they do so
/// only if the bar or the pages moved. A new title (the mark of unsaved work at the first key) has Qt lay the tabs out
/// at once and again when the bar asks, each time repainting the whole widget and all that shows through it: the
/// script's scroll bar, the window behind. In document mode the widget draws nothing of its own and the bar repaints
/// itself, so a layout that moved nothing needs no more.
class RepaintWhatMoved {
public:
    explicit RepaintWhatMoved(QTabWidget& tabs)
        : mTabs(tabs), mPages(tabs.findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)),
          mBar(tabs.tabBar()->geometry()), mShown(mPages ? mPages->geometry() : QRect()),
          mQuiet(tabs.documentMode() && mPages && tabs.updatesEnabled()) {
        if (mQuiet)
            mTabs.setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    RepaintWhatMoved(const RepaintWhatMoved&) = delete;
    RepaintWhatMoved& operator=(const RepaintWhatMoved&) = delete;
    ~RepaintWhatMoved() {
        if (!mQuiet)
            return;
        mTabs.setAttribute(Qt::WA_UpdatesDisabled, false);
        if (mTabs.tabBar()->geometry() != mBar || mPages->geometry() != mShown)
            mTabs.update();
    }

private:
    QTabWidget& mTabs;
    const QStackedWidget* mPages;
    const QRect mBar;
    const QRect mShown;
    const bool mQuiet;
};

/// Tabs that share too narrow a bar shrink no further than lets each script be told by its name: beyond that the bar
/// scrolls. Qt's own least width keeps three letters, and nine scripts of one project read alike in those.
class DocumentTabBar : public QTabBar {
public:
    static constexpr int kLeastLetters = 14;

protected:
    [[nodiscard]] QSize minimumTabSizeHint(int index) const override {
        const QSize least = QTabBar::minimumTabSizeHint(index);
        const QSize whole = tabSizeHint(index);
        const QString title = tabText(index);
        if (title.size() <= kLeastLetters)
            return whole;
        const int room = whole.width() - fontMetrics().horizontalAdvance(title);
        const QString shown = fontMetrics().elidedText(title, Qt::ElideMiddle,
                                                       fontMetrics().horizontalAdvance(title.left(kLeastLetters)));
        return {std::max(least.width(), room + fontMetrics().horizontalAdvance(shown)), least.height()};
    }
};

void CloseTypewise() {
    if (PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance())
        typewise->CancelSession();
}

} // namespace

PXDocumentTabs::PXDocumentTabs(std::function<void()> listener, QWidget* parent)
    : QTabWidget(parent), mListener(std::move(listener)) {
    gTabs = this;
    setTabBar(new DocumentTabBar);
    tabBar()->setUsesScrollButtons(true);
    setDocumentMode(true);
    setMovable(true);
    setElideMode(Qt::ElideMiddle);
    setAccessibleName("Documents");
    tabBar()->setAccessibleName("Open documents");
    tabBar()->setDrawBase(false);
    tabBar()->setFocusPolicy(Qt::NoFocus);

    connect(this, &QTabWidget::currentChanged, [this] { pw::RunGuarded([this] { OnCurrentChanged(); }); });
}

PXDocumentTabs::~PXDocumentTabs() {
    mListener = [] {};
    DiscardAllFrames();
    gTabs = nullptr;
}

PXDocumentTabs* PXDocumentTabs::Find() {
    return gTabs;
}

std::vector<PXDocumentFrame*> PXDocumentTabs::GetFrames() const {
    std::vector<PXDocumentFrame*> frames;
    for (int index = 0; index < count(); ++index)
        frames.push_back(static_cast<PXDocumentFrame*>(widget(index)));
    return frames;
}

PXDocumentFrame* PXDocumentTabs::GetActiveFrame() const {
    return static_cast<PXDocumentFrame*>(currentWidget());
}

PXDocumentFrame* PXDocumentTabs::FindFrame(const PWDocument* document) const {
    for (PXDocumentFrame* frame : GetFrames()) {
        if (frame->GetPlatformDocument().GetDocument() == document)
            return frame;
    }
    return nullptr;
}

PXDocumentFrame* PXDocumentTabs::FindFrame(const PWFileSpec& file) const {
    for (const PWDocument* document : PWDocument::GetDocuments()) {
        PXDocumentFrame* frame = FindFrame(document);
        if (std::error_code error;
            frame && std::filesystem::equivalent(document->GetFileSpec().GetFullPath(), file.GetFullPath(), error))
            return frame;
    }
    return nullptr;
}

PXDocumentFrame& PXDocumentTabs::AddFrame(std::unique_ptr<PXDocumentFrame> frame) {
    PXDocumentFrame& added = *frame;
    const int index = addTab(frame.release(), {});
    tabBar()->setTabButton(index, QTabBar::RightSide, MakeCloseButton(added));
    ActivateFrame(added);
    ShowTitles();
    return added;
}

QWidget* PXDocumentTabs::MakeCloseButton(PXDocumentFrame& frame) {
    auto* button = new QToolButton;
    button->setText("\u00D7");
    button->setAccessibleName("Close");
    button->setToolTip("Close");
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(QSize(1, 1) * (fontMetrics().height() + 2));
    connect(
        button, &QToolButton::clicked, &frame, [this, &frame] { pw::RunGuarded([&] { CloseFrame(frame); }); },
        Qt::QueuedConnection);
    return button;
}

void PXDocumentTabs::ActivateFrame(PXDocumentFrame& frame) {
    setCurrentWidget(&frame);
    frame.GetActiveView().setFocus();
}

bool PXDocumentTabs::MayClose(PXDocumentFrame& frame) {
    PXDocument& document = frame.GetPlatformDocument();
    if (!document.CanClose())
        return false;
    if (document.IsModified())
        ActivateFrame(frame);
    return document.SaveModified();
}

bool PXDocumentTabs::CloseFrame(PXDocumentFrame& frame) {
    if (!MayClose(frame))
        return false;
    DiscardFrame(frame);
    return true;
}

bool PXDocumentTabs::SaveAllModified() {
    return std::ranges::all_of(GetFrames(), [this](PXDocumentFrame* frame) { return MayClose(*frame); });
}

void PXDocumentTabs::DiscardFrame(PXDocumentFrame& frame) {
    CloseTypewise();
    frame.WillClose();
    PWDocument& document = *frame.GetPlatformDocument().GetDocument();
    document.MarkClosing();
    frame.GetPlatformDocument().ForgetRescue();
    pw::Notifications().PostGenericNotification(notifications::kDocumentClosed, &document);

    removeTab(indexOf(&frame));
    const std::unique_ptr<PXDocumentFrame> closed(&frame);
    // A script that shared its title with this one no longer needs its folder to tell them apart.
    ShowTitles();
}

void PXDocumentTabs::DiscardFrameWhenFree(PXDocumentFrame& frame) {
    if (!MayBeInUse(frame)) {
        DiscardFrame(frame);
        return;
    }
    if (std::ranges::none_of(mAwaitingDiscard, [&frame](const auto& awaiting) { return awaiting == &frame; }))
        mAwaitingDiscard.emplace_back(&frame);
    // Idle work runs only in the outermost loop.
    if (!mDiscardInvoker)
        mDiscardInvoker = PWPeriodicActionFactory::GetInstance()->CreateOneShotIdleInvoker(&mDiscardAwaited, 0);
}

bool PXDocumentTabs::MayBeInUse(PXDocumentFrame& frame) {
    // A modal window whose work pumps events, a dialog's own loop, or a wait for the network.
    return QApplication::activeModalWidget() != nullptr || QThread::currentThread()->loopLevel() > 1 ||
           !frame.GetPlatformDocument().CanClose();
}

void PXDocumentTabs::DiscardFreedFrames() {
    // Discarding one frame may ask for another's discard, so the list is taken first.
    for (const QPointer<PXDocumentFrame>& frame : std::exchange(mAwaitingDiscard, {})) {
        if (!frame)
            continue;
        if (MayBeInUse(*frame))
            mAwaitingDiscard.push_back(frame);
        else
            DiscardFrame(*frame);
    }
    if (mAwaitingDiscard.empty()) {
        mDiscardInvoker.reset();
        return;
    }
    // An idle turn comes again only after input, and a writer may give none: look again shortly.
    mDiscardInvoker =
        PWPeriodicActionFactory::GetInstance()->CreateOneShotIdleInvoker(&mDiscardAwaited, kDiscardRetryDelay);
}

void PXDocumentTabs::DiscardAllFrames() {
    while (PXDocumentFrame* frame = GetActiveFrame())
        DiscardFrame(*frame);
}

std::string PXDocumentTabs::GetShownTitle(const PXDocumentFrame& frame) const {
    const PXDocument& document = frame.GetPlatformDocument();
    const std::string title = document.GetWindowTitle();
    const std::string path = document.GetPathName();
    const bool shared = std::ranges::any_of(GetFrames(), [&](const PXDocumentFrame* other) {
        return other != &frame && other->GetPlatformDocument().GetWindowTitle() == title;
    });
    if (!shared || path.empty())
        return WithVisibleControls(title);
    return WithVisibleControls(title + " \u2014 " + std::filesystem::path(path).parent_path().string());
}

void PXDocumentTabs::ShowTitles() {
    for (PXDocumentFrame* frame : GetFrames()) {
        const PXDocument& document = frame->GetPlatformDocument();
        const QString title = QString::fromStdString(GetShownTitle(*frame)).replace("&", "&&");
        {
            const RepaintWhatMoved scope(*this);
            setTabText(indexOf(frame), document.IsModified() ? title + "*" : title);
        }
        setTabToolTip(indexOf(frame), QString::fromStdString(document.GetPathName()));
    }
    mListener();
}

bool PXDocumentTabs::event(QEvent* event) {
    if (event->type() != QEvent::LayoutRequest)
        return QTabWidget::event(event);
    const RepaintWhatMoved scope(*this);
    return QTabWidget::event(event);
}

void PXDocumentTabs::OnCurrentChanged() {
    CloseTypewise();
    if (PXDocumentFrame* frame = GetActiveFrame())
        frame->GetActiveView().setFocus();
    pw::Notifications().PostGenericNotification(notifications::kActiveDocumentChanged);
    mListener();
}
