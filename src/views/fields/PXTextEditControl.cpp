#include "views/fields/PXTextEditControl.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWValueBase.h"
#include "core/color/PWColorUtils.h"
#include "core/commands/PWCommandUIObject.h"
#include "core/messaging/PWNotificationCenter.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXInterfaceUtils.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/PWListItem.h"
#include "text/undo/PWUndoRecorder.h"
#include "views/fields/PXItemControlHost.h"
#include "views/fields/PXPreviousFocus.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDefaultFontSize = 12;
/// A line edit keeps this many pixels between its edges and its text, which the card's picture does not.
constexpr int kLineEditTextInset = 2;
/// Aligned to the top, a line edit starts its line this many pixels below its contents.
constexpr int kLineEditTopInset = 1;
/// The title's value, as the undo record of a typed title hears of it.
constexpr PrepareKind kTitleItemIdPrepare{1061};
constexpr PrepareKind kTitleValuePrepare{1062};

/// A field of one line holds no line breaks: the lines pasted or dropped into it are kept apart by a space.
class OneLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        QString line;
        line.reserve(input.size());
        for (qsizetype index = 0; index < input.size(); ++index) {
            // A Windows line end is one break, and the caret keeps its place after it.
            if (input[index] == '\r' && index + 1 < input.size() && input[index + 1] == '\n') {
                if (index < position)
                    --position;
                continue;
            }
            const bool breaks = input[index] == '\r' || input[index] == '\n';
            line.append(breaks ? QChar(' ') : input[index]);
        }
        input = line;
        return Acceptable;
    }
};

[[nodiscard]] bool ClipboardHasText() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

PXTextEditControl::PXTextEditControl(std::string fieldName, std::weak_ptr<PWValueBase> value,
                                     std::weak_ptr<PWItem> item)
    : PXDisplayItemControl(std::move(fieldName), std::move(value), std::move(item)),
      mFont(PWFontSpec::GetDefaultFontName(), kDefaultFontSize, PWStyleBits::Plain,
            PWColorUtils::GetWindowTextColor(), PWColorUtils::GetWindowColor()),
      mPreviousFocus(new PXPreviousFocus(*this)) {
    setFrame(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The card's picture sets a field from the left whatever script it starts in. Left to itself the line would guess
    // its direction from its first letter and, when the card is chosen, turn a title that starts in Hebrew round; the
    // key that sets a line's direction fixes it left to right once and for all.
    QKeyEvent leftToRight(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
    QLineEdit::keyPressEvent(&leftToRight);
    CancelTextInset();
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setValidator(new OneLineValidator(this));
    pw::Notifications().AddObserver(this, notifications::kAttributeValueChanged);
}

PXTextEditControl::~PXTextEditControl() {
    pw::Notifications().RemoveObserver(this);
}

bool PXTextEditControl::IsReadOnlyField() const {
    const PWAttributeControlSpec* format = GetFieldFormat();
    return format && !format->IsEditable();
}

void PXTextEditControl::CreateInItemBox(PXItemControlHost* host, QWidget& box, int x, int y, int width,
                                        int height) {
    SetHost(host);
    setParent(&box);
    setGeometry(x, y, width, height);
    if (IsReadOnlyField()) {
        setAlignment(Qt::AlignRight | Qt::AlignTop);
        setReadOnly(true);
    }
    if (const PWAttributeControlSpec* format = GetFieldFormat())
        setAccessibleName(QString::fromStdString(format->placeholder.empty() ? GetFieldName() : format->placeholder));
    ApplyColors();
    show();
    LoadValue();
}

void PXTextEditControl::SetFieldFont(const PWFontSpec& font) {
    mFont = font;
    QFont shown = ToQFont(mFont);
    if (mTextPixelSize > 0)
        shown.setPixelSize(std::max(1, static_cast<int>(std::lround(mTextPixelSize))));
    setFont(shown);
    CancelTextInset();
    ApplyColors();
    LoadValue();
}

PWFontSpec PXTextEditControl::PictureFont(const PWAttributeControlSpec& format) {
    PWFontSpec font = format.font;
    if (format.fontScale != 1.0F)
        font.SetSize(static_cast<int>(std::lround(font.GetSize() * format.fontScale)));
    return font;
}

void PXTextEditControl::SetTextPixelSize(double pixels) {
    mTextPixelSize = pixels;
    SetFieldFont(mFont);
}

void PXTextEditControl::SetTextBaseline(double pixels) {
    mTextBaseline = pixels;
    CancelTextInset();
}

void PXTextEditControl::CancelTextInset() {
    // The text then starts and ends where the field's picture puts it, and a title that just fits is not cut. The
    // picture draws the line from the field's top: centred, it would sit lower.
    int top = -kLineEditTopInset;
    if (mTextBaseline)
        top += static_cast<int>(std::lround(*mTextBaseline)) - QFontMetrics(font()).ascent();
    setTextMargins(-kLineEditTextInset, top, -kLineEditTextInset, 0);
}

// ---- The value

std::string PXTextEditControl::GetShownText(const PWAttributeControlSpec* format,
                                            const std::shared_ptr<PWValueBase>& value, const PWFontSpec& font,
                                            int width, bool shorten) {
    std::string text = format && format->formatter ? format->formatter(value) : value->GetAsString();
    if (shorten && format && format->truncate && width > 0)
        text = PWGraphics::CreateMeasuringGraphics()->GetTruncatedString(text, width, font);
    return text;
}

void PXTextEditControl::LoadValue() {
    const auto value = GetValue();
    if (!value)
        return;
    const PWAttributeControlSpec* format = GetFieldFormat();
    const bool shorten = format && format->truncate && mNotFocused;
    mShowsFullText = !shorten;
    // Over a card, the text is shortened as the card's picture shortens it: in the field's own units and font.
    const bool asPictured = shorten && mTextPixelSize > 0 && format->rect.width > 0;
    const std::string text = asPictured ? GetShownText(format, value, PictureFont(*format), format->rect.width, true)
                                        : GetShownText(format, value, mFont, shorten ? contentsRect().width() : 0, shorten);
    setText(QString::fromStdString(FormatText(text)));
    // A field that is not being edited shows the start of its text, as the card's picture does; the caret that
    // setting the text leaves at its end would scroll a text as wide as the field to its end.
    if (mNotFocused)
        home(false);
}

void PXTextEditControl::CommitValue() {
    const auto value = GetValue();
    // Text cut to fit is not the value: writing it back would lose the rest.
    if (!value || !mShowsFullText)
        return;
    const std::string text = this->text().toStdString();
    if (value->GetAsString() != text) {
        PXItemControlHost* host = GetHost();
        if (!host)
            return;
        const auto board = host->GetDisplayBoard();
        const auto item = GetItem();
        const PWListItem* listItem = item ? item->GetListItem() : nullptr;
        if (board && listItem) {
            const PWUndoRecorder step(*board, undokinds::kBeatTitle);
            board->PrepareUndo(preparekinds::kBoardId, board->GetListID());
            board->PrepareUndo(kTitleItemIdPrepare, listItem->GetUUID());
            if (auto* title = dynamic_cast<PWAttributeValue<std::string>*>(value.get()))
                board->PrepareUndo(kTitleValuePrepare, title);
            board->PrepareUndo(ToPrepareKind(undokinds::kBeatTitle));
            host->NoteEditedField(*this);
            value->SetFromString(text);
            return;
        }
    }
    value->SetFromString(text);
}

void PXTextEditControl::Notify(const PWNotification& notification) {
    if (notification.GetMessageName() != notifications::kAttributeValueChanged)
        return;
    const auto value = GetValue();
    if (!value || notification.GetSender() != value.get())
        return;
    if (PXItemControlHost* host = GetHost())
        host->Refresh();
    LoadValue();
}

// ---- Selection and commands

void PXTextEditControl::SelectEnd() {
    end(false);
}

void PXTextEditControl::SelectRange(const PWRange& range) {
    if (range.IsNull()) {
        setSelection(0, 0);
        return;
    }
    // A range kept from before the text changed may run past its end; it selects as far as the text goes.
    const int length = static_cast<int>(text().size());
    const int start = std::clamp(range.start, 0, length);
    setSelection(start, std::clamp(range.end, 0, length) - start);
}

void PXTextEditControl::SelectAll() {
    selectAll();
}

bool PXTextEditControl::IsEditable() const {
    const PWAttributeControlSpec* format = GetFieldFormat();
    return !format || format->IsEditable();
}

bool PXTextEditControl::DoCommand(CommandId id) {
    switch (id) {
    case CommandId::SelectAll: SelectAll(); break;
    case CommandId::Clear: del(); break;
    case CommandId::Copy: copy(); break;
    case CommandId::Cut: cut(); break;
    case CommandId::Paste: paste(); break;
    default: return false;
    }
    return true;
}

bool PXTextEditControl::UpdateCommand(PWCommandUIObject& ui) {
    switch (ui.GetCommandId()) {
    case CommandId::SelectAll: ui.Enable(true); break;
    case CommandId::Clear:
    case CommandId::Copy:
    case CommandId::Cut: ui.Enable(hasSelectedText()); break;
    case CommandId::Paste: ui.Enable(ClipboardHasText()); break;
    default: return false;
    }
    return true;
}

QMenu* PXTextEditControl::CreateContextMenu() {
    auto* menu = new QMenu(this);
    const bool readOnly = isReadOnly();
    menu->addAction(QStringLiteral("&Copy"), this, &QLineEdit::copy)->setEnabled(hasSelectedText());
    menu->addAction(QStringLiteral("Cu&t"), this, &QLineEdit::cut)->setEnabled(!readOnly && hasSelectedText());
    menu->addAction(QStringLiteral("&Paste"), this, &QLineEdit::paste)->setEnabled(!readOnly && ClipboardHasText());
    return menu;
}

void PXTextEditControl::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---- Keys and the mouse

bool PXTextEditControl::event(QEvent* event) {
    // Tab would otherwise move the focus out of the box before the item could choose its next field.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & Qt::ControlModifier)) {
            if (PXItemControlHost* host = GetHost())
                host->FocusNextField();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void PXTextEditControl::keyPressEvent(QKeyEvent* event) {
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    if (control && event->key() == Qt::Key_A) {
        SelectAll();
        return;
    }
    if (!control && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (PXItemControlHost* host = GetHost())
            host->FocusNextField();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PXTextEditControl::mousePressEvent(QMouseEvent* event) {
    if (isReadOnly()) {
        if (PXItemControlHost* host = GetHost(); host && host->GetHostWidget())
            host->GetHostWidget()->setFocus(Qt::MouseFocusReason);
        return;
    }
    SelectItemOnBoard();
    QLineEdit::mousePressEvent(event);
}

void PXTextEditControl::mouseReleaseEvent(QMouseEvent* event) {
    if (isReadOnly())
        return;
    QLineEdit::mouseReleaseEvent(event);
}

// ---- Focus

void PXTextEditControl::focusInEvent(QFocusEvent* event) {
    if (const auto item = GetItem(); item && (!item->HasFocus() || !item->IsEditable())) {
        mPreviousFocus->GiveBack();
        return;
    }
    if (PXItemControlHost* host = GetHost())
        host->ControlGainedFocus(*this);
    QLineEdit::focusInEvent(event);
    mNotFocused = false;
    LoadValue();
}

void PXTextEditControl::focusOutEvent(QFocusEvent* event) {
    if (event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    CommitValue();
    if (const auto item = GetItem()) {
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        item->SetEditSelection({start, start + static_cast<int>(selectedText().size()), false});
    }
    if (PXItemControlHost* host = GetHost())
        host->ControlLostFocus(*this);
    QLineEdit::focusOutEvent(event);
    mNotFocused = true;
    LoadValue();
}

// ---- The look

void PXTextEditControl::ApplyColors() {
    const PWAttributeControlSpec* format = GetFieldFormat();
    const PWColor text = format ? format->font.GetTextColor() : PWColor(0, 0, 0);
    const auto item = GetItem();
    const PWColor background = item ? item->GetBackgroundColor() : PWColorUtils::GetWindowColor();
    QPalette colors = palette();
    colors.setColor(QPalette::Text, ToQColor(text));
    colors.setColor(QPalette::Base, ToQColor(background));
    colors.setColor(QPalette::PlaceholderText, ToQColor(PWColorUtils::GetPlaceholderColor(background)));
    if (colors != palette())
        setPalette(colors);
    if (format && placeholderText() != QString::fromStdString(format->placeholder))
        setPlaceholderText(QString::fromStdString(format->placeholder));
}

void PXTextEditControl::paintEvent(QPaintEvent* event) {
    // The line edit fills its ground itself: the item's colour may have changed since the control was made.
    ApplyColors();
    QLineEdit::paintEvent(event);
}
