#include "text/writers/PWWriterMarkupTable.h"

#include "text/writers/PWChangeTracker.h"

#include <fmt/format.h>

namespace {

/// An identifier means something only within its file. Counting them makes the same script save as the same bytes.
PWUUID MakeIdentifier(std::size_t number) {
    return PWUUID(fmt::format("00000000-0000-4000-8000-{:012x}", number));
}

} // namespace

std::string PWWriterMarkupTable::AddMarkup(const std::string& type, WriterNumber writer,
                                           const PWChangeTracker& tracker) {
    std::size_t number = mEntries.size();
    while (mEntries.contains(MakeIdentifier(number)))
        ++number;
    const PWUUID id = MakeIdentifier(number);
    SetMarkup(id, type, tracker.GetWriterManager().GetWriter(writer).GetID());
    return PWUUIDTools::UUIDToString(id);
}

void PWWriterMarkupTable::SetMarkup(const PWUUID& id, const std::string& type, const std::string& writerID) {
    mEntries.insert_or_assign(id, Entry{type, writerID});
}

const PWWriterMarkupTable::Entry* PWWriterMarkupTable::Find(const PWUUID& id) const {
    const auto found = mEntries.find(id);
    return found == mEntries.end() ? nullptr : &found->second;
}
