#pragma once

#include "text/TextTypes.h"

#include <string>
#include <string_view>
#include <vector>

class PWStyledText;

/// A web or mail address in a text: all from its scheme, or "www.", up to the next white space.
struct PWDetectedLink {
    PWRange range;
    std::u16string target; ///< With a scheme, in lower case.

    bool operator==(const PWDetectedLink&) const = default;
};

[[nodiscard]] std::vector<PWDetectedLink> FindLinks(std::u16string_view text);

/// Makes links of the text's addresses, in place of the links that it had. A click inside one opens it.
void DetectLinks(PWStyledText& text);
