#pragma once

#include "core/styles/PWParagraphDesc.h"

#include <string_view>

class PWXML;

/// A paragraph format as attributes of the current element. A paragraph with a type has its place in the outline
/// from that, so only one without carries it.
namespace PWXMLParagraphAttributes {

void ReadParagraphAttributes(const PWXML& xml, PWParagraphDesc& format, std::string_view typeName = {});
void WriteParagraphAttributes(PWXML& xml, const PWParagraphDesc& format, std::string_view typeName = {});
/// Whether the two formats are written as the same attributes, under the same type.
[[nodiscard]] bool WritesAlike(const PWParagraphDesc& format, const PWParagraphDesc& other);

} // namespace PWXMLParagraphAttributes
