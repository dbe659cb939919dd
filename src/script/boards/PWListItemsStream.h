#pragma once

#include "script/boards/PWListItemStream.h"

#include <functional>

/// Any number of list items as a "bCPY" record: their count, their "lCPY" records back to back, and a closing
/// "Post" whose reading places the pasted items on every board of the script that had them, centred in the part of
/// each board that its views show, and selects them.
///
/// The count comes from outside: reading stops where the items' field ends, and at the first item that is not
/// whole, so that a damaged record pastes what it holds intact and makes nothing more.
class PWListItemsStream : public PWStructuredStream {
public:
    using ItemStreamFactory = std::function<std::shared_ptr<PWListItemStream>(std::shared_ptr<PWListItem>)>;

    static constexpr std::string_view kDataType = "bCPY";
    static constexpr std::string_view kPostMarker = "Post";

    enum Tag : std::int32_t { kTagCount = 0, kTagItems = 1, kTagPost = 2 };

    /// Without a factory, each item goes through a plain item stream of the board.
    explicit PWListItemsStream(std::weak_ptr<PWScriptBoard> board = {}, ItemStreamFactory makeItemStream = {});

    void SetBoard(std::weak_ptr<PWScriptBoard> board) { mBoard = std::move(board); }
    void AddListItem(std::shared_ptr<PWListItem> item) { mListItems.push_back(std::move(item)); }
    [[nodiscard]] const std::list<std::shared_ptr<PWListItem>>& GetListItems() const { return mListItems; }
    /// What the record said it holds.
    [[nodiscard]] std::int32_t GetCount() const { return mCount; }
    /// The items read, in order.
    [[nodiscard]] const std::list<std::shared_ptr<PWListItem>>& GetReadItems() const { return mReadItems; }

    /// A record cut short keeps the fields, and the items, that came whole; those are placed as "Post" would.
    void Read(PWIStream& stream) override;
    /// The record after its length, as the clipboard holds it. A length past the data reads what there is.
    void ReadWithLength(PWIStream& stream);

    [[nodiscard]] FieldReaders GetFieldReaders() override;
    [[nodiscard]] FieldWriters GetFieldWriters() const override;

private:
    void ReadItems(PWIStream& stream);
    void Merge(const PWListItemStream& item);
    void PlaceItems();

    std::int32_t mCount = 0;
    bool mPlaced = false;
    std::list<std::shared_ptr<PWListItem>> mListItems;
    std::list<std::shared_ptr<PWListItem>> mReadItems;
    std::weak_ptr<PWScriptBoard> mBoard;
    PWListItemStream::RectsByList mRectByList;
    PWListItemStream::ItemsByList mItemsByList;
    PWListItemStream::ShownByList mShownByList;
    ItemStreamFactory mMakeItemStream;
};
