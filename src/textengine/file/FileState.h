#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "textengine/file/FileProc.h"
#include "textengine/model/HotRange.h"
#include "textengine/model/RecordSet.h"
#include "textengine/selection/SelectionState.h"

namespace textengine {

/// An entry of a run list or of the offset marks, as a file gives it.
struct StoredRun {
    Offset offset = 0;
    std::int32_t value = 0;
};

struct StoredStyle {
    StyleRecord record;
    std::int32_t embedSerial = 0; ///< names the object that comes later in the file
};

/// What has been read of a file and has not been checked against the rest yet. It joins the text when the load ends,
/// so that the text is sound at every step. A part without a value was not in the file.
struct PendingLoad {
    std::optional<Offset> announcedSize;
    bool charactersReplaced = false;
    std::optional<std::vector<StoredRun>> styleRuns;
    std::optional<std::vector<StoredRun>> parRuns;
    std::optional<std::vector<StoredRun>> offsetMarks;
    std::optional<std::vector<StoredStyle>> styles;
    std::optional<std::vector<ParRecord>> paragraphs;
    std::optional<std::vector<FontRecord>> fonts;
    std::optional<std::vector<NamedStyle>> namedStyles;
    std::optional<HotRangeList> sourceRanges;
    std::optional<HotRangeList> targetRanges;
    std::optional<RangeList> copiedRanges;
    std::vector<SelectionPoint> selection;
    Offset anchor = 0;
    RecordIndex insertionStyle = 0;
    std::int32_t resolution = 0;
    std::multimap<std::int32_t, std::size_t> stylesBySerial; ///< those that still wait for their objects
    EmbedRef lastEmbed; ///< the next record of a chain is linked to it
};

/// A text's ties to the file that it is read from.
struct FileState {
    std::optional<PendingLoad> pending; ///< only during the load
    std::shared_ptr<FileProc> source;   ///< only for a text that loads on demand
    std::uint32_t platform = 0;         ///< of the source's 8-bit characters
};

/// Checks the pending load and makes it the text's. `BadFile` when characters are missing.
[[nodiscard]] ErrorCode FinishTextRead(TextRecord& text);
/// Reads the characters that are still on file, and lets go of the file.
void DetachFromFile(TextRecord& text);

} // namespace textengine
