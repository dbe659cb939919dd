#pragma once

#include <span>
#include <string>
#include <string_view>

#include "textengine/Types.h"

/// Reading the characters of a text, and keeping its blocks a handy size.
/// A view of a block lasts until the text is next edited.
namespace textengine {

[[nodiscard]] Offset GetTextSize(const TextRecord& text);

/// The unit at the offset; 0 outside the text.
[[nodiscard]] char16_t CharAt(TextRecord& text, Offset offset);
/// The units of a range, cut to the text.
[[nodiscard]] std::u16string CopyText(TextRecord& text, OffsetRange range);
/// The units from the offset to the end of its block; empty outside the text.
[[nodiscard]] std::u16string_view GetTextPointer(TextRecord& text, Offset offset);

/// Whether a paragraph starts at the offset: at 0, or after a break in a style that lets it end one.
[[nodiscard]] bool IsParagraphStart(TextRecord& text, Offset offset);
/// The paragraph that holds the offset, with its break. After a final break lies an empty paragraph.
[[nodiscard]] OffsetRange ParagraphAround(TextRecord& text, Offset offset);

[[nodiscard]] int GetTextBlockCount(const TextRecord& text);
/// The first block that ends beyond the offset, or else the last.
[[nodiscard]] int FindTextBlock(const TextRecord& text, Offset offset);
[[nodiscard]] OffsetRange GetBlockRange(const TextRecord& text, int block);
/// Reads the block from the text's file if need be.
[[nodiscard]] std::u16string_view GetBlockText(TextRecord& text, int block);
/// The same for changing in place; the block is then no longer its file's. A change of length needs `ShiftOffsets`.
[[nodiscard]] std::u16string& EditBlockText(TextRecord& text, int block);

/// Drops the block if it is empty, or splits it while it is larger than the limit. True when the list changed.
bool RebalanceBlock(TextRecord& text, int block);
bool RebalanceBlocks(TextRecord& text);
/// The default block-split hook: an offset within the block, near its middle and best after a paragraph; 0 for none.
[[nodiscard]] Offset FindBlockSplitPoint(TextRecord& text, int block);
/// The default block-loading hook.
void LoadBlockText(TextRecord& text, int block);
/// Frees the characters of blocks outside `keep` that can be read again; returns the bytes freed.
std::size_t ReleaseBlocksOnFile(TextRecord& text, OffsetRange keep, std::size_t bytesWanted);

} // namespace textengine
