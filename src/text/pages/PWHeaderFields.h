#pragma once

#include "text/embeds/PWEmbeddedHeaderObject.h"

#include <string>
#include <vector>

/// A field of a header or footer, and where it stands.
struct PWPlacedHeaderField {
    int offset;
    PWEmbeddedHeaderObject object;
};

/// In text order.
[[nodiscard]] std::vector<PWPlacedHeaderField> GetHeaderFields(const PWStyledText& text);

/// Puts words in the place of the fields, one value for each, in the field's own format. Nobody is told.
void ReplaceHeaderFields(PWStyledText& text, const std::vector<std::string>& values);

/// Puts new values in the place of those that `ReplaceHeaderFields` put into a copy of the stored text, as if the copy
/// were made again. False, with the text untouched, where only a fresh copy would come out the same.
[[nodiscard]] bool ReplaceHeaderFieldValues(PWStyledText& filled, const PWStyledText& stored,
                                            const std::vector<std::string>& former,
                                            const std::vector<std::string>& values);
