#include "views/text/PXTypewiseWindow.h"

#include "core/errors/PWErrors.h"
#include "platform/qt/PXConversions.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "tables/keys/TypewiseStrings.h"
#include "views/text/PXEngineWindow.h"
#include "views/text/PXTextAreaProvider.h"
#include "views/text/ScreenGeometry.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include <tuple>

namespace {
/// From the top of a list under the caret to the bottom of one above it.
constexpr int kCaretClearance = 32;
constexpr int kLeastWidth = 200;
/// Alternate lines, which are whole speeches, wrap at this width.
constexpr int kWrappedWidth = 480;
constexpr int kBorder = 1;
constexpr char kStyle[] = R"(
    #TypewiseFrame { background: palette(base); border: 1px solid palette(mid); }
    QLabel { color: gray; padding: 4px 5px; }
    QListWidget { background: palette(base); border: none; outline: none; }
    QListWidget::item { border: none; padding: 3px 6px; }
    QListWidget::item:selected { background: #76D6FF; color: black; })";
} // namespace

PXTypewiseWindow::~PXTypewiseWindow() {
    delete mFrame;
}

void PXTypewiseWindow::Create(QWidget* owner) {
    // A click on the former list may be what has led here.
    if (mFrame)
        mFrame->deleteLater();
    mFrame = new QFrame(owner, Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    mMadeWith = QApplication::palette();
    mFrame->setObjectName("TypewiseFrame");
    mFrame->setAttribute(Qt::WA_ShowWithoutActivating);
    mFrame->setStyleSheet(kStyle);

    mCaption = new QLabel(mFrame);
    mCaption->setTextFormat(Qt::PlainText);
    mList = new QListWidget(mFrame);
    mList->setFocusPolicy(Qt::NoFocus);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setResizeMode(QListView::Adjust);
    QObject::connect(mList, &QListWidget::clicked, [this](const QModelIndex& row) {
        pw::RunGuarded([this, index = row.row()] {
            SelectIndex(index);
            PWTypewiseMgr::GetInstance()->ChooseSelectedItem();
        });
    });

    auto* layout = new QVBoxLayout(mFrame);
    layout->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(mCaption);
    layout->addWidget(mList);
}

bool PXTypewiseWindow::CanReopen(const QWidget* owner) const {
    return mFrame && mFrame->parentWidget() == owner && mMadeWith == QApplication::palette();
}

void PXTypewiseWindow::Prepare(QWidget* owner) {
    if (mFrame && (mFrame->isVisible() || CanReopen(owner)))
        return;
    Create(owner);
    // What the first showing would do once: the style sheet reaches every part, and Qt makes the accessible
    // interfaces of the caption, the list and the window as their text, name and visibility first change, whether
    // or not a screen reader listens.
    mTitle = strings::kTypewisePopupTitle.GetString();
    mCaption->setText(ToQString(mTitle));
    mList->setAccessibleName(ToQString(mTitle));
    mFrame->ensurePolished();
    std::ignore = QAccessible::queryAccessibleInterface(mFrame);
    for (QWidget* part : mFrame->findChildren<QWidget*>()) {
        if (part->isVisibleTo(mFrame))
            std::ignore = QAccessible::queryAccessibleInterface(part);
    }
}

void PXTypewiseWindow::ShowWindow(const std::string& title) {
    // Made afresh whenever the colours have changed since, it has the colours of the moment. Making it takes longer
    // than a key should, so the one that was hidden opens again while they stay the same.
    QWidget* owner = QApplication::activeWindow();
    if (!mFrame || (!mFrame->isVisible() && !CanReopen(owner)))
        Create(owner);
    mTitle = title.empty() ? strings::kTypewisePopupTitle.GetString() : title;
    mCaption->setText(ToQString(mTitle));
    mList->setAccessibleName(ToQString(mTitle));
    FillList();
    Reposition();
    mFrame->show();
}

void PXTypewiseWindow::HideWindow() {
    if (mFrame)
        mFrame->hide();
}

void PXTypewiseWindow::OnItemsChanged() {
    if (mFrame && mFrame->isVisible()) {
        FillList();
        Reposition();
    }
}

void PXTypewiseWindow::OnSelectionChanged() {
    if (!mFrame || !mFrame->isVisible())
        return;
    mList->setCurrentRow(GetSelectedIndex());
    auto* window = dynamic_cast<PXEngineWindow*>(QApplication::focusWidget());
    if (PXTextAreaProvider* provider = window ? PXTextAreaProvider::Find(*window) : nullptr)
        provider->Announce(PXTextAreaProvider::Announcement::TypewiseList);
}

void PXTypewiseWindow::FillList() {
    // Alternate lines are whole speeches, which go by their numbers.
    const bool numbered = PWTypewiseMgr::GetInstance()->GetState() == TypewiseState::Alternates;
    mList->clear();
    mList->setWordWrap(numbered);
    for (const PWTypewiseListItem& item : GetItems()) {
        QString prefix;
        if (numbered)
            prefix = QString("%1.  ").arg(mList->count() + 1);
        else if (item.GetLetter() != 0)
            prefix = QString("[%1] ").arg(item.GetLetter());
        mList->addItem(prefix + ToQString(item.GetName()));
    }
    mList->setCurrentRow(GetSelectedIndex());
}

void PXTypewiseWindow::Reposition() {
    const QPoint anchor = ToQPoint(PWTypewiseMgr::GetInstance()->GetWindowPosition());
    const QRect screen = GetScreenRectAt(anchor);
    mList->ensurePolished();
    // A row is as wide as its name, however long a name typing has learnt, up to the width of the screen.
    const int contentWidth = mList->sizeHintForColumn(0) + mList->verticalScrollBar()->sizeHint().width();
    const int widest = std::max(kLeastWidth, screen.width() - 2 * kBorder);
    const int width = mList->wordWrap() ? kWrappedWidth : std::clamp(contentWidth, kLeastWidth, widest);
    mList->setFixedWidth(width);
    // The elements' menu shows whole, since any of its letters may be the one that the writer looks for.
    const bool isMenu = PWTypewiseMgr::GetInstance()->GetState() == TypewiseState::ElementsMenu;
    int height = 0;
    for (int row = 0; row < mList->count() && (isMenu || row < GetVisibleRows()); ++row)
        height += mList->sizeHintForRow(row);

    mList->setFixedHeight(std::min(height, screen.height() / 2));
    mFrame->layout()->activate();
    mFrame->move(Place(QRect(anchor, mFrame->size()), screen).topLeft());
}

QRect PXTypewiseWindow::Place(const QRect& wanted, const QRect& screen) {
    const bool fitsBelow = wanted.bottom() <= screen.bottom();
    return MoveInside(fitsBelow ? wanted : wanted.translated(0, -wanted.height() - kCaretClearance), screen);
}
