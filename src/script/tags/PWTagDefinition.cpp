#include "script/tags/PWTagDefinition.h"

#include "core/PWDataID.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "script/tags/PWTagManager.h"

#include <fmt/format.h>

#include <map>

namespace {

enum Field : std::int32_t { kId = 0, kLabel = 1, kCategory = 2, kLink = 3 };

/// The record of one link.
struct PWTagsDefinitionLinksDataStream : PWStructuredStream {
    explicit PWTagsDefinitionLinksDataStream(const PWUUID& tag = {}) : link(tag) {
        SetDataType(pw::FourCharCode("pDLi"));
    }

    FieldReaders GetFieldReaders() override {
        return {{kId, [this](PWIStream& in) { in >> link; }}};
    }
    FieldWriters GetFieldWriters() const override {
        return {{kId, [this](PWOStream& out) { out << link; }}};
    }

    PWUUID link;
};

} // namespace

PWTagDefinition::PWTagDefinition(std::string label, const PWUUID& id, const PWUUID& categoryId, int number)
    : mLabel(std::move(label)), mId(id), mCategoryId(categoryId), mNumber(number) {}

std::string PWTagDefinition::GetLinksToolTipString(const PWTagManager& manager) const {
    std::map<PWUUID, std::vector<std::string>> labelsByCategory;
    for (const PWUUID& link : mLinks) {
        if (const PWTagDefinition* linked = manager.FindDefinition(link))
            labelsByCategory[linked->CategoryId()].push_back(linked->Label());
    }
    std::vector<std::string> lines;
    for (const auto& [category, labels] : labelsByCategory)
        lines.push_back(fmt::to_string(fmt::join(labels, " • ")));
    return fmt::to_string(fmt::join(lines, "\n"));
}

bool PWTagDefinition::operator==(const PWTagDefinition& other) const {
    return mLabel == other.mLabel && mId == other.mId && mCategoryId == other.mCategoryId && mNumber == other.mNumber &&
           mLinks == other.mLinks;
}

PWStructuredStream::FieldReaders PWTagDefinition::GetFieldReaders() {
    const auto readLink = [this](PWIStream& in) {
        PWTagsDefinitionLinksDataStream record;
        in.ReadObject(record);
        if (!record.link.IsNil())
            AddLink(record.link);
    };
    return {{kId, [this](PWIStream& in) { in >> mId; }},
            {kLabel, [this](PWIStream& in) { in >> mLabel; }},
            {kCategory, [this](PWIStream& in) { in >> mCategoryId; }},
            {kLink, readLink}};
}

PWStructuredStream::FieldWriters PWTagDefinition::GetFieldWriters() const {
    FieldWriters fields{{kId, [this](PWOStream& out) { out << mId; }},
                        {kLabel, [this](PWOStream& out) { out << mLabel; }}};
    for (const PWUUID& link : mLinks)
        fields.push_back({kLink, [link](PWOStream& out) { out.WriteObject(PWTagsDefinitionLinksDataStream(link)); }});
    fields.push_back({kCategory, [this](PWOStream& out) { out << mCategoryId; }});
    return fields;
}
