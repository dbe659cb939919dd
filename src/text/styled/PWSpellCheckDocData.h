#pragma once

#include "text/processors/PWSmartRanges.h"

#include <set>
#include <string>

/// What the writer has told the spelling checker about one text. It is stored with the text.
class PWSpellCheckDocData : public PWStreamObject {
public:
    /// Follows an insertion at the offset, or with a negative `delta` the deletion that starts there.
    void TextChanged(int offset, int delta);
    /// The word at the offset has been edited, so it is no longer the one that was to be ignored.
    void ForgetRangeAt(int offset);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    /// The occurrences that were ignored once.
    PWSmartRanges ignoredRanges;
    std::set<std::string> ignoreAllWords;
    /// The checker's own name for the text; not stored.
    int engineTag = 0;
};
