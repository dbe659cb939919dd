#include "script/boards/PWListItemsStream.h"

#include "core/PWDataID.h"
#include "core/errors/PWException.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "script/PWScript.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/boards/PWScriptBoard.h"
#include "script/lists/PWListItem.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

PWListItemsStream::PWListItemsStream(std::weak_ptr<PWScriptBoard> board, ItemStreamFactory makeItemStream)
    : mBoard(std::move(board)), mMakeItemStream(std::move(makeItemStream)) {
    SetDataType(pw::FourCharCode(kDataType));
    if (!mMakeItemStream) {
        mMakeItemStream = [this](std::shared_ptr<PWListItem> item) {
            return std::make_shared<PWListItemStream>(mBoard, std::move(item));
        };
    }
}

namespace {

/// A length from outside, cut to the data that is there.
int ReadLengthWithin(PWIStream& stream) {
    std::int32_t length = 0;
    stream >> length;
    return std::clamp(length, 0, stream.GetBytesLeft());
}

constexpr int kFieldHeaderSize = 2 * sizeof(std::int32_t);

/// A pasted place moved by the offset, or nothing when it would lie beyond what a rectangle can hold: places and
/// sizes come from outside, and each fitting alone says nothing of where they land.
std::optional<PWGenericRect<int>> MovedBy(const PWGenericRect<int>& rect, std::int64_t dx, std::int64_t dy) {
    const std::int64_t left = rect.x + dx;
    const std::int64_t top = rect.y + dy;
    if (!std::in_range<int>(left) || !std::in_range<int>(top) || !std::in_range<int>(left + rect.width) ||
        !std::in_range<int>(top + rect.height))
        return std::nullopt;
    return PWGenericRect<int>::FromSize(static_cast<int>(left), static_cast<int>(top), rect.width, rect.height);
}

} // namespace

void PWListItemsStream::ReadWithLength(PWIStream& stream) {
    stream.ReadWithin(ReadLengthWithin(stream), [&] { Read(stream); });
}

void PWListItemsStream::Read(PWIStream& stream) {
    std::int32_t type = 0;
    if (stream.GetBytesLeft() < int{sizeof type})
        return;
    const int start = stream.GetPosition();
    stream >> type;
    if (type != GetDataType())
        return stream.SetPosition(start);
    const FieldReaders readers = GetFieldReaders();
    stream.ReadWithin(ReadLengthWithin(stream), [&] {
        while (stream.GetBytesLeft() >= kFieldHeaderSize) {
            std::int32_t tag = 0;
            stream >> tag;
            const int length = ReadLengthWithin(stream);
            const auto reader = std::ranges::find(readers, tag, &TaggedReader::tag);
            stream.ReadWithin(length, [&] {
                if (length > 0 && reader != readers.end())
                    reader->read(stream);
            });
        }
    });
    if (!mPlaced && !mReadItems.empty())
        PlaceItems();
}

PWStructuredStream::FieldWriters PWListItemsStream::GetFieldWriters() const {
    return {
        {kTagCount, [this](PWOStream& stream) { stream.WriteCount(mListItems.size()); }},
        {kTagItems,
         [this](PWOStream& stream) {
             for (const auto& item : mListItems)
                 mMakeItemStream(item)->Write(stream);
         }},
        {kTagPost, [](PWOStream& stream) { stream << kPostMarker; }},
    };
}

PWStructuredStream::FieldReaders PWListItemsStream::GetFieldReaders() {
    return {
        {kTagCount, [this](PWIStream& stream) { stream >> mCount; }},
        {kTagItems, [this](PWIStream& stream) { ReadItems(stream); }},
        {kTagPost, [this](PWIStream& /*stream*/) { PlaceItems(); }},
    };
}

void PWListItemsStream::ReadItems(PWIStream& stream) {
    const auto board = mBoard.lock();
    if (board) {
        const PWUndoRecorder step(*board, undokinds::kNewBeat);
        board->DeselectAll();
    }
    // Items made for a board are filed nowhere until they are placed: what their values would announce meanwhile
    // reaches nobody, and would cost a walk of every observer for each value.
    std::optional<PWNotificationCenter::ScopedIgnore> silence;
    if (board)
        silence.emplace();
    for (std::int32_t left = mCount; left > 0 && stream.HasMoreData(); --left) {
        const std::shared_ptr<PWListItemStream> item = mMakeItemStream(nullptr);
        const int start = stream.GetPosition();
        try {
            item->Read(stream);
        } catch (const PWCorruptedFileException&) {
            // The rest of the field cannot be trusted: what came before it is pasted.
            return;
        } catch (const PWFileException&) {
            // A card's text that the engine cannot read is as damaged as a record cut short.
            return;
        } catch (const std::length_error&) {
            // So is a count of runs or records that no list could hold.
            return;
        }
        // A record of another kind is left unread, and so would be every time the count asks again.
        if (stream.GetPosition() == start)
            return;
        Merge(*item);
    }
}

void PWListItemsStream::Merge(const PWListItemStream& item) {
    if (item.GetListItem())
        mReadItems.push_back(item.GetListItem());
    for (const auto& [listId, rect] : item.GetRectByList())
        mRectByList[listId] = rect;
    for (const auto& [listId, entries] : item.GetItemsByList()) {
        auto& merged = mItemsByList[listId];
        merged.insert(merged.end(), entries.begin(), entries.end());
    }
    for (const auto& [listId, entries] : item.GetShownByList()) {
        auto& merged = mShownByList[listId];
        merged.insert(merged.end(), entries.begin(), entries.end());
    }
}

void PWListItemsStream::PlaceItems() {
    mPlaced = true;
    const auto board = mBoard.lock();
    PWScript* script = board ? board->GetScript() : nullptr;
    if (!script)
        return;
    const PWNotificationCenter::ScopedIgnore silence;
    for (const auto& [listId, reference] : mRectByList) {
        const auto target = script->GetDisplayBoard(listId);
        if (!target)
            continue;
        const PWGenericRect<int> area = target->GetViewVisibleRect().Intersect(target->GetBounds());
        const PWGenericPoint<int> centre = area.GetCenter();
        const std::int64_t dx = std::int64_t{centre.x} - reference.width / 2 - reference.x;
        const std::int64_t dy = std::int64_t{centre.y} - reference.height / 2 - reference.y;
        for (const auto& [item, rect] : mItemsByList[listId]) {
            // A card that would land out of reach is left off this board, as a damaged one is.
            const std::optional<PWGenericRect<int>> placed = MovedBy(rect, dx, dy);
            if (!placed)
                continue;
            const std::shared_ptr<PWItem> boardItem = target->CreateItemForListItem(item, &*placed);
            if (!boardItem)
                continue;
            target->BringItemToFront(item->GetUUID());
            target->SelectItem(item->GetUUID());
        }
    }
    for (const auto& [listId, entries] : mShownByList) {
        const auto target = script->GetDisplayBoard(listId);
        if (!target)
            continue;
        for (const auto& [item, shown] : entries) {
            if (!item->GetItem(listId))
                continue;
            target->SetShownAttributes(item->GetUUID(), shown);
            target->UpdateListItem(item, nullptr, false);
        }
    }
}
