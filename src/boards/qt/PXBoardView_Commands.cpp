#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXItemFacePainter.h"
#include "core/commands/CommandId.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "document/PWSPDocument.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/drop/PXDragAndDropDelegate.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/clipboard/PWClipboardImp.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/progress/PWProgressUpdater.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/ui/PXClipboard.h"
#include "printing/images/PWHaruPDF.h"
#include "script/PWScript.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/text/PWSPText.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"
#include "views/commands/PXCommandRouter.h"
#include "views/controls/PXEmojiPicker.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace {

using enum CommandId;

/// What the view offers to a field being edited, then to the board, then to the script's document.
constexpr CommandId kBoardCommands[] = {
    Cut, Copy, Paste, Clear, SelectAll, NewBeat,
    Zoom75, Zoom90, Zoom100, Zoom125, Zoom150, Zoom175, Zoom200, Zoom250, Zoom300,
    AlignToGrid, MakeColumn, MakeRow, Cascade, GridSnapping,
    Connect, ConnectWithArrow, ConnectWithReverseArrow, ConnectWithDoubleArrow, Disconnect,
    InsertImage, SendToScript,
};

/// Told when a card's picture cannot be made for the PDF page.
constexpr char kExportErrorTitle[] = "Export error";
constexpr char kExportErrorText[] = "Error occurred while exporting.";

/// The ribbon's group of the connect commands, which is always open.
constexpr CommandId kConnectGroup{35163};

/// Commands carried out further along the route, whose state a field being edited or the board may decide first:
/// Find, the ribbon's Align Selected, Collaboration and Rename Character. Those that neither knows keep the state
/// that the route gives them.
constexpr CommandId kStateOnlyCommands[] = {
    Find, AlignSelected, Collaborate, RenameCharacter,
};

constexpr char kAnalyticsCategory[] = "BeatBoard";

/// The connect commands draw their new lines over the whole board.
bool Connects(CommandId id) {
    return id == Connect || id == ConnectWithArrow || id == ConnectWithReverseArrow || id == ConnectWithDoubleArrow;
}

/// The script's commands, which mean nothing on a board: greyed and unchecked while the board is the active view.
constexpr CommandId kScriptOnlyCommands[] = {
    Font, SaveAsPDF, Print, Spelling, Thesaurus, ElementList, NewScriptNote, AddAlt, RemoveAlt,
    Bold, Italic, Underline, Strikeout, ElementSettings, CastListOptions, HighlightCharacters,
    AlignLeft, AlignCenter, AlignRight, AlignJustified, SpacingSingle, SpacingOneAndAHalf, SpacingDouble,
    SpaceBefore0, SpaceBefore1, SpaceBefore2, SpaceBefore3, SpaceBeforeOther,
    LeadingVeryTight, LeadingTight, LeadingRegular, LeadingLoose, RevertParagraph, PageBreak, HeaderLabel,
    NonSpeakingCharacter, NewBookmark, NewScene, HeaderAndFooter, MoresAndContinueds, PageLayout, Watermark,
    Typewise, Macros, EditBookmarks,
    StartReading, StopReading, PreviousParagraph, NextParagraph, CombineFiles, AssignVoices,
    SceneReport, LocationReport, CharacterReport, CastReport, ScriptReport, ScriptNoteReport, StatisticsReport,
    TagsReport, Reformat, FormatAssistant, ScriptCompare,
    SceneNumbers, EditSceneNumber, OmitScene, Revisions, RevisionMode, MarkRevised, ClearRevised,
    LockPages, UnlockAPages, UnlockAllPages, RelockPages, AdjustLockedPage, EditLockedPageNumber, LockNewPage,
    UnlockPage, SpeechControl, PrintPreview, TagsMode, TagAllCharacters, ShowImages,
};

void Disable(PWCommandUIObject& ui) {
    ui.Enable(false);
    ui.SetCheck(false);
}

std::string KeyOf(const PWDataID& format) {
    return format.GetValueString();
}

/// Whether script text's bytes read back as text, as a paste of them would; damaged bytes make no card.
bool IsReadableScriptText(const PWDisplayBoard& board, PWMemObject data) {
    const PWScript* script = board.GetScript();
    if (!script || !script->GetText())
        return false;
    try {
        PWEngineScrapBase header;
        data.SetPosition(0);
        PWIStream{data}.ReadObject(header);
        const std::unique_ptr<PWEngineScrapText> scrap = script->GetText()->CreateScrapText(&header);
        data.SetPosition(0);
        PWIStream{data}.ReadObject(*scrap);
        return scrap->GetText() && scrap->GetText()->GetTextLength() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

/// The page's size for the content: the content at one point a unit, clamped to what a PDF page may be.
PWGenericPoint<int> PageSizeFor(const PWGenericRect<int>& content) {
    constexpr int kLargest = 14400;
    return {std::min(content.width, kLargest), std::min(content.height, kLargest)};
}

} // namespace

void PXBoardView::AddCommands() {
    const auto update = [this](PWCommandUIObject& ui) { return OnUpdateBoardCommand(ui); };
    for (const CommandId id : kBoardCommands) {
        mCommands.On(id, [this, id] { std::ignore = OnBoardCommand(id); });
        mCommands.OnUpdateOrPass({id}, update);
    }
    for (const CommandId id : kStateOnlyCommands)
        mCommands.OnUpdateOrPass({id}, update);
    mCommands.OnUpdateOrPass({kConnectGroup, ConnectionColor}, update);
    mCommands.On(ConnectionColor, [this] { OnConnectionColor(); });
    const auto updateUndoRedo = [this](PWCommandUIObject& ui) { OnUpdateUndoRedo(ui); };
    mCommands.On(Undo, [this] { OnUndo(); }, updateUndoRedo);
    mCommands.On(Redo, [this] { OnRedo(); }, updateUndoRedo);
    mCommands.On(EmojiPicker, [this] { OnInsertEmoji(); });
    for (const CommandId id : kScriptOnlyCommands)
        mCommands.OnUpdate({id}, Disable);
    // All Caps belongs to the field being edited on a card; with none, the script's selection further along the
    // route must not show through, so the button is greyed and unchecked.
    mCommands.On(
        AllCaps,
        [this] {
            if (mFocusBox && mFocusBox->IsEditing())
                std::ignore = mFocusBox->OnControlCommand(AllCaps);
        },
        [this](PWCommandUIObject& ui) {
            if (!mFocusBox || !mFocusBox->IsEditing() || !mFocusBox->OnControlUpdateUI(ui))
                Disable(ui);
        });
}

PXItemBox* PXBoardView::GetEditingBox() const {
    return GetBoard() && mFocusBox && mFocusBox->isEnabled() && mFocusBox->IsEditing() ? mFocusBox : nullptr;
}

bool PXBoardView::IsRefusedWhileReadOnly(CommandId id) const {
    constexpr CommandId kZooms[] = {Zoom75, Zoom90, Zoom100, Zoom125, Zoom150, Zoom175, Zoom200, Zoom250, Zoom300};
    return IsReadOnly() && std::ranges::find(kZooms, id) == std::end(kZooms);
}

bool PXBoardView::OnBoardCommand(CommandId id) {
    if (IsRefusedWhileReadOnly(id))
        return false;
    // A field being edited answers first: Copy copies its selected text, not the chosen cards.
    if (PXItemBox* box = GetEditingBox(); box && box->OnControlCommand(id))
        return true;
    if (const auto board = GetBoard(); board && RunOnBoard(*board, id)) {
        if (id == NewBeat)
            PWAnalytics::TrackEvent("InsertBeat", kAnalyticsCategory);
        return true;
    }
    return RunOnDocument(id);
}

void PXBoardView::AddBeatFromKeyboard() {
    if (IsRefusedWhileReadOnly(NewBeat))
        return;
    if (const auto board = GetBoard(); board && RunOnBoard(*board, NewBeat))
        PWAnalytics::TrackEvent("ShortcutAddBeat", kAnalyticsCategory);
}

bool PXBoardView::RunOnBoard(PWDisplayBoard& board, CommandId id) {
    if (id == NewBeat)
        setFocus();
    if (!board.DoCommand(static_cast<int>(id)))
        return false;
    if (Connects(id))
        viewport()->update();
    // A new beat's title takes the typing at once, as after a double click.
    if (id == NewBeat && mFocusBox && mFocusBox->IsEditing())
        mFocusBox->FocusEditControl();
    return true;
}

bool PXBoardView::RunOnDocument(CommandId id) {
    if (!mDocument)
        return false;
    if (mDocument->ExecuteCommand(id))
        return true;
    // The core document of the document's window is asked once more only when it is another: a command that ran
    // and answered false is not run twice.
    PWDocument* core = mDocument->GetPlatformDocument().GetDocument();
    return core && core != mDocument && core->CreateCommand(id).Execute();
}

bool PXBoardView::OnUpdateBoardCommand(PWCommandUIObject& ui) {
    if (ui.GetCommandId() == kConnectGroup) {
        ui.Enable(true);
        return true;
    }
    const auto board = GetBoard();
    if (!board)
        return false;
    // On a read-only board the edits are greyed; the commands carried out further along the route keep their state.
    const CommandId id = ui.GetCommandId();
    const bool boardCommand =
        std::ranges::find(kBoardCommands, id) != std::end(kBoardCommands) || id == ConnectionColor;
    if (boardCommand && IsRefusedWhileReadOnly(id)) {
        Disable(ui);
        return true;
    }
    if (PXItemBox* box = GetEditingBox(); box && box->OnControlUpdateUI(ui))
        return true;
    return board->CreateCommand(ui);
}

void PXBoardView::OnUndo() {
    if (mDocument && !IsReadOnly())
        mDocument->Undo();
}

void PXBoardView::OnRedo() {
    if (mDocument && !IsReadOnly())
        mDocument->Redo();
}

void PXBoardView::OnUpdateUndoRedo(PWCommandUIObject& ui) {
    // The board's edits are steps of the script's history, which is its document's; a read-only board's view
    // takes none of them back, which could be the board's own.
    if (IsReadOnly())
        Disable(ui);
    else if (mDocument)
        mDocument->UpdateUndoRedoUI(ui);
    else
        ui.Enable(false);
}

void PXBoardView::OnInsertEmoji() {
    // The desktops have no emoji panel that a program may open for the writer, so the program's own picker opens
    // beside whatever has the focus, a card's field being edited or the board, and types the chosen character there.
    if (!mEmojiPicker)
        mEmojiPicker = std::make_unique<PXEmojiPicker>();
    QWidget* focused = QApplication::focusWidget();
    mEmojiPicker->Show(focused && isAncestorOf(focused) ? focused : this);
    PWAnalytics::TrackEvent("EmojiAdd", {});
}

void PXBoardView::OnConnectionColor() {
    const auto board = GetBoard();
    if (!board || IsRefusedWhileReadOnly(ConnectionColor))
        return;
    // White lines would vanish on the board: the button's white, like no choice at all, draws them black.
    PWColor color = PXCommandRouter::Get().GetColor(ConnectionColor);
    if (color == PWColor::kWhite)
        color = PWColor::kBlack;
    const std::deque<PWUUID> selected = board->GetSelectedItems(true);
    board->SetConnectorColor(color, std::set<PWUUID>(selected.begin(), selected.end()));
    viewport()->update();
}

// ---- Drops: picture files and the script's own text, on the Beat Board only

bool PXBoardView::CanAcceptDrop(const QMimeData& data) const {
    const auto board = GetBoard();
    if (!board || board->GetListType() != kSubscriberTypeBeatBoard || IsReadOnly())
        return false;
    if (PXClipboard::Holds(data, clipboard_formats::Scrap()))
        return true;
    if (!data.hasUrls())
        return false;
    PXImageFileDragAndDropDelegate pictures([](const std::string&, const PWPoint&) { return true; });
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    }
    return pictures.DragEnter(paths, {}) != DropEffect::None;
}

bool PXBoardView::DropData(const QMimeData& data, const QPoint& windowPoint) {
    const auto board = GetCurrentBoard();
    if (!CanAcceptDrop(data) || !board)
        return false;
    const PWGenericPoint<int> point = WindowToBoardPoint({windowPoint.x(), windowPoint.y()});
    std::map<std::string, PWMemObject> dropped;
    if (PXClipboard::Holds(data, clipboard_formats::Scrap())) {
        PWMemObject text = PXClipboard::Read(data, clipboard_formats::Scrap());
        if (!IsReadableScriptText(*board, text))
            return false;
        text.SetPosition(0);
        dropped.emplace(KeyOf(clipboard_formats::Scrap()), std::move(text));
    } else {
        // Only the pictures among the files become cards, one below the other from the drop point.
        PWMemObject paths;
        PWOStream out(paths);
        std::size_t count = 0;
        PXImageFileDragAndDropDelegate pictures([&](const std::string& path, const PWPoint&) {
            out << path;
            ++count;
            return true;
        });
        std::vector<std::string> files;
        for (const QUrl& url : data.urls()) {
            if (url.isLocalFile())
                files.push_back(url.toLocalFile().toStdString());
        }
        if (!pictures.Drop(files, DropEffect::Copy, {point.x, point.y}) || count == 0)
            return false;
        paths.SetPosition(0);
        dropped.emplace(KeyOf(clipboard_formats::FileList()), std::move(paths));
    }
    board->SetMousePoint(point);
    const std::size_t before = board->GetItemCount();
    // However many pictures come, one undo takes them all away again.
    std::optional<PWUndoRecorder> pictureStep;
    if (dropped.contains(KeyOf(clipboard_formats::FileList()))) {
        pictureStep.emplace(*board, undokinds::kDropImage);
        board->PrepareUndo(preparekinds::kBoardId, board->GetListID());
    }
    try {
        board->ReceiveData(dropped, point, {}, false);
    } catch (const std::exception&) {
        // Damaged bytes are no drop.
        return false;
    }
    viewport()->update();
    return static_cast<std::size_t>(board->GetItemCount()) > before;
}

void PXBoardView::dragEnterEvent(QDragEnterEvent* event) {
    if (CanAcceptDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PXBoardView::dragMoveEvent(QDragMoveEvent* event) {
    if (CanAcceptDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PXBoardView::dropEvent(QDropEvent* event) {
    if (DropData(*event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// ---- The Beat Board as a PDF page

PWColor PXBoardView::GetExportKeyColor(const PWColor& fill) {
    const auto away = [](int channel) { return channel < 0x7FFF ? 0xFFFF : 0; };
    return {away(fill.GetRed()), away(fill.GetGreen()), away(fill.GetBlue())};
}

std::optional<std::string> PXBoardView::ExportToPDF(const std::string& path) {
    const auto board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(GetBoard());
    if (!board)
        return "Only the Beat Board can be exported.";
    PWGenericRect<int> content = board->GetItemsBounds();
    if (content.width < 1 || content.height < 1)
        content = PWGenericRect<int>::FromSize(0, 0, 100, 100);
    // The cards keep a margin of white round them, so none is printed flush against an edge of the page.
    constexpr int kMargin = kPDFPageMargin;
    const PWGenericPoint<int> page = PageSizeFor(
        PWGenericRect<int>::FromSize(content.x, content.y, content.width + 2 * kMargin, content.height + 2 * kMargin));
    PWHaruPDF pdf(page, {PWBeatDisplayBoard::kDefaultItemWidth * 100, PWBeatDisplayBoard::kDefaultItemHeight * 100});
    // From the end of the order to its start, which lies on top, as on the screen.
    const std::deque<PWUUID> order = board->GetItemList();
    // A quarter of the bar for the cards' pictures at full size, a step for each card placed on the page, a quarter
    // for the board as it was and the rest for writing the file.
    const int count = static_cast<int>(order.size());
    int done = 0;
    PWProgressUpdater progress;
    progress.StartProgress({}, 4 * count);
    const struct Stop {
        PWProgressUpdater& progress;
        ~Stop() { progress.StopProgress(); }
    } stop{progress};
    const auto advance = [&](int by) { progress.UpdateProgress(done += by); };
    advance(count);
    mExporting = true;
    for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
        const PWUUID& id = *entry;
        const auto item = board->GetItem(id);
        if (!item || !item->IsShownOnBoard())
            continue;
        const PWGenericRect<int> frame = item->GetBounds();
        const auto target = PWGenericRect<int>::FromSize(frame.x - content.x + kMargin, frame.y - content.y + kMargin,
                                                         frame.width, frame.height);
        // Cards off the page are left out.
        if (target.x >= page.x || target.y >= page.y)
            continue;
        const std::unique_ptr<PWGraphics> picture =
            PWGraphics::CreateBitmapGraphics(PWGenericRect<int>::FromSize(0, 0, frame.width, frame.height));
        if (!picture) {
            // The card is left out and the others go on to the page.
            PWDialogFactory::Message(kExportErrorTitle, kExportErrorText, DialogChoices::OK, PWDialogType::Error);
            continue;
        }
        const bool connector = item->GetType() == kItemTypePeerLink;
        // A connector's ground takes, channel by channel, the value farthest from its own colour, and is left out
        // of the page's picture.
        const PWColor key = GetExportKeyColor(item->GetBackgroundColor());
        if (connector)
            picture->FillRect(PWGenericRect<int>::FromSize(0, 0, frame.width, frame.height), key);
        PXItemFacePainter::Paint(*picture, *item);
        if (connector)
            pdf.DrawGraphicsWithColorMask(*picture, target,
                                          PWColor(key.GetRed() >> 8, key.GetGreen() >> 8, key.GetBlue() >> 8));
        else
            pdf.DrawGraphics(*picture, target);
        advance(1);
    }
    mExporting = false;
    viewport()->update();
    advance(count);
    const bool saved = pdf.SaveToFile(path);
    progress.UpdateProgress(4 * count);
    if (!saved)
        return "The PDF could not be written to \"" + path + "\". Check that the folder exists and can be written to.";
    return std::nullopt;
}
