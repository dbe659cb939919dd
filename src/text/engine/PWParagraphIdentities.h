#pragma once

#include "core/values/PWUUID.h"
#include "textengine/Types.h"

#include <unordered_map>

/// The identities that the paragraph formats of one text carry, so that a pasted paragraph never takes another's.
class PWParagraphIdentities {
public:
    /// Gives the format an identity unless it has one.
    static void Identify(textengine::ParRecord& paragraph);

    /// The format has entered the text. One that must be unique gets another identity if its own is taken.
    void Add(textengine::ParRecord& paragraph, bool mustBeUnique);
    void Remove(const textengine::ParRecord& paragraph);
    /// Starts over with the formats that the text holds.
    void Reset(const textengine::TextRecord& text);

private:
    /// Counted, since a paragraph's old and new format overlap in time.
    std::unordered_map<PWUUID, int> mUses;
};
