#pragma once

#include "core/styles/PWFontDesc.h"
#include "core/values/PWUUID.h"
#include "script/tags/PWTagmarkNode.h"
#include "text/TextTypes.h"

#include <map>
#include <string>
#include <vector>

class PWTagManager;

/// Turns the breakdown that Tagmark left in a document's user data into the script's own tags.
/// It gathers while the document is read, and changes nothing until `Commit`.
class PWTagmarkImporter {
public:
    explicit PWTagmarkImporter(PWTagManager& manager) : mManager(manager) {}

    void ReadDocumentData(const PWTagmarkNode& userData);
    void ReadParagraphData(const PWTagmarkNode& userData, const PWRange& paragraph);
    /// Whether there was anything to import. Only then are Tagmark's blocks taken out of the user data.
    bool Commit();

private:
    struct Category {
        std::string name;
        int id = 0;
        PWFontDesc format;
    };
    struct Element {
        std::string label;
        int id = 0;
        int categoryId = 0;
        std::vector<int> links;
    };
    struct Instance {
        int elementId = 0;
        PWRange range;
    };
    struct Block {
        std::shared_ptr<PWTagmarkNode> parent;
        std::string_view name;
    };
    /// By Tagmark's ids, without those that the manager refused.
    using Identifiers = std::map<int, PWUUID>;

    [[nodiscard]] std::shared_ptr<PWTagmarkNode> OpenBlock(const PWTagmarkNode& userData, std::string_view container,
                                                           std::string_view name);
    void ReadCategories(const PWTagmarkNode& list);
    void ReadElements(const PWTagmarkNode& list);
    [[nodiscard]] Identifiers CommitCategories();
    [[nodiscard]] Identifiers CommitElements(const Identifiers& categories);
    void CommitLinks(const Identifiers& tags);

    PWTagManager& mManager;
    std::vector<Category> mCategories;
    std::vector<Element> mElements;
    std::vector<Instance> mInstances;
    std::vector<Block> mBlocks;
};
