#include "views/notes/PXScriptNotePopover.h"

#include "core/errors/PWErrors.h"
#include "core/strings/PWStringUtils.h"
#include "dialogs/controls/PXColorButton.h"
#include "panes/notes/PWScriptNoteDialogController.h"
#include "panes/notes/PWScriptNoteDialogsMgr.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"
#include "spelling/PWAutoSpellCheckerProvider.h"
#include "tables/SmallTables.h"
#include "text/undo/PWUndoMgr.h"
#include "views/controls/PXPopover.h"
#include "views/notes/PXCRichEditCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kCardWidth = 330;
constexpr int kBodyHeight = 200;
/// The grey of the line that names the note's writer and its date.
const QColor kByLineColor(128, 128, 128);

/// The one axis of an anchor, cut to the part of the window that shows, keeping the far end where it can.
void Clip(int& start, int& length, int low, int high) {
    if (start < low) {
        length -= low - start;
        start = low;
    }
    if (start + length < low)
        length = low - start;
    if (start > high) {
        length += start - high;
        start = high;
    }
    if (start + length > high)
        length = high - start;
}

QFont ScaledFont(int pointSize, bool bold, bool italic) {
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * pointSize / 10);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QToolButton* MakeButton(QWidget& parent, const QString& name, const QString& text, const char* icon) {
    auto* button = new QToolButton(&parent);
    button->setAccessibleName(name);
    button->setToolTip(name);
    if (icon)
        button->setIcon(QIcon::fromTheme(icon));
    else
        button->setText(text);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

PXScriptNotePopover::PXScriptNotePopover(PXPopover& popover, PWScriptNoteDialogController& controller,
                                         PWUndoMgr* undoMgr)
    : QObject(&popover), mPopover(popover), mController(controller), mUndoMgr(undoMgr) {
    mPopover.setAccessibleName("Script Note");
    BuildControls();
    RefreshAll();
}

PXScriptNotePopover::~PXScriptNotePopover() = default;

void PXScriptNotePopover::BuildControls() {
    auto* grid = new QGridLayout(&mPopover);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setSpacing(4);

    mWriter = new QLabel(&mPopover);
    mDate = new QLabel(&mPopover);
    mDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mBeingEdited = new QLabel(&mPopover);
    mBeingEdited->setFont(ScaledFont(10, false, true));
    mBeingEdited->hide();
    for (QLabel* label : {mWriter, mDate}) {
        label->setFont(ScaledFont(10, false, false));
        ColorControl(*label);
    }
    grid->addWidget(mWriter, 0, 0, 1, 3);
    grid->addWidget(mDate, 0, 3, 1, 3);
    grid->addWidget(mBeingEdited, 0, 0, 1, 6);

    mTitle = new QLineEdit(&mPopover);
    mTitle->setPlaceholderText("Title");
    mTitle->setAccessibleName("Title");
    mTitle->setFont(ScaledFont(12, true, false));
    mTitle->setFrame(false);
    // The popover's one action, under the name that the actions table gives it.
    mDelete = MakeButton(mPopover, ToQString(kScriptNotePopoverActions.front().first), {}, "user-trash");
    grid->addWidget(mTitle, 1, 0, 1, 5);
    grid->addWidget(mDelete, 1, 5);

    mBody = new PXCRichEditCtrl(&mPopover);
    mBody->setAccessibleName("Body");
    mBody->SetPlaceholder("Body");
    mBody->SetUndoMgr(mUndoMgr);
    mBody->setMinimumHeight(kBodyHeight);
    mBody->SetTextMaker([this] {
        auto body = std::make_shared<PWStyledText>();
        if (const auto notes = mController.GetNoteMgr())
            notes->FormatNoteBody(*body);
        return body;
    });
    mBody->SetFocusHandlers([this] { StartBodySpelling(); },
                            [this] {
                                mBody->StopSpelling();
                                if (const auto body = GetBodyText())
                                    mController.SetBody(*body);
                            });
    grid->addWidget(mBody, 2, 0, 1, 6);

    mColor = new PXColorButton(mButtonColor, PWColor::kUnset);
    mColor->setParent(&mPopover);
    mColor->setAccessibleName("Color");
    mColor->SetChangeHandler([this] { mController.SetColor(mButtonColor); });
    mTypes = new QComboBox(&mPopover);
    mTypes->setAccessibleName("Type");
    mPrevious = MakeButton(mPopover, "Previous Note", "<", nullptr);
    mNext = MakeButton(mPopover, "Next Note", ">", nullptr);
    grid->addWidget(mColor, 3, 0);
    grid->addWidget(mTypes, 3, 1, 1, 3);
    grid->addWidget(mPrevious, 3, 4);
    grid->addWidget(mNext, 3, 5);
    grid->setColumnStretch(2, 1);

    connect(mTitle, &QLineEdit::editingFinished, this, [this, title = QPointer(mTitle)] {
        pw::RunGuarded([this] { mController.SetTitle(GetTitleText()); });
        // The title has been handed on; the card may have gone with it.
        if (title)
            title->setModified(false);
    });
    connect(mDelete, &QToolButton::clicked, this, [this] { pw::RunGuarded([this] { mController.Delete(); }); });
    connect(mTypes, &QComboBox::activated, this,
            [this] { pw::RunGuarded([this] { mController.SetType(GetSelectedTypeText()); }); });
    connect(mPrevious, &QToolButton::clicked, this, [this] { pw::RunGuarded([this] { mController.ShowPrevious(); }); });
    connect(mNext, &QToolButton::clicked, this, [this] { pw::RunGuarded([this] { mController.ShowNext(); }); });

    // Tab goes round the fields that are typed in first, the buttons after.
    const QWidget* order[] = {mTitle, mBody, mColor, mTypes, mPrevious, mNext, mDelete};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
    for (QWidget* control : mPopover.findChildren<QWidget*>())
        control->installEventFilter(this);
    mPopover.resize(kCardWidth, mPopover.sizeHint().height());
}

void PXScriptNotePopover::SetEditable(bool editable) {
    mEditable = editable;
    if (!editable)
        return;
    for (QWidget* control : std::initializer_list<QWidget*>{mTitle, mDelete, mBody, mColor, mTypes})
        control->setEnabled(true);
}

void PXScriptNotePopover::DisableEditing() {
    for (QWidget* control : std::initializer_list<QWidget*>{mTitle, mDelete, mBody, mColor, mTypes})
        control->setEnabled(false);
}

void PXScriptNotePopover::Silence() {
    for (QObject* control : std::initializer_list<QObject*>{mTitle, mDelete, mTypes, mPrevious, mNext})
        control->disconnect(this);
    mBody->SetFocusHandlers({}, {});
    mColor->SetChangeHandler({});
}

// ---- Refreshing

void PXScriptNotePopover::RefreshAll() {
    RefreshWriterLine();
    RefreshDate();
    RefreshTitle();
    RefreshBody();
    RefreshColor();
    FillTypeList();
}

void PXScriptNotePopover::RefreshTypeList() {
    FillTypeList();
}

void PXScriptNotePopover::ColorControl(QWidget& control) const {
    // Who wrote the note and when stand back, in grey, from what it says.
    if (&control != mWriter && &control != mDate)
        return;
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, kByLineColor);
    control.setPalette(palette);
}

void PXScriptNotePopover::RefreshWriterLine() {
    const std::string text = mController.GetBeingEditedText();
    mBeingEdited->setVisible(!text.empty());
    mWriter->setVisible(text.empty());
    mDate->setVisible(text.empty());
    mBeingEdited->setText(ToQString(text));
    mWriter->setText(ToQString(mController.GetWriter().GetName()));
}

void PXScriptNotePopover::RefreshDate() {
    const auto note = mController.GetNote();
    // As a writer reads a date, in the local time: "12/29/26, 1:41 PM".
    mDate->setText(note ? ToQString(PWStringUtils::GetDisplayDateTime(note->GetModificationDate(), true)) : QString());
}

void PXScriptNotePopover::RefreshTitle() {
    // What is being typed stays; the note's own title shows whenever the box is left. A box that only holds the
    // focus takes the title, as after an undo, which opens the card before it changes the note.
    if (!mTitle->hasFocus() || !mTitle->isModified())
        mTitle->setText(ToQString(mController.GetTitle()));
}

void PXScriptNotePopover::RefreshBody() {
    if (mBody->hasFocus() && mBody->document()->isModified())
        return;
    const auto note = mController.GetNote();
    mBody->SetEngineText(note ? note->GetText() : nullptr);
    mBody->ResetTypingFormat();
}

void PXScriptNotePopover::RefreshColor() {
    mButtonColor = mController.GetNoteColor();
    const PWColor shown =
        mButtonColor == PWColor::kUnset ? PWColor::kUnset : PWColor::FromColorRef(mButtonColor.GetColorRef());
    mColor->SetColor(shown);
}

void PXScriptNotePopover::FillTypeList() {
    const QSignalBlocker quiet(mTypes);
    mTypes->clear();
    for (const std::string& type : mController.GetNoteTypes())
        mTypes->addItem(ToQString(type));
    mTypes->addItem(PWScriptNoteMgr::kNewTypeName);
    const auto note = mController.GetNote();
    const std::string type = PWScriptNoteMgr::GetTypeDisplayName(note ? note->GetType() : std::string());
    mTypes->setCurrentIndex(std::max(mTypes->findText(ToQString(type), Qt::MatchFixedString), 0));
}

// ---- Focus and fields

void PXScriptNotePopover::FocusControl(Control control) {
    QWidget* target = control == Control::Title ? static_cast<QWidget*>(mTitle) : mBody;
    target->setFocus(Qt::OtherFocusReason);
    if (control == Control::Body)
        mBody->moveCursor(QTextCursor::End);
}

void PXScriptNotePopover::FocusNextControl(bool back) {
    QWidget* from = QApplication::focusWidget();
    QWidget* to = from ? (back ? from->previousInFocusChain() : from->nextInFocusChain()) : mTitle;
    while (to && to != from &&
           (!mPopover.isAncestorOf(to) || !to->isEnabled() || to->focusPolicy() == Qt::NoFocus || !to->isVisible()))
        to = back ? to->previousInFocusChain() : to->nextInFocusChain();
    if (to)
        to->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

std::string PXScriptNotePopover::GetTitleText() const {
    return mTitle->text().toStdString();
}

void PXScriptNotePopover::StartBodySpelling() {
    const auto notes = mController.GetNoteMgr();
    const auto dialogs = notes ? std::dynamic_pointer_cast<PWScriptNoteDialogsMgr>(notes->GetDialogsMgr()) : nullptr;
    if (!dialogs)
        return;
    dialogs->EnsureSpellChecker();
    if (const auto provider = dialogs->GetSpellChecker())
        mBody->StartSpelling(provider->Attach(mBody->GetSpellText()));
}

std::shared_ptr<PWStyledText> PXScriptNotePopover::GetBodyText() const {
    return mBody->CreateStyledText();
}

std::string PXScriptNotePopover::GetSelectedTypeText() const {
    return mTypes->currentText().toStdString();
}

// ---- Placing

QPoint PXScriptNotePopover::Place(QRect anchor, const QRect& visible, const QSize& card, int margin) {
    int y = anchor.y();
    int height = anchor.height();
    Clip(y, height, visible.top(), visible.bottom() + 1);
    int x = anchor.x();
    int width = anchor.width();
    Clip(x, width, visible.left(), visible.right() + 1);
    anchor = QRect(x, y, width, height);

    const int right = visible.right() + 1;
    const int bottom = visible.bottom() + 1;
    int top = anchor.y() + anchor.height() / 2 - card.height() / 2;
    if (top < visible.top())
        top = anchor.y();
    if (top + card.height() > bottom)
        top = anchor.y() + anchor.height();
    if (top + card.height() > bottom)
        top = bottom - card.height();
    const int toLeft = anchor.x() - margin - card.width();
    const int toRight = anchor.x() + anchor.width() + margin;
    const int left = toRight <= right - card.width() ? toRight : toLeft;
    // The card lies inside the script's window, which clips it: one larger than the room it has keeps its title and
    // its buttons in sight, and lets the window cut off the rest of it.
    return {std::max(left, visible.left()), std::max(top, visible.top())};
}

void PXScriptNotePopover::Layout(const QRect& anchor, QWidget& owner) {
    const QPoint corner = Place(anchor, owner.rect(), mPopover.size(), PXPopover::kDefaultMargin);
    mPopover.move(owner.mapTo(mPopover.parentWidget(), corner));
}

// ---- Keys

void PXScriptNotePopover::FollowOwner(QWidget& owner) {
    if (mOwner)
        mOwner->removeEventFilter(this);
    mOwner = &owner;
    owner.installEventFilter(this);
}

bool PXScriptNotePopover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mOwner) {
        // A window made smaller would otherwise cut the card off where it stood.
        if (event->type() == QEvent::Resize)
            pw::RunGuarded([this] { mController.Reposition(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    const bool control = (key.modifiers() & Qt::ControlModifier) != 0;
    const bool ours = key.key() == Qt::Key_Escape || (control && key.key() == Qt::Key_J) || key.key() == Qt::Key_Tab ||
                      key.key() == Qt::Key_Backtab ||
                      ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && mTitle->hasFocus());
    if (event->type() == QEvent::ShortcutOverride) {
        if (ours)
            event->accept();
        return false;
    }
    bool handled = false;
    pw::RunGuarded([&] { handled = HandleKey(key); });
    return handled;
}

bool PXScriptNotePopover::HandleKey(QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    const bool control = (modifiers & Qt::ControlModifier) != 0;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    if (key.key() == Qt::Key_Escape) {
        const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
        PWTextDisplay* display = displays ? displays->GetCurrentTextDisplay() : nullptr;
        if (!display)
            return false;
        // Leaving the card closes it, and saves the note.
        display->SetFocus();
        display->RefreshAll();
        display->SetFocus();
        return true;
    }
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && mTitle->hasFocus()) {
        FocusNextControl(shift);
        return true;
    }
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        FocusNextControl(shift || key.key() == Qt::Key_Backtab);
        return true;
    }
    if (!control)
        return false;
    if (key.key() == Qt::Key_J && (modifiers & Qt::AltModifier)) {
        if (shift)
            mController.ShowPrevious();
        else
            mController.ShowNext();
        return true;
    }
    if (mBody->hasFocus())
        return false;
    if (key.key() == Qt::Key_Y || (key.key() == Qt::Key_Z && shift))
        return HandleUndoKey(true);
    if (key.key() == Qt::Key_Z)
        return HandleUndoKey(false);
    return false;
}

bool PXScriptNotePopover::HandleUndoKey(bool redo) {
    // While the title has typing of its own to undo, both keys are the title's; redo is, too, after that typing was
    // undone there.
    if (mTitle->hasFocus() && (mTitle->isUndoAvailable() || (redo && mTitle->isRedoAvailable())))
        return false;
    if (!mUndoMgr || !(redo ? mUndoMgr->CanRedo() : mUndoMgr->CanUndo()))
        return false;
    if (redo)
        mUndoMgr->Redo();
    else
        mUndoMgr->Undo();
    return true;
}
