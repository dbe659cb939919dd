#include "script/tags/PWTagCategory.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

namespace {

enum Field : std::int32_t { kId = 0, kName = 1, kFormat = 2 };

} // namespace

PWTagCategory::PWTagCategory(std::string name, const PWUUID& id, PWFontDesc format, int sortOrder)
    : mName(std::move(name)), mId(id), mFormat(std::move(format)), mSortOrder(sortOrder) {}

PWStructuredStream::FieldReaders PWTagCategory::GetFieldReaders() {
    return {{kId, [this](PWIStream& in) { in >> mId; }},
            {kName, [this](PWIStream& in) { in >> mName; }},
            {kFormat, [this](PWIStream& in) { in.ReadObject(mFormat); }}};
}

PWStructuredStream::FieldWriters PWTagCategory::GetFieldWriters() const {
    return {{kId, [this](PWOStream& out) { out << mId; }},
            {kName, [this](PWOStream& out) { out << mName; }},
            {kFormat, [this](PWOStream& out) { out.WriteObject(mFormat); }}};
}
