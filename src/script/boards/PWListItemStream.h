#pragma once

#include "core/geometry/PWGenericRect.h"
#include "core/streams/PWStructuredStream.h"
#include "core/values/PWUUID.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class PWListItem;
class PWScript;
class PWScriptBoard;

/// The names of the attributes that a board item shows, as a copy carries them: "Title" and "Content" only.
using PWShownAttributes = std::vector<std::string>;

/// One list item as an "lCPY" record: its attributes, and its rectangle and shown attributes on every board that has
/// it. Boards are named by their list type, so that a paste into another script finds the board of the same kind.
///
/// Reading makes a new list item, which is filed nowhere, and keeps where it stood on each board for the paste to
/// place it. Fields that need a board skip themselves without one; a conversion into text overrides the readers.
class PWListItemStream : public PWStructuredStream {
public:
    using RectsByList = std::unordered_map<PWUUID, PWGenericRect<int>>;
    using ItemRects = std::list<std::pair<std::shared_ptr<PWListItem>, PWGenericRect<int>>>;
    using ItemsByList = std::unordered_map<PWUUID, ItemRects>;
    using ItemShownAttributes = std::list<std::pair<std::shared_ptr<PWListItem>, PWShownAttributes>>;
    using ShownByList = std::unordered_map<PWUUID, ItemShownAttributes>;
    using UUIDMap = std::map<PWUUID, PWUUID>;

    static constexpr std::string_view kDataType = "lCPY";

    enum Tag : std::int32_t {
        kTagUUID = 0,
        kTagType = 1,
        kTagTitle = 2,
        kTagPageGoal = 3,
        kTagColor = 5,
        kTagContent = 6,
        kTagLayout = 7,
        kTagPeerLinks = 10,
        kTagFrontCap = 11,
        kTagEndCap = 12,
        kTagGoalLength = 13,
        kTagStyleID = 14,
        kTagShownAttributes = 15,
    };

    /// Without a map of identifiers, the process-wide paste map translates the ends of connectors.
    explicit PWListItemStream(std::weak_ptr<PWScriptBoard> board = {}, std::shared_ptr<PWListItem> item = nullptr,
                              UUIDMap* uuidMap = nullptr);

    /// From the identifier that a copied item had to that of its pasted copy. A copy starts it afresh.
    [[nodiscard]] static UUIDMap& GetPasteMap();

    [[nodiscard]] const std::shared_ptr<PWListItem>& GetListItem() const { return mListItem; }
    [[nodiscard]] const RectsByList& GetRectByList() const { return mRectByList; }
    [[nodiscard]] const ItemsByList& GetItemsByList() const { return mItemsByList; }
    [[nodiscard]] const ShownByList& GetShownByList() const { return mShownByList; }
    /// The identifier that the item had where it was written.
    [[nodiscard]] const PWUUID& GetSourceId() const { return mSourceId; }

    void Write(PWOStream& stream) const override;
    [[nodiscard]] FieldReaders GetFieldReaders() override;
    [[nodiscard]] FieldWriters GetFieldWriters() const override;

protected:
    /// The board's script, when both are alive.
    [[nodiscard]] PWScript* GetScript() const;

private:
    void ReadUUID(PWIStream& stream);
    void ReadType(PWIStream& stream);
    void ReadContent(PWIStream& stream);
    void ReadPeerLinks(PWIStream& stream);
    void ReadLayout(PWIStream& stream);
    void ReadShownAttributes(PWIStream& stream);
    void WriteLayout(PWOStream& stream) const;
    void WriteShownAttributes(PWOStream& stream) const;
    /// The count of the boards that have the item, then for each its list type and what `valueOn` gives for it.
    template <typename ValueOn>
    void WriteForEachBoard(PWOStream& stream, ValueOn valueOn) const;
    [[nodiscard]] PWUUID Translate(const PWUUID& id) const;

    std::weak_ptr<PWScriptBoard> mBoard;
    std::shared_ptr<PWListItem> mListItem;
    RectsByList mRectByList;
    ItemsByList mItemsByList;
    ShownByList mShownByList;
    PWUUID mSourceId;
    UUIDMap* mUUIDMap;
};
