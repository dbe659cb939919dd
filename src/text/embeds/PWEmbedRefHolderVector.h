#pragma once

#include "text/embeds/PWEmbeddedRef.h"

#include <vector>

class PWRangeSpec;

/// An embedded object and where it stood.
struct PWEmbedRefHolder {
    int offset = 0;
    PWEmbeddedRef ref;
};

/// The embedded objects of a range, in text order. It stays usable while the text is being changed.
class PWEmbedRefHolderVector : public std::vector<PWEmbedRefHolder> {
public:
    PWEmbedRefHolderVector(const PWStyledText& text, const PWRangeSpec& range);
};
