#pragma once

#include "core/streams/PWStreamObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// One XML element of a document that the program does not interpret but must not lose.
/// The base only keeps its text; the document format installs items that hold a tree and follow edits.
class PWXMLUserDataItem {
public:
    explicit PWXMLUserDataItem(std::string xml = {}) : mXML(std::move(xml)) {}
    virtual ~PWXMLUserDataItem() = default;

    /// The item as UTF-8 XML text.
    [[nodiscard]] virtual std::string ToXML() const { return mXML; }
    /// An item of its own with the same content, which the changes of this one do not reach.
    [[nodiscard]] virtual std::shared_ptr<PWXMLUserDataItem> Clone() const {
        return std::make_shared<PWXMLUserDataItem>(*this);
    }
    /// Keeps the item's offsets on their characters after `change` units came or went at a position of its paragraph.
    virtual void AdjustOffsets(int /*change*/, int /*position*/, int /*paragraphLength*/) {}

private:
    std::string mXML;
};

/// The foreign XML elements kept with a paragraph or a document, in order.
class PWXMLUserDataCollection : public PWStreamObject {
public:
    using Item = std::shared_ptr<PWXMLUserDataItem>;
    using ItemFactory = std::function<Item(std::string xml)>;

    /// Sets how items are made when a collection is read from a stream.
    static void SetItemFactory(ItemFactory factory);

    void Append(Item item) { mItems.push_back(std::move(item)); }
    void Clear() { mItems.clear(); }
    [[nodiscard]] bool IsEmpty() const { return mItems.empty(); }
    [[nodiscard]] int GetCount() const { return static_cast<int>(mItems.size()); }
    [[nodiscard]] auto begin() const { return mItems.begin(); }
    [[nodiscard]] auto end() const { return mItems.end(); }

    void AdjustOffsets(int change, int position, int paragraphLength);
    /// A collection of clones of the items.
    [[nodiscard]] std::shared_ptr<PWXMLUserDataCollection> Clone() const;

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::vector<Item> mItems;
};
