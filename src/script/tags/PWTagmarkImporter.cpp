#include "script/tags/PWTagmarkImporter.h"

#include "core/color/PWColorUtils.h"
#include "core/strings/PWStringUtils.h"
#include "script/tags/PWTagManager.h"

#include <algorithm>

namespace {

std::shared_ptr<PWTagmarkNode> GetChild(const PWTagmarkNode& parent, std::string_view name) {
    const PWTagmarkNode::Nodes children = parent.GetChildren(name);
    return children.empty() ? nullptr : children.front();
}

/// Negative when it is missing.
int GetInt(const PWTagmarkNode& node, std::string_view attribute) {
    return PWStringUtils::GetIntFromString(node.GetAttribute(attribute));
}

PWColor ReadColor(const PWTagmarkNode& category) {
    const auto color = GetChild(category, "TextColor");
    if (!color)
        return PWColorUtils::GetWindowTextColor();
    const auto channel = [&](std::string_view name) { return std::clamp(GetInt(*color, name), 0, 0xFF) << 8; };
    return {channel("red"), channel("green"), channel("blue")};
}

std::int64_t ReadStyle(const PWTagmarkNode& category) {
    const auto style = GetChild(category, "TextStyle");
    const auto bitIf = [&](std::string_view name, std::int64_t bit) {
        return style && style->GetAttribute(name) == "1" ? bit : 0;
    };
    return bitIf("bold", PWStyleBits::Bold) | bitIf("italic", PWStyleBits::Italic) |
           bitIf("underline", PWStyleBits::Underline);
}

/// Never reaches outside the paragraph, for all of which a length of 0 stands.
PWRange ReadRange(const PWTagmarkNode& instance, const PWRange& paragraph) {
    const int offset = GetInt(instance, "Offset");
    const int length = GetInt(instance, "Length");
    if (length == 0)
        return paragraph;
    if (offset < 0 || length < 0 || offset >= paragraph.GetLength())
        return {};
    const int start = paragraph.start + offset;
    return {start, start + std::min(length, paragraph.end - start)};
}

} // namespace

std::shared_ptr<PWTagmarkNode> PWTagmarkImporter::OpenBlock(const PWTagmarkNode& userData, std::string_view container,
                                                            std::string_view name) {
    const auto parent = GetChild(userData, container);
    auto block = parent ? GetChild(*parent, name) : nullptr;
    if (block)
        mBlocks.push_back({parent, name});
    return block;
}

void PWTagmarkImporter::ReadDocumentData(const PWTagmarkNode& userData) {
    const auto block = OpenBlock(userData, "UserDocumentData", "TagmarkDocumentData");
    if (!block)
        return;
    if (const auto list = GetChild(*block, "CategoryList"))
        ReadCategories(*list);
    if (const auto list = GetChild(*block, "ElementList"))
        ReadElements(*list);
}

void PWTagmarkImporter::ReadCategories(const PWTagmarkNode& list) {
    for (const auto& node : list.GetChildren("Category")) {
        PWFontDesc format = PWFontDesc::TextColor(ReadColor(*node));
        format.SetStyle(ReadStyle(*node));
        mCategories.push_back({PWStringUtils::Trimmed(node->GetAttribute("Text")), GetInt(*node, "ID"), format});
    }
}

void PWTagmarkImporter::ReadElements(const PWTagmarkNode& list) {
    for (const auto& node : list.GetChildren("Element")) {
        std::vector<int> links;
        if (const auto linkList = GetChild(*node, "Links")) {
            for (const auto& link : linkList->GetChildren("Link"))
                links.push_back(PWStringUtils::GetIntFromString(link->GetText()));
        }
        mElements.push_back({PWStringUtils::Trimmed(node->GetAttribute("Text")), GetInt(*node, "ElementID"),
                             GetInt(*node, "Category"), std::move(links)});
    }
}

void PWTagmarkImporter::ReadParagraphData(const PWTagmarkNode& userData, const PWRange& paragraph) {
    if (const auto block = OpenBlock(userData, "UserParagraphData", "TagmarkParagraphData")) {
        for (const auto& node : block->GetChildren("TagmarkElementInstance"))
            mInstances.push_back({GetInt(*node, "ElementID"), ReadRange(*node, paragraph)});
    }
}

bool PWTagmarkImporter::Commit() {
    const Identifiers categories = CommitCategories();
    if (categories.empty())
        return false;
    const Identifiers tags = CommitElements(categories);
    CommitLinks(tags);
    for (const Instance& instance : mInstances) {
        if (tags.contains(instance.elementId))
            mManager.TagRange(tags.at(instance.elementId), instance.range, false);
    }
    for (const Block& block : mBlocks)
        block.parent->RemoveChild(block.name);
    return true;
}

PWTagmarkImporter::Identifiers PWTagmarkImporter::CommitCategories() {
    Identifiers categories;
    for (const Category& category : mCategories) {
        const PWTagCategory* held = mManager.FindCategoryByName(category.name, true);
        const PWUUID id = held ? held->Id() : mManager.CreateCategory(category.name, category.format);
        if (!id.IsNil() && category.id >= 0)
            categories[category.id] = id;
    }
    return categories;
}

PWTagmarkImporter::Identifiers PWTagmarkImporter::CommitElements(const Identifiers& categories) {
    Identifiers tags;
    for (const Element& element : mElements) {
        if (!categories.contains(element.categoryId))
            continue;
        const PWUUID& category = categories.at(element.categoryId);
        const PWTagDefinition* held = mManager.FindDefinitionByLabel(element.label, category, true);
        const PWUUID id = held ? held->Id() : mManager.CreateDefinition(element.label, category);
        if (!id.IsNil() && element.id >= 0)
            tags[element.id] = id;
    }
    return tags;
}

void PWTagmarkImporter::CommitLinks(const Identifiers& tags) {
    for (const Element& element : mElements) {
        for (const int link : element.links) {
            if (tags.contains(element.id) && tags.contains(link))
                mManager.AddLink(tags.at(element.id), tags.at(link));
        }
    }
}
