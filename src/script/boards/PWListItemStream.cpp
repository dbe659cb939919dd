#include "script/boards/PWListItemStream.h"

#include "core/PWDataID.h"
#include "core/errors/PWException.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "script/PWScript.h"
#include "script/boards/PWScriptBoard.h"
#include "script/lists/ListItemValues.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

using namespace attributes;
using list_item_values::SetIfPresent;

namespace {

/// A type byte outside these is read as no type at all.
constexpr std::int8_t kLowestTypeByte = -1;
constexpr std::int8_t kHighestTypeByte = 8;
constexpr std::int8_t kUnknownType = static_cast<std::int8_t>(0xFF);

/// A count from outside, which its loop checks against the data that is left.
std::int32_t ReadClaimedCount(PWIStream& stream) {
    std::int32_t count = 0;
    stream >> count;
    return count;
}

template <typename Value>
PWStructuredStream::FieldReader ReaderOf(const std::shared_ptr<PWListItem>& item, const PWAttributeKey<Value>& key) {
    return [&item, &key](PWIStream& stream) {
        Value value{};
        stream >> value;
        // Pages come as the raw bytes of a double: one that is no number, from another program, is no goal.
        if constexpr (std::is_floating_point_v<Value>) {
            if (!std::isfinite(value))
                return;
        }
        if (item)
            SetIfPresent(*item, key, std::move(value));
    };
}

template <typename Value>
void AddWriter(PWStructuredStream::FieldWriters& writers, std::int32_t tag, const PWListItem& item,
               const PWAttributeKey<Value>& key) {
    if (const auto* attribute = item.FindValue(key))
        writers.push_back({tag, [attribute](PWOStream& stream) { stream << attribute->Get(); }});
}

/// The names that a paste keeps of those that an item showed.
PWShownAttributes KeptShownAttributes(const std::vector<std::string>& names) {
    PWShownAttributes kept;
    for (const std::string_view key : {kTitle.GetName(), kContent.GetName()}) {
        if (std::ranges::find(names, key) != names.end())
            kept.emplace_back(key);
    }
    return kept;
}

/// The rectangle that covers both. Two places that each fit can lie further apart than a rectangle can reach: such a
/// record is damaged.
PWGenericRect<int> CoverBoth(const PWGenericRect<int>& one, const PWGenericRect<int>& other) {
    if (!one.IsEmpty()) {
        const std::int64_t across = std::int64_t{std::max(one.GetRight(), other.GetRight())} - std::min(one.x, other.x);
        const std::int64_t down = std::int64_t{std::max(one.GetBottom(), other.GetBottom())} - std::min(one.y, other.y);
        if (!std::in_range<int>(across) || !std::in_range<int>(down))
            throw PWCorruptedFileException();
    }
    return one.Union(other);
}

} // namespace

PWListItemStream::PWListItemStream(std::weak_ptr<PWScriptBoard> board, std::shared_ptr<PWListItem> item,
                                   UUIDMap* uuidMap)
    : mBoard(std::move(board)), mListItem(std::move(item)), mUUIDMap(uuidMap) {
    SetDataType(pw::FourCharCode(kDataType));
}

PWListItemStream::UUIDMap& PWListItemStream::GetPasteMap() {
    static UUIDMap pasted;
    return pasted;
}

PWScript* PWListItemStream::GetScript() const {
    const auto board = mBoard.lock();
    return board ? board->GetScript() : nullptr;
}

void PWListItemStream::Write(PWOStream& stream) const {
    GetPasteMap().clear();
    PWStructuredStream::Write(stream);
}

// ---- Writing

PWStructuredStream::FieldWriters PWListItemStream::GetFieldWriters() const {
    FieldWriters writers;
    if (!mListItem)
        return writers;
    const PWListItem& item = *mListItem;
    writers.push_back({kTagUUID, [&item](PWOStream& stream) { stream << item.GetUUID(); }});
    writers.push_back(
        {kTagType, [&item](PWOStream& stream) { stream << static_cast<std::int8_t>(item.GetListItemType()); }});
    AddWriter(writers, kTagPageGoal, item, kPageGoal);
    AddWriter(writers, kTagGoalLength, item, kGoalLength);
    AddWriter(writers, kTagStyleID, item, kStyleID);
    AddWriter(writers, kTagColor, item, kColor);
    writers.push_back({kTagLayout, [this](PWOStream& stream) { WriteLayout(stream); }});
    writers.push_back({kTagShownAttributes, [this](PWOStream& stream) { WriteShownAttributes(stream); }});
    AddWriter(writers, kTagTitle, item, kTitle);
    if (const auto* content = item.FindValue(kContent); content && content->Get()) {
        const PWSPScrapText& scrap = *content->Get();
        writers.push_back({kTagContent, [&scrap](PWOStream& stream) { stream << scrap; }});
    }
    if (const auto* links = item.FindValue(kPeerLinks)) {
        writers.push_back({kTagPeerLinks, [links](PWOStream& stream) {
                               const std::list<PWUUID>& ends = links->Get();
                               stream << (ends.empty() ? kNilUUID : ends.front())
                                      << (ends.empty() ? kNilUUID : ends.back());
                           }});
    }
    AddWriter(writers, kTagFrontCap, item, kFrontCap);
    AddWriter(writers, kTagEndCap, item, kEndCap);
    return writers;
}

template <typename ValueOn>
void PWListItemStream::WriteForEachBoard(PWOStream& stream, ValueOn valueOn) const {
    const PWScript* script = GetScript();
    if (!script)
        return;
    const std::list<PWUUID> boards = mListItem->GetBoardIds();
    stream.WriteCount(boards.size());
    for (const PWUUID& id : boards) {
        const std::shared_ptr<PWScriptBoard> board = script->GetDisplayBoard(id);
        stream << static_cast<std::int32_t>(script->GetListType(id)) << valueOn(board.get());
    }
}

void PWListItemStream::WriteLayout(PWOStream& stream) const {
    WriteForEachBoard(stream, [this](const PWScriptBoard* board) {
        const auto rect = board ? board->GetItemBounds(mListItem->GetUUID()) : std::nullopt;
        return rect.value_or(kZeroRect);
    });
}

void PWListItemStream::WriteShownAttributes(PWOStream& stream) const {
    WriteForEachBoard(stream, [this](const PWScriptBoard* board) {
        return board ? board->GetShownAttributes(mListItem->GetUUID()) : std::vector<std::string>();
    });
}

// ---- Reading

PWStructuredStream::FieldReaders PWListItemStream::GetFieldReaders() {
    return {
        {kTagUUID, [this](PWIStream& stream) { ReadUUID(stream); }},
        {kTagType, [this](PWIStream& stream) { ReadType(stream); }},
        {kTagTitle, ReaderOf(mListItem, kTitle)},
        {kTagFrontCap, ReaderOf(mListItem, kFrontCap)},
        {kTagEndCap, ReaderOf(mListItem, kEndCap)},
        {kTagPageGoal, ReaderOf(mListItem, kPageGoal)},
        {kTagGoalLength, ReaderOf(mListItem, kGoalLength)},
        {kTagStyleID, ReaderOf(mListItem, kStyleID)},
        {kTagColor, ReaderOf(mListItem, kColor)},
        {kTagContent, [this](PWIStream& stream) { ReadContent(stream); }},
        {kTagPeerLinks, [this](PWIStream& stream) { ReadPeerLinks(stream); }},
        {kTagLayout, [this](PWIStream& stream) { ReadLayout(stream); }},
        {kTagShownAttributes, [this](PWIStream& stream) { ReadShownAttributes(stream); }},
    };
}

void PWListItemStream::ReadUUID(PWIStream& stream) {
    stream >> mSourceId;
    GetPasteMap().try_emplace(mSourceId);
}

void PWListItemStream::ReadType(PWIStream& stream) {
    std::int8_t type = 0;
    stream >> type;
    if (type < kLowestTypeByte || type > kHighestTypeByte)
        type = kUnknownType;
    PWScript* script = GetScript();
    if (!script)
        return;
    const auto listType = static_cast<PWListItemType>(type);
    if (mListItem)
        mListItem->InitAttributes(listType);
    else
        mListItem = script->CallListMgr(listType);
    if (mUUIDMap) {
        if (const auto mapped = mUUIDMap->find(mSourceId); mapped != mUUIDMap->end())
            mListItem->SetUUID(mapped->second);
    }
    if (const auto pasted = GetPasteMap().find(mSourceId); pasted != GetPasteMap().end())
        pasted->second = mListItem->GetUUID();
}

void PWListItemStream::ReadContent(PWIStream& stream) {
    auto scrap = std::make_shared<PWSPScrapText>();
    stream >> *scrap;
    // A card's content is always written with its text: a field that holds no scrap at all is damaged.
    if (!scrap->GetText())
        throw PWCorruptedFileException();
    if (mListItem)
        SetIfPresent(*mListItem, kContent, std::move(scrap));
}

PWUUID PWListItemStream::Translate(const PWUUID& id) const {
    const UUIDMap& map = mUUIDMap ? *mUUIDMap : GetPasteMap();
    const auto found = map.find(id);
    return found == map.end() || found->second.IsNil() ? id : found->second;
}

void PWListItemStream::ReadPeerLinks(PWIStream& stream) {
    PWUUID first;
    PWUUID last;
    stream >> first >> last;
    auto* links = mListItem ? mListItem->FindValue(kPeerLinks) : nullptr;
    if (!links)
        return;
    std::list<PWUUID> ends = links->Get();
    ends.push_back(Translate(first));
    ends.push_back(Translate(last));
    links->Set(std::move(ends));
}

// The counts of the two layout fields come from outside: they stop where the field's data does.

void PWListItemStream::ReadLayout(PWIStream& stream) {
    const PWScript* script = GetScript();
    if (!script || !mListItem)
        return;
    for (int left = ReadClaimedCount(stream); left > 0 && stream.HasMoreData(); --left) {
        std::int32_t type = kSubscriberTypeNone;
        PWGenericRect<int> rect;
        stream >> type >> rect;
        const PWUUID listId = script->GetListID(static_cast<PWSubscriberType>(type));
        if (listId.IsNil())
            continue;
        const auto [earlier, isNew] = mRectByList.try_emplace(listId, rect);
        if (!isNew)
            earlier->second = CoverBoth(earlier->second, rect);
        mItemsByList[listId].emplace_back(mListItem, rect);
    }
}

void PWListItemStream::ReadShownAttributes(PWIStream& stream) {
    const PWScript* script = GetScript();
    if (!script || !mListItem)
        return;
    for (int left = ReadClaimedCount(stream); left > 0 && stream.HasMoreData(); --left) {
        std::int32_t type = kSubscriberTypeNone;
        std::vector<std::string> names;
        stream >> type >> names;
        const PWUUID listId = script->GetListID(static_cast<PWSubscriberType>(type));
        if (!names.empty() && !listId.IsNil())
            mShownByList[listId].emplace_back(mListItem, KeptShownAttributes(names));
    }
}
