#include "text/engine/PWParagraphIdentities.h"

#include "textengine/TextRecord.h"

void PWParagraphIdentities::Identify(textengine::ParRecord& paragraph) {
    if (PWUUID(paragraph.identity).IsNil())
        paragraph.identity = PWUUIDTools::CreateUUID().GetBytes();
}

void PWParagraphIdentities::Add(textengine::ParRecord& paragraph, bool mustBeUnique) {
    if (PWUUID(paragraph.identity).IsNil())
        return;
    while (mustBeUnique && mUses.contains(PWUUID(paragraph.identity)))
        paragraph.identity = PWUUIDTools::CreateUUID().GetBytes();
    ++mUses[PWUUID(paragraph.identity)];
}

void PWParagraphIdentities::Remove(const textengine::ParRecord& paragraph) {
    if (const auto entry = mUses.find(PWUUID(paragraph.identity)); entry != mUses.end() && --entry->second == 0)
        mUses.erase(entry);
}

void PWParagraphIdentities::Reset(const textengine::TextRecord& text) {
    mUses.clear();
    const auto& pool = text.records->paragraphs;
    for (const textengine::RecordIndex index : pool.Indexes()) {
        if (const PWUUID identity(pool[index].identity); !identity.IsNil())
            ++mUses[identity];
    }
}
