#include "text/styled/PWSpellCheckDocData.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

#include <utility>
#include <vector>

void PWSpellCheckDocData::TextChanged(int offset, int delta) {
    if (delta >= 0)
        ignoredRanges.InsertText(offset, delta);
    else
        ignoredRanges.RemoveText(offset, offset - delta);
}

void PWSpellCheckDocData::ForgetRangeAt(int offset) {
    for (const PWSmartRanges::Range& range : std::exchange(ignoredRanges, {})) {
        if (offset < range.start || range.end < offset)
            ignoredRanges.Insert(range);
    }
}

void PWSpellCheckDocData::Read(PWIStream& stream) {
    std::vector<std::string> words;
    stream >> ignoredRanges >> words;
    ignoreAllWords.insert(words.begin(), words.end());
}

void PWSpellCheckDocData::Write(PWOStream& stream) const {
    stream << ignoredRanges << std::vector(ignoreAllWords.begin(), ignoreAllWords.end());
}
