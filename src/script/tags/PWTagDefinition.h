#pragma once

#include "core/streams/PWStructuredStream.h"
#include "core/values/PWUUID.h"

#include <set>
#include <string>

class PWTagManager;

/// One tag: a thing that a production needs, such as a red umbrella among the props.
class PWTagDefinition : public PWStructuredStream {
public:
    using Links = std::set<PWUUID>;

    PWTagDefinition() = default;
    PWTagDefinition(std::string label, const PWUUID& id, const PWUUID& categoryId, int number);

    [[nodiscard]] const std::string& Label() const { return mLabel; }
    [[nodiscard]] const PWUUID& Id() const { return mId; }
    [[nodiscard]] const PWUUID& CategoryId() const { return mCategoryId; }
    /// Not streamed.
    [[nodiscard]] int GetNumber() const { return mNumber; }

    /// The tags that can be applied along with this one. A link goes one way.
    [[nodiscard]] const Links& GetLinks() const { return mLinks; }
    [[nodiscard]] bool HasLinks() const { return !mLinks.empty(); }
    void SetLinks(Links links) { mLinks = std::move(links); }
    void AddLink(const PWUUID& tag) { mLinks.insert(tag); }
    void RemoveLink(const PWUUID& tag) { mLinks.erase(tag); }
    /// The labels of the linked tags, a line to a category.
    [[nodiscard]] std::string GetLinksToolTipString(const PWTagManager& manager) const;

    bool operator==(const PWTagDefinition& other) const;

    [[nodiscard]] FieldReaders GetFieldReaders() override;
    [[nodiscard]] FieldWriters GetFieldWriters() const override;

private:
    std::string mLabel;
    PWUUID mId;
    PWUUID mCategoryId;
    int mNumber = 0;
    Links mLinks;
};
