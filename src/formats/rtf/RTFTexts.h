#pragma once

#include "formats/rtf/RTFDocument.h"

class PWElementList;
class PWStyledText;

/// Between RTF documents and styled texts.
namespace pw::rtf {

/// The text as it shows, with straight quotes, and dual dialogue as one speech after the other. The elements, if
/// there are any, give their names to the paragraphs' styles.
[[nodiscard]] Document FromText(const PWStyledText& text, const PWElementList* elements);

/// Fills an empty text that is no script. Without `withIndents` the paragraphs keep the text's own margins.
void AppendToText(const Document& document, PWStyledText& text, bool withIndents);

} // namespace pw::rtf
