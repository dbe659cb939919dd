#include "boards/beatboard/PWBeatBoardFindReplace.h"

#include "boards/board/BoardScriptLists.h"
#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "core/strings/PWStringUtils.h"
#include "editing/find/TextMatching.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "text/PWStyledText.h"
#include "text/undo/PWUndoRecorder.h"

#include "core/PWScopedHandler.h"
#include "tables/keys/UndoStrings.h"

#include <algorithm>
#include <ranges>

using namespace TextMatching;
using attributes::kContent;
using attributes::kTitle;

namespace {

using EditSelection = PWItem::EditSelection;

std::u16string TitleOf(const PWListItem& beat) {
    const auto* title = beat.FindValue(kTitle);
    return title ? PWStringUtils::GetWStringFromStdString(title->Get()) : std::u16string();
}

PWStyledText* ContentOf(const PWListItem& beat) {
    const auto* content = beat.FindValue(kContent);
    return content && content->Get() ? content->Get()->GetText().get() : nullptr;
}

int ControlIdOf(PWItem& item, const std::string_view name) {
    const PWAttributeControlSpec* spec = item.FindControlSpec(std::string(name));
    return spec ? spec->controlId : -1;
}

bool IsWholeWordIn(const std::u16string& text, const PWRange& range) {
    const bool startsWord = range.start == 0 || IsWordSeparator(text[range.start - 1]);
    const bool endsWord = range.end >= static_cast<int>(text.size()) || IsWordSeparator(text[range.end]);
    return startsWord && endsWord;
}

/// Whether the item is in editing, or keeps a selection or an editor from the last time.
bool HasEditState(const PWItem& item) {
    return item.IsEditing() || item.GetLastEditControlId() != -1 || item.GetEditSelection() != EditSelection() ||
           item.GetLastEditSelection() != EditSelection();
}

/// The unit of a title as the search compares it: quotes are alike, whatever their case.
PWTextPattern::Reader ReaderOf(std::u16string text) {
    return [text = std::move(text)](int offset) {
        return offset >= 0 && offset < static_cast<int>(text.size()) ? text[offset] : u' ';
    };
}

/// Whether the selected units of a title are the words, ignoring case and the kind of quotes.
bool TitleHolds(const std::u16string& title, const PWRange& range, const std::string& words) {
    const PWTextPattern pattern({.text = words});
    return range.end - range.start == pattern.GetLength() &&
           pattern.SearchForward(ReaderOf(title), range) == range.start;
}

} // namespace

PWDisplayBoard* PWBeatBoardFindReplace::GetBoard() const {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    PWScript* script = displays ? displays->GetActiveScript() : nullptr;
    const auto board = script ? script->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0) : nullptr;
    return dynamic_cast<PWDisplayBoard*>(board.get());
}

std::optional<PWBeatBoardFindReplace::SearchOrder::Stamp>
PWBeatBoardFindReplace::TakeStamp(PWDisplayBoard& board, const PWSubscriberList* list) {
    const PWScript* script = board.GetScript();
    if (!script || !list)
        return std::nullopt;
    return SearchOrder::Stamp{script,
                              board.GetListID(),
                              list,
                              list->GetRevision(),
                              board.GetOrderRevision(),
                              PWValueBase::GetLinkWriteCount(),
                              PWListItem::GetBoardItemChangeCount()};
}

std::shared_ptr<const PWBeatBoardFindReplace::SearchOrder>
PWBeatBoardFindReplace::GetSearchOrder(PWDisplayBoard& board) const {
    if (mOrder && board.GetScript()) {
        const auto list = mOrder->list.lock();
        const auto shared = board.GetShared();
        if (shared && mOrder->board.lock() == shared && list &&
            board_lists::GetListByID(*board.GetScript(), board.GetListID()) == list &&
            TakeStamp(board, list.get()) == mOrder->stamp)
            return mOrder;
    }
    std::shared_ptr<const SearchOrder> order = TakeSearchOrder(board);
    // Only a board that a shared pointer holds can be told from one made later in its place.
    mOrder = order->board.expired() ? nullptr : order;
    return order;
}

std::shared_ptr<PWBeatBoardFindReplace::SearchOrder> PWBeatBoardFindReplace::TakeSearchOrder(PWDisplayBoard& board) {
    auto order = std::make_shared<SearchOrder>();
    order->ids.reserve(board.GetItemOrder().size());
    // Connectors are never beats, and on a planned board they are nearly as many as the cards.
    for (const PWDisplayBoard::ItemKey& key : board.GetItemOrder())
        if (key.type != kItemTypePeerLink)
            order->ids.push_back(key.listItemId);
    std::ranges::sort(order->ids);
    const auto list = board.GetScript() ? board_lists::GetListByID(*board.GetScript(), board.GetListID()) : nullptr;
    const auto stamp = TakeStamp(board, list.get());
    if (!stamp)
        return order;
    order->entries.reserve(order->ids.size());
    for (const PWUUID& id : order->ids) {
        SearchOrder::Entry& entry = order->entries.emplace_back();
        const auto listItem = list->Find(id);
        if (!listItem || listItem->GetListItemType() != kListItemTypeBeat)
            continue;
        entry.item = listItem->GetItem(board.GetListID()).get();
        if (!entry.item)
            continue;
        entry.title = listItem->FindValue(kTitle);
        entry.content = listItem->FindValue(kContent);
        // A value can be added to an item without the stamp moving: such a beat is looked up each time.
        entry.kind = entry.title && entry.content ? SearchOrder::Entry::Kind::Beat : SearchOrder::Entry::Kind::AskAgain;
    }
    order->board = board.GetShared();
    order->list = list;
    order->stamp = *stamp;
    return order;
}

std::optional<PWBeatBoardFindReplace::BeatRef> PWBeatBoardFindReplace::BeatAt(PWDisplayBoard& board,
                                                                              const SearchOrder& order,
                                                                              const PWSubscriberList* list, int at,
                                                                              std::optional<Beat>& holder) const {
    const PWUUID& id = order.ids[at];
    // What the walk does on the way may change the board: the entries hold only while the stamp does.
    if (list && !order.entries.empty() && TakeStamp(board, list) == order.stamp) {
        const SearchOrder::Entry& entry = order.entries[at];
        switch (entry.kind) {
        case SearchOrder::Entry::Kind::NotABeat:
            return std::nullopt;
        case SearchOrder::Entry::Kind::Beat: {
            const auto& scrap = entry.content->Get();
            PWStyledText* content = scrap ? scrap->GetText().get() : nullptr;
            if (!content)
                return std::nullopt;
            return BeatRef{id, entry.item, &entry.title->Get(), content};
        }
        case SearchOrder::Entry::Kind::AskAgain:
            break;
        }
    }
    holder = FindBeat(board, id);
    return holder ? std::optional(RefOf(*holder)) : std::nullopt;
}

std::optional<PWBeatBoardFindReplace::Beat> PWBeatBoardFindReplace::FindBeat(PWDisplayBoard& board,
                                                                             const PWUUID& id) const {
    auto listItem = board.GetListItem(id);
    if (!listItem || listItem->GetListItemType() != kListItemTypeBeat)
        return std::nullopt;
    auto item = listItem->GetItem(board.GetListID());
    const auto* title = listItem->FindValue(kTitle);
    PWStyledText* content = ContentOf(*listItem);
    if (!item || !title || !content)
        return std::nullopt;
    return Beat{std::move(listItem), std::move(item), &title->Get(), content};
}

PWBeatBoardFindReplace::BeatRef PWBeatBoardFindReplace::RefOf(const Beat& beat) {
    return {beat.listItem->GetUUID(), beat.item.get(), beat.title, beat.content};
}

bool PWBeatBoardFindReplace::HasEditors(const BeatRef& beat) {
    return ControlIdOf(*beat.item, kTitle.GetName()) >= 0 && ControlIdOf(*beat.item, kContent.GetName()) >= 0;
}

std::optional<PWBeatBoardFindReplace::Beat> PWBeatBoardFindReplace::FindSearchableBeat(PWDisplayBoard& board,
                                                                                       const PWUUID& id) const {
    auto beat = FindBeat(board, id);
    return beat && HasEditors(RefOf(*beat)) ? beat : std::nullopt;
}

std::optional<PWBeatBoardFindReplace::Place>
PWBeatBoardFindReplace::FindFirstBeat(PWDisplayBoard& board, const std::vector<PWUUID>& order, bool forward) const {
    const int count = static_cast<int>(order.size());
    for (int at = forward ? 0 : count - 1; at >= 0 && at < count; at += forward ? 1 : -1)
        if (auto beat = FindSearchableBeat(board, order[at]))
            return Place{at, std::move(*beat)};
    return std::nullopt;
}

std::optional<PWBeatBoardFindReplace::Place>
PWBeatBoardFindReplace::FindCurrentBeat(PWDisplayBoard& board, const std::vector<PWUUID>& order, bool forward) const {
    if (!board.IsEnabled()) {
        // A board that only shows its cards is searched from the beat of the last match, and selects none.
        if (const auto found = std::ranges::lower_bound(order, mReadMatch.beat);
            found != order.end() && *found == mReadMatch.beat)
            if (auto beat = FindSearchableBeat(board, mReadMatch.beat))
                return Place{static_cast<int>(found - order.begin()), std::move(*beat)};
        return FindFirstBeat(board, order, forward);
    }
    const std::deque<PWUUID> selected = board.GetSelectedItems();
    for (const PWUUID& id : selected) {
        const auto found = std::ranges::lower_bound(order, id);
        if (found == order.end() || *found != id)
            continue;
        auto beat = FindSearchableBeat(board, id);
        if (!beat)
            continue;
        if (selected.size() > 1) {
            board.ClearSelection();
            board.SelectItem(id);
        }
        return Place{static_cast<int>(found - order.begin()), std::move(*beat)};
    }
    auto first = FindFirstBeat(board, order, forward);
    if (first) {
        board.ClearSelection();
        board.SelectItem(first->beat.listItem->GetUUID());
    }
    return first;
}

std::shared_ptr<PWBeatBoardFindReplace::Beat> PWBeatBoardFindReplace::GetCurrentBeat() const {
    PWDisplayBoard* board = GetBoard();
    if (!board)
        return nullptr;
    const std::deque<PWUUID> selected = board->GetSelectedItems();
    if (selected.empty() || !std::ranges::binary_search(GetSearchOrder(*board)->ids, selected.front()))
        return nullptr;
    auto beat = FindSearchableBeat(*board, selected.front());
    return beat ? std::make_shared<Beat>(std::move(*beat)) : nullptr;
}

PWBeatBoardFindReplace::Part PWBeatBoardFindReplace::GetActivePart(const BeatRef& beat) const {
    if (const PWDisplayBoard* board = GetBoard(); board && !board->IsEnabled())
        return beat.id == mReadMatch.beat ? mReadMatch.part : Part::None;
    const int editor = beat.item->GetEditControlId();
    if (editor < 0)
        return beat.id == mHiddenBeat ? mHiddenPart : Part::None;
    if (editor == ControlIdOf(*beat.item, kTitle.GetName()))
        return Part::Title;
    return editor == ControlIdOf(*beat.item, kContent.GetName()) ? Part::Content : Part::None;
}

void PWBeatBoardFindReplace::StartFromBeginning() {
    if (PWDisplayBoard* board = GetBoard(); board && board->IsEnabled())
        board->ClearSelection();
    mReadMatch = {};
    mRestarted = true;
}

bool PWBeatBoardFindReplace::FindNext(const FindQuery& query, WalkDirection direction, bool silent) {
    PWDisplayBoard* board = GetBoard();
    if (!board || query.text.empty())
        return false;
    const bool forward = direction == WalkDirection::Forward;
    const PWTextPattern pattern(query);
    // Held for the walk: a search order taken again on the way leaves this one whole.
    const std::shared_ptr<const SearchOrder> order = GetSearchOrder(*board);
    const std::shared_ptr<const PWSubscriberList> list = order->list.lock();
    const std::vector<PWUUID>& ids = order->ids;
    const std::optional<Place> start = FindCurrentBeat(*board, ids, forward);
    if (!start)
        return false;
    const bool readOnly = !board->IsEnabled();

    // The beats on the way are not selected in turn: the match selects its own beat, and a search that finds
    // nothing puts the selection back where it began.
    std::u16string units;
    const int step = forward ? 1 : -1;
    for (int at = start->at; at >= 0 && at < static_cast<int>(ids.size()); at += step) {
        std::optional<Beat> held;
        const std::optional<BeatRef> found =
            at == start->at ? std::optional(RefOf(start->beat)) : BeatAt(*board, *order, list.get(), at, held);
        if (!found)
            continue;
        const BeatRef& beat = *found;
        if (FindInBeat(*board, beat, pattern, forward, units)) {
            // The other boards select what they show of the beat, which a board that only shows its cards must not.
            if (!mRestarted && !readOnly)
                pw::Notifications().PostNotification(PWUpdateBoardShowBoardItem({beat.id}, board), board);
            return true;
        }
        // On to the next beat: this one is left with its caret at the start and nothing in editing. One that cannot
        // be searched is left as it is, and one with nothing to clear need not be asked.
        mHiddenPart = Part::None;
        if (readOnly) {
            mReadMatch = {};
        } else if (HasEditState(*beat.item) && HasEditors(beat)) {
            beat.item->SetEditControlId(-1);
            beat.item->ClearLastEdit();
            beat.item->SetEditSelection({});
        }
    }

    if (!silent && AskToContinue(forward)) {
        if (const std::optional<Place> other = FindFirstBeat(*board, ids, forward)) {
            if (readOnly) {
                mReadMatch = {.beat = other->beat.listItem->GetUUID()};
            } else {
                board->ClearSelection();
                board->SelectItem(other->beat.listItem->GetUUID());
            }
        }
        return FindNext(query, direction, true);
    }
    // Nothing more: the selection goes back to where the search began.
    if (readOnly) {
        mReadMatch = {.beat = start->beat.listItem->GetUUID()};
        return false;
    }
    board->ClearSelection();
    board->SelectItem(start->beat.listItem->GetUUID());
    return false;
}

bool PWBeatBoardFindReplace::FindInBeat(PWDisplayBoard& board, const BeatRef& beat, const PWTextPattern& pattern,
                                        bool forward, std::u16string& units) {
    // Down a beat the title comes first, up it comes last.
    const Part first = forward ? Part::Title : Part::Content;
    const Part second = forward ? Part::Content : Part::Title;
    const Part active = GetActivePart(beat);
    if (active == second)
        return FindInPart(board, beat, second, pattern, forward, true, units);
    return FindInPart(board, beat, first, pattern, forward, active == first, units) ||
           FindInPart(board, beat, second, pattern, forward, false, units);
}

bool PWBeatBoardFindReplace::FindInPart(PWDisplayBoard& board, const BeatRef& beat, Part part,
                                        const PWTextPattern& pattern, bool forward, bool fromEditSelection,
                                        std::u16string& units) {
    // The field is read whole, once, rather than unit by unit as the pattern asks for them.
    if (part == Part::Title)
        units = PWStringUtils::GetWStringFromStdString(*beat.title);
    else
        ReadSearchedText(*beat.content, units);
    const int length = static_cast<int>(units.size());
    const PWTextPattern::Reader reader = [&units, length](int offset) {
        return offset >= 0 && offset < length ? units[offset] : u' ';
    };

    int position = forward ? 0 : length;
    if (fromEditSelection) {
        const EditSelection selection =
            board.IsEnabled()           ? beat.item->GetEditSelection()
            : mReadMatch.range.IsNull() ? EditSelection()
                                        : EditSelection{.start = mReadMatch.range.start, .end = mReadMatch.range.end};
        if (!selection.IsNone())
            position = std::clamp(forward ? selection.end : selection.start, 0, length);
    }
    for (PWRange range = forward ? PWRange(position, length) : PWRange(0, position);;) {
        const int found = forward ? pattern.SearchForward(reader, range) : pattern.SearchBackward(reader, range);
        if (found == kNotFound)
            return false;
        const PWRange match = pattern.GetRangeAt(found);
        const bool whole = part == Part::Title ? IsWholeWordIn(units, match) : IsWholeWordMatch(*beat.content, match);
        if (!pattern.IsWholeWord() || whole) {
            // Only now is it asked whether the beat can be searched at all: a beat that cannot has no match.
            if (!HasEditors(beat))
                return false;
            ShowMatch(board, beat, part, match);
            return true;
        }
        range = forward ? PWRange(match.start + 1, length) : PWRange(0, match.end - 1);
    }
}

void PWBeatBoardFindReplace::ShowMatch(PWDisplayBoard& board, const BeatRef& beat, Part part, const PWRange& match) {
    if (!board.IsEnabled()) {
        // Selecting the beat, or opening its field, would hold it for the other writers: the search keeps the match,
        // and the views bring the beat into sight and read it out, as their keys choose a card there.
        mReadMatch = {.beat = beat.id, .part = part, .range = match};
        if (!mRestarted)
            board.ForEachDelegate([&](PWDisplayBoardDelegate& view) {
                view.SetItemEditSelection(board, beat.id, match.start, match.end);
            });
        return;
    }
    const std::string_view name = part == Part::Title ? kTitle.GetName() : kContent.GetName();
    const bool hidden = beat.item->IsAttributeHidden(std::string(name));
    beat.item->SetEditControlId(hidden ? -1 : ControlIdOf(*beat.item, name));
    beat.item->SetEditSelection({.start = match.start, .end = match.end});
    mHiddenBeat = hidden ? beat.id : PWUUID();
    mHiddenPart = hidden ? part : Part::None;
    if (board.GetSelectedItems().empty() || board.GetSelectedItems().front() != beat.id) {
        board.ClearSelection();
        board.SelectItem(beat.id);
    }
    // The views show the match as it is found, the beat in sight with its field open; a Replace All shows none.
    if (mRestarted)
        return;
    if (hidden) {
        board.RevealItem(board.GetListItem(beat.id));
        return;
    }
    board.SetItemEditSelection(beat.id, match.start, match.end);
}

bool PWBeatBoardFindReplace::AskToContinue(bool forward) const {
    const DialogResponse answer =
        forward ? PWDialogFactory::Message(kReachedEnd, kContinueFromStart, DialogChoices::YesNo)
                : PWDialogFactory::Message(kReachedBeginning, kContinueFromEnd, DialogChoices::YesNo);
    return answer == DialogResponse::Yes;
}

bool PWBeatBoardFindReplace::Replace(const FindQuery& query, const std::string& replacement, WalkDirection direction) {
    // A board that only shows another writer's cards takes no edit: its beats would no longer be that writer's.
    if (const PWDisplayBoard* board = GetBoard(); query.text.empty() || !board || !board->IsEnabled())
        return false;
    if (ReplaceSelection(replacement, query.text))
        return true;
    // The match is replaced unseen, so it has to be one that the writer's own search would have found: "cat" as a
    // whole word never stands for the start of "catalogue".
    return FindNext(query, direction, true) && ReplaceSelection(replacement, query.text);
}

int PWBeatBoardFindReplace::ReplaceAll(const FindQuery& query, const std::string& replacement) {
    PWDisplayBoard* board = GetBoard();
    if (!board || !board->IsEnabled() || query.text.empty())
        return 0;
    std::vector<Edit> edits;
    {
        // The beats' own steps would each undo one replacement: the edits make a single step instead.
        const PWUndoSuspender quiet(board->GetUndoMgr());
        mEdits = &edits;
        const PWScopedHandler stop([this] { mEdits = nullptr; });
        StartFromBeginning();
        while (FindNext(query, WalkDirection::Forward, true) && ReplaceSelection(replacement, query.text)) {
        }
    }
    mRestarted = false;
    const int count = static_cast<int>(edits.size());
    if (count > 0) {
        const PWUndoRecorder step(*board, strings::kUndoReplace.GetString());
        board->SetUndoAction(MakeEditsAction(std::move(edits), false));
    }
    return count;
}

PWUndoObject::Action PWBeatBoardFindReplace::MakeEditsAction(std::vector<Edit> edits, bool redo) {
    return [edits = std::move(edits), redo](PWUndoObject&, PWUndoObject& inverse) {
        const auto apply = [redo](const Edit& edit) {
            const auto beat = edit.beat.lock();
            if (!beat)
                return;
            const std::string& from = redo ? edit.before : edit.after;
            const std::string& to = redo ? edit.after : edit.before;
            if (edit.part == Part::Title) {
                if (auto* title = beat->FindValue(kTitle))
                    title->Set(to);
            } else if (PWStyledText* content = ContentOf(*beat)) {
                const int length = static_cast<int>(PWStringUtils::GetWStringFromStdString(from).size());
                content->SetText(to, PWRange(edit.start, edit.start + length), true);
            }
        };
        if (redo)
            std::ranges::for_each(edits, apply);
        else
            std::ranges::for_each(edits | std::views::reverse, apply);
        inverse.SetAction(MakeEditsAction(edits, !redo));
    };
}

bool PWBeatBoardFindReplace::ReplaceSelection(const std::string& replacement, const std::string& findText) {
    PWDisplayBoard* board = GetBoard();
    const auto beat = board && board->IsEnabled() ? GetCurrentBeat() : nullptr;
    if (!board || !beat || findText.empty())
        return false;
    const EditSelection selection = beat->item->GetEditSelection();
    if (selection.IsNone())
        return false;
    const PWRange range(selection.start, selection.end);
    const PWUUID id = beat->listItem->GetUUID();

    switch (GetActivePart(RefOf(*beat))) {
    case Part::Title: {
        const std::u16string title = TitleOf(*beat->listItem);
        if (range.start < 0 || range.end > static_cast<int>(title.size()) || !TitleHolds(title, range, findText))
            return false;
        // A title takes the replacement as it was typed.
        const std::u16string inserted = PWStringUtils::GetWStringFromStdString(replacement);
        std::u16string edited = title;
        edited.replace(range.start, range.end - range.start, inserted);
        const std::string text = PWStringUtils::GetStdStringFromWString(edited);
        // The operation points to its arguments, and writes them only as it ends.
        const std::string key(kTitle.GetName());
        PWBoardToken<const PWUUID&, const std::string&, const std::string&> token(
            *board, board_tokens::kSetListItemString, id, key, text);
        if (!token.IsAccepted())
            return false;
        auto* value = beat->listItem->FindValue(kTitle);
        if (mEdits)
            mEdits->push_back({beat->listItem, Part::Title, 0, value->Get(), text});
        const PWUndoRecorder step(*board, undokinds::kBeatTitle);
        board->PrepareUndo(preparekinds::kBoardId, board->GetListID());
        board->PrepareUndo(preparekinds::kTitleItemId, id);
        board->PrepareUndo(preparekinds::kTitleValue, value);
        board->PrepareUndo(preparekinds::kTakeTitle);
        value->Set(text);
        const int caret = range.start + static_cast<int>(inserted.size());
        beat->item->SetEditSelection({.start = caret, .end = caret});
        return true;
    }
    case Part::Content: {
        PWStyledText* content = ContentOf(*beat->listItem);
        if (!content || content->IsSuspended() || range.end > content->GetLength() ||
            !IsReplaceable(*content, range, findText))
            return false;
        const auto scrap = beat->listItem->FindValue(kContent)->Get();
        const std::string key(kContent.GetName());
        PWBoardToken<const PWUUID&, const std::string&, const PWSPScrapText&> token(
            *board, board_tokens::kSetListItemScrap, id, key, *scrap);
        if (!token.IsAccepted())
            return false;
        if (!content->GetUndoMgr())
            content->SetUndoMgr(board->GetUndoMgr());
        const std::string text = AdaptReplacementCase(content->GetText(range), replacement);
        if (mEdits)
            mEdits->push_back({beat->listItem, Part::Content, range.start, content->GetText(range), text});
        const int before = content->GetLength();
        {
            const PWUndoRecorder step(*content, UndoKind::Replace);
            content->SetText(text, range, true);
        }
        const int caret = range.end + content->GetLength() - before;
        beat->item->SetEditSelection({.start = caret, .end = caret});
        return true;
    }
    case Part::None:
        break;
    }
    return false;
}

PWStyledText* PWBeatBoardFindReplace::GetEngineText() const {
    const auto beat = GetCurrentBeat();
    return beat ? ContentOf(*beat->listItem) : nullptr;
}

bool PWBeatBoardFindReplace::AcceptMatch(bool wholeWord, const PWRange& range) const {
    const PWStyledText* content = GetEngineText();
    return content && (!wholeWord || IsWholeWordMatch(*content, range));
}

PWRange PWBeatBoardFindReplace::GetTextRange() const {
    const PWStyledText* content = GetEngineText();
    return content ? content->GetWholeRange() : kNoRange;
}

PWRange PWBeatBoardFindReplace::GetSelection() const {
    const auto beat = GetCurrentBeat();
    if (!beat)
        return kNoRange;
    const EditSelection selection = beat->item->GetLastEditSelection();
    return selection.IsNone() ? kNoRange : PWRange(selection.start, selection.end);
}

PWTextPattern::Reader PWBeatBoardFindReplace::GetReader() const {
    return [content = GetEngineText()](int offset) { return content ? GetSearchedCharAt(*content, offset) : u' '; };
}

void PWBeatBoardFindReplace::SelectRange(const PWRange& range) {
    PWDisplayBoard* board = GetBoard();
    const auto beat = GetCurrentBeat();
    if (board && beat)
        ShowMatch(*board, RefOf(*beat), Part::Content, range);
}

void PWBeatBoardFindReplace::RevealSelection() {
    PWDisplayBoard* board = GetBoard();
    if (const auto beat = board && board->IsEnabled() ? GetCurrentBeat() : nullptr)
        pw::Notifications().PostNotification(PWUpdateBoardShowBoardItem({beat->listItem->GetUUID()}, board), board);
}
