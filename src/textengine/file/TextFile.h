#pragma once

#include <memory>
#include <optional>
#include <span>

#include "textengine/file/FileKeys.h"
#include "textengine/file/FileProc.h"

/// A text on file is a header block, keyed blocks and an end block. Every operation here starts at `position`,
/// leaves it after what it read or wrote, and reports failure by its result.
namespace textengine {

/// The keys to save or load, in order; without a value, every key that has a handler.
using KeyList = std::optional<std::span<const FileKey>>;

/// Writes the header and the keys. The objects (`WriteEmbeds`) and the end block follow by calls of their own.
[[nodiscard]] ErrorCode SaveTextKeys(TextRecord& text, FileProc& file, FilePosition& position, KeyList keys = {},
                                     std::int32_t subText = 0);
/// Writes every object that a style of the text shows.
[[nodiscard]] ErrorCode WriteEmbeds(TextRecord& text, FileProc& file, FilePosition& position);
/// Writes one object, with the records linked to it, under the serial number by which styles on file name it.
[[nodiscard]] ErrorCode WriteEmbedRef(TextRecord& text, EmbedRecord& embed, std::int32_t serial, FileProc& file,
                                      FilePosition& position);
[[nodiscard]] ErrorCode WriteEndBlock(FileProc& file, FilePosition& position);
/// All three in turn, stopping at the first failure.
[[nodiscard]] ErrorCode SaveText(TextRecord& text, FileProc& file, FilePosition& position);
/// One block of the caller's own; nothing for an empty payload.
[[nodiscard]] ErrorCode WriteKeyedData(FileProc& file, FilePosition& position, const KeyBlock& block);

/// Whether a text starts at the position: `None`, or else `BadFile`.
[[nodiscard]] ErrorCode ReadFileHeader(FileProc& file, FilePosition position);
/// Reads up to and including the end block, whose payload is skipped, not read. After a failure the text is sound,
/// and holds what could be read.
[[nodiscard]] ErrorCode LoadTextKeys(TextRecord& text, FileProc& file, FilePosition& position, KeyList keys = {});
/// The same, but the characters stay in the file until they are needed.
[[nodiscard]] ErrorCode LoadTextOnDemand(TextRecord& text, std::shared_ptr<FileProc> file, FilePosition& position,
                                         KeyList keys = {});
/// How `DuplicateText` copies: straight from text to text where that gives what a file would, or always through one.
enum class CopyRoute : std::uint8_t { Direct, ThroughFile };
/// Makes the target what writing the source with `SaveText` and reading that with `LoadTextKeys` would make it, with
/// the same effects on the source. Without a file between them, a progress hook counts blocks, not bytes.
[[nodiscard]] ErrorCode DuplicateText(TextRecord& target, TextRecord& source, CopyRoute route = CopyRoute::Direct);
/// Whether `DuplicateText` copies these two directly.
[[nodiscard]] bool CopiesDirectly(const TextRecord& target, const TextRecord& source);

/// Frees characters that are out of view and can be read again; returns the bytes freed.
std::size_t PurgeTextMemory(Globals& globals, std::size_t bytesWanted);

} // namespace textengine
