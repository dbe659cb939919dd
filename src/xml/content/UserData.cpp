#include "xml/content/UserData.h"

#include "script/tags/PWTagmarkNode.h"
#include "text/PWStyledText.h"
#include "text/paragraphs/PWXMLUserDataCollection.h"
#include "xml/tree/PWXMLNodeAccess.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view kOffset = "Offset";

/// Gives every offset from the current node on the value that `map` answers, or removes it for none.
template <typename Map>
void MapOffsets(PWXML& xml, Map map) {
    const PWXMLNodeAccess comeBack(xml);
    do {
        if (xml.GetAttribute(kOffset).empty())
            continue;
        const std::int64_t offset = xml.GetAttributeInt(kOffset);
        if (const std::optional<std::int64_t> mapped = map(offset); !mapped)
            xml.RemoveAttribute(kOffset);
        else if (*mapped != offset)
            xml.SetAttribute(kOffset, *mapped);
    } while (xml.GoToNextNode());
}

/// A kept element, under a root of its own. The cursor rests on that root.
class TreeItem : public PWXMLUserDataItem {
public:
    explicit TreeItem(std::shared_ptr<PWXML> tree) : mTree(std::move(tree)) {}

    [[nodiscard]] const std::shared_ptr<PWXML>& GetTree() const { return mTree; }
    [[nodiscard]] std::string ToXML() const override { return mTree->ToString(); }

    [[nodiscard]] std::shared_ptr<PWXMLUserDataItem> Clone() const override {
        auto copy = std::make_shared<PWXML>();
        copy->CreateDocument(mTree->GetDocumentElement()->name);
        const PWXMLNodeAccess comeBack(*mTree);
        mTree->SetCurrentNode(mTree->GetDocumentElement());
        mTree->ForEachChild([&] { copy->ImportNode(*mTree); });
        return std::make_shared<TreeItem>(std::move(copy));
    }

    void AdjustOffsets(int change, int position, int paragraphLength) override {
        MapOffsets(*mTree, [=](std::int64_t offset) -> std::optional<std::int64_t> {
            // The deleted units are those from the position up to, not including, position - change: an offset on
            // the first unit after them stays, on that unit.
            if (change < 0 && position <= offset && offset < position - change)
                return std::nullopt;
            const std::int64_t moved = offset > position ? offset + change : offset;
            return moved > paragraphLength ? std::nullopt : std::optional(moved);
        });
    }

private:
    std::shared_ptr<PWXML> mTree;
};

class TreeNode : public PWTagmarkNode {
public:
    TreeNode(std::shared_ptr<PWXML> tree, PWXMLNode* node) : mTree(std::move(tree)), mNode(node) {}

    [[nodiscard]] Nodes GetChildren(std::string_view name) const override {
        Nodes children;
        const Visit visit(*this);
        mTree->ForEachChild(name,
                            [&] { children.push_back(std::make_shared<TreeNode>(mTree, mTree->GetCurrentNode())); });
        return children;
    }
    [[nodiscard]] std::string GetAttribute(std::string_view name) const override {
        const Visit visit(*this);
        return mTree->GetAttribute(name);
    }
    [[nodiscard]] std::string GetText() const override {
        const Visit visit(*this);
        return mTree->GetText();
    }
    void RemoveChild(std::string_view name) override {
        const Visit visit(*this);
        mTree->RemoveChild(name);
    }

private:
    struct Visit : PWXMLNodeAccess {
        explicit Visit(const TreeNode& node) : PWXMLNodeAccess(*node.mTree) { node.mTree->SetCurrentNode(node.mNode); }
    };

    std::shared_ptr<PWXML> mTree;
    PWXMLNode* mNode;
};

} // namespace

void PWXMLUserDataNodeReader::Read(PWXML& xml, std::string_view name, PWXMLUserDataCollection& collection,
                                   std::span<const int> embedOffsets) {
    xml.ForEachChild(name, [&] {
        const std::shared_ptr<PWXML> tree = xml.CloneCurrent();
        MapOffsets(*tree, [&](std::int64_t offset) {
            for (const int embed : embedOffsets)
                offset += offset > embed ? PWEmbeddedRef::kLength : 0;
            return offset;
        });
        collection.Append(std::make_shared<TreeItem>(tree));
    });
}

void PWXMLUserDataNodeWriter::Write(PWXML& xml, const PWXMLUserDataCollection& collection,
                                    std::span<const int> embedOffsets) {
    for (const PWXMLUserDataCollection::Item& item : collection) {
        PWXML copy;
        if (!copy.ParseBuffer(item->ToXML()))
            continue;
        MapOffsets(copy, [&](std::int64_t offset) {
            return offset - PWEmbeddedRef::kLength *
                                std::ranges::count_if(embedOffsets, [&](int embed) { return embed < offset; });
        });
        copy.ForEachChild([&] { xml.ImportNode(copy); });
    }
}

std::vector<int> FindEmbedOffsets(const PWStyledText& text, const PWRange& paragraph) {
    std::vector<int> offsets;
    text.ForEachEmbeddedRef(WalkDirection::Forward, paragraph,
                            [&](const PWEmbeddedRef&, int offset) { offsets.push_back(offset - paragraph.start); });
    return offsets;
}

std::shared_ptr<PWTagmarkNode> OpenFirstUserDataItem(const PWXMLUserDataCollection& collection) {
    const auto* item = collection.IsEmpty() ? nullptr : dynamic_cast<const TreeItem*>(collection.begin()->get());
    return item ? std::make_shared<TreeNode>(item->GetTree(), item->GetTree()->GetDocumentElement()) : nullptr;
}

void InstallUserDataItems() {
    PWXMLUserDataCollection::SetItemFactory([](std::string text) -> PWXMLUserDataCollection::Item {
        auto tree = std::make_shared<PWXML>();
        if (tree->ParseBuffer(text))
            return std::make_shared<TreeItem>(std::move(tree));
        return std::make_shared<PWXMLUserDataItem>(std::move(text));
    });
}
