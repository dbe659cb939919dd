#pragma once

#include "text/TextTypes.h"

#include <memory>

class PWElement;
class PWStyledText;

/// The paragraph at the offset, without its mark.
[[nodiscard]] PWRange GetParagraphWords(const PWStyledText& text, int offset);

/// Whether the last character is a paragraph mark.
[[nodiscard]] bool EndsWithMark(const PWStyledText& text);

/// Gives characters the element's look. What was set by hand stays. Records no undo.
void ApplyElementLook(PWStyledText& text, const PWRange& range, const PWElement& element);

/// Gives a paragraph exactly the format of one in another text, identity included. Records no undo.
void CopyParagraphFormat(const PWStyledText& source, int sourceOffset, PWStyledText& target, int targetOffset);

/// A copy of the range in which every paragraph, an empty last one too, has exactly its format.
[[nodiscard]] std::shared_ptr<PWStyledText> CopyParagraphs(const PWStyledText& text, const PWRange& range);

/// Does the same for the paragraphs of a piece that has been inserted at the offset.
void CopyParagraphFormats(const PWStyledText& piece, PWStyledText& target, int offset);
