#include "views/fields/PXStyledTextEditControl.h"

#include <QPointer>

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/commands/PWCommandUIObject.h"
#include "core/commands/PWContextMenu.h"
#include "core/input/PWEvent.h"
#include "core/ranges/PWRangeSpec.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/PXConversions.h"
#include "script/text/PWSPScrapText.h"
#include "spelling/PWAutoSpellChecker.h"
#include "spelling/PWAutoSpellCheckerProvider.h"
#include "text/PWStyledText.h"
#include "text/undo/PWEngineUndo.h"
#include "text/undo/PWUndoMgr.h"
#include "views/fields/PXItemControlHost.h"
#include "views/fields/PXPreviousFocus.h"
#include "views/text/PXEngineEditControlCmdTarget.h"
#include "views/text/TextPaneSpelling.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

#include <cmath>
#include <stdexcept>

namespace {

/// The commands that a board item's text runs through its own command context.
constexpr int kItemCommandContext = 3;

/// A commit that causes another focus change must not commit twice.
bool gCommitting = false;

/// What a card's text takes from the clipboard: plain text, or the program's own.
[[nodiscard]] bool ClipboardHoldsText() {
    return PWClipboard::IsFormatAvailable(clipboard_formats::UnicodeText()) ||
           PWClipboard::IsFormatAvailable(clipboard_formats::OwnText());
}

[[nodiscard]] bool IsStyleOrColorCommand(CommandId id) {
    if (id == CommandId::TextColor || id == CommandId::Highlighter)
        return true;
    return std::ranges::any_of(PXEngineEditControlCmdTarget::kStyleCommands,
                               [id](const auto& style) { return style.id == id; });
}

} // namespace

PXStyledTextEditControl::PXStyledTextEditControl(std::string fieldName, std::weak_ptr<PWValueBase> value,
                                                 std::weak_ptr<PWItem> item)
    : PXSceneSummaryEdit(false), PXDisplayItemControl(std::move(fieldName), std::move(value), std::move(item)),
      mPreviousFocus(new PXPreviousFocus(*this)) {
    using Id = CommandId;
    const auto run = [this](Id id) { DoCommand(id); };
    const auto update = [this](PWCommandUIObject& ui) { UpdateCommandUI(ui); };
    mCommands.OnEach({Id::Undo, Id::Redo, Id::Font, Id::TextColor, Id::Highlighter}, run, update);
    for (const auto& style : PXEngineEditControlCmdTarget::kStyleCommands)
        mCommands.OnEach({style.id}, run, update);
    text_spelling::BindWordCommands(
        mCommands, *this, [this] { return GetStyledText(); }, [this] { OnTextEdited(); });
}

PXStyledTextEditControl::~PXStyledTextEditControl() {
    // The board's checker serves one card at a time, and must not outlive the text it was last given.
    if (mAutoSpellChecker && mAutoSpellChecker->GetText() == GetStyledText())
        DetachAutoSpellChecker();
    mAutoSpellChecker.reset();
}

std::shared_ptr<PWStyledText> PXStyledTextEditControl::GetValueText(const std::shared_ptr<PWValueBase>& value) {
    if (const auto scrap = std::dynamic_pointer_cast<PWAttributeValue<std::shared_ptr<PWSPScrapText>>>(value))
        return scrap->Get() ? scrap->Get()->GetText() : nullptr;
    if (const auto styled = std::dynamic_pointer_cast<PWAttributeValue<std::shared_ptr<PWStyledText>>>(value))
        return styled->Get();
    return nullptr;
}

void PXStyledTextEditControl::CreateInItemBox(PXItemControlHost* host, QWidget& box, const PWRect& rect) {
    SetHost(host);
    setParent(&box);
    const auto value = GetValue();
    if (!value)
        return;
    const std::shared_ptr<PWStyledText> text = GetValueText(value);
    if (!text)
        throw std::runtime_error("Unhandled text value.");
    // The card's picture draws the text from the field's corner, and so must the control, or the text moves and its
    // first letter is cut when the card is chosen.
    SetTextInset(0);
    SetTextMargin(0);
    SetCommandContext(kItemCommandContext);
    SetDrawsBorder(false);
    text->SetDrawContext(nullptr);
    text->BeginUpdate();
    text->SetZoomPercent(static_cast<int>(std::lround(100 * mTextScale)));
    SetSharedText(rect, text, true, false);
    if (const auto item = GetItem()) {
        if (const auto board = item->GetBoard())
            text->SetUndoMgr(board->GetUndoMgr());
    }
    text->EndUpdate(false);
    if (const PWAttributeControlSpec* format = GetFieldFormat())
        setAccessibleName(QString::fromStdString(format->placeholder));
    ApplyColors();
}

std::unique_ptr<PXEngineCmdTarget> PXStyledTextEditControl::CreateCommandTarget(PWStyledText& text) {
    return std::make_unique<PXEngineEditControlCmdTarget>(text);
}

// ---- Selection

void PXStyledTextEditControl::SelectAll() {
    SetSelection(PWRangeSpec(0, static_cast<int>(GetEngineText().GetLength())));
}

void PXStyledTextEditControl::SelectEnd() {
    const int end = static_cast<int>(GetEngineText().GetLength());
    SetSelection(PWRangeSpec(end, end));
}

void PXStyledTextEditControl::SelectRange(const PWRange& range) {
    SetSelection(PWRangeSpec(range.start, range.end), false);
    // A range chosen while the keys are elsewhere, as find and replace chooses its match, shows all the same.
    SetShowsInactiveSelection(range.start != range.end);
    Invalidate();
}

void PXStyledTextEditControl::PlaceCaretForContextMenu(const QPoint& point) {
    const PWRange selection = GetSelectionOffsets();
    const int offset = GetEngineText().OffsetAtPoint(ToPWPoint(point));
    if (selection.IsEmpty() || !selection.Contains(offset))
        SetSelection(PWRangeSpec(offset, offset));
}

void PXStyledTextEditControl::Activate() {
    PXSceneSummaryEdit::Activate();
}

// ---- Commands

bool PXStyledTextEditControl::DoCommand(CommandId id) {
    PWUndoMgr* history = GetEngineText().GetUndoMgr();
    if (id == CommandId::Undo || id == CommandId::Redo) {
        if (!history)
            return PXSceneSummaryEdit::DoCommand(id);
        // Undoing may take away the card, and this field with it.
        const QPointer<PXStyledTextEditControl> alive(this);
        id == CommandId::Undo ? history->Undo() : history->Redo();
        if (alive)
            Invalidate();
        return true;
    }
    if (id == CommandId::Font) {
        ChooseFont();
        return true;
    }
    if (IsStyleOrColorCommand(id)) {
        if (const auto handler = GetCommandTarget().GetCommands().FindHandler(id)) {
            handler(id);
            OnTextEdited();
        }
        return true;
    }
    if (text_spelling::IsWordCommand(id)) {
        if (const auto handler = mCommands.FindHandler(id))
            handler(id);
        return true;
    }
    return PXSceneSummaryEdit::DoCommand(id);
}

bool PXStyledTextEditControl::UpdateCommandUI(PWCommandUIObject& ui) {
    const CommandId id = ui.GetCommandId();
    PWUndoMgr* history = GetEngineText().GetUndoMgr();
    if ((id == CommandId::Undo || id == CommandId::Redo) && history) {
        ui.Enable(id == CommandId::Undo ? history->CanUndo() : history->CanRedo());
        return true;
    }
    if (id == CommandId::Font) {
        ui.Enable(hasFocus());
        return true;
    }
    if (id == CommandId::Paste) {
        ui.Enable(IsEditable() && ItemPermitsEditing() && ClipboardHoldsText());
        return true;
    }
    if (IsStyleOrColorCommand(id)) {
        if (const auto updater = GetCommandTarget().GetCommands().FindUpdater(id))
            updater(ui);
        return true;
    }
    return PXSceneSummaryEdit::UpdateCommandUI(ui);
}

void PXStyledTextEditControl::ChooseFont() {
    GetCommandTarget().GetCommands().FindHandler(CommandId::Font)(CommandId::Font);
    Invalidate();
    OnTextEdited();
}

void PXStyledTextEditControl::OnTextEdited() {
    if (PXItemControlHost* host = GetHost())
        host->NoteEditedField(*this);
}

PWContextMenuItems PXStyledTextEditControl::GetContextMenuItems() {
    const bool readOnly = !IsEditable() || !ItemPermitsEditing();
    const bool selected = !GetSelectionOffsets().IsEmpty();
    PWContextMenuItems items = {MakeMenuItem(CommandId::Copy), MakeMenuItem(CommandId::Cut),
                                MakeMenuItem(CommandId::Paste), std::make_shared<PWContextMenuItem>(),
                                MakeMenuItem(CommandId::InsertImage, "Insert Image...")};
    items[0]->enabled = selected;
    items[1]->enabled = selected && !readOnly;
    items[2]->enabled = !readOnly && PWClipboard::IsFormatAvailable(clipboard_formats::UnicodeText());
    items[3]->identifier = "seperator";
    items[4]->enabled = !readOnly;
    if (PWStyledText* text = GetStyledText()) {
        for (auto& entry : text_spelling::GetWordMenuItems(*this, *text))
            items.push_back(std::move(entry));
    }
    for (const auto& item : items) {
        if (item->identifier.empty())
            item->identifier = "command";
    }
    return items;
}

// ---- Focus

void PXStyledTextEditControl::focusInEvent(QFocusEvent* event) {
    // Back from the field's own menu, which never ended the editing.
    if (event->reason() == Qt::PopupFocusReason)
        return PXSceneSummaryEdit::focusInEvent(event);
    const auto item = GetItem();
    if (!item || !item->HasFocus() || !item->IsEditable()) {
        mPreviousFocus->GiveBack();
        return;
    }
    if (PXItemControlHost* host = GetHost())
        host->ControlGainedFocus(*this);
    PXSceneSummaryEdit::focusInEvent(event);
    if (const PWItem::EditSelection& stored = item->GetEditSelection(); !stored.IsNone())
        SetSelection(PWRangeSpec(stored.start, stored.end));
    else
        SelectEnd();
    StartSpelling();
    ApplyColors();
    Invalidate();
}

void PXStyledTextEditControl::focusOutEvent(QFocusEvent* event) {
    if (event->reason() == Qt::PopupFocusReason)
        return PXSceneSummaryEdit::focusOutEvent(event);
    Commit();
    if (const auto item = GetItem()) {
        const PWRange selection = GetSelectionOffsets();
        item->SetEditSelection({selection.start, selection.end, false});
    }
    SetAutoSpellCheckerEnabled(false);
    if (PXItemControlHost* host = GetHost())
        host->ControlLostFocus(*this);
    Invalidate();
    PXSceneSummaryEdit::focusOutEvent(event);
}

void PXStyledTextEditControl::StartSpelling() {
    const auto item = GetItem();
    const auto board = item ? item->GetBoard() : nullptr;
    PWAutoSpellCheckerProvider* provider = board ? board->GetAutoSpellCheckerProvider() : nullptr;
    const std::shared_ptr<PWStyledText> text = GetValueText(GetValue());
    if (!provider || !text)
        return;
    mAutoSpellChecker = provider->Attach(text);
    SetAutoSpellChecker(mAutoSpellChecker);
    QueueRangeForChecking(PWRange(0, text->GetLength()));
    SetAutoSpellCheckerEnabled(true);
}

void PXStyledTextEditControl::Commit() {
    if (gCommitting || !isVisible())
        return;
    gCommitting = true;
    const PWScopedHandler done([] { gCommitting = false; });
    if (const auto value = GetValue()) {
        if (const auto delegate = value->GetDelegateRef().lock())
            delegate->ValueChanged(*value);
    }
    // Typing after the focus comes back is a step of its own.
    if (PWUndoMgr* history = GetEngineText().GetUndoMgr()) {
        if (auto* last = dynamic_cast<PWEngineUndo*>(history->GetTopUndoObject()))
            last->CloseToMerging();
    }
}

// ---- Keys and the mouse

void PXStyledTextEditControl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        if (PXItemControlHost* host = GetHost())
            host->FocusNextField();
        return;
    }
    const auto item = GetItem();
    SetAllowsCapitalization(item && item->GetType() == kItemTypeBeat);
    PXSceneSummaryEdit::keyPressEvent(event);
}

void PXStyledTextEditControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && !hasFocus())
        return;
    if (event->button() == Qt::LeftButton) {
        SelectItemOnBoard();
        mMouseDown = true;
    }
    PXSceneSummaryEdit::mousePressEvent(event);
}

void PXStyledTextEditControl::mouseReleaseEvent(QMouseEvent* event) {
    PXSceneSummaryEdit::mouseReleaseEvent(event);
    mMouseDown = false;
}

void PXStyledTextEditControl::contextMenuEvent(QContextMenuEvent* event) {
    PXItemControlHost* host = GetHost();
    if (!hasFocus() && host && host->GetHostWidget()) {
        host->ControlRightClicked(mapTo(host->GetHostWidget(), event->pos()));
        return;
    }
    if (event->reason() == QContextMenuEvent::Mouse)
        PlaceCaretForContextMenu(event->pos());
    // The chosen entry runs here, as the board's view would hand it to this field: a word's entries are the field's
    // own, which the view does not know.
    const QPointer<PXStyledTextEditControl> alive(this);
    const PWRange shownFor = GetSelectionOffsets();
    const CommandId chosen = PWContextMenu().Show(GetContextMenuItems(), ToPWPoint(event->globalPos())).commandId;
    PWEvent::SetLastInputTicks(PWEvent::GetCurrentTicks());
    if (!alive)
        return;
    // The menu's window may leave the keys nowhere as it closes, and the card would then stop being edited; its
    // entries act on the word that they were offered for.
    if (!hasFocus())
        setFocus(Qt::PopupFocusReason);
    if (GetSelectionOffsets() != shownFor)
        SetSelection(PWRangeSpec(shownFor.start, shownFor.end), false);
    if (chosen != CommandId::None)
        DoCommand(chosen);
}

// ---- The look

void PXStyledTextEditControl::ApplyColors() {
    const auto item = GetItem();
    const PWAttributeControlSpec* format = GetFieldFormat();
    QPalette colors = palette();
    if (item)
        colors.setColor(QPalette::Base, ToQColor(item->GetBackgroundColor()));
    if (format)
        colors.setColor(QPalette::Text, ToQColor(format->font.GetTextColor()));
    setPalette(colors);
}

void PXStyledTextEditControl::PaintText(PWGraphics& graphics, const QRegion& area) {
    ApplyColors();
    PXSceneSummaryEdit::PaintText(graphics, area);
}
