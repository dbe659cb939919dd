#include "text/writers/PWWriterMarkupTable.h"

#include "text/writers/PWChangeTracker.h"

std::string PWWriterMarkupTable::AddMarkup(const std::string& type, WriterNumber writer,
                                           const PWChangeTracker& tracker) {
    const PWUUID id = PWUUIDTools::CreateTrackedUUID();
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
