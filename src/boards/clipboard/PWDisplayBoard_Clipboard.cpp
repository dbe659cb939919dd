// Copy, cut, paste and drop on a board. Cards travel as a "bCPY" record of list items; what else the clipboard or a
// drop brings becomes new cards: image files, script text and plain text.

#include "boards/board/PWDisplayBoard.h"

#include "core/color/PWColorMenuMgr.h"
#include "core/errors/PWException.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWClearBufferedMessages.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/streams/PWStreamObjectMap.h"
#include "core/strings/PWStringUtils.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/dialogs/PWColorPicker.h"
#include "platform/files/PWFileSpec.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "text/embeds/PWInsertImageCommand.h"
#include "text/scraps/PWScrapConverter.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

using namespace attributes;
namespace formats = clipboard_formats;

namespace {

/// The entry of the colour menu that asks for any colour.
constexpr int kCustomColorCommand = 42875;
constexpr char kColorEntryKind[] = "color";
/// The gap between the cards that dropped files make, one below the other.
constexpr int kDroppedCardGap = 10;

using PasteItemsToken = PWAppendingBoardToken<const PWStreamObjectMap<PWUUID, PWUUID>&, const PWMemObject&>;
using PasteItemToken = PWAppendingBoardToken<const PWListItemStream&>;
using TextFiller = std::function<std::string(PWStyledText&)>;

bool KnowsBoard(const PWDisplayBoard& board) {
    const PWScript* script = board.GetScript();
    return script && script->GetDisplayBoard(board.GetListID()).get() == &board;
}

std::string KeyOf(const PWDataID& format) {
    return format.GetValueString();
}

const PWMemObject* Find(const std::map<std::string, PWMemObject>& data, const PWDataID& format) {
    const auto found = data.find(KeyOf(format));
    return found == data.end() ? nullptr : &found->second;
}

/// The board items of the clipboard, pasted as one operation, and placed where each board shows them.
bool PasteBoardItems(PWDisplayBoard& board) {
    if (!KnowsBoard(board))
        return false;
    PWMemObject data = PWClipboard::GetData(formats::BoardItems());
    if (data.GetSize() == 0)
        return false;
    // What the token is given lives longer than the token, which may be written as it ends.
    const PWStreamObjectMap<PWUUID, PWUUID> pasted(&PWListItemStream::GetPasteMap());
    PasteItemsToken token(board, board_tokens::kPasteItems, data);
    if (!token.IsAccepted())
        return false;
    PWListItemsStream items(board.weak_from_this());
    PWIStream stream(data);
    try {
        items.ReadWithLength(stream);
    } catch (const PWCorruptedFileException&) {
        // What came whole has been pasted.
    }
    token.Append(pasted);
    return true;
}

/// A new card whose content the filler writes, which answers the name of the format that it read.
bool PasteTextAsItem(PWDisplayBoard& board, const PWGenericPoint<int>& point, const TextFiller& fill) {
    std::optional<PWListItemStream> record;
    PasteItemToken token(board, board_tokens::kPasteItem);
    if (!token.IsAccepted())
        return false;
    board.DeselectAll();
    const PWUUID id = board.CreateListItem(point, kItemTypeBeat);
    const auto item = id.IsNil() ? nullptr : board.GetListItem(id);
    if (!item)
        return false;
    std::string format;
    if (const auto* content = item->FindValue(kContent); content && content->Get() && content->Get()->GetText()) {
        PWStyledText& text = *content->Get()->GetText();
        format = fill(text);
        text.SetSelection(PWRangeSpec(0));
    }
    if (PWScript* script = board.GetScript()) {
        for (const PWUUID& boardId : item->GetBoardIds()) {
            if (const auto other = std::dynamic_pointer_cast<PWDisplayBoard>(script->GetDisplayBoard(boardId)))
                other->FitItemToText(item, format);
        }
    }
    if (board.ContainsItem(id)) {
        token.Append(record.emplace(board.weak_from_this(), item));
        token.RunCompletionHandler();
    }
    const bool shown = board.GetItem(id) != nullptr;
    if (shown && board.GetCurrentFocusedItem() != id)
        board.SelectOnly(item);
    return shown;
}

/// Plain text of the clipboard, as a streamed string, with its line feeds made paragraph marks.
std::string ReadPlainText(const PWMemObject& data) {
    PWMemObject copy(data.GetBytes());
    PWIStream stream(copy);
    std::string text;
    stream >> text;
    std::ranges::replace(text, '\n', '\r');
    PWStringUtils::DetectAndConvertToUTF8(text);
    return text;
}

PWMemObject StreamedText(const std::string& text) {
    PWMemObject memory;
    PWOStream(memory) << text;
    memory.SetPosition(0);
    return memory;
}

/// Each file becomes a card titled with the file's name and holding the picture, one below the other.
void ReceiveFiles(PWDisplayBoard& board, const PWMemObject& data) {
    if (!board.GetScript() || !board.GetScript()->GetText())
        return;
    board.DeselectAll();
    PWGenericPoint<int> point = board.GetMousePoint();
    std::list<PWUUID> made;
    PWMemObject copy(data.GetBytes());
    for (PWIStream stream(copy); stream.HasMoreData();) {
        std::string path;
        stream >> path;
        const PWUUID id = board.CreateListItem(point, kItemTypeBeat);
        const auto item = id.IsNil() ? nullptr : board.GetListItem(id);
        if (!item)
            continue;
        const PWFileSpec file(path);
        if (auto* title = item->FindValue(kTitle))
            title->Set(file.GetFileName());
        if (const auto* content = item->FindValue(kContent); content && content->Get()) {
            PWInsertImageCommand(content->Get()->GetText(), file).Execute();
            // The card is as tall as the Beat Board's card needs to be to show the whole picture.
            if (const auto cards = std::dynamic_pointer_cast<PWDisplayBoard>(
                    board.GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0)))
                cards->FitItemToText(item);
            const std::string key(kContent.GetName());
            PWBoardToken<const PWUUID&, const std::string&, const PWSPScrapText&> scrap(
                board, board_tokens::kSetListItemScrap, id, key, *content->Get());
            std::ignore = scrap.IsAccepted();
        }
        made.push_back(id);
        point.y += board.GetItemBounds(id).value_or(PWGenericRect<int>()).height + kDroppedCardGap;
    }
    board.PrepareUndo(preparekinds::kItemIds, made);
    for (const PWUUID& id : made) {
        board.BringItemToFront(id);
        board.SelectItem(id);
    }
}

/// The ids of the dragged cards: a count from outside, which stops where the data does.
std::list<PWUUID> ReadDraggedIds(const PWMemObject& data) {
    PWMemObject copy(data.GetBytes());
    PWIStream stream(copy);
    std::int32_t count = 0;
    stream >> count;
    std::list<PWUUID> ids;
    for (; count > 0 && stream.HasMoreData(); --count) {
        PWUUID id;
        stream >> id;
        ids.push_back(id);
    }
    return ids;
}

} // namespace

void PWDisplayBoard::Copy() {
    if (!KnowsBoard(*this))
        return;
    PWListItemsStream stream(weak_from_this());
    for (const PWUUID& id : GetSelectedItems(true)) {
        if (auto item = GetListItem(id))
            stream.AddListItem(std::move(item));
    }
    // What a board adds goes after the selection: a connector read after its cards joins their pasted copies.
    AddToCopyStream(stream);
    PWClipboard::Clear();
    PWMemObject memory;
    PWOStream(memory).WriteObject(stream);
    memory.SetPosition(0);
    PWClipboard::SetData(formats::BoardItems(), memory);
}

void PWDisplayBoard::Cut() {
    const PWUndoRecorder step(*this, undokinds::kCutBeat);
    Copy();
    RemoveSelectedItems();
}

void PWDisplayBoard::PasteAt(const PWGenericPoint<int>& point) {
    DeselectAll();
    const PWUndoRecorder step(*this, undokinds::kNewBeat);
    const auto receive = [&](const PWDataID& format, PWMemObject data) {
        return ReceiveData({{KeyOf(format), std::move(data)}}, point, {}, false);
    };
    const auto receiveText = [&](const PWDataID& format) {
        return receive(format, StreamedText(PWClipboard::GetText()));
    };
    const std::pair<PWDataID, std::function<bool()>> table[] = {
        {formats::BoardItems(), [&] { return PasteBoardItems(*this); }},
        {formats::RichText(),
         [&] {
             // Rich text becomes script text on the clipboard, which the rows below paste.
             PWScrapConverter* converter = PWScrapConverter::GetInstance();
             PWScript* script = GetScript();
             if (converter && script && script->GetText() && !PWClipboard::IsFormatAvailable(formats::Scrap())) {
                 const std::string rtf(PWClipboard::GetData(formats::RichText()).GetBytes());
                 if (const auto scrap = converter->RTFToScrap(rtf, *script->GetText()))
                     PWClipboard::SetObject(formats::Scrap(), *scrap);
             }
             return false;
         }},
        {formats::FileList(), [&] { return receive(formats::FileList(), PWClipboard::GetData(formats::FileList())); }},
        {formats::Scrap(), [&] { return receive(formats::Scrap(), PWClipboard::GetData(formats::Scrap())); }},
        {formats::OwnText(), [&] { return receiveText(formats::OwnText()); }},
        {formats::UnicodeText(), [&] { return receiveText(formats::UnicodeText()); }},
    };
    for (const auto& [format, paste] : table) {
        if (PWClipboard::IsFormatAvailable(format) && paste())
            return;
    }
}

bool PWDisplayBoard::ReceiveData(const std::map<std::string, PWMemObject>& data, const PWGenericPoint<int>& point,
                                 const PWBoardDragContext& drag, bool fromThisBoard) {
    if (!KnowsBoard(*this))
        return false;
    if (const PWMemObject* files = Find(data, formats::FileList())) {
        ReceiveFiles(*this, *files);
        return false;
    }
    if (const PWMemObject* dragged = Find(data, formats::BoardItems())) {
        const std::list<PWUUID> ids = ReadDraggedIds(*dragged);
        if (fromThisBoard)
            SnapDragPoint(ids, drag.origin, point);
        else
            AddItemsAt(point, ids);
        return ids.size() >= 2;
    }
    if (const PWMemObject* scrap = Find(data, formats::Scrap())) {
        PasteTextAsItem(*this, point, [scrap](PWStyledText& text) {
            PWMemObject copy(scrap->GetBytes());
            text.PasteFromMemory(copy, PWRangeSpec(0));
            return KeyOf(formats::Scrap());
        });
        return false;
    }
    for (const PWDataID& format : {formats::UnicodeText(), formats::OwnText()}) {
        if (const PWMemObject* text = Find(data, format)) {
            PasteTextAsItem(*this, point, [&](PWStyledText& target) {
                target.ReplaceText(ReadPlainText(*text), pw::textinterface::range::SELECTION);
                return KeyOf(format);
            });
            return false;
        }
    }
    return false;
}

bool PWDisplayBoard::HandleContextMenuCommand(const PWContextMenuItem& entry) {
    if (static_cast<int>(entry.commandId) == kCustomColorCommand) {
        PWColor start = PWColor::kUnset;
        if (const std::deque<PWUUID>& selection = GetSelectedItems(false); !selection.empty()) {
            if (const auto item = GetListItem(selection.front()); item && item->FindValue(kColor))
                start = item->FindValue(kColor)->Get();
        }
        PWColorPickerFactory* pickers = PWColorPickerFactory::GetInstance();
        const auto picker = pickers ? pickers->CreateColorPicker() : nullptr;
        if (picker) {
            if (const PWColor chosen = picker->PickColor(&start); chosen.IsValid())
                ChangeItemColor(chosen);
        }
        return true;
    }
    if (entry.kind == kColorEntryKind) {
        ChangeItemColor(PWColorMenuMgr::GetColorForCommand(entry.commandId));
        if (PWScript* script = GetScript())
            pw::Notifications().PostNotification(
                PWClearBufferedMessages(script, {std::string(notifications::kBufferedDocumentWasPaginated)}), script);
        return true;
    }
    return false;
}
