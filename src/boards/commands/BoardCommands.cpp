#include "boards/commands/BoardCommands.h"
#include "core/messaging/tokens/PWCollabSendBatchScope.h"
#include "core/ranges/RangeSpecs.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWPeerLinkItem.h"
#include "core/color/PWColorUtils.h"
#include "core/commands/PWCommand.h"
#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/clipboard/PWPasteCommand.h"
#include "panes/find/FindCommands.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWUserLiason.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/boards/PWListItemStream.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "tables/keys/WindowStrings.h"
#include "text/embeds/PWInsertImageCommand.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

using namespace attributes;

namespace {

struct ZoomStep {
    double percent;
    std::string_view label;
    CommandId id;
};

constexpr std::array kZoomSteps{
    ZoomStep{5, "5%", CommandId{33670}},     ZoomStep{25, "25%", CommandId{33671}},
    ZoomStep{50, "50%", CommandId{33672}},   ZoomStep{75, "75%", CommandId{33673}},
    ZoomStep{100, "100%", CommandId{33674}}, ZoomStep{150, "150%", CommandId{33675}},
    ZoomStep{200, "200%", CommandId{33677}}, ZoomStep{250, "250%", CommandId{33678}},
    ZoomStep{300, "300%", CommandId{33679}},
};
constexpr double kDefaultZoom = 100;
constexpr char kDefaultZoomLabel[] = "100%";

/// Where "New Beat" puts a beat when nothing is selected, and how far below the selection otherwise.
constexpr PWGenericPoint<int> kFirstBeatPoint{5, 5};
constexpr int kBeatBelowGap = 5;
constexpr char kArrowCap[] = "Arrow";
constexpr char kNoCap[] = "None";
constexpr char kCustomColorTitle[] = "Custom...";

const ZoomStep* FindStep(CommandId id) {
    const auto found = std::ranges::find(kZoomSteps, id, &ZoomStep::id);
    return found == kZoomSteps.end() ? nullptr : &*found;
}

std::set<PWUUID> AsSet(const std::deque<PWUUID>& ids) {
    return {ids.begin(), ids.end()};
}

bool HasConnector(PWDisplayBoard& board, const std::deque<PWUUID>& ids) {
    bool found = false;
    board.VisitConnectors(
        AsSet(ids),
        [&found](const std::shared_ptr<PWListItem>&, const std::shared_ptr<PWItem>&) {
            found = true;
            return 1;
        },
        false);
    return found;
}

PWGenericPoint<int> CentreOfView(PWDisplayBoard& board) {
    const PWGenericRect<int> visible = board.GetViewVisibleRect();
    return {visible.x + visible.width / 2, visible.y + visible.height / 2};
}

} // namespace

// ---- The shared part

bool PWBoardCommand::IsBeatBoard() const {
    return mBoard.GetListType() == kSubscriberTypeBeatBoard;
}

bool PWBoardCommand::UpdateForSelection(PWCommandUIObject& ui, int fewest) {
    const bool enabled = IsBeatBoard() && mBoard.GetSelectedItemCount() >= fewest;
    ui.Enable(enabled);
    return enabled;
}

// ---- Zoom

double PWDisplayBoardZoomCommand::GetZoomPercent(CommandId id) {
    const ZoomStep* step = FindStep(id);
    return step ? step->percent : kDefaultZoom;
}

std::string PWDisplayBoardZoomCommand::GetZoomLabel(CommandId id) {
    const ZoomStep* step = FindStep(id);
    return std::string(step ? step->label : kDefaultZoomLabel);
}

bool PWDisplayBoardZoomCommand::IsZoomCommand(CommandId id) {
    return FindStep(id) != nullptr;
}

double PWDisplayBoardZoomCommand::GetNextZoomStep(double percent) {
    const auto next =
        std::ranges::find_if(kZoomSteps, [percent](const ZoomStep& step) { return step.percent > percent; });
    return next == kZoomSteps.end() ? percent : next->percent;
}

double PWDisplayBoardZoomCommand::GetPreviousZoomStep(double percent) {
    const auto previous = std::find_if(kZoomSteps.rbegin(), kZoomSteps.rend(),
                                       [percent](const ZoomStep& step) { return step.percent < percent; });
    return previous == kZoomSteps.rend() ? percent : previous->percent;
}

const std::pair<double, double>& PWDisplayBoardZoomCommand::GetZoomRange() {
    static const std::pair<double, double> range{kZoomSteps.back().percent, kZoomSteps.front().percent};
    return range;
}

bool PWDisplayBoardZoomCommand::Update(PWCommandUIObject& ui) {
    ui.SetText(GetZoomLabel(GetId()));
    ui.Enable(true);
    ui.SetCheck(GetBoard().GetZoom() == GetZoomPercent(GetId()));
    return true;
}

bool PWDisplayBoardZoomCommand::Execute() {
    GetBoard().SetZoom(GetZoomPercent(GetId()));
    return true;
}

// ---- Arrangements

bool PWAlignAsColumnCommand::Execute() {
    if (GetId() == CommandId::MakeColumn)
        GetBoard().ArrangeAsColumn({-1, -1});
    return true;
}

bool PWAlignAsRowCommand::Execute() {
    if (GetId() == CommandId::MakeRow)
        GetBoard().ArrangeAsRow({-1, -1});
    return true;
}

bool PWCascadeItemsCommand::Execute() {
    if (GetId() == CommandId::Cascade)
        GetBoard().CascadeItems(CentreOfView(GetBoard()));
    else if (GetId() == CommandId::CascadeAtPointer)
        GetBoard().CascadeItems(GetBoard().GetMouseDownPoint());
    return true;
}

bool PWAlignToGridCommand::Execute() {
    GetBoard().AlignToGrid();
    return true;
}

bool PWSnapToGridCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(IsBeatBoard());
    ui.SetCheck(GetBoard().IsSnapToGrid());
    return IsBeatBoard();
}

bool PWSnapToGridCommand::Execute() {
    GetBoard().ToggleSnapToGrid();
    return true;
}

bool PWSelectAllBeatsCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(IsBeatBoard());
    return IsBeatBoard();
}

bool PWSelectAllBeatsCommand::Execute() {
    GetBoard().SelectAll();
    return IsBeatBoard();
}

// ---- New beats

bool PWInsertBeatCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(IsBeatBoard());
    return IsBeatBoard();
}

bool PWInsertBeatCommand::Execute() {
    PWDisplayBoard& board = GetBoard();
    PWGenericPoint<int> position = kFirstBeatPoint;
    if (const std::deque<PWUUID>& selection = board.GetSelectedItems(false); !selection.empty()) {
        if (const auto bounds = board.GetItemBounds(selection.front()))
            position = {bounds->x, bounds->GetBottom() + kBeatBelowGap};
    }
    mNewItemId = board.CreateListItemAt(position, kItemTypeBeat);
    return true;
}

bool PWInsertImageBeatCommand::Execute() {
    PWDisplayBoard& board = GetBoard();
    PWScript* script = board.GetScript();
    if (!script)
        return false;
    const PWCollabSendBatchScope batch;
    const PWUndoRecorder step(*script, undokinds::kNewBeat);
    if (!PWInsertBeatCommand::Execute())
        return false;
    const auto item = board.GetListItem(GetNewItemId());
    // The new card lays itself out again once it holds the picture.
    if (const auto card = board.GetItem(GetNewItemId()))
        card->SetBounds(card->GetBounds());
    const auto* content = item ? item->FindValue(kContent) : nullptr;
    if (!content || !content->Get())
        return false;
    const bool inserted = PWInsertImageCommand(content->Get()->GetText()).Execute();
    if (!inserted) {
        board.RemoveItem(GetNewItemId());
        return false;
    }
    board.UpdateListItem(item, nullptr, false);
    const std::string key(kContent.GetName());
    PWBoardToken<const PWUUID&, const std::string&, const PWSPScrapText&> announce(
        board, board_tokens::kSetListItemScrap, item->GetUUID(), key, *content->Get());
    std::ignore = announce.IsAccepted();
    return inserted;
}

// ---- Connectors

PWInsertConnectorCommand::PWInsertConnectorCommand(PWDisplayBoard& board, CommandId id,
                                                   std::shared_ptr<PWListItem> clickedItem)
    : PWBoardCommand(board, id), mClickedItem(std::move(clickedItem)) {}

bool PWInsertConnectorCommand::Update(PWCommandUIObject& ui) {
    if (!IsBeatBoard()) {
        ui.Enable(false);
        return false;
    }
    if (GetId() == CommandId::Disconnect) {
        const bool enabled = HasConnector(GetBoard(), GetBoard().GetSelectedItems(true));
        ui.Enable(enabled);
        return enabled;
    }
    if (GetId() >= CommandId::Connect && GetId() <= CommandId::ConnectWithDoubleArrow)
        return UpdateForSelection(ui, 2);
    return false;
}

bool PWInsertConnectorCommand::Execute() {
    PWScript* script = GetBoard().GetScript();
    if (!IsBeatBoard() || !script)
        return false;
    const PWUndoRecorder step(*script, GetId() == CommandId::Disconnect ? undokinds::kDisconnect : undokinds::kConnect);
    if (GetId() == CommandId::Disconnect)
        Disconnect();
    else
        Connect();
    return true;
}

void PWInsertConnectorCommand::Connect() {
    PWAnalytics::TrackEvent("ConnectBeat", {});
    PWDisplayBoard& board = GetBoard();
    const bool front = GetId() == CommandId::ConnectWithArrow || GetId() == CommandId::ConnectWithDoubleArrow;
    const bool back = GetId() == CommandId::ConnectWithReverseArrow || GetId() == CommandId::ConnectWithDoubleArrow;
    std::deque<PWUUID> ids = mItems.empty() ? board.GetSelectedItems(true) : mItems;
    if (ids.empty())
        return;
    const PWUUID first = ids.front();
    ids.pop_front();
    // A star from the first item: the others are not joined among themselves.
    for (const PWUUID& other : ids) {
        std::optional<PWListItemStream> record;
        PWAppendingBoardToken<const PWListItemStream&> token(board, board_tokens::kPasteItem);
        if (!token.EnsureRegistered())
            continue;
        const auto link = std::dynamic_pointer_cast<PWPeerLinkItem>(board.ConnectItems(first, other));
        if (!link || !link->GetListItem())
            continue;
        // A connector that was there already takes the new caps too, and undo gives it back its own.
        board.PrepareUndo(preparekinds::kConnectorCaps, std::list{board.GetListItem(link->GetListItem()->GetUUID())});
        link->SetFrontEndCap(front ? kArrowCap : kNoCap);
        link->SetBackEndCap(back ? kArrowCap : kNoCap);
        const auto listItem = board.GetListItem(link->GetListItem()->GetUUID());
        token.Append(record.emplace(board.weak_from_this(), listItem));
        token.RunCompletionHandler();
        if (listItem)
            board.UpdateListItem(listItem, nullptr, false);
    }
}

void PWInsertConnectorCommand::Disconnect() {
    PWDisplayBoard& board = GetBoard();
    std::deque<PWUUID> ids = board.GetSelectedItems(true);
    if (ids.empty() && mClickedItem)
        ids = {mClickedItem->GetUUID()};
    if (ids.size() == 1) {
        const auto item = board.GetListItem(ids.front());
        if (item && item->GetListItemType() == kListItemTypePeerLink)
            board.RemoveItem(ids.front());
        else
            board.RemoveConnectorsBetween(ids.front(), ids.front());
        return;
    }
    bool removed = false;
    while (!ids.empty()) {
        const PWUUID x = ids.front();
        ids.pop_front();
        for (const PWUUID& y : ids)
            removed |= board.RemoveConnectorsBetween(x, y);
    }
    if (!removed) {
        for (const PWUUID& id : std::deque<PWUUID>(board.GetSelectedItems(false)))
            board.RemoveConnectorsBetween(id, id);
    }
}

bool PWConnectorColorCommand::Update(PWCommandUIObject& ui) {
    if (!IsBeatBoard())
        return false;
    const std::deque<PWUUID> selection = GetBoard().GetSelectedItems(true);
    const bool enabled = !selection.empty() && HasConnector(GetBoard(), selection);
    ui.Enable(enabled);
    if (enabled) {
        const PWColor common = GetBoard().GetCommonConnectorColor(AsSet(selection));
        std::string name = common.IsValid() ? PWColorUtils::GetColorName(common) : std::string();
        if (name.starts_with('#'))
            name = kCustomColorTitle;
        ui.SetCheck(!name.empty() && ui.GetText() == name);
    }
    return enabled;
}

// ---- The planned length of the script

bool PWTargetScriptLengthCommand::Execute() {
    constexpr int kShortest = 1;
    const int current = mScript.GetTargetScriptLength();
    const InputResponse answer =
        PWDialogFactory::Input("Enter Target Script Length", "Target Script Length", std::to_string(current), "OK",
                               NumberRangeFilter(kShortest, PWScript::kLongestTargetLength));
    if (answer.GetButton() != DialogResponse::OK || answer.text.empty())
        return true;
    const int pages = answer.GetTextAsInt();
    if (pages == current)
        return true;
    const auto map = mScript.GetDisplayBoardAt(PWScript::BoardSlot::StoryMap, 0);
    if (!map) {
        mScript.SetTargetScriptLength(pages);
        return true;
    }
    if (PWBoardToken<const int&> token(*map, board_tokens::kSetTargetScriptLength, pages); token.IsAccepted())
        mScript.SetTargetScriptLength(pages);
    return true;
}

// ---- The Story Map strip

namespace {

PWScript* ActiveScript() {
    const PWDisplayMgr* windows = PWDisplayMgr::GetInstance();
    return windows ? windows->GetActiveScript() : nullptr;
}

} // namespace

bool PWShowHideStoryMapCommand::Update(PWCommandUIObject& ui) {
    const PWDisplayMgr* windows = PWDisplayMgr::GetInstance();
    const bool enabled = windows && windows->GetActiveScript() && windows->IsScriptPaneActive();
    ui.Enable(enabled);
    ui.SetText(PWAppPrefs::GetAppPrefs().GetShowOutlineEditor() ? "Hide Outline &Editor" : "Show Outline &Editor");
    return enabled;
}

bool PWShowHideStoryMapCommand::Execute() {
    PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
    const bool show = !prefs.GetShowOutlineEditor();
    // The writer has chosen: leaving a display mode must not undo it.
    DropRestoreActions();
    PWScript* script = ActiveScript();
    if (!script)
        return false;
    // A session's delegate may refuse the change; without a Story Map there is no one to ask.
    if (const auto map = script->GetDisplayBoardAt(PWScript::BoardSlot::StoryMap, 0)) {
        if (PWBoardToken<const bool&> token(*map, board_tokens::kShowHideStoryMap, show); !token.IsAccepted())
            return true;
    }
    prefs.SetShowOutlineEditor(show);
    PWAnalytics::TrackEvent(show ? "ShowStoryMap" : "HideStoryMap", {});
    pw::Notifications().PostGenericNotification(notifications::kHidingOrShowingOutlineView);
    return true;
}

std::string PWShowHideStoryMapCommand::GetControlName() const {
    return strings::kStoryMap.GetString();
}

// ---- Send to Script

bool PWListItemToScriptCommand::Update(PWCommandUIObject& ui) {
    const auto board = mBoard.lock();
    const bool enabled =
        board && board->GetListType() == kSubscriberTypeBeatBoard && !board->GetSelectedItems(true).empty();
    ui.Enable(enabled);
    return enabled;
}

bool PWListItemToScriptCommand::Execute() {
    PWAnalytics::TrackEvent("SendBeat", {});
    const auto board = mBoard.lock();
    if (!board)
        throw std::runtime_error("Cannot send to script::Board does not exist!");
    board->Copy();
    const PWCollabSendBatchScope batch;
    PWScript* script = board->GetScript();
    PWSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return true;
    const std::size_t cards = board->GetSelectedItems(true).size();
    const PWUndoRecorder step(*text, UndoKind::TextChange);
    const int start = text->GetSelectionOffsets().start;
    const int length = text->GetLength();
    PWPasteCommand(text).Execute();
    ShowFirstSentCard(*text, start, length);
    // The board may well stay in front of the script, which then shows nothing of the send.
    if (text->GetLength() != length)
        PWUserLiason::Get().ShowStatusText(SentCardsText(cards));
    return true;
}

std::string SentCardsText(std::size_t cards) {
    return cards == 1 ? "1 beat sent to the script" : std::to_string(cards) + " beats sent to the script";
}

void ShowFirstSentCard(PWStyledText& text, int insertionPoint, int lengthBefore) {
    if (text.GetLength() == lengthBefore)
        return;
    // A card sent into the middle of a paragraph begins after the paragraph mark that split it.
    const int first =
        text.GetParagraphRange(insertionPoint).start == insertionPoint ? insertionPoint : insertionPoint + 1;
    text.SetEngineSelection(PWRangeSpec(first));
    text.ScrollRangeIntoView(RevealMode::Nearest, PWSelectionRangeSpec());
}

// ---- What a board makes of the ids

namespace {

/// The commands that the base board knows, made for one id; empty for another.
PWCommand MakeBoardCommand(PWDisplayBoard& board, CommandId id, bool forUpdate) {
    using Z = PWDisplayBoardZoomCommand;
    if (id == CommandId::NewBeat)
        return PWCommand::Make<PWInsertBeatCommand>(board);
    if (id == CommandId::Disconnect || (id >= CommandId::Connect && id <= CommandId::ConnectWithDoubleArrow))
        return PWCommand::Make<PWInsertConnectorCommand>(board, id);
    if (forUpdate && (id == CommandId::ConnectionColor || id == CommandId::ConnectionColorMenu))
        return PWCommand::Make<PWConnectorColorCommand>(board, PWColor(0, 0, 0));
    if (id == CommandId::InsertImage)
        return PWCommand::Make<PWInsertImageBeatCommand>(board);
    if (id == CommandId::SelectAll)
        return PWCommand::Make<PWSelectAllBeatsCommand>(board);
    if (Z::IsZoomCommand(id))
        return PWCommand::Make<Z>(board, id);
    if (forUpdate && id == CommandId::AlignSelected)
        return PWCommand::Make<PWAlignSelectedItemsToGridCommand>(board);
    if (id == CommandId::GridSnapping)
        return PWCommand::Make<PWSnapToGridCommand>(board);
    if (id == CommandId::AlignToGrid)
        return PWCommand::Make<PWAlignToGridCommand>(board);
    if (id == CommandId::MakeColumn || (forUpdate && id == CommandId::MakeColumnAtPointer))
        return PWCommand::Make<PWAlignAsColumnCommand>(board, id);
    if (id == CommandId::MakeRow || (forUpdate && id == CommandId::MakeRowAtPointer))
        return PWCommand::Make<PWAlignAsRowCommand>(board, id);
    if (id == CommandId::Cascade || id == CommandId::CascadeAtPointer)
        return PWCommand::Make<PWCascadeItemsCommand>(board, id);
    if (id == CommandId::SendToScript)
        return PWCommand::Make<PWListItemToScriptCommand>(board.GetShared());
    // Find opens the program's find window, which the window layer lends the boards; until it does, the board
    // answers only Find's state.
    if (id == CommandId::Find) {
        const PWFindReplaceCommand::DialogSource& findWindow = PWFindReplaceCommand::GetDefaultDialogSource();
        if (forUpdate || findWindow)
            return PWCommand::Make<PWFindReplaceCommand>(PWFindDialog::Page::FindReplace, findWindow);
    }
    return {};
}

} // namespace

bool PWDisplayBoard::CreateCommand(PWCommandUIObject& ui) {
    const CommandId id = ui.GetCommandId();
    if (id == CommandId::Clear || id == CommandId::Cut || id == CommandId::Copy) {
        ui.Enable(GetSelectedItemCount() > 0);
        return true;
    }
    if (id == CommandId::Paste) {
        const PWDataID pastable[] = {clipboard_formats::UnicodeText(), clipboard_formats::Scrap(),
                                     clipboard_formats::RichText(), clipboard_formats::BoardItems()};
        ui.Enable(std::ranges::any_of(pastable, PWClipboard::IsFormatAvailable));
        return true;
    }
    if (const PWCommand command = MakeBoardCommand(*this, id, true)) {
        command.Update(ui);
        return true;
    }
    return false;
}

bool PWDisplayBoard::DoCommand(int id) {
    const auto command = static_cast<CommandId>(id);
    try {
        if (command == CommandId::Clear) {
            OnKeyDown(PWKeyEvent(PWKey(KeyCode::Backspace)));
        } else if (command == CommandId::Cut) {
            Cut();
        } else if (command == CommandId::Copy) {
            Copy();
        } else if (command == CommandId::Paste) {
            PasteAt(CentreOfView(*this));
        } else if (const PWCommand made = MakeBoardCommand(*this, command, false)) {
            made.Execute();
        } else {
            return false;
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.HandleException(*this, failure); });
    }
    return true;
}
