#include "text/embeds/PWEmbedRefHolderVector.h"

#include "text/PWStyledText.h"

PWEmbedRefHolderVector::PWEmbedRefHolderVector(const PWStyledText& text, const PWRangeSpec& range) {
    text.ForEachEmbeddedRef(WalkDirection::Forward, range, [this](const PWEmbeddedRef& object, int offset) {
        push_back({offset, object});
    });
}
