#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "textengine/DocInfo.h"
#include "textengine/TextFlags.h"
#include "textengine/Types.h"
#include "textengine/device/Device.h"
#include "textengine/geometry/Shape.h"
#include "textengine/hooks/HookSet.h"
#include "textengine/layout/TextLayout.h"
#include "textengine/model/HotRange.h"
#include "textengine/model/Partition.h"
#include "textengine/model/RecordSet.h"
#include "textengine/model/TextBlock.h"
#include "textengine/selection/SelectionState.h"
#include "textengine/view/ScrollState.h"

namespace textengine {

struct FileState;

/// Which record holds from which offset on. Never empty; the first run starts at 0 and the last reaches the text's end.
using RunList = Partition<RecordIndex>;

/// The base of whatever owns a text, so that hooks can find their way from the text back to it.
class TextOwner {
public:
    virtual ~TextOwner() = default;
};

/// Tab origins other than a horizontal position.
inline constexpr std::int32_t kTabsFromPageArea = -1;
inline constexpr std::int32_t kTabsFromLine = -2;

/// The paragraphs that `ParagraphAround` found last, and the edits and records they were found among. A key asks
/// in turn for its own paragraph and for those around it, so more than one is kept: with one alone, a very long
/// paragraph beside a short one would be searched from end to end at every question.
struct ParagraphMemo {
    static constexpr std::size_t kKept = 4;

    std::array<OffsetRange, kKept> ranges{};
    /// How many of `ranges` hold a paragraph; the one found last is the next to be replaced after them.
    std::size_t count = 0;
    std::size_t next = 0;
    std::uint64_t contentEdits = 0;
    const RecordSet* records = nullptr;
    std::uint64_t styleReplacements = 0;
    /// How often the characters were searched, where no kept paragraph could answer.
    std::uint64_t searches = 0;
};

/// The whole state of one text. Made by `NewText`, and changed only through the engine's operations.
struct TextRecord {
    explicit TextRecord(Globals& engineGlobals);
    ~TextRecord();
    TextRecord(const TextRecord&) = delete;
    TextRecord& operator=(const TextRecord&) = delete;

    Globals& globals;
    TextOwner* owner = nullptr;
    TextAttributes attributes;
    TextAttributes2 attributes2 = TextAttribute2::BytesAsUnits;
    DocInfo docInfo;
    HookSet hooks;
    std::int32_t changeCount = 0;
    /// Grows with every change to the characters, to their blocks or to the runs of formats, undone ones too. What is
    /// found from them alone may be kept while it stands still.
    std::uint64_t contentEdits = 0;
    /// Pagination, drawing and the boards ask for the paragraph around offset after offset of one long paragraph.
    ParagraphMemo lastParagraph;

    // Characters. The blocks are contiguous, and only an empty text has an empty one.
    Offset size = 0;
    Partition<TextBlock> blocks;

    // Formats. No run is empty and neighbours name different records. Paragraph runs start where paragraphs do,
    // and the empty paragraph after a final break may have a run of its own.
    std::shared_ptr<RecordSet> records;
    RunList styleRuns;
    RunList parRuns;
    RecordIndex insertionStyle = kNoRecord; ///< for typing at the caret; set it with `SetInsertionStyleIndex`
    std::int32_t currentNamedStyle = 0;
    std::int32_t tabOrigin = 0;

    // What follows the edits.
    HotRangeList sourceRanges;
    HotRangeList targetRanges;
    Partition<std::int32_t> offsetMarks; ///< each names the exclusion rectangle that is anchored there
    RangeList copiedRanges;              ///< in a copy: where its pieces lay, counted from the first

    // Typed characters that wait to be inserted, and how to draw them then.
    std::u16string typingBuffer;
    DrawMode typingDrawMode = DrawMode::None;
    std::weak_ptr<UndoRecord> openFormatUndo; ///< is told of format changes before they happen

    // Where and how the text shows.
    Shape pageArea;
    Shape visibleArea;
    Shape exclusionArea;
    Point visibleOrigin{};
    Rect docBounds{};
    Color pageColor = kWhite;
    std::int32_t defaultDirection = 1; ///< -1 is right to left
    Device device;
    TextLayout layout;
    SelectionState selection;
    ScrollState scroll;

    // Files.
    std::uint32_t dataVersion;
    std::uint32_t formatWord;
    Flags<FileFilter> fileFilter;
    std::unique_ptr<FileState> file; ///< only while loading, or while characters are still on file

    // Relations to other texts, and the owner's values.
    Flags<Sharing> sharing;
    std::vector<TextRef> subTexts; ///< disposed with this one
    std::array<std::int32_t, 3> appValues{};
    std::vector<std::int32_t> appSlots;
};

} // namespace textengine
