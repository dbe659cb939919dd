#pragma once

#include "core/styles/PWAttributedString.h"

#include <string>
#include <string_view>

/// Attributed strings to and from RTF. Only the attributes that are valid in the mask go across.
namespace pw::rtf {

[[nodiscard]] std::string PWAttributedStringToRTFString(const PWAttributedString& text,
                                                        const PWFontDesc& mask = PWFontDescMask());
[[nodiscard]] PWAttributedString PWRTFStringToAttributedString(std::string_view rtf,
                                                               const PWFontDesc& mask = PWFontDescMask());

} // namespace pw::rtf
