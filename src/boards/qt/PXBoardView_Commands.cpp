#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/board/PWDisplayBoard.h"
#include "boards/commands/BoardCommands.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXItemFacePainter.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "document/PWSPDocument.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/drop/PXDragAndDropDelegate.h"
#include "platform/clipboard/PWClipboardImp.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/ui/PXClipboard.h"
#include "printing/images/PWHaruPDF.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoMgr.h"
#include "views/commands/PXCommandRouter.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace {

using enum CommandId;

/// What the board answers while a board view is the active view: editing, arranging, connecting, colours, zoom.
constexpr CommandId kBoardCommands[] = {
    Cut, Copy, Paste, Clear, SelectAll,
    CommandId{34043}, CommandId{34109}, CommandId{34139}, CommandId{34140}, CommandId{34110}, CommandId{34111},
    CommandId{34159}, CommandId{34160}, CommandId{34161}, CommandId{34162}, CommandId{34158}, CommandId{33995},
    CommandId{34108},
    Zoom75, Zoom90, Zoom100, Zoom125, Zoom150, Zoom175, Zoom200, Zoom250, Zoom300,
};

/// The connect commands draw their new lines over the whole board.
bool Connects(CommandId id) {
    const int value = static_cast<int>(id);
    return value >= 34159 && value <= 34162;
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
    for (const CommandId id : kBoardCommands) {
        mCommands.On(
            id, [this, id] { std::ignore = OnBoardCommand(id); },
            [this, id](PWCommandUIObject& ui) {
                if (const auto board = GetBoard(); !board || !board->CreateCommand(ui))
                    ui.Enable(false);
            });
    }
    mCommands.On(Undo, [this] {
        if (const auto board = GetBoard(); board && board->GetUndoMgr() && board->GetUndoMgr()->CanUndo())
            board->GetUndoMgr()->Undo();
    }, [this](PWCommandUIObject& ui) {
        const auto board = GetBoard();
        ui.Enable(board && board->GetUndoMgr() && board->GetUndoMgr()->CanUndo());
    });
    mCommands.On(Redo, [this] {
        if (const auto board = GetBoard(); board && board->GetUndoMgr() && board->GetUndoMgr()->CanRedo())
            board->GetUndoMgr()->Redo();
    }, [this](PWCommandUIObject& ui) {
        const auto board = GetBoard();
        ui.Enable(board && board->GetUndoMgr() && board->GetUndoMgr()->CanRedo());
    });
    mCommands.On(
        board_commands::kConnectionColor, [this] { OnConnectionColor(); },
        [this](PWCommandUIObject& ui) {
            if (const auto board = GetBoard(); !board || !board->CreateCommand(ui))
                ui.Enable(false);
        });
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

bool PXBoardView::OnBoardCommand(CommandId id) {
    const auto board = GetBoard();
    if (!board)
        return false;
    if (id == CommandId{34043})
        setFocus();
    if (board->DoCommand(static_cast<int>(id))) {
        if (Connects(id))
            viewport()->update();
        // A new beat's title takes the typing at once, as after a double click.
        if (id == CommandId{34043} && mFocusBox && mFocusBox->IsEditing())
            mFocusBox->FocusEditControl();
        return true;
    }
    return mDocument && mDocument->ExecuteCommand(id);
}

void PXBoardView::OnConnectionColor() {
    const auto board = GetBoard();
    if (!board)
        return;
    // White lines would vanish on the board: the button's white, like no choice at all, draws them black.
    PWColor color = PXCommandRouter::Get().GetColor(board_commands::kConnectionColor);
    if (color == PWColor::kWhite)
        color = PWColor::kBlack;
    const std::deque<PWUUID> selected = board->GetSelectedItems(true);
    board->SetConnectorColor(color, std::set<PWUUID>(selected.begin(), selected.end()));
    viewport()->update();
}

// ---- Drops: picture files and the script's own text, on the Beat Board only

bool PXBoardView::CanAcceptDrop(const QMimeData& data) const {
    const auto board = GetBoard();
    if (!board || board->GetListType() != kSubscriberTypeBeatBoard)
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
    const auto board = GetBoard();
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

std::optional<std::string> PXBoardView::ExportToPDF(const std::string& path) {
    const auto board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(GetBoard());
    if (!board)
        return "Only the Beat Board can be exported.";
    PWGenericRect<int> content = board->GetItemsBounds();
    if (content.width < 1 || content.height < 1)
        content = PWGenericRect<int>::FromSize(0, 0, 100, 100);
    const PWGenericPoint<int> page = PageSizeFor(content);
    PWHaruPDF pdf(page, {PWBeatDisplayBoard::kDefaultItemWidth * 100, PWBeatDisplayBoard::kDefaultItemHeight * 100});
    mExporting = true;
    // From the end of the order to its start, which lies on top, as on the screen.
    const std::deque<PWUUID> order = board->GetItemList();
    for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
        const PWUUID& id = *entry;
        const auto item = board->GetItem(id);
        if (!item || !item->IsShownOnBoard())
            continue;
        const PWGenericRect<int> frame = item->GetBounds();
        const auto target = PWGenericRect<int>::FromSize(frame.x - content.x, frame.y - content.y, frame.width,
                                                         frame.height);
        // Cards off the page are left out.
        if (target.x >= page.x || target.y >= page.y)
            continue;
        const std::unique_ptr<PWGraphics> picture =
            PWGraphics::CreateBitmapGraphics(PWGenericRect<int>::FromSize(0, 0, frame.width, frame.height));
        if (!picture)
            continue;
        const bool connector = item->GetType() == kItemTypePeerLink;
        // A connector's ground is the colour farthest from its own, left out of the page's picture.
        const PWColor fill = item->GetBackgroundColor();
        const PWColor key = fill.GetRed() < 0x7FFF ? PWColor(0xFFFF, 0xFFFF, 0xFFFF) : PWColor(0, 0, 0);
        if (connector)
            picture->FillRect(PWGenericRect<int>::FromSize(0, 0, frame.width, frame.height), key);
        PXItemFacePainter::Paint(*picture, *item);
        if (connector)
            pdf.DrawGraphicsWithColorMask(*picture, target,
                                          PWColor(key.GetRed() >> 8, key.GetGreen() >> 8, key.GetBlue() >> 8));
        else
            pdf.DrawGraphics(*picture, target);
    }
    mExporting = false;
    viewport()->update();
    if (!pdf.SaveToFile(path))
        return "The PDF could not be written to \"" + path + "\". Check that the folder exists and can be written to.";
    return std::nullopt;
}
