#pragma once

#include "core/styles/PWParagraphDesc.h"
#include "core/styles/PWTabStop.h"

#include <string_view>
#include <vector>

class PWXML;

/// A paragraph format as attributes of the current element. A paragraph with a type has its place in the outline
/// from that, so only one without carries it.
namespace PWXMLParagraphAttributes {

void ReadParagraphAttributes(const PWXML& xml, PWParagraphDesc& format, std::string_view typeName = {});
void WriteParagraphAttributes(PWXML& xml, const PWParagraphDesc& format, std::string_view typeName = {});

/// The child "Tabstops", which is written only when there are some.
[[nodiscard]] std::vector<PWTabStop> ReadTabStops(PWXML& xml);
void WriteTabStops(PWXML& xml, const std::vector<PWTabStop>& stops);

} // namespace PWXMLParagraphAttributes
