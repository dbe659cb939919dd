#pragma once

#include "core/color/PWColor.h"
#include "script/text/PWSPParagraphRun.h"

#include <string_view>

/// A text of a paragraph's data that is stored as an attribute, unless it is empty.
struct ParagraphDataAttribute {
    std::string_view name;
    const std::string& (PWSPParagraphRun::*get)() const;
    void (PWSPParagraphRun::*set)(std::string);
};

inline constexpr ParagraphDataAttribute kParagraphDataAttributes[] = {
    {"Number", &PWSPParagraphRun::GetNumber, &PWSPParagraphRun::SetNumber},
    {"Bookmark", &PWSPParagraphRun::GetBookmark, &PWSPParagraphRun::SetBookmark},
    {"Label", &PWSPParagraphRun::GetLabel, &PWSPParagraphRun::SetLabel},
};

[[nodiscard]] inline bool IsChosenColor(const PWColor& color) {
    return color.IsValid() && color != PWColor::kUnset;
}
